/*
 * Supplies the SQL text that sets up, migrates, resets, fills and queries the statistics database.
 * Tables come first, then the migrations, because these alter and index existing tables;
 * statements are prepared after that, since SQLite resolves table and column names while
 * preparing. The two pointer arrays at the end tie each statement to its enum position, and
 * callers bind values by parameter number and read results by column number, so the order inside a
 * text is as binding as its names. Group rows are written before their note rows, which carry the
 * group's id. Including the header gives these constants external linkage; a const at namespace
 * scope would otherwise be private to its translation unit.
 */
#include "app/stats/StatsStatements.h"

// The texts are kept character for character as the first databases were written with them:
// spacing included, since other copies of the program share the files.

namespace StatsStatements
{

// IF NOT EXISTS leaves an existing table as it is, even when its columns differ, so a new column
// needs both an entry here and an ALTER TABLE migration. The groupid columns declare no foreign
// key; the link to a group row rests on the id the caller binds.
const std::array<const char*, tableCount> createTable {
    "CREATE TABLE IF NOT EXISTS tunegroup_history ( id integer PRIMARY KEY, timestamp integer, duration real, active_duration real, in_tune_ratio real, out_tune_ratio real, far_out_tune_ratio real, mode integer, range integer, gap_threshold real, temperament text, root_key integer, transpose integer, output_type integer DEFAULT 0, active integer );",
    "CREATE TABLE IF NOT EXISTS note_history ( id integer PRIMARY KEY, groupid integer, note integer, avg_offset real, avg_abs_offset real, duration real, stdev real, timestamp real, in_tune_ratio real, out_tune_ratio real, far_out_tune_ratio real );",
    "CREATE TABLE IF NOT EXISTS met_history ( id integer PRIMARY KEY, timestamp integer, duration real, tempo real, meter string, metercode integer, subdivcode integer, auto_advance integer, active integer );",
    "CREATE TABLE IF NOT EXISTS sessions ( id integer PRIMARY KEY, timestamp integer, duration real, tuner_page_duration real, sound_page_duration real, analysis_page_duration real, metro_page_duration real, recent_page integer, offset_utc_hours integer );",
    "CREATE TABLE IF NOT EXISTS recording_stats ( id integer PRIMARY KEY, timestamp integer, duration real, mode integer );",
    "CREATE TABLE IF NOT EXISTS tonegengroup_history ( id integer PRIMARY KEY, timestamp integer, duration real, gap_threshold real, instrument text, temperament text, root_key integer, transpose integer, aref_hz real, mode integer, output_type integer DEFAULT 0, active integer );",
    "CREATE TABLE IF NOT EXISTS tonegen_note_history ( id integer PRIMARY KEY, groupid integer, note integer, duration real, timestamp real );",
    "CREATE TABLE IF NOT EXISTS streaks ( id integer PRIMARY KEY, start_timestamp integer, end_timestamp integer, day_count integer, total_value real, closed integer, streak_type integer );",
    "CREATE TABLE IF NOT EXISTS timed_events ( id integer PRIMARY KEY, start_timestamp integer, end_timestamp integer, name string, description string, template_groupid integer, template_itemid integer, target_duration real, event_type string );",
};

// On a new database the first two entries fail with a duplicate column, since createTable already
// has both columns; on an older one they add them. The index entries do nothing when repeated.
// Zero-padded numbers keep text order equal to numeric order: "0000010" sorts after "0000009".
const std::array<Migration, 10> migrations { {
    { "0000001 - added output_type to tunegroup_history", "ALTER TABLE tunegroup_history ADD COLUMN output_type integer DEFAULT 0;" },
    { "0000002 - added offset_utc_hours to sessions", "ALTER TABLE sessions ADD COLUMN offset_utc_hours integer DEFAULT 0;" },
    { "0000003 - created index for sessions.timestamp", "CREATE INDEX IF NOT EXISTS idx_sessions_timestamp ON sessions (timestamp);" },
    // The range queries find groups by their start and duration and join notes by group:
    // without these a month of a busy year reads every stored note.
    { "0000004 - created index for tunegroup_history.timestamp", "CREATE INDEX IF NOT EXISTS idx_tunegroup_span ON tunegroup_history (timestamp, duration);" },
    { "0000005 - created index for note_history.groupid", "CREATE INDEX IF NOT EXISTS idx_note_groupid ON note_history (groupid);" },
    { "0000006 - created index for the end of tonegengroup_history rows", "CREATE INDEX IF NOT EXISTS idx_tonegengroup_end ON tonegengroup_history ((timestamp+duration), timestamp);" },
    { "0000007 - created index for tonegen_note_history.groupid", "CREATE INDEX IF NOT EXISTS idx_tonegen_note_groupid ON tonegen_note_history (groupid);" },
    { "0000008 - created index for met_history.timestamp", "CREATE INDEX IF NOT EXISTS idx_met_timestamp ON met_history (timestamp);" },
    { "0000009 - created index for recording_stats.timestamp", "CREATE INDEX IF NOT EXISTS idx_recording_timestamp ON recording_stats (timestamp);" },
    { "0000010 - created index for tunegroup_history.duration", "CREATE INDEX IF NOT EXISTS idx_tunegroup_duration ON tunegroup_history (duration);" },
} };

// Eight names for migrations 3 to 10, but not in their order: idx_tunegroup_duration stands third
// here and is created last. Look entries up by name, not by migration position.
const std::array<const char*, 8> indexName {
    "idx_sessions_timestamp", "idx_tunegroup_span", "idx_tunegroup_duration", "idx_note_groupid", "idx_tonegengroup_end",
    "idx_tonegen_note_groupid", "idx_met_timestamp", "idx_recording_timestamp",
};

// SQLite drops a table's indexes along with it, so rebuilding after these takes the index
// migrations as well as createTable. Note tables go before the group tables they refer to.
const std::array<const char*, tableCount> dropForReset {
    "DROP TABLE IF EXISTS note_history;",
    "DROP TABLE IF EXISTS tunegroup_history;",
    "DROP TABLE IF EXISTS tonegen_note_history;",
    "DROP TABLE IF EXISTS tonegengroup_history;",
    "DROP TABLE IF EXISTS met_history;",
    "DROP TABLE IF EXISTS sessions;",
    "DROP TABLE IF EXISTS recording_stats;",
    "DROP TABLE IF EXISTS streaks;",
    "DROP TABLE IF EXISTS timed_events;",
};

// Same text as the streaks entry in createTable; change both together. No migration touches
// streaks, so dropStreaks followed by this restores the table completely, but empty.
const char* const createStreaks = "CREATE TABLE IF NOT EXISTS streaks ( id integer PRIMARY KEY, start_timestamp integer, end_timestamp integer, day_count integer, total_value real, closed integer, streak_type integer );";
const char* const dropStreaks = "DROP TABLE IF EXISTS streaks;";

// Shares its positions with createTable, not with dropForReset: position 0 is tunegroup_history
// here and note_history there.
const std::array<const char*, tableCount> tableName {
    "tunegroup_history",
    "note_history",
    "met_history",
    "sessions",
    "recording_stats",
    "tonegengroup_history",
    "tonegen_note_history",
    "streaks",
    "timed_events",
};

// Omitting id lets SQLite assign it; that new row id is what SQL_INSERT_NOTE needs as groupid.
// Fourteen parameters follow the column list, for example mode is 7, temperament 10 and active 14.
const char* const SQL_INSERT_TUNEGROUP = "INSERT INTO tunegroup_history ( timestamp, duration, active_duration, in_tune_ratio, out_tune_ratio, far_out_tune_ratio, mode, range, gap_threshold, temperament, root_key, transpose, output_type, active ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? );";
// Parameter 1 must be the id of a stored tuning group. SQL_NOTE_STATS uses an inner join, so a
// note whose group is absent never appears in its results.
const char* const SQL_INSERT_NOTE = "INSERT INTO note_history ( groupid, note, avg_offset, avg_abs_offset, duration, stdev, timestamp, in_tune_ratio, out_tune_ratio, far_out_tune_ratio ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ? );";
const char* const SQL_INSERT_TONEGENGROUP = "INSERT INTO tonegengroup_history ( timestamp, duration, gap_threshold, instrument, temperament, root_key, transpose, aref_hz, mode, output_type, active ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? );";
const char* const SQL_INSERT_TONEGEN_NOTE = "INSERT INTO tonegen_note_history ( groupid, note, duration, timestamp ) VALUES ( ?, ?, ?, ? );";
const char* const SQL_INSERT_MET = "INSERT INTO met_history ( timestamp, duration, tempo, meter, metercode, subdivcode, auto_advance , active ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ? );";
const char* const SQL_INSERT_SESSION = "INSERT INTO sessions ( timestamp, duration, tuner_page_duration, sound_page_duration, analysis_page_duration, metro_page_duration, recent_page, offset_utc_hours ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ? );";
// Takes the session's id as parameter 7. The start timestamp and offset_utc_hours are not among
// the updated columns, so they keep the values given at insertion.
const char* const SQL_UPDATE_SESSION = "UPDATE sessions SET duration = ?, tuner_page_duration = ? , sound_page_duration = ?, analysis_page_duration = ?, metro_page_duration = ?, recent_page = ? WHERE id = ? ;";
const char* const SQL_INSERT_RECORDING = "INSERT INTO recording_stats ( timestamp, duration, mode ) VALUES ( ?, ?, ? );";
const char* const SQL_INSERT_STREAK = "INSERT INTO streaks ( start_timestamp, end_timestamp, day_count, total_value, closed, streak_type ) VALUES ( ?, ?, ?, ?, ?, ? );";
// The first six parameters match SQL_INSERT_STREAK, with the id added as the seventh. An id that
// matches no row changes nothing and still completes without an SQL error.
const char* const SQL_UPDATE_STREAK = "UPDATE streaks SET start_timestamp = ?, end_timestamp = ?, day_count = ?, total_value = ?, closed = ?, streak_type = ? WHERE   id = ? ;";
// Returns streaks lying wholly inside the range, both ends included. For 100 to 200, a streak of
// 100-200 is returned, while one of 90-150 is not.
const char* const SQL_SELECT_STREAKS_IN_RANGE = "SELECT start_timestamp, end_timestamp, day_count, total_value, closed, streak_type from streaks where (?1 <= start_timestamp AND end_timestamp <= ?2 AND streak_type = ?3 );";
// The end is exclusive: a streak of 100-200 matches at 100 and 199 but not at 200. Types are not
// filtered, so several rows can come back; the last column tells them apart.
const char* const SQL_SELECT_STREAK_AT = "SELECT start_timestamp, end_timestamp, day_count, total_value, closed, streak_type from streaks where (?1 >= start_timestamp AND ?1 < end_timestamp );";
// Relies on SQLite taking a bare column beside MAX() from the row that holds the maximum, so ms
// carries the id of each type's longest streak. With 3 days under id 4 and 8 days under id 9, it
// yields id 9. Ties give one of the tied rows; a type without streaks gives none.
const char* const SQL_SELECT_LONGEST_STREAK = "SELECT   streaks.id,  start_timestamp,  end_timestamp,   day_count,   total_value,   streak_type FROM streaks   INNER JOIN (     SELECT id, MAX(day_count) AS maxday FROM streaks GROUP BY streak_type   ) ms ON streaks.id = ms.id AND day_count = maxday WHERE streaks.streak_type = ?";
const char* const SQL_INSERT_TIMED_EVENT = "INSERT INTO timed_events ( start_timestamp, end_timestamp, name, description, template_groupid, template_itemid, target_duration, event_type ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ? );";
const char* const SQL_UPDATE_TIMED_EVENT = "UPDATE timed_events SET start_timestamp = ?, end_timestamp = ?, name = ?, description = ?, template_groupid = ?, template_itemid = ?, target_duration = ?, event_type = ? WHERE   id = ? ;";
// An empty text as ?3 selects every event type. Binding null instead would return nothing, because
// both comparisons then yield null. Events must lie wholly inside the range, ends included.
const char* const SQL_SELECT_TIMED_EVENTS = "SELECT id, start_timestamp, end_timestamp, name, description, template_groupid, template_itemid, target_duration, event_type from timed_events where (?1 <= start_timestamp AND end_timestamp <= ?2 AND (?3 = '' OR event_type = ?3 ));";
// Column order equals that of SQL_SELECT_TIMED_EVENTS, so rows of both can be read alike.
const char* const SQL_SELECT_TIMED_EVENT_BY_ID = "SELECT id, start_timestamp, end_timestamp, name, description, template_groupid, template_itemid, target_duration, event_type from timed_events where (?1 == id);";
// Counts groups that overlap the range, with their full duration rather than the part inside. For
// 100 to 200, a group starting at 90 and lasting 10 counts, one starting at 200 does not. Ratios
// are averaged per group, not by time: 1.0 over 60 s and 0.5 over 10 s give 0.75. An empty range
// still returns one row, with count 0 and nulls elsewhere.
const char* const SQL_SUMMARY_TUNEGROUPS = "select AVG(in_tune_ratio), AVG(out_tune_ratio), AVG(far_out_tune_ratio), SUM(duration), SUM(active_duration), COUNT(tunegroup_history.id), MIN(timestamp), MAX(timestamp), GROUP_CONCAT(DISTINCT mode), GROUP_CONCAT(DISTINCT range), GROUP_CONCAT(DISTINCT output_type) from tunegroup_history where (? <= (timestamp+duration) AND timestamp < ?);";
// One row per note, chosen by the group's time span, not the note's own timestamp. ELSE NULL keeps
// the other side out of each average, as AVG skips nulls. Offsets 4, 0 and -2 give sharpoffset 4
// and flatoffset -2; the zero enters neither, yet counts in sharpcount, making it 2 against a
// flatcount of 1.
const char* const SQL_NOTE_STATS = "select AVG(avg_offset), AVG(CASE WHEN avg_offset > 0 THEN avg_offset ELSE NULL END) as sharpoffset, AVG(CASE WHEN avg_offset < 0 THEN avg_offset ELSE NULL END) as flatoffset, AVG(avg_abs_offset), AVG(stdev), SUM(note_history.duration), COUNT(note), SUM(avg_offset >= 0) as sharpcount, SUM(avg_offset < 0) as flatcount, MIN(note_history.timestamp), MAX(note_history.timestamp), note, AVG(note_history.in_tune_ratio), AVG(note_history.out_tune_ratio), AVG(note_history.far_out_tune_ratio) from note_history INNER JOIN tunegroup_history ON tunegroup_history.id = note_history.groupid WHERE (tunegroup_history.timestamp+tunegroup_history.duration) >= ? AND ? > tunegroup_history.timestamp GROUP BY note ORDER BY note ;";
// The expression timestamp+duration is also the leading key of idx_tonegengroup_end. SQLite uses
// an expression index only when the query writes the same expression, so change both together.
const char* const SQL_SUMMARY_TONEGENGROUPS = "select SUM(duration), COUNT(tonegengroup_history.id), MIN(timestamp), MAX(timestamp), GROUP_CONCAT(DISTINCT instrument), GROUP_CONCAT(DISTINCT temperament), GROUP_CONCAT(DISTINCT root_key), GROUP_CONCAT(DISTINCT transpose), GROUP_CONCAT(DISTINCT aref_hz), GROUP_CONCAT(DISTINCT mode), GROUP_CONCAT(DISTINCT output_type) from tonegengroup_history where (? <= (timestamp+duration) AND timestamp < ?);";
const char* const SQL_TONEGEN_NOTE_STATS = "select SUM(tonegen_note_history.duration), COUNT(note), MIN(tonegen_note_history.timestamp), MAX(tonegen_note_history.timestamp), note from tonegen_note_history INNER JOIN tonegengroup_history ON tonegengroup_history.id = tonegen_note_history.groupid WHERE (tonegengroup_history.timestamp+tonegengroup_history.duration) >= ? AND ? > tonegengroup_history.timestamp GROUP BY note ORDER BY note ;";
// The left join keeps metronome runs that fall in no session; when none of them has one, the final
// ratio is null.
const char* const SQL_MET_TOTALS = "SELECT SUM(met_history.duration), AVG(met_history.duration), AVG(tempo), COUNT(met_history.id), MIN(met_history.timestamp), MAX(met_history.timestamp), ( SUM(met_history.duration) / SUM(sessions.duration) ) from met_history LEFT JOIN sessions ON (met_history.timestamp >= sessions.timestamp AND (met_history.timestamp < sessions.timestamp + sessions.duration) ) where (? <= met_history.timestamp AND met_history.timestamp < ?);";
// A session belongs to the range in which it starts. The half-open test keeps adjoining ranges
// from counting one twice: a start at 200 falls in 200-300, not 100-200.
const char* const SQL_SESSION_TOTALS = "SELECT SUM(duration), SUM(tuner_page_duration), SUM(sound_page_duration), SUM(analysis_page_duration), SUM(metro_page_duration), COUNT(id), MIN(timestamp), MAX(timestamp) from sessions where (? <= timestamp AND timestamp < ?);";
// The comparison is strict, so passing a session's own start finds the one before it. The id comes
// last, as column 6 counted from 0.
const char* const SQL_SESSION_BEFORE = "SELECT timestamp, duration, tuner_page_duration, sound_page_duration, analysis_page_duration, metro_page_duration, id from sessions where timestamp < ? ORDER BY timestamp DESC LIMIT 1 ;";
const char* const SQL_RECORDING_TOTALS = "SELECT SUM(duration), AVG(duration), COUNT(id), MIN(timestamp), MAX(timestamp) from recording_stats where (? <= timestamp AND timestamp < ?);";
const char* const SQL_SESSION_DAY_GAPS = "SELECT DISTINCT CAST (JULIANDAY(s1.timestamp,  'unixepoch') - ?1 as Integer) AS date, CAST (JULIANDAY(s1.timestamp,  'unixepoch') - ?1 as Integer) - (SELECT MAX(CAST (JULIANDAY(s2.timestamp,  'unixepoch') - ?1  as Integer)) FROM sessions s2 WHERE  CAST (JULIANDAY(s2.timestamp,  'unixepoch') - ?1 as Integer) < CAST (JULIANDAY(s1.timestamp,  'unixepoch') - ?1 as Integer) ) AS diff FROM sessions s1 WHERE timestamp >= ?2 ;";
// Gaps run from start to start, in seconds. With starts 100, 200 and 1000 and ?1 = 500, the rows
// are 100 with null and 1000 with 800. The null test keeps the earliest session, which has no
// predecessor.
const char* const SQL_SESSION_GAPS = "SELECT DISTINCT s1.timestamp AS date, s1.timestamp -    (SELECT MAX(s2.timestamp)     FROM sessions s2     WHERE  s2.timestamp < s1.timestamp ) AS diff FROM sessions s1 WHERE timestamp >= ?2 AND ((diff IS NULL) OR diff > ?1 );";
// Uses the same bare-column rule as SQL_SELECT_LONGEST_STREAK, here with the latest start, and
// returns at most one row for each of types 0 and 1.
const char* const SQL_LATEST_STREAKS = "SELECT   streaks.id,  start_timestamp,  end_timestamp,   day_count,   total_value,   streak_type FROM streaks   INNER JOIN (     SELECT id, MAX(start_timestamp) AS maxstart FROM streaks GROUP BY streak_type   ) ms ON streaks.id = ms.id AND start_timestamp = maxstart WHERE streaks.streak_type IN (0,1)";
// The inner query opens a seven-day window at each active day; the outer one sums the sessions
// between its first and last timestamps. Summing inside would repeat durations, because s1 and s2
// are paired. Sessions of 30, 40 and 50 s on days 10, 12 and 17 give 70, 90 and 50: day 17 is
// outside the window opened on day 10. Rows are not ranked by total.
const char* const SQL_BEST_WEEKS = "SELECT t1.startday, t1.endday, SUM(duration) as weekdur,  COUNT(sess.id) sesscount, MIN(sess.timestamp) firsttime, MAX(sess.timestamp) lasttime from ( select distinct CAST (JULIANDAY(s1.timestamp,  'unixepoch') - ?1 as Integer) day, MIN(CAST (JULIANDAY(s1.timestamp,  'unixepoch') - ?1 as Integer)) startday,MAX(CAST (JULIANDAY(s2.timestamp,  'unixepoch') - ?1 as Integer)) endday,MIN(s1.timestamp) mints, MAX(s2.timestamp) maxts from sessions as s1, sessions as s2 where CAST (JULIANDAY(s2.timestamp,  'unixepoch') - ?1 as Integer) >= CAST (JULIANDAY(s1.timestamp,  'unixepoch') - ?1 as Integer) AND CAST (JULIANDAY(s2.timestamp,  'unixepoch') - ?1 as Integer) < CAST (JULIANDAY(s1.timestamp,  'unixepoch') - ?1 as Integer) + 7 AND s1.timestamp > ?2 group by day   ) as t1, sessions as sess WHERE sess.timestamp >= mints AND sess.timestamp <= maxts group by t1.startday; ";
// Finds the latest day with a session before today, skipping idle days, then totals that day.
// "Today" comes from SQLite's clock, shifted by ?1 like the stored times. Without an earlier
// session activeday is null, no row matches, and the count is 0.
const char* const SQL_PREVIOUS_ACTIVE_DAY_TOTALS = "SELECT SUM(duration), SUM(tuner_page_duration), SUM(sound_page_duration), SUM(analysis_page_duration), SUM(metro_page_duration), COUNT(id), MIN(timestamp), MAX(timestamp) from sessions, (SELECT CAST (JULIANDAY(MAX(s1.timestamp),  'unixepoch') - ?1 as Integer) as activeday from sessions as s1 where CAST (JULIANDAY(s1.timestamp,  'unixepoch') - ?1 as Integer) < CAST (JULIANDAY('now') - ?1 as Integer) ) as prev where CAST (JULIANDAY(timestamp,  'unixepoch') - ?1 as Integer) = prev.activeday ";

// Must follow the Prepared enum exactly: updateSession is 6, so SQL_UPDATE_SESSION stands seventh.
// A surplus entry fails to compile, but a missing one leaves a null pointer at the end. Entries
// are addresses because those are constant expressions, while the value of a non-constexpr const
// pointer is not.
const std::array<const char* const*, preparedCount> preparedInOrder {
    &SQL_INSERT_TUNEGROUP,
    &SQL_INSERT_NOTE,
    &SQL_INSERT_TONEGENGROUP,
    &SQL_INSERT_TONEGEN_NOTE,
    &SQL_INSERT_MET,
    &SQL_INSERT_SESSION,
    &SQL_UPDATE_SESSION,
    &SQL_INSERT_RECORDING,
    &SQL_INSERT_STREAK,
    &SQL_UPDATE_STREAK,
    &SQL_SELECT_STREAKS_IN_RANGE,
    &SQL_SELECT_STREAK_AT,
    &SQL_SELECT_LONGEST_STREAK,
    &SQL_INSERT_TIMED_EVENT,
    &SQL_UPDATE_TIMED_EVENT,
    &SQL_SELECT_TIMED_EVENTS,
    &SQL_SELECT_TIMED_EVENT_BY_ID,
    &SQL_SUMMARY_TUNEGROUPS,
    &SQL_NOTE_STATS,
    &SQL_SUMMARY_TONEGENGROUPS,
    &SQL_TONEGEN_NOTE_STATS,
    &SQL_MET_TOTALS,
    &SQL_SESSION_TOTALS,
    &SQL_SESSION_BEFORE,
    &SQL_RECORDING_TOTALS,
    &SQL_SESSION_DAY_GAPS,
    &SQL_SESSION_GAPS,
    &SQL_LATEST_STREAKS,
    &SQL_BEST_WEEKS,
    &SQL_PREVIOUS_ACTIVE_DAY_TOTALS,
};

// The store's own statements. The two bounded ones return what SQL_SUMMARY_TUNEGROUPS and
// SQL_NOTE_STATS return, given a third parameter no later than every overlapping group's
// start (the range start minus the longest group): the index on start times then reads
// only the groups near the range instead of every later or earlier one.
const char* const OWN_TUNE_SUMMARY_BOUNDED = "select AVG(in_tune_ratio), AVG(out_tune_ratio), AVG(far_out_tune_ratio), SUM(duration), SUM(active_duration), COUNT(tunegroup_history.id), MIN(timestamp), MAX(timestamp), GROUP_CONCAT(DISTINCT mode), GROUP_CONCAT(DISTINCT range), GROUP_CONCAT(DISTINCT output_type) from tunegroup_history where (? <= (timestamp+duration) AND timestamp < ? AND timestamp >= ?);";
// Worked example for the third parameter: with a range start of 1000 and a longest group of 600 it
// is 400, since a group starting before 400 ends before 1000.
const char* const OWN_NOTE_STATS_BOUNDED = "select AVG(avg_offset), AVG(CASE WHEN avg_offset > 0 THEN avg_offset ELSE NULL END) as sharpoffset, AVG(CASE WHEN avg_offset < 0 THEN avg_offset ELSE NULL END) as flatoffset, AVG(avg_abs_offset), AVG(stdev), SUM(note_history.duration), COUNT(note), SUM(avg_offset >= 0) as sharpcount, SUM(avg_offset < 0) as flatcount, MIN(note_history.timestamp), MAX(note_history.timestamp), note, AVG(note_history.in_tune_ratio), AVG(note_history.out_tune_ratio), AVG(note_history.far_out_tune_ratio) from note_history INNER JOIN tunegroup_history ON tunegroup_history.id = note_history.groupid WHERE (tunegroup_history.timestamp+tunegroup_history.duration) >= ? AND ? > tunegroup_history.timestamp AND tunegroup_history.timestamp >= ? GROUP BY note ORDER BY note ;";
// Null when no group is stored. The value must cover groups inserted since it was last read; a
// longer one would make the derived bound too late and drop overlapping groups.
// idx_tunegroup_duration lets SQLite find the maximum without scanning the table.
const char* const OWN_LONGEST_TUNEGROUP = "SELECT MAX(duration) FROM tunegroup_history;";
// Gives the first six columns of SQL_MET_TOTALS in the same order, counting each run once.
const char* const OWN_MET_RUN_TOTALS = "SELECT SUM(duration), AVG(duration), AVG(tempo), COUNT(id), MIN(timestamp), MAX(timestamp) from met_history where (? <= timestamp AND timestamp < ?);";
// EXISTS counts a session once however many runs it holds: a 600 s session with runs of 60 and 120
// s adds 600. Sessions have no lower time limit, because one begun before the range can hold a run
// inside it. The result is null when none qualifies.
const char* const OWN_MET_SESSION_SHARE = "SELECT SUM(s.duration) FROM sessions s WHERE s.timestamp < ?2 AND EXISTS (SELECT 1 FROM met_history m WHERE m.timestamp >= s.timestamp AND m.timestamp < s.timestamp + s.duration AND ?1 <= m.timestamp AND m.timestamp < ?2);";

// Positions follow the Own enum, so a new statement needs its entry in both at the same place and
// a larger ownCount.
const std::array<const char* const*, ownCount> ownInOrder {
    &OWN_TUNE_SUMMARY_BOUNDED, &OWN_NOTE_STATS_BOUNDED, &OWN_LONGEST_TUNEGROUP, &OWN_MET_RUN_TOTALS, &OWN_MET_SESSION_SHARE,
};

} // namespace StatsStatements
