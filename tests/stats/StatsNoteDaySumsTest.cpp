/*
 * Checks that note statistics answered from stored daily sums equal those worked out from every
 * note in the same SQLite file. Repeatable groups are written through a store or straight into the
 * tables, and a separate connection then computes the reference that the store's answers are
 * compared with. The state table holds the id of the last group the sums cover, and they are
 * complete when it equals the latest group id. Direct stores have done their work when a call
 * returns, while stores with a worker are polled or stepped pass by pass. Some tests add 1000 to
 * the stored counts, so that an answer shows whether it came from the sums.
 */
#include "StatsTestSupport.h"

#include "app/stats/StatsStatements.h"

#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>

namespace
{
    // The daily sums are cut at UTC midnights, so day0 plus a whole number of days is a boundary
    // where no notes need to be read one by one.
    constexpr double day0 = 1735689600.0;   // a UTC midnight
    constexpr double hour = 3600.0, day = 86400.0;

    /** Group g of a run over five days, some crossing midnight, with offsets of either sign and zero. */
    TuneGroupRecord dayGroup (int g)
    {
        // Even groups start at 23:54 plus 7 seconds per group. Group 50 starts at 23:59:50 and its
        // last note, 16.5 seconds on, falls at 6.5 seconds past midnight, so its notes belong to
        // two days. From group 52 on, even groups start after midnight, which also brings in a
        // sixth day.
        const double start = day0 + (g % 5) * day + (g % 2 == 0 ? 23.9 * hour : 6.0 * hour) + g * 7.0;
        // No notes are asked for here, so the twelve added below are all the group has. The totals
        // checked later, 12 per group, rest on that.
        auto record = makeTuneGroup (start, 0);
        record.duration = 20.0f + (float) (g % 40);

        for (int n = 0; n < 12; ++n)
        {
            TuneNoteEntry note;
            // Steps of 7 modulo 30 do not repeat within twelve notes, so a group has twelve
            // different pitches, all from 48 to 77.
            note.note = 48 + (g * 5 + n * 7) % 30;
            // Runs from -3 to 3 times 0.037; the middle value is exactly zero, which lies on the
            // border between sharp and flat.
            note.avg_offset = (float) (((g + n) % 7) - 3) * 0.037f;
            note.avg_abs_offset = std::abs (note.avg_offset) + 0.01f;
            note.duration = 0.25f + (float) ((g * n) % 9) * 0.125f;
            note.stdev = 0.01f * (float) (n % 4);
            note.timestamp = start + 1.5 * n;
            note.in_tune_ratio = 0.1f * (float) (n % 10);
            note.out_tune_ratio = 0.05f * (float) (g % 10);
            note.far_out_tune_ratio = 0.02f * (float) ((g + n) % 10);
            record.notes.push_back (note);
        }

        return record;
    }

    /** Groups over five days, some crossing midnight, with offsets of either sign and zero. */
    void writeDays (StatsManager& store, int groups = 300, int first = 0)
    {
        // Passing the number of groups already written as first continues the series. In a fresh
        // file group g gets the id g + 1.
        for (int g = first; g < first + groups; ++g)
        {
            auto record = dayGroup (g);
            store.handlePitchStats (record);
        }
    }

    /** The note statistics the way the store read them before the daily sums: every note. */
    NoteStatsResult scanEveryNote (const juce::File& file, double start, double end, float minDuration)
    {
        DbReader db (file);
        SqliteStatement s;
        EXPECT_EQ (s.prepare (db.connection.get(), StatsStatements::SQL_NOTE_STATS), SQLITE_OK);
        s.bindTime (1, start);
        // An end of zero means no end. 9e18 lies beyond every time written here and still fits a
        // signed 64-bit integer.
        s.bindTime (2, end == 0.0 ? 9e18 : end);
        NoteStatsResult result;
        bool kept = false;
        double first = 1e300, last = -1e300;

        while (s.step() == SQLITE_ROW)
        {
            NoteStatsEntry e;
            e.duration = (float) s.columnDouble (5);

            // Skipped before the times are looked at, so an entry that is left out cannot widen
            // first_time or end_time either.
            if (e.duration < minDuration)
                continue;

            e.avg_offset = (float) s.columnDouble (0);
            e.sharp_offset = (float) s.columnDouble (1);
            e.flat_offset = (float) s.columnDouble (2);
            e.avg_abs_offset = (float) s.columnDouble (3);
            e.stdev = (float) s.columnDouble (4);
            e.count = s.columnInt (6);
            e.sharp_count = s.columnInt (7);
            e.flat_count = s.columnInt (8);
            e.note = s.columnInt (11);
            e.in_tune_ratio = (float) s.columnDouble (12);
            e.out_tune_ratio = (float) s.columnDouble (13);
            e.far_out_tune_ratio = (float) s.columnDouble (14);
            first = std::min (first, (double) s.columnInt64 (9));
            last = std::max (last, (double) s.columnInt64 (10));
            kept = true;
            result.entries.push_back (e);
        }

        // Without a kept row, first and last still hold their starting values of 1e300 and -1e300,
        // which must not reach the result.
        if (kept)
        {
            result.first_time = first;
            // Reading the time as an integer drops its fraction, so one second is added to keep
            // the last note inside the span: 16.5 is read as 16 and gives an end of 17.
            result.end_time = last + 1.0;
        }

        return result;
    }

