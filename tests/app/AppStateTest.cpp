/*
 * Checks the state object shared across the application and the rules that choose its folders. The
 * state is tested as a lazily created single instance and as plain local objects, whose defaults
 * and broadcasters can be examined without starting the program. Folder lookup works on base
 * locations passed in, so a fresh scratch folder can stand for the user's system. The folders it
 * finds are then handed to a state object, which keeps them for the rest of the program.
 */
#include "AppTestSupport.h"

#include "app/AppState.h"

namespace
{
    struct CountingListener : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
        int calls = 0;
    };
}

TEST (AppState, CreatedOnceOnFirstUse)
{
    auto* a = AppState::getInstance();
    EXPECT_EQ (AppState::getInstance(), a);
    AppState::deleteInstance();

    // The new pointer is not compared with the old one, because the allocator may hand out the
    // same address again.
    auto* b = AppState::getInstance();
    ASSERT_NE (b, nullptr);
    AppState::deleteInstance();
}

TEST (AppState, StartsEmptyWithTheRecordDefaults)
{
    AppState s;
    EXPECT_EQ (s.metronome, nullptr);
    EXPECT_EQ (s.synthEngine, nullptr);
    EXPECT_EQ (s.liveTuner, nullptr);
    EXPECT_EQ (s.outputTuner, nullptr);
    EXPECT_EQ (s.temperamentStore, nullptr);
    EXPECT_EQ (s.masterVolumeDb, -6.0f);
    // The live bend range and the stored preference further down are separate fields with
    // different defaults, 12 and 2.
    EXPECT_EQ (s.midiBendRange, 12.0f);
    EXPECT_EQ (s.linkInitialTempo, 120.0);
    EXPECT_EQ (s.currentScaleIndex, -1);
    EXPECT_FALSE (s.suspended);
    EXPECT_EQ (s.dataFolder, juce::File());
    EXPECT_TRUE (s.recordingsFolder.isEmpty());
    EXPECT_EQ (s.config.tempo, 120.0);
    EXPECT_EQ (s.prefs.midi_bendrange, 2);
}

TEST (AppState, BroadcastsReachOnlyTheirListeners)
{
    juce::ScopedJuceInitialiser_GUI gui;
    AppState s;
    CountingListener pitch, spare;
    s.pitchSettingsBroadcaster.addChangeListener (&pitch);

    // Synchronous messages reach the listeners before the call returns, so the counts can be read
    // without running a message loop.
    s.pitchSettingsBroadcaster.sendSynchronousChangeMessage();
    s.spareBroadcaster.sendSynchronousChangeMessage();
    s.metronomeStateBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (pitch.calls, 1);
    EXPECT_EQ (spare.calls, 0);

    // The listeners are declared after the state and destroyed before it, so this one must be
    // removed while it still exists.
    s.pitchSettingsBroadcaster.removeChangeListener (&pitch);
}

TEST (AppFolders, FoldersFromTheBaseLocations)
{
    auto root = apptest::freshFolder();
    // The values are positional: user data, common, music and executable folder. Swapping two
    // would still compile, as all are files.
    AppFolders::Bases bases { root.getChildFile ("config"), root.getChildFile ("opt"),
                              root.getChildFile ("Music"), root.getChildFile ("bin") };

    // Neither the common folder nor the executable's resources: the data folder's "assets".
    auto f = AppFolders::locate (bases, true);
    EXPECT_EQ (f.dataFolder, root.getChildFile ("config/Zorventa"));
    EXPECT_TRUE (f.dataFolder.isDirectory());
    EXPECT_EQ (f.userContentFolder, f.dataFolder);
    EXPECT_EQ (f.resourcesFolder, f.dataFolder.getChildFile ("assets"));
    EXPECT_EQ (f.builtInContentFolder, f.resourcesFolder);
    EXPECT_EQ (f.recordingsFolder, root.getChildFile ("Music/Zorventa"));
    EXPECT_TRUE (f.recordingsFolder.isDirectory());
    EXPECT_EQ (f.exportFolder, f.dataFolder.getChildFile ("export"));
    EXPECT_TRUE (f.exportFolder.isDirectory());
    EXPECT_FALSE (f.commonFolder.exists());   // never created

    // The candidates are created from lowest to highest priority, so each step proves that the new
    // folder wins over those already present.
    root.getChildFile ("bin/ZorventaResources").createDirectory();
    EXPECT_EQ (AppFolders::locate (bases, false).resourcesFolder, root.getChildFile ("bin/ZorventaResources"));

    // The common folder wins when both exist.
    root.getChildFile ("opt/Zorventa").createDirectory();
    EXPECT_EQ (AppFolders::locate (bases, false).resourcesFolder, root.getChildFile ("opt/Zorventa"));

    AppState s;
    s.setFolders (AppFolders::locate (bases, false));
    EXPECT_EQ (s.dataFolder, f.dataFolder);
    // The state holds the recordings folder as a URL, so it is turned back into a file before
    // comparing.
    EXPECT_EQ (s.recordingsFolder.getLocalFile(), f.recordingsFolder);
    EXPECT_EQ (s.recordingsLocation.toString (false), s.recordingsFolder.toString (false));
}

TEST (AppFolders, SystemBasesFollowTheUserLocations)
{
    const auto b = AppFolders::systemBases();
    EXPECT_EQ (b.userApplicationData, juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
    EXPECT_EQ (b.music, juce::File::getSpecialLocation (juce::File::userMusicDirectory));
    EXPECT_TRUE (b.executableFolder.isDirectory());
}
