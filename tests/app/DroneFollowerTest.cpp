// The follow mode on its own: a follower over the test's own tone slots, tuner and host, with
// no controller behind it.
#include "app/AppState.h"
#include "app/DroneFollower.h"
#include "app/ToneSlotEngine.h"
#include "audio/pitch/PitchFunctions.h"
#include "tuner/TunerTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct DroneFollowerAlone : ::testing::Test
{
    static constexpr double rate = 48000.0;

    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    std::unique_ptr<QuorAudio::AudioTuner> tuner = tunertest::makeOfflineTuner (rate);
    ToneSlotEngine tones { state, {} };
    juce::StringArray asked;   // what the follower asked of its host, in order
    DroneFollower follower { state, tones, makeHost() };

    DroneFollowerAlone()
    {
        state.config.referenceDrones[0] = { true, 0.0f };
        state.config.referenceDrones[1] = { true, 7.0f };
        state.config.referenceDrones[2] = { false, 12.0f };
        state.config.listen_key_follow = false;
        state.outputTuner = tuner.get();
    }

    ~DroneFollowerAlone() override  { state.outputTuner = nullptr; }

    DroneFollower::Host makeHost()
    {
        return { [this] (bool on) { asked.add (on ? "input on" : "input off"); },
                 [this] { asked.add ("device format"); },
                 [this] { asked.add ("reference"); },
                 [this] (int ms) { asked.add ("tick every " + juce::String (ms)); },
                 [this] { asked.add ("no ticks"); } };
    }

    /** Sings a note into the tuner for the given time (silence for amplitude 0), over a quiet noise floor. */
    void hear (double midiNote, double seconds, float amplitude = 0.4f)
    {
        tunertest::sing (*tuner, midiNote, seconds, rate, amplitude);
    }
};
} // namespace

TEST_F (DroneFollowerAlone, SwitchingTheModeAsksTheHostForTheInputAndTheTicks)
{
    follower.setAnalyzeOutput (true);
    follower.setAnalyzeOutput (true);   // already on: nothing asked again
    EXPECT_TRUE (follower.isAnalyzeOutput());
    EXPECT_EQ (asked, juce::StringArray ({ "input on", "tick every 100" }));

    asked.clear();
    (void) tones.startTone (60.0f, 1.0f, 13, false, ToneSlotEngine::numToneSlots, true);
    follower.setAnalyzeOutput (false);
    EXPECT_EQ (asked, juce::StringArray ({ "input off", "no ticks" }));
    EXPECT_FALSE (tones.getToneSlot (13).active);
}

TEST_F (DroneFollowerAlone, AHeldFirstNoteOutlastsOtherNotesAndGapsUpToTheSilenceLimit)
{
    follower.setHoldFirst (true);
    EXPECT_TRUE (follower.isHoldingFirst());

    hear (60.0, 0.6);
    follower.followTick();
    ASSERT_TRUE (follower.areDronesFollowing());
    EXPECT_FLOAT_EQ (follower.getFollowedNote(), 60.0f);
    EXPECT_EQ (tones.getToneSlot (13).requestedNote, 60);
    EXPECT_EQ (tones.getToneSlot (14).requestedNote, 67);
    EXPECT_FALSE (tones.getToneSlot (15).active);

    // Another note leaves the first one sounding.
    hear (62.0, 0.6);
    follower.followTick();
    EXPECT_EQ (tones.getToneSlot (13).requestedNote, 60);

    // The silence is measured from its first step.
    hear (0.0, 0.6, 0.0f);
    const double silence = QuorAudio::currentTimeSeconds();
    struct Step { double after; bool sounding; };
    for (auto step : { Step { 0.0, true }, Step { 0.5, true }, Step { 0.79, true }, Step { 0.81, false } })
    {
        follower.followTick (silence + step.after);
        EXPECT_EQ (tones.getToneSlot (13).active, step.sounding) << step.after << " s into the silence";
        EXPECT_EQ (follower.areDronesFollowing(), step.sounding) << step.after << " s into the silence";
    }
}

TEST_F (DroneFollowerAlone, WithoutHoldingSilenceStopsTheDronesAtOnce)
{
    hear (57.0, 0.6);
    follower.followTick();
    ASSERT_TRUE (tones.getToneSlot (13).active);

    hear (0.0, 0.6, 0.0f);
    follower.followTick();
    EXPECT_FALSE (follower.areDronesFollowing());
    EXPECT_FALSE (tones.getToneSlot (13).active);
    EXPECT_FALSE (tones.getToneSlot (14).active);
}
