// Files that cannot be written: a whole-file replace reaches the disk in order, and a folder
// that refuses writes or a full disk gives the user one message and keeps the last good files,
// the statistics store's failures included.

#include "AppTestSupport.h"
#include "ProgramHomeTest.h"
#include "StartupTestSupport.h"

#include "app/SettingsFile.h"
#include "app/SettingsStore.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"
#include "audio/pitch/PitchFiles.h"
#include "support/FileSizeLimit.h"
#include "support/PumpUntil.h"
#include "support/SyncCallRecorder.h"

#include <filesystem>
#include <thread>

using apptest::ProgramRun;

namespace
{
/** The events name files by their real path: the folder is named the same way. */
juce::File canonicalFreshFolder()
{
    return juce::File (juce::String (std::filesystem::canonical (apptest::freshFolder().getFullPathName().toStdString()).string()));
}
} // namespace

TEST (SaveProblems, ReplacedFilesAreSyncedBeforeTheRenameAndTheirFolderAfterIt)
{
    const auto folder = canonicalFreshFolder();
    const auto source = folder.getChildFile ("source.xml");
    apptest::writeText (source, "<?xml version=\"1.0\"?>\n<Kept a=\"1\"/>\n");
    const juce::XmlElement element ("Written");

    struct Case
    {
        const char* name;
        std::function<bool (const juce::File& target)> replace;
    };

    const Case cases[] = {
        { "settings file write", [&] (const juce::File& t) { return SettingsFile::write (element, t); } },
        { "settings file copy", [&] (const juce::File& t) { return SettingsFile::copy (source, t); } },
        { "text replace", [&] (const juce::File& t) { return QuorAudio::replaceFileWithText (t, "{ \"a\": 1 }"); } },
        { "share zip", [&] (const juce::File& t) { return FileExchange::writeShareZip ({ source.getFullPathName() }, t); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto target = folder.getChildFile (juce::String (c.name).replaceCharacter (' ', '_') + ".out");
        apptest::writeText (target, "old");

        synctest::Recording recording;
        ASSERT_TRUE (c.replace (target));
        EXPECT_EQ (synctest::replaceProblem (recording.events(), target), "");
    }
}

class SaveProblemsRun : public apptest::ProgramHomeTest
{
protected:
    juce::StringArray shown;

    void watchMessages (ProgramRun& run)
    {
        run.bridge.bubbleMessageHandler = [this] (const juce::String& text, int, int) { shown.add (text); };
    }

    static SessionRecord sessionAt (double start)
    {
        SessionRecord r;
        r.timestamp = start;
        r.duration = 30.0;
        r.id = -1;
        return r;
    }

    /** The texts of the settings files the test changes. */
    juce::StringArray changedFiles() const
    {
        return { data.getChildFile (SettingsStore::configFileName).loadFileAsString(),
                 data.getChildFile (SettingsStore::prefsFileName).loadFileAsString() };
    }

    /** Saves as the program does while it runs and as it quits: every round fails alike. */
    static void saveAgainAndAgain (ProgramRun& run)
    {
        for (int round = 0; round < 3; ++round)
            run.bridge.saveChangedSettings();

        EXPECT_FALSE (run.bridge.saveAllSettings());
        run.bridge.saveChangedSettings();
    }
};

TEST_F (SaveProblemsRun, AReadOnlyFolderOrAFullDiskGivesOneMessageAndKeepsTheLastGoodFiles)
{
    ProgramRun run (home.bases);
    ASSERT_TRUE (run.startAndWaitForEngine());
    auto* stats = run.state.statsManager;
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return stats->isDatabaseOpen(); }, 20000));
    watchMessages (run);

    (void) run.bridge.saveAllSettings();
    ASSERT_TRUE (shown.isEmpty()) << shown.joinIntoString ("\n");
    const auto good = changedFiles();

    // A folder that refuses writes: the statistics store fails first, then every save of the
    // changed settings; one message in all.
    {
        apptest::LockedFolder locked (data);
        ASSERT_TRUE (locked.ok());

        stats->addSession (sessionAt (StatsCalendar::now() - 5000.0));
        ASSERT_TRUE (zvtest::pumpUntil ([&] { return ! shown.isEmpty(); }, 20000)) << "the statistics failure was not told";
        EXPECT_TRUE (shown[0].startsWith (SaveProblemNotice::statisticsMessage ({}))) << shown[0];

        run.state.config.reference_freq = 443.0;
        run.state.prefs.midi_bendrange = 5;
        saveAgainAndAgain (run);
        ASSERT_TRUE (zvtest::pumpPostedMessages());

        EXPECT_EQ (shown.size(), 1) << shown.joinIntoString ("\n");
        EXPECT_EQ (changedFiles(), good);
    }

    // Writable again: the next round writes the changes and ends the stretch, without a word.
    ASSERT_TRUE (stats->waitUntilWritten (20000));
    run.bridge.saveChangedSettings();
    const auto second = changedFiles();
    EXPECT_NE (second[0], good[0]);
    EXPECT_NE (second[1], good[1]);
    EXPECT_EQ (shown.size(), 1);
    EXPECT_FALSE (run.bridge.getSaveProblemNotice().isFailing());

    // A full disk: every write is cut short. A new stretch, so one message again, naming the
    // files and their folder.
    run.state.config.reference_freq = 444.0;
    run.state.prefs.midi_bendrange = 6;
    {
        const zvtest::FileSizeLimit full (64);
        saveAgainAndAgain (run);
        // The messages are delivered while the disk is still full: the program's own save
        // timer (every two seconds) may fall due meanwhile and must meet the same disk.
        ASSERT_TRUE (zvtest::pumpPostedMessages());
    }

    ASSERT_EQ (shown.size(), 2) << shown.joinIntoString ("\n");
    EXPECT_TRUE (shown[1].contains (SettingsStore::configFileName)) << shown[1];
    EXPECT_TRUE (shown[1].contains (SettingsStore::prefsFileName)) << shown[1];
    EXPECT_TRUE (shown[1].contains (data.getFullPathName())) << shown[1];
    EXPECT_EQ (changedFiles(), second);
    EXPECT_TRUE (data.findChildFiles (juce::File::findFiles, false, "*_temp*").isEmpty()) << "a temporary file left";
}

