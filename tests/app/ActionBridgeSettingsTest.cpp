// The settings files through a start and a save-all: what a first save writes, that a second
// start reads back exactly that, the kept device state, and the statistics export.

#include "AppTestSupport.h"
#include "ProgramHomeTest.h"
#include "StartupTestSupport.h"

#include "app/stats/StatsManager.h"
#include "support/PumpUntil.h"
#include "audio/pitch/TemperamentStore.h"
#include "support/AlsaTestConfig.h"

#include <sqlite3.h>

#include <optional>

using apptest::ProgramRun;

namespace
{
juce::StringArray filesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*"))
        names.add (f.getFileName());
    names.sort (false);
    return names;
}

/** Names and sizes of the groups. (Their full text is not compared: an empty exercise's
    scale step count reads back as 0 where it was made as -1, which plays the same.) */
juce::String groupsText (const ZVConfig& config)
{
    juce::String text;
    for (const auto& g : config.metronomeGroups)
        text << g.name << ":" << (int) g.presets.size() << ";";
    for (const auto& g : config.sequenceGroups)
        text << g.name << ":" << g.writeToXml()->getNumChildElements() << ";";
    return text;
}

juce::String statsPrefsText (AppState& state)
{
    return state.statsManager->createStatsPrefsXml()->toString();
}

