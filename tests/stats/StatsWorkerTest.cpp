#include "StatsTestSupport.h"

#include "app/stats/StatsCalendar.h"

#include <atomic>
#include <thread>

TEST (StatsWorker, TuningGroupsReachTheDatabaseThroughTheWorkerWithTheirNotes)
{
    const auto dir = makeScratchFolder();
    const auto file = dir.getChildFile (".stats.db");

    {
        StatsManager store;
        StatsStampSettings settings;
        settings.damp_mode = 2;
        settings.skill_mode_voice = 3;
        settings.transpose_note = -2;
        settings.key_note = 4.7f;
        settings.use_custom_temperament = true;
        settings.has_temperament_store = true;
        settings.temperament_name = "Werckmeister III";
        store.setStampSettings (settings);

        // Queued before any file is open: kept until the database opens.
        auto first = makeTuneGroup (1.0e9, 20);
        store.handlePitchStats (first);
        store.setDatabaseFile (file.getFullPathName().toStdString());

        auto second = makeTuneGroup (1.0e9 + 100, 3);
        store.handlePitchStats (second);
        ASSERT_TRUE (store.waitUntilWritten (5000));
        EXPECT_EQ (store.getWrittenGroupCount(), 2);
        EXPECT_EQ (store.getDroppedRecordCount(), 0u);
    }

    DbReader db (file);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM tunegroup_history"), 2);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM note_history WHERE groupid = 1"), 20);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM note_history WHERE groupid = 2"), 3);
    // The earliest note start, in whole seconds; the stamped settings.
    EXPECT_EQ (db.integer ("SELECT timestamp FROM tunegroup_history WHERE id = 1"), 1000000000);
    EXPECT_EQ (db.integer ("SELECT mode FROM tunegroup_history WHERE id = 1"), 2);
    EXPECT_EQ (db.integer ("SELECT range FROM tunegroup_history WHERE id = 1"), 3);
    EXPECT_EQ (db.integer ("SELECT transpose FROM tunegroup_history WHERE id = 1"), -2);
    EXPECT_EQ (db.integer ("SELECT root_key FROM tunegroup_history WHERE id = 1"), 4);
    EXPECT_EQ (db.integer ("SELECT output_type FROM tunegroup_history WHERE id = 1"), 1);
    EXPECT_EQ (db.integer ("SELECT active FROM tunegroup_history WHERE id = 1"), 1);
    EXPECT_EQ (db.text ("SELECT temperament FROM tunegroup_history WHERE id = 1"), "Werckmeister III");
    // Note times keep their fraction.
    EXPECT_EQ (db.text ("SELECT timestamp FROM note_history WHERE groupid = 2 ORDER BY id LIMIT 1 OFFSET 1"), "1000000100.25");
}

TEST (StatsWorker, StampingTakesTheEarliestOfNowAndTheNoteStartsAndTheSettingsOfTheMode)
{
    const auto file = makeScratchFolder().getChildFile (".stats.db");
    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (file.getFullPathName().toStdString());

    struct Case { int dampMode; int range; bool custom; bool haveStore; const char* temperament; int rootKey; };
    const Case cases[] = {
        { 0, 11, true,  true,  "Kirnberger", 7 },
        { 1, 22, false, true,  "Equal",      7 },   // custom temperaments off
        { 2, 33, true,  false, "",           0 },   // no temperament store yet
        { 5, 22, false, true,  "Equal",      7 },   // unknown modes use the strings range
    };

    for (const auto& c : cases)
    {
        StatsStampSettings settings;
        settings.damp_mode = c.dampMode;
        settings.skill_mode = 11;
        settings.skill_mode_string = 22;
        settings.skill_mode_voice = 33;
        settings.key_note = 7.9f;
        settings.use_custom_temperament = c.custom;
        settings.has_temperament_store = c.haveStore;
        settings.temperament_name = "Kirnberger";
        store.setStampSettings (settings);

        TuneGroupRecord record;
        store.handlePitchStats (record);
        EXPECT_EQ (record.mode, c.dampMode);
        EXPECT_EQ (record.range, c.range);
        EXPECT_EQ (record.temperament, c.temperament);
        EXPECT_EQ (record.root_key, c.rootKey);
        EXPECT_EQ (record.output_type, 1);
    }

    const double now = StatsCalendar::now();
    TuneGroupRecord noNotes;
    store.handlePitchStats (noNotes);
    EXPECT_NEAR (noNotes.timestamp, now, 2.0);

    auto later = makeTuneGroup (now + 3600, 2);   // a clock running ahead does not move it forward
    store.handlePitchStats (later);
    EXPECT_NEAR (later.timestamp, now, 2.0);

    auto earlier = makeTuneGroup (now - 100.5, 3);
    store.handlePitchStats (earlier);
    EXPECT_EQ (earlier.timestamp, now - 100.5);
    EXPECT_EQ (store.getWrittenGroupCount(), 7);
}