    void expectSameEntries (const NoteStatsResult& expected, const NoteStatsResult& actual, const std::string& where)
    {
        // Entries are paired by index below, so the sizes must match first, and both sides must
        // list the notes in the same order. A failed ASSERT leaves only this helper; the caller
        // goes on with its next range.
        ASSERT_EQ (expected.entries.size(), actual.entries.size()) << where;
        EXPECT_EQ (expected.first_time, actual.first_time) << where;
        EXPECT_EQ (expected.end_time, actual.end_time) << where;

        for (std::size_t i = 0; i < expected.entries.size(); ++i)
        {
            const auto& e = expected.entries[i];
            const auto& a = actual.entries[i];
            const auto at = where + ", note " + std::to_string (e.note);
            EXPECT_EQ (e.note, a.note) << at;
            EXPECT_EQ (e.count, a.count) << at;
            EXPECT_EQ (e.sharp_count, a.sharp_count) << at;
            EXPECT_EQ (e.flat_count, a.flat_count) << at;
            EXPECT_EQ (e.duration, a.duration) << at;
            // Exact equality works because the reference is narrowed to float: totals added day by
            // day may differ from a note-by-note total in the last bits of a double, which the
            // narrowing is expected to hide.
            EXPECT_EQ (e.avg_offset, a.avg_offset) << at;
            EXPECT_EQ (e.sharp_offset, a.sharp_offset) << at;
            EXPECT_EQ (e.flat_offset, a.flat_offset) << at;
            EXPECT_EQ (e.avg_abs_offset, a.avg_abs_offset) << at;
            EXPECT_EQ (e.stdev, a.stdev) << at;
            EXPECT_EQ (e.in_tune_ratio, a.in_tune_ratio) << at;
            EXPECT_EQ (e.out_tune_ratio, a.out_tune_ratio) << at;
            EXPECT_EQ (e.far_out_tune_ratio, a.far_out_tune_ratio) << at;
        }
    }

    struct Range { const char* name; double start, end; float minDuration; };

    // The ranges mix whole days, which the sums can answer, with cut days, which need the notes.
    // The second runs from 05:00 on day 0 to 17:00 on day 2, so only day 1 is whole; the one
    // inside day 2 has no whole day at all.
    const Range ranges[] = {
        { "three whole days", day0, day0 + 3 * day, 0.0f },
        { "from inside a day to inside another", day0 + 5 * hour, day0 + 2 * day + 17 * hour, 0.0f },
        { "one day, midnight to midnight", day0 + day, day0 + 2 * day, 0.0f },
        { "just after midnight, cutting groups that cross it", day0 + day + 10.0, day0 + 4 * day + 60.0, 0.0f },
        { "fractions of a second at both ends", day0 + 0.5 * day + 0.7, day0 + 3.5 * day + 0.3, 0.0f },
        { "inside one day", day0 + 2 * day + 3 * hour, day0 + 2 * day + 23.95 * hour, 0.0f },
        { "empty", day0 + day + 100.0, day0 + day + 100.0, 0.0f },
        { "before every group", day0 - 30 * day, day0 - 2 * day, 0.0f },
        { "open end", day0 + 12 * hour, 0.0, 0.0f },
        { "everything", 0.0, 0.0, 0.0f },
        { "short notes skipped", day0 + 3 * hour, day0 + 4 * day + 1 * hour, 6.0f },
    };