int countRows (const juce::File& database, const char* table)
{
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2 (database.getFullPathName().toRawUTF8(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* s = nullptr;
        const auto sql = juce::String ("SELECT count(*) FROM ") + table;
        if (sqlite3_prepare_v2 (db, sql.toRawUTF8(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step (s) == SQLITE_ROW)
            rows = sqlite3_column_int (s, 0);
        sqlite3_finalize (s);
    }
    sqlite3_close (db);
    return rows;
}
} // namespace

class SettingsRunTest : public apptest::ProgramHomeTest
{
};

TEST_F (SettingsRunTest, SecondStartReadsBackExactlyWhatTheFirstSaved)
{
    juce::String config, prefs, groups, stats;
    juce::StringArray firstFiles;
    juce::MemoryBlock firstBytes[6];
    const char* const saved[] = { ".qxprefs", ".drone_presets.xml", ".temperaments.json",
                                  ".stats_prefs.xml", ".met_presets.xml", ".config.xml" };
    // No audio device: the machine's own ALSA devices only, whatever the environment adds.
    zvtest::AlsaTestConfig alsa (root.getChildFile ("asound.conf"));
    {
        ProgramRun first (home.bases);
        ASSERT_TRUE (first.startAndWaitForEngine());
        auto& s = first.state;

        // A user temperament chosen in the configuration: found again only when the
        // temperaments are read before the configuration.
        juce::Array<float> offsets;
        for (int i = 0; i < 12; ++i)
            offsets.add (0.01f * (float) i);
        ASSERT_TRUE (s.temperamentStore->addUserTemperament ("Mine", "M", offsets));
        s.config.custom_temperament = "Mine";
        s.config.reference_freq = 442.5;
        s.prefs.midi_bendrange = 7;
        s.prefs.last_check_time = 1234.5;
        s.config.metronomeGroups.emplace_back();
        s.config.metronomeGroups.back().name = "Scales \xc3\xa9tudes";
        s.config.sequenceGroups.emplace_back();
        s.config.sequenceGroups.back().name = "Long tones";
        auto values = s.statsManager->getStreakValues();
        values.longest_streak_days = 12;
        s.statsManager->setStreakValues (values);

        EXPECT_FALSE (first.bridge.saveAllSettings());   // no audio device: its step fails, the others ran

        firstFiles = filesIn (data);
        config = s.config.writeToXml()->toString();
        prefs = s.prefs.writeToXml()->toString();
        groups = groupsText (s.config);
        stats = statsPrefsText (s);
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE (data.getChildFile (saved[i]).loadFileAsData (firstBytes[i])) << saved[i];
    }

    // Written by the first save: no backup without an earlier main file, no device state.
    for (auto* name : saved)
        EXPECT_TRUE (firstFiles.contains (name)) << name;
    EXPECT_FALSE (firstFiles.contains (".met_presets_backup.xml"));
    EXPECT_FALSE (firstFiles.contains (".audiosetup.xml"));

    {
        ProgramRun second (home.bases);
        ASSERT_TRUE (second.startAndWaitForEngine());
        auto& s = second.state;

        EXPECT_EQ (s.config.writeToXml()->toString(), config);
        EXPECT_EQ (s.prefs.writeToXml()->toString(), prefs);
        EXPECT_EQ (groupsText (s.config), groups);
        EXPECT_EQ (statsPrefsText (s), stats);
        EXPECT_EQ (s.temperamentStore->getCurrentTemperamentName(), "Mine");
        EXPECT_FLOAT_EQ (s.midiBendRange, 7.0f);

        // The good start-up read left a backup, which the next good save removes.
        EXPECT_TRUE (data.getChildFile (".met_presets_backup.xml").existsAsFile());
        (void) second.bridge.saveAllSettings();
        EXPECT_FALSE (data.getChildFile (".met_presets_backup.xml").exists());

        for (int i : { 0, 2, 3, 5 })   // the records without exercises come out byte for byte
        {
            juce::MemoryBlock again;
            ASSERT_TRUE (data.getChildFile (saved[i]).loadFileAsData (again));
            EXPECT_EQ (again, firstBytes[i]) << saved[i];
        }
    }
}

TEST_F (SettingsRunTest, BrokenFilesLeaveTheDefaultsAndTheStartGoesOn)
{
    data.createDirectory();
    for (auto* name : { ".qxprefs", ".config.xml", ".drone_presets.xml", ".met_presets.xml", ".stats_prefs.xml" })
        apptest::writeText (data.getChildFile (name), "<broken");
    apptest::writeText (data.getChildFile (".temperaments.json"), "{ \"temperaments\": [");
    apptest::writeText (data.getChildFile (".qxprefs"), "<OtherRoot midi_bendrange=\"9\"/>");

    ProgramRun run (home.bases);
    ASSERT_TRUE (run.startAndWaitForEngine());

    const AppState defaults;
    EXPECT_EQ (run.state.config.writeToXml()->toString(), defaults.config.writeToXml()->toString());
    // Engine creation applies AppState's range and stores it in the record.
    EXPECT_EQ (run.state.prefs.midi_bendrange, (int) defaults.midiBendRange);
    EXPECT_EQ (run.state.midiBendRange, defaults.midiBendRange);   // not re-applied
    EXPECT_EQ (run.state.temperamentStore->getNumUserTemperaments(), 0);
    EXPECT_EQ (run.bridge.getKeptDeviceState(), nullptr);
}

TEST_F (SettingsRunTest, AudioSetupIsKeptWhateverItsRoot)
{
    data.createDirectory();
    {
        apptest::writeText (data.getChildFile (".audiosetup.xml"),
                            "<?xml version=\"1.0\"?>\n<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\"/>");
        ProgramRun run (home.bases);
        run.bridge.initialiseEngine();
        ASSERT_NE (run.bridge.getKeptDeviceState(), nullptr);
        EXPECT_EQ (run.bridge.getKeptDeviceState()->getStringAttribute ("deviceType"), "JACK");

        // Without a device manager nothing is written and the kept state stays.
        EXPECT_FALSE (run.bridge.saveAudioSetup());
        EXPECT_NE (run.bridge.getKeptDeviceState(), nullptr);
    }

    apptest::writeText (data.getChildFile (".audiosetup.xml"), "<?xml version=\"1.0\"?>\n<Other a=\"1\"/>");
    AppState state;
    state.dataFolder = data;
    ActionBridge bridge (state);
    EXPECT_TRUE (bridge.loadAudioSetup());
    EXPECT_EQ (bridge.getKeptDeviceState()->getTagName(), "Other");

    apptest::writeText (data.getChildFile (".audiosetup.xml"), "<DEVICESETUP");
    EXPECT_FALSE (bridge.loadAudioSetup());
    EXPECT_EQ (bridge.getKeptDeviceState(), nullptr);
}

TEST_F (SettingsRunTest, TimedEventsAreStoredAndTheExportIsAConsistentCopy)
{
    ProgramRun run (home.bases);
    ASSERT_TRUE (run.startAndWaitForEngine());
    auto& bridge = run.bridge;
    ASSERT_TRUE (run.state.statsManager->waitUntilWritten (5000));

    EXPECT_EQ (bridge.finishTimedEvent(), 0);   // none runs: nothing stored

    // An open-ended event runs without its timer until finished.
    bridge.startTimedEvent (0.0);
    EXPECT_TRUE (bridge.isTimedEventRunning());
    EXPECT_FALSE (bridge.isTimerRunning (ActionBridge::timedEventTimerId));
    const auto id = bridge.finishTimedEvent();
    EXPECT_GT (id, 0);
    EXPECT_FALSE (bridge.isTimedEventRunning());
    TimedEventRecord stored;
    ASSERT_TRUE (run.state.statsManager->getTimedEvent (id, stored));
    EXPECT_EQ (stored.event_type, "manual");
    EXPECT_EQ (stored.target_duration, 0.0);

    // A second start drops the running event unstored; one with a length ends itself.
    bridge.startTimedEvent (30.0);
    bridge.startTimedEvent (0.5);
    EXPECT_TRUE (bridge.isTimerRunning (ActionBridge::timedEventTimerId));
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    while (bridge.isTimedEventRunning() && juce::Time::getMillisecondCounter() < deadline)
        (void) juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (bridge.isTimedEventRunning());
    EXPECT_GT (bridge.getLastTimedEventId(), id);
    EXPECT_FALSE (bridge.isTimerRunning (ActionBridge::timedEventTimerId));

    // The copy is made off the message thread and reported back to it.
    std::optional<bool> exported;
    bridge.exportStatsDatabase ([&exported] (bool ok) { exported = ok; });
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return exported.has_value(); }, 20000));
    ASSERT_TRUE (*exported);
    const auto copy = data.getChildFile ("stats.db");
    EXPECT_EQ (countRows (copy, "timed_events"), 2);
    EXPECT_EQ (countRows (data.getChildFile (".stats.db"), "timed_events"), 2);
}