TEST (StatsWorker, ProducersDoNotWaitWhileQueriesHoldTheStore)
{
    const auto file = makeScratchFolder().getChildFile (".stats.db");

    {
        // A few thousand groups, so that each query holds the store for a while.
        StatsManager schema (StatsManager::Threading::direct);
        schema.setDatabaseFile (file.getFullPathName().toStdString());
        schema.closeDatabase();
        DbReader db (file);
        db.connection.exec ("BEGIN");
        db.connection.exec ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                            "INSERT INTO tunegroup_history (timestamp, duration) SELECT 1000000000 + i * 60, 40.0 FROM n;");
        db.connection.exec ("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 59999) "
                            "INSERT INTO note_history (groupid, note, avg_offset, duration, timestamp) "
                            "SELECT i / 20 + 1, 40 + i % 40, 0.1, 1.0, 1000000000 + i * 3 FROM n;");
        ASSERT_EQ (db.connection.exec ("COMMIT"), SQLITE_OK);
    }

    StatsManager store;
    store.setDatabaseFile (file.getFullPathName().toStdString());
    // The worker opens the file after checking every page; until then a query returns at once.
    for (int waited = 0; ! store.isDatabaseOpen() && waited < 20000; waited += 5)
        juce::Thread::sleep (5);
    ASSERT_TRUE (store.isDatabaseOpen());

    // Each query is numbered when it starts and when it ends. A producer that waited for the
    // store would return only after the query it started under had ended; one that never waits
    // returns inside it (nearly always: a query takes far longer than a copy and a wake; half
    // of the calls suffice, so a loaded machine's pauses do not fail the test, and a query
    // counted as started may not hold the store yet).
    std::atomic<bool> stop { false };
    std::atomic<int> started { 0 }, finished { 0 };
    std::thread reader ([&]
    {
        while (! stop)
        {
            started = finished + 1;
            // Shorter than a day, so that its notes are read one by one (the store's per-day
            // sums would answer whole days at once).
            NoteStatsResult result;
            store.getNoteStatsForRange (1.0e9 + 100.0, 1.0e9 + 80000.0, result, 0.0f);
            finished = started.load();
        }
    });

    int returnedInsideAQuery = 0;

    for (int i = 0; i < 20; ++i)
    {
        auto group = makeTuneGroup (1.1e9 + i, 20);
        int running = 0;

        while ((running = started) == finished)   // until a query runs
            std::this_thread::yield();

        store.handlePitchStats (group);
        returnedInsideAQuery += finished < running ? 1 : 0;
    }

    stop = true;
    reader.join();
    EXPECT_GE (finished.load(), 1);
    EXPECT_GE (returnedInsideAQuery, 10) << "producers waited for the queries' ends";
    ASSERT_TRUE (store.waitUntilWritten (10000));
    EXPECT_EQ (store.getWrittenGroupCount(), 20);
}