    void expectSameAnswersAsEveryNote (StatsManager& store, const juce::File& file)
    {
        for (const auto& range : ranges)
        {
            NoteStatsResult fromStore;
            ASSERT_TRUE (store.getNoteStatsForRange (range.start, range.end, fromStore, range.minDuration)) << range.name;
            // The reference is read afresh from the file for each range, so a test may change the
            // file between calls and still compare against its present notes.
            expectSameEntries (scanEveryNote (file, range.start, range.end, range.minDuration), fromStore, range.name);
        }
    }

    std::string dumpOf (const juce::File& file, const char* table)
    {
        DbReader db (file);
        // quote() turns a NULL into text; without it, one NULL would make the whole joined row
        // NULL and drop it from the dump. Only columns that both history tables have are used.
        return db.text ((std::string ("SELECT group_concat (quote (t.id) || quote (t.timestamp) || quote (t.duration), ',') FROM ") + table + " t;").c_str());
    }

    void removeDaySums (const juce::File& file)
    {
        DbReader db (file);
        // Both go together: a state row left behind would claim that groups are covered by sums
        // that no longer exist.
        ASSERT_EQ (db.connection.exec ("DROP TABLE note_day_sums; DROP TABLE note_day_sums_state;"), SQLITE_OK);
    }

    /** Writes groups first .. first + count - 1 of dayGroup as a copy of the program without
        the daily sums does, the rows only (one transaction here, to be quick). */
    void insertRowsAsAnOlderCopy (const juce::File& file, int first, int count)
    {
        DbReader db (file);
        SqliteStatement group, note;
        ASSERT_EQ (group.prepare (db.connection.get(), StatsStatements::SQL_INSERT_TUNEGROUP), SQLITE_OK);
        ASSERT_EQ (note.prepare (db.connection.get(), StatsStatements::SQL_INSERT_NOTE), SQLITE_OK);
        ASSERT_EQ (db.connection.exec ("BEGIN"), SQLITE_OK);

        for (int g = first; g < first + count; ++g)
        {
            const auto record = dayGroup (g);
            group.bindTime (1, record.notes.front().timestamp);
            group.bindDouble (2, record.duration);
            ASSERT_EQ (group.step(), SQLITE_DONE);
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // each one is restarted before its next round.
            group.restart();
            // Taken before the notes go in, because every insert on this connection replaces the
            // last row id.
            const auto groupId = db.connection.lastInsertRowId();

            for (const auto& entry : record.notes)
            {
                note.bindInt64 (1, groupId);
                note.bindInt (2, entry.note);
                note.bindDouble (3, entry.avg_offset);
                note.bindDouble (4, entry.avg_abs_offset);
                note.bindDouble (5, entry.duration);
                note.bindDouble (6, entry.stdev);
                note.bindDouble (7, entry.timestamp);
                note.bindDouble (8, entry.in_tune_ratio);
                note.bindDouble (9, entry.out_tune_ratio);
                note.bindDouble (10, entry.far_out_tune_ratio);
                ASSERT_EQ (note.step(), SQLITE_DONE);
                note.restart();
            }
        }

        ASSERT_EQ (db.connection.exec ("COMMIT"), SQLITE_OK);
    }

    /** Writes groups dayGroup (0) on as a copy of the program without the daily sums does,
        onto the schema a store made. */
    void writeAsAnOlderCopy (const juce::File& file, int groups)
    {
        {
            // Opened and closed only to create the tables; the inner scope ends the store before
            // its sums are dropped.
            StatsManager store (StatsManager::Threading::direct);
            store.setDatabaseFile (file.getFullPathName().toStdString());
        }

        removeDaySums (file);
        insertRowsAsAnOlderCopy (file, 0, groups);
    }

    /** Holds a store's worker in a follow-up, outside the store lock: while held it neither
        writes nor builds, and each step lets it make exactly one pass (what is queued, then one
        chunk of the build). Made before setDatabaseFile, the first step is the open's pass. */
    class WorkerHold
    {
    public:
        explicit WorkerHold (StatsManager& s) : store (s)
        {
            holdAtNextPass();
            waitUntilHeld();
        }

        // Lets go of every follow-up, whatever its id. The hold is declared after its store and so
        // is destroyed first; otherwise the store would wait for a worker that is still parked
        // here.
        ~WorkerHold() { releaseUpTo (std::numeric_limits<int>::max()); }

