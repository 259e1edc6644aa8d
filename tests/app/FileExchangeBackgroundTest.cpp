// Imports in the background: the file work runs on the job pool while the message thread goes
// on, and the outcomes come back in the order asked for, taken in on the message thread.
#include "AppTestSupport.h"
#include "CraftedZip.h"

#include "app/AppState.h"
#include "app/FileExchange.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "support/Heartbeat.h"
#include "support/PumpUntil.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

namespace
{
struct FileExchangeInBackground : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::File root = apptest::freshFolder();
    juce::File recordings = root.getChildFile ("Recordings");
    AppState state;
    juce::ThreadPool pool { 1 };
    juce::StringArray bubbles;
    std::unique_ptr<FileExchange> exchange;

    /** Holds the pool's one thread until opened, so that an import is seen mid-way. */
    juce::WaitableEvent gate;

    void SetUp() override
    {
        state.recordingsLocation = juce::URL (recordings);
        state.dataFolder = root.getChildFile ("data");
        state.dataFolder.createDirectory();
        exchange = std::make_unique<FileExchange> (state, FileExchange::Services {
            [this] (const juce::String& text, int, int) { bubbles.add (text); },
            [this] { return &pool; } });
    }

    void TearDown() override
    {
        gate.signal();
        exchange = nullptr;
    }

    void holdThePool()
    {
        pool.addJob (std::function<juce::ThreadPoolJob::JobStatus()> ([this] { gate.wait (-1); return juce::ThreadPoolJob::jobHasFinished; }));
    }

    juce::File writeGroup (const juce::String& fileName, const juce::String& groupName)
    {
        QuorAudio::MetronomePresetGroup group;
        group.name = groupName;
        group.presets.resize (2);
        auto f = root.getChildFile (fileName);
        EXPECT_TRUE (group.writeToXmlFile (f.getFullPathName().toStdString()));
        return f;
    }

    juce::File writeWav (const juce::String& name)
    {
        auto f = root.getChildFile (name);
        EXPECT_TRUE (zvtest::TestSignals::writeWav (zvtest::TestSignals::sine (440.0, 48000.0, 4800, 0.5f, 1), 48000.0, f));
        return f;
    }

    juce::StringArray groupNames() const
    {
        juce::StringArray names;
        for (auto& group : state.config.metronomeGroups)
            names.add (group.name);
        return names;
    }
};

} // namespace

TEST_F (FileExchangeInBackground, TheWindowGoesOnWhileTwoDropsWaitAndBothLandInOrder)
{
    // A zip holding a group, then (a second drop while the first is still being worked on) an
    // XML group and a recording.
    const auto zip = root.getChildFile ("Lesson.zip");
    ASSERT_TRUE (apptest::CraftedZip().file ("Scales.zvtmetgroup", writeGroup ("s.zvtmetgroup", "Scales").loadFileAsString())
                     .writeTo (zip));
    const auto xml = writeGroup ("w.xml", "Warm-up");
    const auto wav = writeWav ("Take.wav");
    const auto groupsBefore = groupNames();

    holdThePool();
    exchange->importInBackground ({ zip }, false);
    exchange->importInBackground ({ xml, wav }, true);

    EXPECT_TRUE (bubbles.isEmpty()) << "nothing is imported inside the call: " << bubbles.joinIntoString (" / ");

    zvtest::Heartbeat heartbeat;
    heartbeat.startTimer (5);
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return heartbeat.beats >= 3; }, 20000));
    EXPECT_TRUE (zvtest::pumpPostedMessages (20000));
    EXPECT_EQ (groupNames(), groupsBefore) << "the configuration waits for the message thread";

    gate.signal();
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return bubbles.size() >= 3; }, 20000)) << bubbles.joinIntoString (" / ");
    EXPECT_TRUE (zvtest::pumpPostedMessages());

    EXPECT_EQ (bubbles, (juce::StringArray { "Imported metronome presets!", "Imported metronome group!", "Imported audio file!" }));
    auto expected = groupsBefore;
    expected.addArray ({ "Scales", "Warm-up" });
    EXPECT_EQ (groupNames(), expected);
    EXPECT_TRUE (recordings.getChildFile ("Take.wav").existsAsFile());
    EXPECT_FALSE (xml.existsAsFile()) << "the sources go when asked";
    EXPECT_FALSE (wav.existsAsFile());
    EXPECT_TRUE (zip.existsAsFile());
}

TEST_F (FileExchangeInBackground, TheStatisticsArmIsTakenByTheImportAskedForWhenItWasSet)
{
    // Armed, then two databases dropped: only the first is taken as the statistics
    // database, even though neither has been looked at when the arm is cleared.
    const auto first = root.getChildFile ("first.db"), second = root.getChildFile ("second.db");
    ASSERT_TRUE (first.replaceWithText ("not a database"));
    ASSERT_TRUE (second.replaceWithText ("not a database"));

    holdThePool();
    exchange->statsImportArmed = true;
    exchange->importInBackground ({ first, second, writeWav ("Last.wav") }, false);
    EXPECT_FALSE (exchange->statsImportArmed);

    gate.signal();
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return bubbles.size() >= 2; }, 20000)) << bubbles.joinIntoString (" / ");
    EXPECT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (bubbles, (juce::StringArray { "Failed to import statistic database!", "Imported audio file!" }))
        << "the second database is ignored";
    EXPECT_FALSE (state.dataFolder.getChildFile (".stats.db").existsAsFile());
}

TEST_F (FileExchangeInBackground, APartThatGoesWithImportsQueuedLeavesNothingBehind)
{
    // Queued, not started: the part's going removes its jobs, and none calls back into it.
    holdThePool();
    for (int i = 0; i < 3; ++i)
        exchange->importInBackground ({ writeWav ("Take" + juce::String (i) + ".wav") }, false);

    exchange = nullptr;
    gate.signal();

    EXPECT_TRUE (zvtest::pumpUntil ([&] { return pool.getNumJobs() == 0; }, 20000));
    EXPECT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_TRUE (bubbles.isEmpty());
    EXPECT_FALSE (recordings.exists()) << "no queued import ran";
}
