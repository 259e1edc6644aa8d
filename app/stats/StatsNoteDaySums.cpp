#include "app/stats/StatsNoteDaySums.h"

#include <juce_core/juce_core.h>
#include <sqlite3.h>

#include <algorithm>

namespace
{
    const char* const createSums = "CREATE TABLE IF NOT EXISTS note_day_sums ( day integer, note integer, note_count integer, offset_total real, offset_count integer, sharp_total real, sharp_count integer, flat_total real, flat_count integer, abs_total real, abs_count integer, stdev_total real, stdev_count integer, duration_total real, sharp_notes real, flat_notes real, first_time real, last_time real, in_tune_total real, in_tune_count integer, out_tune_total real, out_tune_count integer, far_out_total real, far_out_count integer, UNIQUE (day, note) );";
    const char* const createState = "CREATE TABLE IF NOT EXISTS note_day_sums_state ( id integer PRIMARY KEY, groupid integer, group_timestamp integer, irregular integer );";

    // The figures of SQL_NOTE_STATS as totals and counts of the values present (what SUM,
    // AVG and COUNT skip when NULL), so that any set of rows adds up to the same answer.
    #define ZV_NOTE_TOTALS \
        "COUNT(n.note), TOTAL(n.avg_offset), COUNT(n.avg_offset), " \
        "TOTAL(CASE WHEN n.avg_offset > 0 THEN n.avg_offset END), COUNT(CASE WHEN n.avg_offset > 0 THEN n.avg_offset END), " \
        "TOTAL(CASE WHEN n.avg_offset < 0 THEN n.avg_offset END), COUNT(CASE WHEN n.avg_offset < 0 THEN n.avg_offset END), " \
        "TOTAL(n.avg_abs_offset), COUNT(n.avg_abs_offset), TOTAL(n.stdev), COUNT(n.stdev), TOTAL(n.duration), " \
        "TOTAL(n.avg_offset >= 0), TOTAL(n.avg_offset < 0), MIN(n.timestamp), MAX(n.timestamp), " \
        "TOTAL(n.in_tune_ratio), COUNT(n.in_tune_ratio), TOTAL(n.out_tune_ratio), COUNT(n.out_tune_ratio), " \
        "TOTAL(n.far_out_tune_ratio), COUNT(n.far_out_tune_ratio)"

    #define ZV_SUM_COLUMNS \
        "note_count, offset_total, offset_count, sharp_total, sharp_count, flat_total, flat_count, abs_total, abs_count, " \
        "stdev_total, stdev_count, duration_total, sharp_notes, flat_notes, first_time, last_time, in_tune_total, " \
        "in_tune_count, out_tune_total, out_tune_count, far_out_total, far_out_count"

    // The groups after the latest one the sums hold, up to ?1 (a state that is not behind ?1,
    // after a reset by an older copy, stays as it is for the next check to rebuild). Only groups that start on a
    // whole second with a duration of 0 or more: a group without a duration is never in a
    // range, and the state counts the others so that the sums are then left unused.
    const char* const addNotesSql =
        "INSERT INTO note_day_sums ( day, note, " ZV_SUM_COLUMNS " ) "
        "SELECT g.timestamp - ((g.timestamp % 86400) + 86400) % 86400, n.note, " ZV_NOTE_TOTALS " "
        "FROM note_history n INNER JOIN tunegroup_history g ON g.id = n.groupid "
        "WHERE n.groupid > (SELECT groupid FROM note_day_sums_state WHERE id = 1) AND n.groupid <= ?1 "
        "AND typeof(g.timestamp) = 'integer' AND g.duration >= 0 GROUP BY 1, 2 "
        "ON CONFLICT (day, note) DO UPDATE SET note_count = note_count + excluded.note_count, "
        "offset_total = offset_total + excluded.offset_total, offset_count = offset_count + excluded.offset_count, "
        "sharp_total = sharp_total + excluded.sharp_total, sharp_count = sharp_count + excluded.sharp_count, "
        "flat_total = flat_total + excluded.flat_total, flat_count = flat_count + excluded.flat_count, "
        "abs_total = abs_total + excluded.abs_total, abs_count = abs_count + excluded.abs_count, "
        "stdev_total = stdev_total + excluded.stdev_total, stdev_count = stdev_count + excluded.stdev_count, "
        "duration_total = duration_total + excluded.duration_total, "
        "sharp_notes = sharp_notes + excluded.sharp_notes, flat_notes = flat_notes + excluded.flat_notes, "
        "first_time = COALESCE (MIN (first_time, excluded.first_time), first_time, excluded.first_time), "
        "last_time = COALESCE (MAX (last_time, excluded.last_time), last_time, excluded.last_time), "
        "in_tune_total = in_tune_total + excluded.in_tune_total, in_tune_count = in_tune_count + excluded.in_tune_count, "
        "out_tune_total = out_tune_total + excluded.out_tune_total, out_tune_count = out_tune_count + excluded.out_tune_count, "
        "far_out_total = far_out_total + excluded.far_out_total, far_out_count = far_out_count + excluded.far_out_count;";