        void onePass()
        {
            const int held = shared->held;
            // The next stop is queued before the current one is released, or the worker could run
            // on with nothing to halt it. With follow-up 1 held, number 2 is queued, 1 is
            // released, the worker makes its pass, and the wait ends when held reaches 2.
            holdAtNextPass();
            releaseUpTo (held);
            waitUntilHeld();
        }

    private:
        struct Shared
        {
            std::mutex mutex;
            std::condition_variable changed;
            int requested = 0, held = 0, released = 0;
        };

        void holdAtNextPass()
        {
            const int id = ++shared->requested;

            // The follow-ups may outlive the hold: they own what they share with it.
            store.whenWritten ([s = shared, id]
            {
                std::unique_lock<std::mutex> lock (s->mutex);
                s->held = id;
                s->changed.notify_all();
                // Waiting gives up the mutex, so the test thread can take it to set released. The
                // worker stays in this follow-up until then.
                s->changed.wait (lock, [&] { return s->released >= id; });
            });
        }

        void waitUntilHeld()
        {
            std::unique_lock<std::mutex> lock (shared->mutex);
            // ASSERT needs a function returning void and cannot stand in a constructor, hence this
            // separate helper. The time limit turns a stuck worker into a failure instead of a
            // hang.
            ASSERT_TRUE (shared->changed.wait_for (lock, std::chrono::seconds (30), [this] { return shared->held == shared->requested; }));
        }

        void releaseUpTo (int id)
        {
            const std::lock_guard<std::mutex> lock (shared->mutex);
            shared->released = id;
            shared->changed.notify_all();
        }

        // A plain reference, so the store has to outlive the hold.
        StatsManager& store;
        std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    };

    struct BuildState { std::int64_t covered, latest; };

    BuildState buildStateOf (const juce::File& file)
    {
        DbReader db (file);
        // Without a state row this gives -1, which is below every group id, so a build that has
        // not begun counts as behind.
        return { db.integer ("SELECT COALESCE ((SELECT groupid FROM note_day_sums_state), -1);"),
                 db.integer ("SELECT MAX(id) FROM tunegroup_history;") };
    }

    constexpr int chunk = (int) StatsNoteDaySums::groupsPerChunk;

    struct NoteDaySums : ::testing::Test
    {
        void SetUp() override { file = makeScratchFolder().getChildFile (".stats.db"); }

        std::string path() const { return file.getFullPathName().toStdString(); }

        /** The fixture's file with groups 0 .. groups - 1 of dayGroup, written by a store that then closed. */
        void writeClosedFile (int groups = 300)
        {
            StatsManager store (StatsManager::Threading::direct);
            store.setDatabaseFile (path());
            writeDays (store, groups);
        }

        /** The same, as a file written before the store kept daily sums. */
        void writeDaysWithoutSums (int groups = 300)
        {
            writeClosedFile (groups);
            removeDaySums (file);
        }

        juce::File file;
    };
}

TEST_F (NoteDaySums, GiveTheSameAnswersAsEveryNote)
{
    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (path());
    writeDays (store);

    DbReader db (file);
    EXPECT_GT (db.integer ("SELECT COUNT(DISTINCT day) FROM note_day_sums;"), 4);
    EXPECT_EQ (db.integer ("SELECT groupid FROM note_day_sums_state;"), db.integer ("SELECT MAX(id) FROM tunegroup_history;"));
    expectSameAnswersAsEveryNote (store, file);
}

TEST_F (NoteDaySums, WholeDaysAreReadFromTheSumsAndCutDaysFromTheNotes)
{
    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (path());
    writeDays (store);

    {
        DbReader db (file);
        // A mark that the notes do not have: a count above 1000 can only have come from the sums.
        ASSERT_EQ (db.connection.exec ("UPDATE note_day_sums SET note_count = note_count + 1000;"), SQLITE_OK);
    }

    NoteStatsResult wholeDays, insideOneDay;
    ASSERT_TRUE (store.getNoteStatsForRange (day0 + day, day0 + 2 * day, wholeDays, 0.0f));
    // One second short at each end leaves no whole day, so the mark must not show up in this
    // answer.
    ASSERT_TRUE (store.getNoteStatsForRange (day0 + day + 1.0, day0 + 2 * day - 1.0, insideOneDay, 0.0f));
    ASSERT_FALSE (wholeDays.entries.empty());
    EXPECT_GT (wholeDays.entries.front().count, 1000);
    expectSameEntries (scanEveryNote (file, day0 + day + 1.0, day0 + 2 * day - 1.0, 0.0f), insideOneDay, "inside one day");
}

