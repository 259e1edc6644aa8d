#pragma once

#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"

#include <atomic>
#include <cstdint>
#include <limits>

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

    A file without them (or behind) gets them built in chunks of groupsPerChunk groups in
    the order of their ids, each chunk in a transaction of its own together with the state,
    so that the store lock is held for one chunk at a time and a build cut short resumes
    after the last chunk it committed. Until the build reaches the latest group, groups
    written meanwhile are left to it and the note statistics read every note.

    Every function runs under the store lock, except isBuilding, which the worker reads
    without it to take the lock only when there is a chunk to build.
*/
class StatsNoteDaySums
{
public:
    static constexpr std::int64_t daySeconds = 86400;

    /** Groups per chunk of the build: some 20 ms of the store lock on a heavy year. */
    static constexpr std::int64_t groupsPerChunk = 500;

    /** Creates the tables when missing and prepares the statements; the sums then wait for
        buildChunk. A failure (a read-only file) leaves the file as it was and the sums unused. */
    void open (SqliteConnection& db);

    /** Finalizes the statements. */
    void close();

    /** Drops both tables (the statements must be closed). */
    static void drop (SqliteConnection& db);

    /** True while groups remain to be added by buildChunk. */
    bool isBuilding() const noexcept { return phase.load() == Phase::building; }

    /** Adds the next chunk of groups in one transaction; the last one puts the sums in step.
        A failure (a full disk) keeps the chunks committed before and leaves the sums unused
        until the next open. */
    void buildChunk (SqliteConnection& db);

    /** Inside the transaction that wrote group groupId and its notes: adds them once the sums
        are in step. False when adding failed. */
    bool addGroup (std::int64_t groupId);

    /** True when the sums stand for every stored group. When groups were written or replaced
        without them, they are built again from where they stopped, and this is false until then. */
    bool isInStep();

    /** The note statistics statement, bound for [start, end) in whole seconds with the
        group-start bound; whole UTC days come from the sums. Null when the range holds no
        whole day or the sums are not prepared. */
    SqliteStatement* bindNoteStats (std::int64_t start, std::int64_t end, std::int64_t groupStartBound);

private:
    enum class Phase { unused, building, inStep };

    struct Progress
    {
        bool hasState = false, replaced = false;
        std::int64_t covered = std::numeric_limits<std::int64_t>::min();   // the latest group the sums hold
        std::int64_t irregular = 0, latest = 0;
    };

    bool readProgress (Progress& progress);
    static bool startAgain (SqliteConnection& db, Progress& progress);
    bool findChunkEnd (std::int64_t after, std::int64_t& end, std::int64_t& latest);
    bool addChunk (SqliteConnection& db, bool& finished);
    bool addGroups (std::int64_t upTo);
    bool prepareStatements (SqliteConnection& db);
    void createTables (SqliteConnection& db);

    SqliteStatement addNotes, advanceState, readState, chunkEnd, noteStats;
    std::atomic<Phase> phase { Phase::unused };   // written under the store lock
};
