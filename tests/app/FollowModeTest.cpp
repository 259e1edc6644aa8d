// Follow mode: the reference drones follow what the real second tuner hears, and the drone
// settings of the tone and tuner pages.
#include "AppTestSupport.h"

#include "app/ActionBridge.h"
#include "app/DroneFollower.h"
#include "app/AppState.h"
#include "audio/pitch/PitchFunctions.h"
#include "tuner/TunerTestSupport.h"

#include <utility>

namespace
{
struct FollowMode : ::testing::Test
{
    static constexpr double rate = 48000.0;

    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    std::unique_ptr<ActionBridge> bridge;
    std::unique_ptr<QuorAudio::AudioTuner> tuner;
    std::vector<juce::MidiMessage> sent;

    void SetUp() override
    {
        state.config.referenceDrones[0] = { true, 0.0f };
        state.config.referenceDrones[1] = { true, 7.0f };
        state.config.referenceDrones[2] = { false, 12.0f };
        tuner = tunertest::makeOfflineTuner (rate);
        state.outputTuner = tuner.get();
        bridge = std::make_unique<ActionBridge> (state);
        bridge->getToneSlotEngine().synthMidiObserver = [this] (const juce::MidiMessage& m) { sent.push_back (m); };
    }

    void TearDown() override
    {
        bridge.reset();
        state.outputTuner = nullptr;
    }

    /** Sings a note into the tuner for the given time (a quiet noise floor under it). */
    void hear (double midiNote, double seconds, float amplitude = 0.4f)
    {
        tunertest::sing (*tuner, midiNote, seconds, rate, amplitude);
    }

    /** The notes started on the follow slots' channels (slot 13 -> 14, 14 -> 15, 15 -> 16) since the last call. */
    std::vector<std::pair<int, int>> startedDrones()
    {
        std::vector<std::pair<int, int>> out;
        for (auto& m : sent)
            if (m.isNoteOn() && m.getChannel() >= 14)
                out.emplace_back (m.getChannel(), m.getNoteNumber());
        sent.clear();
        return out;
    }
};
} // namespace

TEST_F (FollowMode, DronesStartOnASungNoteKeepItAndMoveWithTheNextSemitone)
{
    bridge->followTick();   // nothing heard yet
    EXPECT_TRUE (startedDrones().empty());

    hear (57.0, 0.6);
    bridge->followTick();
    using Started = std::vector<std::pair<int, int>>;
    EXPECT_EQ (startedDrones(), (Started { { 14, 57 }, { 15, 64 } }));
    EXPECT_TRUE (bridge->getDroneFollower().areDronesFollowing());
    EXPECT_FLOAT_EQ (bridge->getDroneFollower().getFollowedNote(), 57.0f);
    EXPECT_EQ (state.config.tone_octave, 3);

    // Held steadily: nothing restarts.
    for (int i = 0; i < 3; ++i)
    {
        hear (57.05, 0.1);
        bridge->followTick();
    }
    EXPECT_TRUE (startedDrones().empty());

    // The next semitone restarts both enabled drones in their slots.
    hear (58.0, 0.6);
    bridge->followTick();
    EXPECT_EQ (startedDrones(), (Started { { 14, 58 }, { 15, 65 } }));

    // Silence stops them.
    hear (0.0, 0.6, 0.0f);
    bridge->followTick();
    EXPECT_FALSE (bridge->getDroneFollower().areDronesFollowing());
    EXPECT_FALSE (bridge->getToneSlot (13).active);
    EXPECT_FALSE (bridge->getToneSlot (14).active);
}