TEST_F (NoteDaySums, AreBuiltOnceForAFileWrittenWithoutThemLeavingEveryRowAsItWas)
{
    writeDaysWithoutSums ();
    const auto groups = dumpOf (file, "tunegroup_history");
    const auto notes = dumpOf (file, "note_history");

    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (path());
    ASSERT_TRUE (store.isDatabaseOpen());

    DbReader db (file);
    EXPECT_GT (db.integer ("SELECT COUNT(*) FROM note_day_sums;"), 0);
    EXPECT_EQ (dumpOf (file, "tunegroup_history"), groups);
    EXPECT_EQ (dumpOf (file, "note_history"), notes);
    expectSameAnswersAsEveryNote (store, file);
}

TEST_F (NoteDaySums, AFailedBuildLeavesTheFileAsItWasAndTheNotesAreReadInstead)
{
    writeDaysWithoutSums (120);

    {
        // A table that refuses every row stands for a disk that fills up during the build.
        DbReader db (file);
        // Real counts are never negative, so the CHECK turns away each row of sums. The table has
        // to be there before the store opens the file, so that the build meets it.
        ASSERT_EQ (db.connection.exec ("CREATE TABLE note_day_sums ( day integer, note integer, note_count integer CHECK (note_count < 0), offset_total real, offset_count integer, sharp_total real, sharp_count integer, flat_total real, flat_count integer, abs_total real, abs_count integer, stdev_total real, stdev_count integer, duration_total real, sharp_notes real, flat_notes real, first_time real, last_time real, in_tune_total real, in_tune_count integer, out_tune_total real, out_tune_count integer, far_out_total real, far_out_count integer, UNIQUE (day, note) );"), SQLITE_OK);
    }

    const auto groups = dumpOf (file, "tunegroup_history");
    const auto notes = dumpOf (file, "note_history");

    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (path());
    ASSERT_TRUE (store.isDatabaseOpen());

    {
        DbReader db (file);
        EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM note_day_sums;"), 0);
        // The state must stay empty as well. If it moved on without the sums, later queries would
        // take the missing days for days without notes.
        EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM note_day_sums_state;"), 0);
    }

    EXPECT_EQ (dumpOf (file, "tunegroup_history"), groups);
    EXPECT_EQ (dumpOf (file, "note_history"), notes);
    expectSameAnswersAsEveryNote (store, file);

    // Writing goes on without them.
    const auto before = store.getWrittenGroupCount();
    auto late = makeTuneGroup (day0 + 2 * day + 5.0, 3);
    store.handlePitchStats (late);
    // The sums still refuse their rows here, yet the group itself has to be written and counted.
    EXPECT_EQ (store.getWrittenGroupCount(), before + 1);
    expectSameAnswersAsEveryNote (store, file);
}

TEST_F (NoteDaySums, CatchUpWithGroupsAnOlderCopyWroteWithoutThem)
{
    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (path());
    writeDays (store, 100);

    // What a copy of the program without the sums writes: the rows only.
    insertRowsAsAnOlderCopy (file, 100, 10);

    // The store stayed open while ids 101 to 110 came in over another connection, so its sums end
    // at group 100 and the answers must still include the ten new groups.
    expectSameAnswersAsEveryNote (store, file);
}

TEST_F (NoteDaySums, AQueryThatFindsAnOlderCopysGroupsWakesTheWorkerToCatchUp)
{
    StatsManager store;
    store.setDatabaseFile (path());
    writeDays (store, 100);
    ASSERT_TRUE (store.waitUntilWritten (5000));

    auto builtUpToTheLatest = [this]
    {
        for (int waited = 0; waited < 5000; waited += 10)
        {
            const auto state = buildStateOf (file);
            if (state.covered == state.latest)
                return true;

            juce::Thread::sleep (10);
        }

        return false;
    };

    // The sums must be level before the rows are added. Otherwise a build still under way could
    // pick them up, and the test would not show that the query woke the worker.
    ASSERT_TRUE (builtUpToTheLatest());
    insertRowsAsAnOlderCopy (file, 100, 10);

    // The query finds the sums behind; nothing is queued, so only it can wake the worker.
    NoteStatsResult result;
    ASSERT_TRUE (store.getNoteStatsForRange (day0, day0 + 5 * day, result, 0.0f));
    EXPECT_TRUE (builtUpToTheLatest());
    expectSameAnswersAsEveryNote (store, file);
}

