#include "StatsTestSupport.h"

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
