// Starting the controller in a scratch home: the folders, the shipped content unpacked once
// and listed by every library, and the settings files read back exactly as saved.

#include "AppTestSupport.h"
#include "StartupTestSupport.h"

#include "app/SettingsStore.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/MetronomeDrone.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/pitch/ScaleManager.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "audio/sound/synth/PatchConfigManager.h"

#include <iostream>

using apptest::ProgramRun;
using apptest::ScratchHome;

namespace
{
// ZV_BINARY_DIR is a preprocessor macro, so the path is fixed when the test is compiled and does
// not depend on the folder it is started from.
juce::File builtResources() { return juce::File (ZV_BINARY_DIR).getChildFile ("ZorventaResources"); }

/** A copy of the build's resources folder made of links, so a test can rename packs. */
juce::File linkedResources (const juce::File& executableFolder)
{
    // The folder has to sit directly beside the executable under this exact name, because that is
    // where start-up looks for resources when there is no common folder.
    const auto folder = executableFolder.getChildFile ("ZorventaResources");
    folder.createDirectory();
    // Links keep the build's own archives untouched: renaming an entry here renames the link, not
    // the file it points to. The check is an EXPECT because a fatal ASSERT can only be used in a
    // function that returns void.
    for (const auto& f : builtResources().findChildFiles (juce::File::findFiles, false, "*"))
        EXPECT_TRUE (f.createSymbolicLink (folder.getChildFile (f.getFileName()), true));
    return folder;
}

// Run after the first and the second start, so it may only demand what holds in both: the
// favourites are checked for being non-empty, since the second start has the user's list in place
// of the shipped one.
void expectShippedContentListed (AppState& state)
{
    for (auto* set : { "Default Click", "Digital", "Woodblock", "Female", "WordsFemale", "Clarinet" })
    {
        QuorAudio::SampleSetInfo info;
        EXPECT_TRUE (state.sampleSetManager->getSampleSetInfo (set, info)) << set;
    }

    // Instrument patches get a lower bound, so packs may grow without touching the test, whereas
    // the presets must number exactly three.
    EXPECT_GT (state.patchConfigManager->instrumentPatches.size(), 10u);
    EXPECT_EQ (state.patchConfigManager->presetPatches.size(), 3u);
    // The braces matter: with std::string() in parentheses this line would declare a function
    // instead of a variable.
    QuorAudio::PatchConfig defaultPatch (std::string {});
    EXPECT_TRUE (state.patchConfigManager->loadDefaultPatch (defaultPatch));
    EXPECT_EQ (defaultPatch.name, "Clarinet Full Range");

    EXPECT_GT (state.temperamentStore->getNumTuningGroups(), 0);
    EXPECT_GT (state.scaleManager->scales.size(), 5u);
    EXPECT_FALSE (state.scaleManager->favouriteNames.empty());
}
} // namespace

class StartupTest : public ::testing::Test
{
protected:
    // Declared first, so JUCE's message handling is up before the other members and is shut down
    // after them. Objects local to a test body are gone even earlier, before TearDown runs.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::File root = apptest::freshFolder();

    // Start-up installs the exercise model for every drone made afterwards; other tests
    // expect the stored-element model.
    void TearDown() override { QuorAudio::MetronomeDrone::setFactory ({}); }
};