TEST_F (NoteDaySums, AreRebuiltAfterAnOlderCopyResetTheStatistics)
{
    writeClosedFile (200);

    {
        // An older copy drops only the tables it knows, then makes them afresh.
        DbReader db (file);
        for (const char* drop : StatsStatements::dropForReset)
            ASSERT_EQ (db.connection.exec (drop), SQLITE_OK);
        for (const char* create : StatsStatements::createTable)
            ASSERT_EQ (db.connection.exec (create), SQLITE_OK);
    }

    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (path());
    // The old state row names group 200, but the new tables number from 1 again, so the latest id
    // is only 40. Sums that claim more than the file holds belong to the dropped notes.
    writeDays (store, 40);
    expectSameAnswersAsEveryNote (store, file);
}

TEST_F (NoteDaySums, AResetEmptiesThem)
{
    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (path());
    writeDays (store, 50);
    store.resetAllStatistics();

    DbReader db (file);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM note_day_sums;"), 0);
    NoteStatsResult result;
    ASSERT_TRUE (store.getNoteStatsForRange (0.0, 0.0, result, 0.0f));
    EXPECT_TRUE (result.entries.empty());
}

TEST_F (NoteDaySums, AKillWhileWritingLeavesThemInStepWithTheNotes)
{
    // The writer says through a pipe when a few days of groups are in, and goes on writing
    // until it is killed (polling the file instead would race the writer's locks).
    KilledChild writer ([this] (KilledChild& self)
    {
        StatsManager store (StatsManager::Threading::direct);
        store.setDatabaseFile (path());

        for (int i = 0;; ++i)
        {
            // One group every half hour makes 48 a day, so by group 200 four whole days are in,
            // the ones compared one by one at the end.
            auto group = makeTuneGroup (day0 + i * 1800.0, 20, 40 + i % 30);
            store.handlePitchStats (group);

            if (i == 200)
            {
                const char written = 1;
                self.report (written);
            }
        }
    });
    ASSERT_TRUE (writer.isStarted());

    char written = 0;
    const bool got = writer.readReport (written);
    // The child is killed before anything is asserted, because a failed ASSERT returns at once and
    // would leave it writing.
    const bool killed = writer.killAndWait();
    ASSERT_TRUE (got) << "the writer ended before writing a few days";
    EXPECT_TRUE (killed);

    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (path());
    ASSERT_TRUE (store.isDatabaseOpen());
    expectSameAnswersAsEveryNote (store, file);

    for (int d = 0; d < 4; ++d)
    {
        NoteStatsResult fromStore;
        ASSERT_TRUE (store.getNoteStatsForRange (day0 + d * day, day0 + (d + 1) * day, fromStore, 0.0f));
        // A whole day is where the sums are used, so a group whose notes were committed without
        // its sums, or the other way round, shows up as a difference on its day.
        expectSameEntries (scanEveryNote (file, day0 + d * day, day0 + (d + 1) * day, 0.0f), fromStore, "day " + std::to_string (d));
    }
}

