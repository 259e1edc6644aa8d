INSERT INTO sessions (timestamp,duration,tuner_page_duration,metro_page_duration,recent_page,offset_utc_hours) VALUES (253402300800,1e300,-1e300,'x',99,-2147483648);
INSERT INTO met_history (timestamp,duration,tempo,meter,metercode,subdivcode,auto_advance,active) VALUES (-1e20,1e308,1e308,X'FF00',9223372036854775807,-1,1,1);
INSERT INTO tunegroup_history (timestamp,duration,mode,range,temperament) VALUES (1e19,-5,2147483648,-1,X'C0');
INSERT INTO note_history (groupid,note,duration,timestamp,stdev) VALUES (1,-2147483649,1e300,1e300,-1);
INSERT INTO streaks (start_timestamp,end_timestamp,day_count,total_value,closed,streak_type) VALUES (9e18,-9e18,-1,1e300,0,0);
INSERT INTO timed_events (start_timestamp,end_timestamp,name,description,target_duration) VALUES (1e300,-1e300,X'FFFE',NULL,1e300);