// Three program runs share one scratch home, and what one run leaves on disk is the input of the
// next. Each run lives in its own block, so it is fully destroyed before the files are altered and
// the next one starts.
TEST_F (StartupTest, FirstStartUnpacksTheShippedContentOnceAndEveryLibraryListsIt)
{
    // Stops at once when the build has not produced the archives; otherwise each later check would
    // fail for a reason that is hard to recognise.
    ASSERT_TRUE (builtResources().getChildFile ("Clicks_v001.zip").existsAsFile()) << "content not generated";
    const auto executable = root.getChildFile ("bin");
    const auto resources = linkedResources (executable);
    ScratchHome home (root, executable);
    const auto data = home.dataFolder();

    {
        ProgramRun first (home.bases);
        ASSERT_TRUE (first.startAndWaitForEngine());
        std::cout << "[ timing   ] first start (unpacking) to engine ready: " << first.secondsToEngine << " s\n";

        EXPECT_EQ (first.state.dataFolder, data);
        EXPECT_EQ (first.state.resourcesFolder, resources);
        EXPECT_TRUE (data.getChildFile ("export").isDirectory());
        EXPECT_TRUE (home.home.getChildFile ("Music/Zorventa").isDirectory());
        for (auto* pack : { "Clicks_v001", "Voices_v001", "Instruments_v001", "Scales_v001", "Presets" })
            EXPECT_TRUE (data.getChildFile (pack).isDirectory()) << pack;
        EXPECT_TRUE (data.getChildFile ("default.wrakpatch").existsAsFile());
        EXPECT_TRUE (data.getChildFile ("favoriteScales.sxml").existsAsFile());

        expectShippedContentListed (first.state);

        // The engine starts with the shipped default instrument.
        EXPECT_EQ (first.state.currentPatch->name, "Clarinet Full Range");
        // The patch name is held both by the loaded patch and by the configuration, and the two
        // must agree after start-up.
        EXPECT_EQ (first.state.config.patchname, first.state.currentPatch->name);
    }

    // A later start finds every versioned pack in place and leaves it alone; the user's
    // favourites are theirs.
    const auto marker = data.getChildFile ("Instruments_v001/marker");
    // This file is not part of the pack, so it would vanish if the folder were deleted and
    // unpacked again. The modification time taken below covers the other possibility, files being
    // rewritten in place.
    marker.create();
    const auto clickFile = data.getChildFile ("Clicks_v001").findChildFiles (juce::File::findFiles, true, "*").getFirst();
    const auto clickTime = clickFile.getLastModificationTime();
    // Replaces the shipped favourites with a single name, so the next run can tell a preserved
    // file (exactly Dorian) from one that was copied afresh.
    apptest::writeText (data.getChildFile ("favoriteScales.sxml"), "<Scales><Scale name=\"Dorian\"/></Scales>");

    {
        ProgramRun second (home.bases);
        ASSERT_TRUE (second.startAndWaitForEngine());
        std::cout << "[ timing   ] later start to engine ready: " << second.secondsToEngine << " s\n";

        EXPECT_TRUE (marker.existsAsFile());
        EXPECT_EQ (clickFile.getLastModificationTime(), clickTime);
        EXPECT_EQ (second.state.scaleManager->favouriteNames, std::vector<std::string> { "Dorian" });
        expectShippedContentListed (second.state);
    }

    // A new version of a pack replaces the older folder.
    ASSERT_TRUE (resources.getChildFile ("Clicks_v001.zip").moveFileTo (resources.getChildFile ("Clicks_v002.zip")));
    {
        // The archive holds the same data under the name Clicks_v002, so the name alone triggers
        // the replacement. The instrument pack kept its name, which is why its marker must survive
        // this start too.
        ProgramRun third (home.bases);
        ASSERT_TRUE (third.startAndWaitForEngine());
        EXPECT_FALSE (data.getChildFile ("Clicks_v001").exists());
        EXPECT_TRUE (data.getChildFile ("Clicks_v002").isDirectory());
        EXPECT_TRUE (marker.existsAsFile());
        QuorAudio::SampleSetInfo info;
        EXPECT_TRUE (third.state.sampleSetManager->getSampleSetInfo ("Default Click", info));
    }
}

TEST_F (StartupTest, WithoutAnyResourcesFolderThePacksAreLookedForInAssets)
{
    // No linked resources are made here, so the executable's folder has no ZorventaResources and
    // the search ends at the data folder's assets.
    ScratchHome home (root, root.getChildFile ("bin"));
    ProgramRun run (home.bases);
    ASSERT_TRUE (run.startAndWaitForEngine());

    EXPECT_EQ (run.state.resourcesFolder, home.dataFolder().getChildFile ("assets"));
    // Built-in content follows the resources folder while user content stays in the data folder,
    // even though one now lies inside the other.
    EXPECT_EQ (run.state.builtInContentFolder, run.state.resourcesFolder);
    EXPECT_EQ (run.state.userContentFolder, run.state.dataFolder);
    EXPECT_NE (run.state.statsManager, nullptr);
    EXPECT_NE (run.state.rhythmVocabulary, nullptr);

    // The configuration's own presets, made before start-up, hold their drones as exercises.
    ASSERT_FALSE (run.state.config.metronomeGroups.empty());
    ASSERT_FALSE (run.state.config.metronomeGroups.front().presets.empty());
    // The as<> conversion gives null for a drone stored in another model, so a non-null result
    // proves the exercise model is in use.
    EXPECT_NE (run.state.config.metronomeGroups.front().presets.front().drone.as<QuorAudio::DroneSequencePreset>(), nullptr);
    EXPECT_NE (run.state.config.automatePreset.countInDrone.as<QuorAudio::DroneSequencePreset>(), nullptr);
}

TEST_F (StartupTest, TeardownNullsWhatItDeletedAndLeavesWhatOthersOwn)
{
    ScratchHome home (root, root.getChildFile ("bin"));
    // The state and the foreign scale manager are declared outside the block, so both outlive the
    // bridge and the pointers can still be inspected after its destructor has run.
    AppState state;
    QuorAudio::ScaleManager others;
    {
        ActionBridge bridge (state);
        bridge.setFolderBases (home.bases);
        bridge.initialiseEngine();   // torn down while the unpack job may still run
        EXPECT_NE (state.sampleSetManager, nullptr);
        // Swaps in a manager the bridge did not create. Teardown must leave this pointer as it is;
        // deleting through it would free an object that lives on the stack.
        state.scaleManager = &others;
    }

    EXPECT_EQ (state.sampleSetManager, nullptr);
    EXPECT_EQ (state.patchConfigManager, nullptr);
    EXPECT_EQ (state.temperamentStore, nullptr);
    EXPECT_EQ (state.statsManager, nullptr);
    EXPECT_EQ (state.currentPatch, nullptr);
    EXPECT_EQ (state.rhythmVocabulary, nullptr);
    EXPECT_EQ (state.scaleManager, &others);
    EXPECT_EQ (state.metronome, nullptr);
}