    const char* const advanceStateSql =
        "UPDATE note_day_sums_state SET groupid = ?1, group_timestamp = (SELECT timestamp FROM tunegroup_history WHERE id = ?1), "
        "irregular = irregular + (SELECT COUNT(*) FROM tunegroup_history WHERE id > note_day_sums_state.groupid AND id <= ?1 "
        "AND (duration < 0 OR typeof(timestamp) NOT IN ('integer', 'null'))) WHERE id = 1 AND groupid < ?1;";

    const char* const readStateSql =
        "SELECT s.groupid, s.irregular, COALESCE ((SELECT MAX(id) FROM tunegroup_history), 0), "
        "EXISTS (SELECT 1 FROM tunegroup_history g WHERE g.id = s.groupid AND g.timestamp IS s.group_timestamp) "
        "FROM note_day_sums_state s WHERE s.id = 1;";

    // The id of the groups-th group after ?1 (?2 = groups - 1), or the latest when fewer
    // follow; and the latest.
    const char* const chunkEndSql =
        "SELECT COALESCE ((SELECT id FROM tunegroup_history WHERE id > ?1 ORDER BY id LIMIT 1 OFFSET ?2), latest), latest "
        "FROM (SELECT COALESCE (MAX(id), 0) AS latest FROM tunegroup_history);";

    // The columns of SQL_NOTE_STATS, in its order: ?4 and ?5 are the first and the end of the
    // whole UTC days inside [?1, ?2); the groups before ?4 (from the bound ?3) and from ?5 on
    // are read from their notes under the same conditions as there.
    #define ZV_PARTIAL_DAY(lower, upper) \
        "SELECT n.note, " ZV_NOTE_TOTALS " FROM note_history n INNER JOIN tunegroup_history g ON g.id = n.groupid " \
        "WHERE (g.timestamp+g.duration) >= ?1 AND ?2 > g.timestamp AND g.timestamp >= " lower " AND g.timestamp < " upper " GROUP BY n.note"

    const char* const noteStatsSql =
        "SELECT TOTAL(offset_total) / SUM(offset_count), TOTAL(sharp_total) / SUM(sharp_count), TOTAL(flat_total) / SUM(flat_count), "
        "TOTAL(abs_total) / SUM(abs_count), TOTAL(stdev_total) / SUM(stdev_count), TOTAL(duration_total), SUM(note_count), "
        "TOTAL(sharp_notes), TOTAL(flat_notes), MIN(first_time), MAX(last_time), note, TOTAL(in_tune_total) / SUM(in_tune_count), "
        "TOTAL(out_tune_total) / SUM(out_tune_count), TOTAL(far_out_total) / SUM(far_out_count) FROM ( "
        "SELECT note, " ZV_SUM_COLUMNS " FROM note_day_sums WHERE day >= ?4 AND day < ?5 "
        "UNION ALL " ZV_PARTIAL_DAY ("?3", "?4") " UNION ALL " ZV_PARTIAL_DAY ("?5", "?2")
        " ) GROUP BY note ORDER BY note;";

    #undef ZV_PARTIAL_DAY
    #undef ZV_SUM_COLUMNS
    #undef ZV_NOTE_TOTALS

    std::int64_t floorDiv (std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && a < 0) ? 1 : 0); }

    void logProblem (SqliteConnection& db, const char* what)
    {
        juce::Logger::writeToLog ("Statistics: the daily note sums " + juce::String (what)
                                  + " (note statistics read every note instead): " + juce::String (db.errorMessage()));
    }
}

void StatsNoteDaySums::open (SqliteConnection& db)
{
    close();
    createTables (db);

    // The first chunk finds out how far an earlier build got (or that the sums are in step).
    if (prepareStatements (db))
        phase = Phase::building;
    else
        close();
}

void StatsNoteDaySums::createTables (SqliteConnection& db)
{
    // A read-only file refuses them: the statements then fail to prepare and nothing is kept.
    db.exec (createSums);
    db.exec (createState);
}

bool StatsNoteDaySums::prepareStatements (SqliteConnection& db)
{
    return addNotes.prepare (db.get(), addNotesSql) == SQLITE_OK
           && advanceState.prepare (db.get(), advanceStateSql) == SQLITE_OK
           && readState.prepare (db.get(), readStateSql) == SQLITE_OK
           && chunkEnd.prepare (db.get(), chunkEndSql) == SQLITE_OK
           && noteStats.prepare (db.get(), noteStatsSql) == SQLITE_OK;
}

void StatsNoteDaySums::close()
{
    addNotes.finalize();
    advanceState.finalize();
    readState.finalize();
    chunkEnd.finalize();
    noteStats.finalize();
    phase = Phase::unused;
}

