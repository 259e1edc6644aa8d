// Save-all killed at random moments: every settings file stays either its old or its new
// version, whole, and the program starts with it.
//
// The test program starts itself again as the saving child (a disabled test that only runs
// when asked for), lets it save in a loop and kills it with SIGKILL.

#include "AppTestSupport.h"
#include "StartupTestSupport.h"

#include "app/SettingsStore.h"
#include "audio/metronome/MetronomeDrone.h"
#include "audio/pitch/TemperamentStore.h"

#include <iostream>
#include <random>

using apptest::ProgramRun;
using apptest::ScratchHome;

namespace
{
const char* const rootVariable = "ZV_SAVE_ALL_CHILD_ROOT";

/** Gives every file of save-all the generation g. */
void setGeneration (AppState& state, int g)
{
    state.prefs.last_check_time = g;
    state.config.reference_freq = 400.0 + g;

    auto& groups = state.config.metronomeGroups;
    if (groups.empty())
        groups.emplace_back();
    groups.front().name = "G" + juce::String (g);
    // Enough presets that a write takes a while.
    groups.front().presets.resize (40);

    if (state.config.sequenceGroups.empty())
        state.config.sequenceGroups.emplace_back();
    state.config.sequenceGroups.front().name = "S" + juce::String (g);

    juce::Array<float> offsets;
    for (int i = 0; i < 12; ++i)
        offsets.add ((float) g / 1000.0f);
    (void) state.temperamentStore->addUserTemperament ("Gen", "G", offsets);
}

int generationOf (const juce::String& text, const juce::String& prefix)
{
    return text.fromFirstOccurrenceOf (prefix, false, false).getIntValue();
}
} // namespace

TEST (SaveAllKill, DISABLED_SavingChild)
{
    const char* root = getenv (rootVariable);
    ASSERT_NE (root, nullptr);

    juce::ScopedJuceInitialiser_GUI gui;
    ScratchHome home (juce::File (juce::CharPointer_UTF8 (root)), juce::File (juce::CharPointer_UTF8 (root)).getChildFile ("bin"));
    ProgramRun run (home.bases);
    ASSERT_TRUE (run.startAndWaitForEngine());

    // Generations go on from what the last run saved.
    for (int g = std::max (1, juce::roundToInt (run.state.config.reference_freq - 400.0) + 1);; ++g)
    {
        setGeneration (run.state, g);
        (void) run.bridge.saveAllSettings();
        std::cout << "saved " << g << std::endl;
    }
}

TEST (SaveAllKill, EveryFileIsOldOrNewAndWholeAfterAKill)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto root = apptest::freshFolder();
    ScratchHome home (root, root.getChildFile ("bin"));   // the child inherits the scratch home
    setenv (rootVariable, root.getFullPathName().toRawUTF8(), 1);
    const auto data = home.dataFolder();

    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    std::mt19937 random (12345);
    int previousConfig = 0;

    for (int round = 0; round < 25; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));

        juce::ChildProcess child;
        ASSERT_TRUE (child.start (juce::StringArray { self.getFullPathName(), "--gtest_also_run_disabled_tests",
                                                      "--gtest_filter=SaveAllKill.DISABLED_SavingChild" },
                                  juce::ChildProcess::wantStdOut));

        // Wait until it saves, then kill it somewhere in the middle of a save.
        juce::String output;
        char buffer[256];
        while (child.isRunning() && ! output.contains ("saved "))
        {
            const int got = child.readProcessOutput (buffer, 8);   // the framework reads until the buffer is full
            if (got > 0)
                output += juce::String (buffer, (size_t) got);
        }
        ASSERT_TRUE (child.isRunning()) << output;

        juce::Thread::sleep (std::uniform_int_distribution<int> (0, 60) (random));
        ASSERT_TRUE (child.kill());
        (void) child.waitForProcessToFinish (10000);

        // Every file parses whole.
        for (auto* name : { ".qxprefs", ".config.xml", ".met_presets.xml", ".drone_presets.xml", ".stats_prefs.xml" })
            EXPECT_NE (SettingsFile::read (data.getChildFile (name)), nullptr) << name;

        TemperamentStore store;
        EXPECT_TRUE (loadUserTemperaments (store, data.getChildFile (".temperaments.json").getFullPathName(), false));

        // And the program starts with them: the main preset file reads, and every record
        // holds one generation that the child wrote.
        ProgramRun next (home.bases);
        ASSERT_TRUE (next.startAndWaitForEngine());
        EXPECT_TRUE (SettingsStore (data).loadMetronomePresets (next.state.config));

        const int config = juce::roundToInt (next.state.config.reference_freq - 400.0);
        EXPECT_GE (config, std::max (1, previousConfig));
        EXPECT_GE (next.state.prefs.last_check_time, 1.0);
        ASSERT_FALSE (next.state.config.metronomeGroups.empty());
        EXPECT_GE (generationOf (next.state.config.metronomeGroups.front().name, "G"), 1);
        EXPECT_EQ (next.state.config.metronomeGroups.front().presets.size(), 40u);
        ASSERT_FALSE (next.state.config.sequenceGroups.empty());
        EXPECT_GE (generationOf (next.state.config.sequenceGroups.front().name, "S"), 1);
        EXPECT_NE (next.state.temperamentStore->findUserTemperament ("Gen"), nullptr);
        previousConfig = config;
    }

    unsetenv (rootVariable);
    QuorAudio::MetronomeDrone::setFactory ({});
}