TEST_F (FollowMode, HoldFirstKeepsTheFirstNoteThroughOtherNotesAndShortGaps)
{
    bridge->getDroneFollower().setHoldFirst (true);
    hear (60.0, 0.6);
    bridge->followTick();
    EXPECT_EQ (startedDrones().size(), 2u);

    hear (62.0, 0.6);
    bridge->followTick();
    EXPECT_TRUE (startedDrones().empty());
    EXPECT_EQ (bridge->getToneSlot (13).requestedNote, 60);

    // A gap of half a second keeps them, and one just under 0.8 s; a longer one releases them.
    hear (0.0, 0.6, 0.0f);
    const double silence = QuorAudio::currentTimeSeconds();
    bridge->followTick (silence);
    bridge->followTick (silence + 0.5);
    EXPECT_TRUE (bridge->getToneSlot (13).active);
    bridge->followTick (silence + 0.79);
    EXPECT_TRUE (bridge->getToneSlot (13).active);
    bridge->followTick (silence + 0.81);
    EXPECT_FALSE (bridge->getToneSlot (13).active);
    EXPECT_FALSE (bridge->getDroneFollower().areDronesFollowing());

    // The next sung note is followed afresh.
    hear (64.0, 0.6);
    bridge->followTick();
    EXPECT_EQ (startedDrones().front().second, 64);
}

TEST_F (FollowMode, DroneSettingsSwitchAndRetuneTheFollowingDrones)
{
    // Indices are limited to 0..2.
    auto& drones = state.config.referenceDrones;
    bridge->setReferenceDroneEnabled (-1, false);
    EXPECT_FALSE (drones[0].enabled);
    bridge->setReferenceDroneEnabled (7, true);
    EXPECT_TRUE (drones[2].enabled);
    bridge->setReferenceDroneInterval (9, 5.0f);
    EXPECT_FLOAT_EQ (drones[2].interval, 5.0f);
    bridge->setReferenceDroneEnabled (0, true);

    // Views read the drones through the configuration's lookup, limited the same way.
    EXPECT_EQ (&state.config.getReferenceDrone (-4), &drones[0]);
    EXPECT_EQ (&state.config.getReferenceDrone (1), &drones[1]);
    EXPECT_EQ (&std::as_const (state.config).getReferenceDrone (12), &drones[2]);

    hear (57.0, 0.6);
    bridge->followTick();
    using Started = std::vector<std::pair<int, int>>;
    EXPECT_EQ (startedDrones(), (Started { { 14, 57 }, { 15, 64 }, { 16, 62 } }));

    // Off: its slot falls silent at once.
    bridge->setReferenceDroneEnabled (1, false);
    EXPECT_FALSE (bridge->getToneSlot (14).active);
    EXPECT_TRUE (bridge->getToneSlot (13).active);

    // A disabled drone's interval changes nothing audible.
    sent.clear();
    bridge->setReferenceDroneInterval (1, 3.0f);
    hear (57.0, 0.2);
    bridge->followTick();
    EXPECT_TRUE (startedDrones().empty());

    // On again: it joins at the next update without a new note.
    bridge->setReferenceDroneEnabled (1, true);
    hear (57.0, 0.2);
    bridge->followTick();
    const auto started = startedDrones();
    EXPECT_NE (std::find (started.begin(), started.end(), std::pair<int, int> { 15, 60 }), started.end());
}

TEST_F (FollowMode, SwitchingTheModeRunsTheTickAndStopsTheTonesWhenOff)
{
    EXPECT_FALSE (bridge->isAnalyzeOutput());
    bridge->setAnalyzeOutput (true);
    EXPECT_TRUE (bridge->isAnalyzeOutput());
    EXPECT_TRUE (bridge->isTimerRunning (ActionBridge::followTimerId));
    EXPECT_EQ (bridge->getTimerInterval (ActionBridge::followTimerId), 100);

    (void) bridge->startTone (60.0f, 1.0f, 13, false, 29, true);
    bridge->setAnalyzeOutput (false);
    EXPECT_FALSE (bridge->isTimerRunning (ActionBridge::followTimerId));
    EXPECT_FALSE (bridge->getToneSlot (13).active);
    EXPECT_FLOAT_EQ (bridge->getDroneFollower().getFollowedNote(), 0.0f);
}
