// The live path: the tuner closes a group on its thread and the store writes it.

#include "StatsTestSupport.h"

#include "app/stats/StatsCalendar.h"

#include "tuner/TunerTestSupport.h"

TEST (StatsFromTheTuner, ATuningGroupTheTunerReportsLandsInTheDatabase)
{
    const auto file = makeScratchFolder().getChildFile (".stats.db");
    const double rate = 48000.0;
    const double before = StatsCalendar::now();

    {
        // The inner block destroys the store before DbReader opens the same file.
        StatsManager store;
        store.setDatabaseFile (file.getFullPathName().toStdString());

        // Declared after the store, so it is destroyed first, also when an ASSERT leaves the test
        // early; statsHandler points at the store.
        auto tuner = tunertest::makeOfflineTuner (rate);
        tuner->statsHandler = &store;

        using namespace tunertest;
        // Each tone lasts 1.5 * 48000 = 72000 samples and the silence 144000. The pitch 64.2 lies
        // off the note's centre but must still be stored as note 64.
        feed (*tuner, join ({ harmonicTone (exactFrequency (60.0), rate, (int) (1.5 * rate), { 0.3f, 0.15f }),
                              harmonicTone (exactFrequency (64.2), rate, (int) (1.5 * rate), { 0.3f, 0.15f }),
                              zvtest::TestSignals::silence ((int) (3.0 * rate)) }), rate);

        ASSERT_TRUE (store.waitUntilWritten (5000));
        EXPECT_EQ (store.getWrittenGroupCount(), 1);
        tuner->statsHandler = nullptr;
    }

    DbReader db (file);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM tunegroup_history"), 1);
    // The inner query sorts by id, so the text shows the notes' order too.
    EXPECT_EQ (db.text ("SELECT GROUP_CONCAT(note) FROM (SELECT note FROM note_history WHERE groupid = 1 ORDER BY id)"), "60,64");
    EXPECT_EQ (db.text ("SELECT temperament FROM tunegroup_history"), "");   // no temperament store was handed over
    EXPECT_EQ (db.integer ("SELECT output_type FROM tunegroup_history"), 1);
    // The cast drops the fraction; the - 1 allows one more second.
    EXPECT_GE (db.integer ("SELECT timestamp FROM tunegroup_history"), (std::int64_t) before - 1);
}