TEST_F (NoteDaySums, ABuildCutShortResumesAfterItsLastChunk)
{
    // Five and a half chunks leave plenty to do after the two passes stepped through here and the
    // one more that closing the store may allow.
    writeAsAnOlderCopy (file, 5 * chunk + chunk / 2);

    {
        StatsManager store;
        WorkerHold hold (store);
        store.setDatabaseFile (path());
        hold.onePass();   // the open and the first chunk
        hold.onePass();

        // Chunks of groupsPerChunk groups, in the order of their ids.
        const auto state = buildStateOf (file);
        // The ids run from 1 without gaps, so the covered id is also the number of groups covered.
        EXPECT_EQ (state.covered, 2 * chunk);
    }

    // The quit let the worker make one more pass at most.
    const auto cut = buildStateOf (file);
    ASSERT_GE (cut.covered, 2 * chunk);
    ASSERT_LT (cut.covered, cut.latest);

    {
        // A row of no group's day: a build that started again would delete it.
        DbReader db (file);
        ASSERT_EQ (db.connection.exec ("INSERT INTO note_day_sums ( day, note, note_count ) VALUES ( 0, 1, 7 );"), SQLITE_OK);
    }

    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (path());

    {
        DbReader db (file);
        EXPECT_EQ (db.integer ("SELECT note_count FROM note_day_sums WHERE day = 0 AND note = 1;"), 7);
        // The planted row has to go before the comparison, since it would add a note 1 with a
        // count of 7 that no stored note accounts for.
        ASSERT_EQ (db.connection.exec ("DELETE FROM note_day_sums WHERE day = 0;"), SQLITE_OK);
    }

    const auto built = buildStateOf (file);
    EXPECT_EQ (built.covered, built.latest);
    expectSameAnswersAsEveryNote (store, file);

    NoteStatsResult everything;
    ASSERT_TRUE (store.getNoteStatsForRange (0.0, 0.0, everything, 0.0f));
    int notes = 0;
    for (const auto& e : everything.entries)
        notes += e.count;
    // Each group has twelve notes, so a chunk summed twice or skipped at the point of resumption
    // would change this total.
    EXPECT_EQ (notes, 12 * (5 * chunk + chunk / 2));
}

TEST_F (NoteDaySums, GroupsWrittenDuringTheBuildAreCountedOnce)
{
    writeAsAnOlderCopy (file, 2 * chunk + chunk / 2);
    StatsManager store;
    WorkerHold hold (store);
    store.setDatabaseFile (path());
    hold.onePass();

    // Written behind the build (before its next chunk) and while it is in step after.
    int written = 2 * chunk + chunk / 2;
    bool wroteWhileBuilding = false;

    // After the first pass one and a half chunks remain, so eight more are enough to finish the
    // build and still write some groups once it is level. Each round queues seven groups while the
    // worker is held, and its pass writes them before building on.
    for (int pass = 0; pass < 8; ++pass)
    {
        const auto state = buildStateOf (file);
        wroteWhileBuilding = wroteWhileBuilding || state.covered < state.latest;
        writeDays (store, 7, written);
        written += 7;
        hold.onePass();
    }

    // Makes sure that the case was met: at least one batch was queued while the build was still
    // behind.
    EXPECT_TRUE (wroteWhileBuilding);
    const auto built = buildStateOf (file);
    EXPECT_EQ (built.covered, built.latest);
    EXPECT_EQ (built.latest, written);

    DbReader db (file);
    // A group added to the sums on writing and again when the build reached its id would push this
    // above 12 per group. The count of note rows next to it shows that the notes themselves went
    // in once.
    EXPECT_EQ (db.integer ("SELECT SUM(note_count) FROM note_day_sums;"), 12 * written);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM note_history;"), 12 * written);
    expectSameAnswersAsEveryNote (store, file);
}

TEST_F (NoteDaySums, QueriesDuringTheBuildReadEveryNote)
{
    writeAsAnOlderCopy (file, 3 * chunk + chunk / 2);
    StatsManager store;
    WorkerHold hold (store);
    store.setDatabaseFile (path());
    hold.onePass();

    const auto state = buildStateOf (file);
    // The build must be partly done for this test to mean anything: some sums exist, but not for
    // all groups.
    ASSERT_GT (state.covered, 0);
    ASSERT_LT (state.covered, state.latest);

    {
        // Sums that would show if they were read before they are complete.
        DbReader db (file);
        ASSERT_EQ (db.connection.exec ("UPDATE note_day_sums SET note_count = note_count + 1000;"), SQLITE_OK);
    }

    // The raised counts must not appear in any range, not even for whole days, as long as the
    // covered id is behind the latest.
    expectSameAnswersAsEveryNote (store, file);

    // Once built they are read (the chunks after the change do not undo it).
    for (int pass = 0; pass < 4; ++pass)
        hold.onePass();

    const auto built = buildStateOf (file);
    ASSERT_EQ (built.covered, built.latest);
    NoteStatsResult wholeDays;
    ASSERT_TRUE (store.getNoteStatsForRange (day0 + day, day0 + 2 * day, wholeDays, 0.0f));
    ASSERT_FALSE (wholeDays.entries.empty());
    // The 1000 was added after the first chunk, and it is still there because later chunks add to
    // a day's row and do not replace it.
    EXPECT_GT (wholeDays.entries.front().count, 1000);
}