void StatsNoteDaySums::drop (SqliteConnection& db)
{
    db.exec ("DROP TABLE IF EXISTS note_day_sums;");
    db.exec ("DROP TABLE IF EXISTS note_day_sums_state;");
}

bool StatsNoteDaySums::readProgress (Progress& progress)
{
    readState.restart();
    const int rc = readState.step();
    progress.hasState = rc == SQLITE_ROW;

    if (progress.hasState)
    {
        progress.covered = readState.columnInt64 (0);
        progress.irregular = readState.columnInt64 (1);
        progress.latest = readState.columnInt64 (2);
        const bool coveredUnchanged = readState.isNull (0) || progress.covered <= 0 || readState.columnInt (3) != 0;
        progress.replaced = ! coveredUnchanged || progress.covered > progress.latest;
    }

    readState.restart();
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool StatsNoteDaySums::startAgain (SqliteConnection& db, Progress& progress)
{
    progress = {};
    return db.exec ("DELETE FROM note_day_sums;") == SQLITE_OK
           && db.exec ("DELETE FROM note_day_sums_state;") == SQLITE_OK
           && db.exec ("INSERT INTO note_day_sums_state VALUES ( 1, -9223372036854775808, NULL, 0 );") == SQLITE_OK;
}

bool StatsNoteDaySums::findChunkEnd (std::int64_t after, std::int64_t& end, std::int64_t& latest)
{
    chunkEnd.restart();
    chunkEnd.bindInt64 (1, after);
    chunkEnd.bindInt64 (2, groupsPerChunk - 1);
    const bool found = chunkEnd.step() == SQLITE_ROW;

    if (found)
    {
        end = chunkEnd.columnInt64 (0);
        latest = chunkEnd.columnInt64 (1);
    }

    chunkEnd.restart();
    return found;
}

bool StatsNoteDaySums::addChunk (SqliteConnection& db, bool& finished)
{
    Progress progress;

    // No state yet (the first chunk) or groups replaced by an older copy's reset: from the first group.
    if (! readProgress (progress)
        || ((! progress.hasState || progress.replaced) && ! startAgain (db, progress)))
        return false;

    std::int64_t end = 0, latest = 0;

    if (! findChunkEnd (progress.covered, end, latest) || ! addGroups (end))
        return false;

    // A group written after this has a later id, so the next chunk takes it.
    finished = end >= latest;
    return true;
}

void StatsNoteDaySums::buildChunk (SqliteConnection& db)
{
    if (phase != Phase::building)
        return;

    // The chunk's sums and the state that counts them commit together: a kill or a quit in
    // between resumes after the last chunk that committed, never counting one twice.
    bool finished = false;
    const bool ok = db.exec ("BEGIN") == SQLITE_OK
                    && addChunk (db, finished)
                    && db.exec ("COMMIT") == SQLITE_OK;

    if (! ok)
    {
        logProblem (db, "could not be made");
        db.exec ("ROLLBACK");
        phase = Phase::unused;   // until the next open, which resumes after the last chunk kept
        return;
    }

    if (finished)
        phase = Phase::inStep;
}

bool StatsNoteDaySums::addGroups (std::int64_t upTo)
{
    auto run = [upTo] (SqliteStatement& s)
    {
        s.restart();
        s.bindInt64 (1, upTo);
        const bool done = s.step() == SQLITE_DONE;
        s.restart();
        return done;
    };

    return run (addNotes) && run (advanceState);
}

bool StatsNoteDaySums::addGroup (std::int64_t groupId)
{
    // While building, the build takes the group when it reaches its id.
    return phase != Phase::inStep || addGroups (groupId);
}

bool StatsNoteDaySums::isInStep()
{
    if (phase != Phase::inStep)
        return false;

    Progress progress;

    if (! readProgress (progress))
        return false;

    // Groups written by a copy of the program that does not keep the sums, or replaced by its
    // reset: the build catches up, and every note is read until it has.
    if (! progress.hasState || progress.replaced || progress.covered < progress.latest)
    {
        phase = Phase::building;
        return false;
    }

    return progress.irregular == 0;
}

SqliteStatement* StatsNoteDaySums::bindNoteStats (std::int64_t start, std::int64_t end, std::int64_t groupStartBound)
{
    // Far ends only narrow the whole days: the notes before and after them are read anyway.
    constexpr std::int64_t farthest = std::int64_t (1) << 62;
    const auto firstDay = -floorDiv (-std::max (start, -farthest), daySeconds) * daySeconds;   // the first midnight at or after start
    const auto endDay = floorDiv (std::min (end, farthest), daySeconds) * daySeconds;

    if (! noteStats || firstDay >= endDay)
        return nullptr;

    noteStats.restart();
    noteStats.bindInt64 (1, start);
    noteStats.bindInt64 (2, end);
    noteStats.bindInt64 (3, groupStartBound);
    noteStats.bindInt64 (4, firstDay);
    noteStats.bindInt64 (5, endDay);
    return &noteStats;
}
