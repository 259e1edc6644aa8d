DROP TABLE sessions;
CREATE TABLE sessions (id integer PRIMARY KEY, timestamp text);
INSERT INTO sessions VALUES (1, 'yesterday');
ALTER TABLE met_history RENAME COLUMN tempo TO speed;
CREATE VIEW v AS SELECT 1;
PRAGMA user_version=99;