TEST (SaveProblemNotice, OneMessageAStretchAndOnlyASaveThatWroteEndsIt)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::StringArray shown;
    SaveProblemNotice notice ([&] (const juce::String& text) { shown.add (text); });
    const juce::File folder ("/nowhere");

    struct Step
    {
        const char* what;
        juce::StringArray unsaved;
        int written;
        int messagesAfter;
    };

    const Step steps[] = {
        { "a good round", {}, 3, 0 },
        { "the first failure", { ".config.xml" }, 2, 1 },
        { "the same failure again", { ".config.xml" }, 0, 1 },
        { "another file fails too", { ".config.xml", ".qxprefs" }, 0, 1 },
        { "a round that had nothing to write", {}, 0, 1 },
        { "still failing", { ".qxprefs" }, 0, 1 },
        { "a round that wrote and none failed", {}, 1, 1 },
        { "a new stretch", { ".qxprefs" }, 0, 2 },
    };

    for (const auto& s : steps)
    {
        notice.settingsSaved (s.unsaved, s.written, folder);
        EXPECT_EQ (shown.size(), s.messagesAfter) << s.what;
    }

    EXPECT_EQ (shown[1], SaveProblemNotice::settingsMessage (folder, { ".qxprefs" }));

    // The statistics store's texts come from its worker and join the stretch.
    std::thread worker ([&] { notice.statisticsProblem ("disk I/O error"); });
    worker.join();
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (shown.size(), 2);

    notice.settingsSaved ({}, 1, folder);
    std::thread again ([&] { notice.statisticsProblem ("disk I/O error"); });
    again.join();
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return shown.size() == 3; }));
    EXPECT_EQ (shown[2], SaveProblemNotice::statisticsMessage ("disk I/O error"));

    // A data folder found unwritable at start-up is told by its own alert: the saves that
    // fail after it say nothing more until one writes again.
    notice.settingsSaved ({}, 1, folder);
    notice.toldElsewhere();
    notice.settingsSaved ({ ".config.xml" }, 0, folder);
    EXPECT_EQ (shown.size(), 3);
    notice.settingsSaved ({}, 1, folder);
    notice.settingsSaved ({ ".config.xml" }, 0, folder);
    EXPECT_EQ (shown.size(), 4);
}
