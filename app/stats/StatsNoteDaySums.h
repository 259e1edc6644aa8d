#pragma once

#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"

#include <cstdint>

/** Per-day, per-note sums of the tuning notes, kept beside note_history so that the note
    statistics of long ranges read one row per day and note instead of every note.

    A day is a UTC day of the group's start (so the rows never depend on the zone the
    program ran in). Each row holds, for the notes of the groups that start that day, the
    totals and counts from which every figure of the note statistics follows exactly: the
    averages are totals over counts of the values present, as SQL's AVG gives them.

    note_day_sums_state holds one row: the latest group id the sums include and that
    group's start, and how many groups they cannot stand for (a start that is not a whole
    second, a negative duration: such groups would not follow the whole-day rule). The sums
    are used only while that row shows them in step with tunegroup_history; a copy of the
    program that predates them may write groups without them, which is then caught up.

    Every function runs under the store lock.
*/
class StatsNoteDaySums
{
public:
    static constexpr std::int64_t daySeconds = 86400;

    /** Creates the tables when missing, builds the sums once for a file that has none and
        prepares the statements. A failure (a read-only file, a full disk) leaves the file
        as it was and the sums unused. */
    void open (SqliteConnection& db);

    /** Finalizes the statements. */
    void close();

    /** Drops both tables (the statements must be closed). */
    static void drop (SqliteConnection& db);

    /** Inside the transaction that wrote group groupId and its notes: adds them. False when
        the sums are kept and adding failed; true when they are not kept for this file. */
    bool addGroup (std::int64_t groupId);

    /** True when the sums stand for every stored group; catches up groups written without
        them first. */
    bool bringUpToDate (SqliteConnection& db);

    /** The note statistics statement, bound for [start, end) in whole seconds with the
        group-start bound; whole UTC days come from the sums. Null when the range holds no
        whole day or the sums are not prepared. */
    SqliteStatement* bindNoteStats (std::int64_t start, std::int64_t end, std::int64_t groupStartBound);

private:
    bool build (SqliteConnection& db);
    bool hasState (SqliteConnection& db);
    bool addGroups (std::int64_t upTo);
    static std::int64_t latestGroupId (SqliteConnection& db);
    bool prepareStatements (SqliteConnection& db);
    void createTables (SqliteConnection& db);

    SqliteStatement addNotes, advanceState, readState, noteStats;
    bool kept = false;   // the state row exists: writes must add to the sums
};
