// Preset groups, meters, the basic metronome and exercises through the controller, heard in
// the real metronome rendered offline.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/exercises/DroneSequencer.h"
#include "audio/sound/samples/SampleSet.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "exercises/DroneSequencerRig.h"
#include "support/MetronomeRender.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "support/TestScratch.h"

using namespace QuorAudio;
using namespace metrorender;

namespace
{
// Builds a preset of one meter segment. With tempo left at 0 the preset has no tempo of its own
// and usetempo stays as the constructor set it.
MetronomePreset presetOf (int meter, int bars, double tempo = 0.0)
{
    MetronomePreset preset (meter, 104);
    preset.meterMap.front().barcount = bars;
    if (tempo > 0.0)
    {
        preset.usetempo = true;
        preset.tempoMap.front().tempo = tempo;
        preset.tempoMap.front().tempo_style = 1;
        preset.tempoMap.front().transition = 0;
    }
    // The totals depend on the bar count, which was changed after construction, so they have to be
    // worked out again.
    preset.updateTotals();
    return preset;
}

class MetronomePresetsTest : public ::testing::Test
{
protected:
    // JUCE must be up before the other members and outlive them, so this stays first. config
    // further down is a reference into app and has to follow it.
    juce::ScopedJuceInitialiser_GUI gui;
    AppState app;
    ActionBridge bridge { app };
    Metronome metronome;
    ZVConfig& config = app.config;
    std::int64_t rendered = 0;

    void SetUp() override
    {
        app.metronome = &metronome;
        loadClicks (metronome);

        config.tempo = 120.0;
        config.createDefaultMetronomeGroups();
        // The basic group joins the list for a moment so that the loop reaches it too. It is taken
        // back out below, and the list ends with the groups it started with.
        config.metronomeGroups.push_back (config.basicMetronomeGroup);
        for (auto& g : config.metronomeGroups)
        {
            // With no count-in the first beat of a run falls on frame 0, which the expected click
            // positions rely on.
            g.do_countin = false;
            g.eighth_equals_eighth = false;
        }
        config.basicMetronomeGroup = config.metronomeGroups.back();
        config.metronomeGroups.pop_back();
        bridge.setTempo (120.0);
        bridge.applyMainMetronomeSettings();
    }

    // app and bridge are destroyed after the metronome, so the pointer must be gone before then.
    void TearDown() override { app.metronome = nullptr; }

    // Looks up the current group at each call. A reference kept from before a group change still
    // means the earlier group.
    MetronomePresetGroup& group() { return config.getCurrentMetronomePresetGroup(); }

    void render (int frames)
    {
        // The qualified name is needed: this member hides the free function of the same name, and
        // a plain call would not reach it.
        metrorender::render (metronome, frames);
        rendered += frames;
    }

    // Returns the frames at which clicks of the given roles began. The default limits take in
    // everything rendered so far, while narrower ones cut off clicks a test does not want to
    // judge.
    Frames startsOf (std::initializer_list<Role> roles, std::int64_t from = 0,
                     std::int64_t to = std::numeric_limits<std::int64_t>::max()) const
    {
        return metrorender::startsOf (metronome, roles, from, to);
    }
};
} // namespace

//==============================================================================
TEST_F (MetronomePresetsTest, AGroupsPresetsPlayInSequenceAndAdvanceAtTheirBars)
{
    auto& g = group();
    g.presets = { presetOf (203, 1, 120.0), presetOf (202, 2, 60.0) };
    g.loop_presets = true;
    // Replacing the preset list by hand skips the group's own bookkeeping, so the numbering is
    // renewed before the bridge uses it.
    g.updatePresetNumbering();

    bridge.setAutoAdvance (true);
    EXPECT_TRUE (bridge.isPresetSequenceActive());
    // Both presets are in the metronome as soon as auto advance is on, before a single frame is
    // rendered.
    EXPECT_EQ ((int) metronome.numPresetStates, 2);

    bridge.setMetronomeRunning (true);
    // The sequence lasts 4 + 2 x 3 x 2 = 16 beats of 120. Four more are rendered so that a click
    // after the end would show up.
    render (20 * beat120);

    // One bar of 4/4 at 120, two bars of 3/4 at 60 (beats of a second); without looping the
    // sequence ends there.
    EXPECT_EQ (startsOf ({ Role::bar }), (Frames { 0, 4 * beat120, 4 * beat120 + 6 * beat120 }));
    // At 60 a beat lasts twice beat120, so the six beats of the second preset lie two units apart,
    // starting at unit 4.
    EXPECT_EQ (startsOf (clickRoles), every (0, beat120, 4) + every (4 * beat120, 2 * beat120, 6));
    EXPECT_TRUE ((bool) metronome.finished);
}

TEST_F (MetronomePresetsTest, AMeterChangeWhileRunningSoundsFromTheNextBar)
{
    bridge.setMetronomeRunning (true);
    render (beat120 + beat120 / 2);   // half-way through beat 2
    bridge.setMeter (202, true, 0.0, 0, false);
    EXPECT_EQ (config.metro_meter_code, 202);
    EXPECT_EQ (config.last_main_metro_meter_code, 202);
    // 13.5 beats have now been rendered, just enough to include the bar that begins at beat 13.
    render (12 * beat120);

    // The running bar keeps its four beats; then bars of three.
    EXPECT_EQ (startsOf ({ Role::bar }), (Frames { 0, 4 * beat120, 7 * beat120, 10 * beat120, 13 * beat120 }));
    // Clicks stay one beat apart across the change: the new meter moves the bar lines, not the
    // beat.
    EXPECT_EQ (startsOf (clickRoles, 0, 10 * beat120), every (0, beat120, 10));
}

TEST_F (MetronomePresetsTest, AGroupChangeBringsItsPresetsAndStartsAtItsFirst)
{
    ASSERT_GE (config.metronomeGroups.size(), 1u);
    // Exactly two groups are needed: index 1 must exist and index 7 must not.
    config.metronomeGroups.resize (2);
    config.metronomeGroups[1].presets = { presetOf (201, 1, 120.0), presetOf (201, 1, 120.0), presetOf (201, 1, 120.0) };
    config.metronomeGroups[1].updatePresetNumbering();
    config.metronomeGroups[1].do_countin = false;
    config.metronomeGroups[0].currentPreset = 0;

    bridge.setAutoAdvance (true);
    // The old group is moved off its first preset before the switch, so a position carried over
    // would appear as 2 in the new group.
    bridge.setCurrentPresetIndex (2);
    bridge.selectMetronomePresetGroup (1);
    EXPECT_EQ (config.current_met_group, 1);
    EXPECT_EQ ((int) metronome.numPresetStates, 3);
    EXPECT_EQ (group().currentPreset, 0);

    bridge.selectMetronomePresetGroup (7);   // no such group: kept
    EXPECT_EQ (config.current_met_group, 1);

    bridge.setMetronomeRunning (true);
    render (8 * beat120);
    // Three one-bar presets fill six beats. The fourth start, at beat 6, shows that bars go on
    // after the last preset.
    EXPECT_EQ (startsOf ({ Role::bar }), every (0, 2 * beat120, 4));   // bars of 2/4
}

//==============================================================================
TEST_F (MetronomePresetsTest, SetMeterFollowsTheNoteValueOfTheNewMeter)
{
    // The scale and both patterns get values unlike the ones a reset gives, so that each check
    // below can tell a reset from a value left alone.
    config.metro_8beat_scale = 1.5;
    config.mainBeatMask = 0b1011;
    config.mainAccentMask = 0b0101;

    // 4/4 to 6/8: patterns reset, the eighth subdivision and the eighths' remembered scale.
    bridge.setMeter (301, false, 0.0, 0, false);
    EXPECT_EQ (config.metro_meter_code, 301);
    EXPECT_EQ (config.metro_subdiv_code, 400);
    // setMeter was given a beat scale of 0.0, which makes it take the remembered 1.5 set above.
    EXPECT_DOUBLE_EQ (config.metro_beat_scale, 1.5);
    // Bit 0 is the first beat. With all 64 bits set, no beat is silenced whatever the meter's
    // length, and the accent mask of 1 accents the first beat alone.
    EXPECT_EQ (config.mainBeatMask, ~std::uint64_t (0));
    EXPECT_EQ (config.mainAccentMask, 1u);
    EXPECT_TRUE (config.mainGroupAccent);
    EXPECT_EQ (config.met_top_count, 6);

    // 3/4 to 4/4 keeps the subdivision of the same note value; keepMasks keeps the patterns.
    bridge.setMeter (202, false, 0.0, 0, false);
    // Set after the change to 3/4, because leaving the eighth-based meter picks a new subdivision
    // and would overwrite it.
    bridge.setSubdivisionCode (204, 0, false);
    config.mainBeatMask = 0b101;
    bridge.setMeter (203, false, 0.0, 0, true);
    EXPECT_EQ (config.metro_subdiv_code, 204);
    EXPECT_EQ (config.mainBeatMask, 0b101u);
    // Going back to 3/4 without keepMasks is a real change of meter, so the pattern is reset even
    // though the note value is the same.
    bridge.setMeter (202, false, 0.0, 0, false);
    EXPECT_EQ (config.mainBeatMask, ~std::uint64_t (0));

    // The same meter and beat scale again: the patterns stay.
    config.mainBeatMask = 0b11;
    // The scale is given as 1.0, not 0.0. Meter and scale both match the current ones, so the call
    // counts as no change and spares the pattern.
    bridge.setMeter (202, false, 1.0, 0, false);
    EXPECT_EQ (config.mainBeatMask, 0b11u);
}

TEST_F (MetronomePresetsTest, EighthEqualsEighthKeepsTheEighthsLength)
{
    group().eighth_equals_eighth = true;
    config.metro_beat_scale = 0.0;
    bridge.setMeter (301, false, 0.0, 0, false);
    EXPECT_NEAR (config.tempo, 80.0, 1e-9);   // 120 x 8/4 x 1/3
    bridge.setMeter (203, false, 0.0, 0, false);
    // The way back undoes the conversion: 80 beats of three eighths are 240 eighths a minute, or
    // 120 quarters.
    EXPECT_NEAR (config.tempo, 120.0, 1e-9);
}

TEST_F (MetronomePresetsTest, MeterSequencesEndAtTheTempoOfOneChangeFromTheStart)
{
    // The default group's meter presets (coded meters, their note base left at the default),
    // chosen one after the other from 4/4 at 120, or a meter chosen in the meter list (a
    // negative code here). Every x/4 meter plays the quarter at 120, every x/8 meter the eighth
    // at 240 (its dotted-quarter beat at 80): the conversion never compounds.
    group().eighth_equals_eighth = true;
    // A positive code is looked up among the group's presets by its first meter, so the sequences
    // do not depend on preset positions. FAIL leaves only this lambda, and the test goes on with
    // the next code.
    const auto choose = [this] (int code)
    {
        if (code < 0)
        {
            bridge.setMeter (-code, true, 0.0, 0, false);
            return;
        }
        for (int i = 0; i < group().getNumPresets(); ++i)
            if (group().getPreset (i).meterMap.front().meter == code)
                return bridge.selectMetronomePreset (i);
        FAIL() << "no preset of meter " << code;
    };

    // The lists mix long chains, repeated switching between two meters and both ways of choosing,
    // so a rounding or double conversion that builds up over several steps would show.
    const std::vector<std::vector<int>> sequences = {
        { 202, 301, 400, 203, 202, 301, 300, 203 },
        { 300, 301, 403, 400 },
        { 301, 203, 301, 203, 301, 203 },
        { 200, 403, 201, 300, 202 },
        { -301, 400, -203, 300, 203 },
        { 301, -300, -403, 202, -201 },
    };
    for (const auto& sequence : sequences)
    {
        bridge.selectMetronomePreset (3);   // 4/4
        // The tempo is set after the meter. The sequence before may have ended in an eighth-based
        // meter, and choosing 4/4 from there converts the tempo once more.
        bridge.setTempo (120.0);
        // Collects the steps taken, so a failure message tells which chain of choices led to the
        // wrong tempo.
        std::string path = "4/4";
        for (int code : sequence)
        {
            choose (code);
            path += " > " + std::to_string (code);
            // In these lists the codes from 300 up are the eighth-based meters. The sign only
            // tells how the meter was chosen, so it is dropped.
            const bool eighths = std::abs (code) >= 300;
            EXPECT_NEAR (config.tempo, eighths ? 80.0 : 120.0, 1e-9) << path;
            // The beat scale is the number of eighths in a beat for x/8 meters, and 3 x 80 gives
            // the 240 eighths a minute that must hold throughout.
            EXPECT_DOUBLE_EQ (metronome.pendingBeatScale.load(), eighths ? 3.0 : 1.0) << path;
        }
    }
}

TEST_F (MetronomePresetsTest, EighthBasedSubdivisionsThatSilenceBeatsStartFromAllBeats)
{
    bridge.setMeter (301, false, 0.0, 0, false);
    // Only the first beat is left on. If the subdivision worked on this pattern, beat four would
    // stay silent and the result would be 0b000001.
    config.mainBeatMask = 0b000001;
    bridge.setSubdivisionCode (105, 0, true);
    // All beats, then the dotted-quarter grid silences the ones between its pulses.
    EXPECT_EQ (config.mainBeatMask & 0b111111u, 0b001001u);
    EXPECT_EQ (config.last_main_metro_subdiv_code, 105);
}

TEST_F (MetronomePresetsTest, PolyMixesAreLimitedAndHeardThroughTheirModes)
{
    // stored is the level limited to 0 to 1, and the mode does not touch it. heard is what reaches
    // the metronome: -1 passes the level through, 0 silences it and 2 plays it in full, so 0.3 is
    // heard as 0.3, 0 or 1.
    struct Case { float level; int mode; float stored, heard; };
    const Case cases[] = { { 1.5f, -1, 1.0f, 1.0f }, { -0.2f, -1, 0.0f, 0.0f }, { 0.3f, -1, 0.3f, 0.3f },
                           { 0.3f, 0, 0.3f, 0.0f }, { 0.3f, 2, 0.3f, 1.0f } };
    for (const auto& c : cases)
    {
        // The modes are set before the mixes, since they are applied at the moment a level is
        // passed on to the metronome.
        config.polybeat_mix_mode = c.mode;
        config.polysubdiv_mix_mode = c.mode;
        bridge.setPolyBeatMix (c.level);
        bridge.setPolySubdivisionMix (c.level);
        EXPECT_FLOAT_EQ (config.polybeat_mix, c.stored) << c.level << " " << c.mode;
        EXPECT_FLOAT_EQ (config.polysubdiv_mix, c.stored);
        EXPECT_FLOAT_EQ (metronome.polyBeatMix.load(), c.heard);
        EXPECT_FLOAT_EQ (metronome.polySubdivisionMix.load(), c.heard);
    }
}

TEST_F (MetronomePresetsTest, TheBasicMetronomeIsOneBeatAndLeavingItRestoresTheAdvancedOne)
{
    int switches = 0;
    bridge.metronomeModeChanged = [&switches] { ++switches; };
    // Meter, subdivision and auto advance get values the basic metronome does not use, so their
    // return at the end shows that they were remembered.
    bridge.setMeter (301, true, 0.0, 0, false);
    bridge.setSubdivisionCode (401, 0, true);
    bridge.setAutoAdvance (true);
    bridge.setMetronomeRunning (true);
    render (480);

    bridge.switchToBasicMetronome();
    EXPECT_FALSE (bridge.isMetronomeRunning());   // the stop counts at once
    render (480);
    EXPECT_TRUE (config.use_basic_met);
    EXPECT_FALSE (config.presetAutoAdvance);
    // The basic metronome is a meter of one beat, so a mask of 1 covers all of it.
    EXPECT_EQ (config.metro_meter_code, 200);
    EXPECT_EQ (config.mainBeatMask, 1u);
    EXPECT_EQ (config.basicMetronomeGroup.countIn.unit, 1);
    EXPECT_FALSE (bridge.isPresetSequenceActive());

    bridge.setMetronomeRunning (true);
    render (4 * beat120);
    EXPECT_EQ (startsOf (clickRoles, 0, 4 * beat120), every (0, beat120, 4));   // every beat a bar of one
    bridge.setMetronomeRunning (false);

    bridge.switchToAdvancedMetronome();
    EXPECT_FALSE (config.use_basic_met);
    EXPECT_EQ (config.metro_meter_code, 301);
    EXPECT_EQ (config.metro_subdiv_code, 401);
    EXPECT_TRUE (config.presetAutoAdvance);
    // One call for each direction. Starting and stopping in between must not count as a change of
    // mode.
    EXPECT_EQ (switches, 2);
}

//==============================================================================
TEST_F (MetronomePresetsTest, SelectingAPresetWalksTheTempoAlongTheSequence)
{
    auto& g = group();
    g.eighth_equals_eighth = true;
    // This preset has no tempo of its own, so its tempo has to follow from the preset before it in
    // the group.
    MetronomePreset eighths (301, 400);
    // The note bases of 8 here and 4 for the first preset give the conversion its 8/4. The
    // remaining third comes from the three eighths in a beat.
    eighths.meterMap.front().notebase = 8;
    g.presets = { presetOf (203, 1, 120.0), eighths };
    g.presets.front().meterMap.front().notebase = 4;
    g.updatePresetNumbering();
    config.restore_preset_tempo = true;
    config.presetAutoAdvance = true;

    bridge.selectMetronomePreset (1);
    EXPECT_NEAR (config.tempo, 80.0, 1e-9);   // 120 x 8/4 x 1/3
    EXPECT_EQ (config.metro_meter_code, 301);

    bridge.selectMetronomePreset (0);
    EXPECT_NEAR (config.tempo, 120.0, 1e-9);

    bridge.selectMetronomePreset (5);   // no such preset: the group's default 4/4
    EXPECT_EQ (config.metro_meter_code, 203);
    EXPECT_EQ (config.metro_subdiv_code, 104);
}

TEST_F (MetronomePresetsTest, CommittingATempoRatioByMode)
{
    auto& g = group();
    g.presets = { presetOf (203, 1, 100.0), presetOf (203, 1, 100.0), presetOf (203, 1, 100.0) };
    g.updatePresetNumbering();
    // The presets were put into the group directly, and the metronome keeps its own states of
    // them, so it has to be given the new list.
    bridge.reloadAllPresetsIntoMetronome();

    auto ratios = [&g]
    {
        std::vector<double> r;
        for (const auto& p : g.presets)
            r.push_back (p.tempo_adjust_ratio);
        return r;
    };

    config.tempo_adjust_commit_mode = 1;   // the selected range, and there is none
    g.rangeStart = g.rangeEnd = -1;
    bridge.commitTempoToPresets (1.5);
    EXPECT_EQ (ratios(), (std::vector<double> { 1.0, 1.0, 1.0 }));
    // Without a range no preset is changed, yet the running metronome still takes the ratio.
    EXPECT_DOUBLE_EQ (metronome.pendingTempoRatio.load(), 1.5);

    // rangeEnd is still -1, which leaves the range open at its end: presets 1 and 2 are changed
    // and preset 0 is not.
    g.rangeStart = 1;   // to the last preset
    bridge.commitTempoToPresets (1.25);
    EXPECT_EQ (ratios(), (std::vector<double> { 1.0, 1.25, 1.25 }));
    MetronomePresetState state;
    ASSERT_TRUE (metronome.getPresetState (2, state));
    // The ratio must reach the metronome's state of the preset as well, not just the one in the
    // group.
    EXPECT_DOUBLE_EQ (state.tempoRatio, 1.25);

    config.tempo_adjust_commit_mode = 2;
    bridge.commitTempoToPresets (0.5);
    // Mode 2 takes in every preset. A ratio replaces the one before it: presets 1 and 2 go from
    // 1.25 to 0.5, not to 0.625.
    EXPECT_EQ (ratios(), (std::vector<double> { 0.5, 0.5, 0.5 }));
}

TEST_F (MetronomePresetsTest, TapTempoOverPresetsWithTheirOwnTemposBecomesTheirRatio)
{
    auto& g = group();
    g.presets = { presetOf (203, 1, 100.0), presetOf (203, 1, 100.0) };
    g.updatePresetNumbering();
    bridge.setTempo (100.0);
    bridge.setAutoAdvance (true);
    // Lets the metronome take over the tempo of 100 and the preset sequence before the first tap
    // arrives.
    render (480);
    config.tempo_adjust_commit_mode = 2;
    config.tap_tempo_update_every = true;
    double now = 10.0;
    bridge.tapClock = [&now] { return now; };

    // Taps half a second apart mean 120, and 120 / 100 gives the ratio of 1.2 that both presets
    // receive.
    for (double t : { 10.0, 10.5, 11.0 })   // 120 against 100
    {
        now = t;
        bridge.tapTempo();
    }
    EXPECT_NEAR (g.presets[0].tempo_adjust_ratio, 1.2, 1e-4);
    EXPECT_NEAR (g.presets[1].tempo_adjust_ratio, 1.2, 1e-4);
    EXPECT_NEAR (metronome.pendingTempoRatio.load(), 1.2, 1e-4);
    EXPECT_DOUBLE_EQ (config.tempo, 100.0);   // the presets keep their tempos
}

//==============================================================================
namespace
{
// Adds drones that hold an exercise to the preset fixture. The drone model is registered in a
// static factory, shared by all tests in the process, so SetUp and TearDown have to stay a pair.
class ExerciseTest : public MetronomePresetsTest
{
protected:
    void SetUp() override
    {
        // Registered before the base class builds the default groups. The main preset was already
        // constructed with the fixture, so it is made anew below, now with an exercise in its
        // drone.
        MetronomeDrone::useModel<DroneSequencePreset>();
        MetronomePresetsTest::SetUp();
        config.automatePreset = MetronomePreset (203, 104);
    }

    void TearDown() override
    {
        MetronomePresetsTest::TearDown();
        // An empty factory takes the model away again, so tests that run later in this process do
        // not inherit it.
        MetronomeDrone::setFactory ({});
    }

    // Needs the drone model from SetUp, because the result of as is dereferenced directly. The
    // reference belongs to the current main preset and should not be kept once that preset is
    // replaced.
    DroneSequencePreset& exercise() { return *config.automatePreset.drone.as<DroneSequencePreset>(); }
};
} // namespace

TEST_F (ExerciseTest, TheLargestNoteLengthAndTheKeyCount)
{
    struct LengthCase { std::vector<int> list; int id, first, last, expected; };
    // The largest of the three ids wins where there is no list, with -1 standing for an unused
    // one: 3, -1 and 4 give 4. An id of 150 is passed over and 2 is the fallback, but 120 counts
    // when it leads the list.
    const LengthCase lengths[] = {
        { {}, 150, -1, -1, 2 },          // nothing below 100
        { {}, 3, -1, 4, 4 },
        { { 120, 3, 5 }, 2, 4, 6, 120 },   // the list's first entry holds
        { { 2, 5, 3 }, 2, -1, 6, 6 },
    };
    for (const auto& c : lengths)
    {
        DroneSequencePreset d;
        d.NoteLengthList = c.list;
        d.note_length_id = c.id;
        d.first_note_length_id = c.first;
        d.last_note_length_id = c.last;
        EXPECT_EQ (ActionBridge::largestNoteLength (d), c.expected) << c.id;
    }

    struct KeyCase { int mode, value, octaves, limit, expected; };
    // Mode 1 counts steps up to the octave without the octave itself: a step of 5 gives 0, 5 and
    // 10, so three keys, and -4 gives 0, -4 and -8, also three. A step of 0 or mode 0 leaves one
    // key, and a limit other than 0 caps the count, as 5 does for mode 3.
    const KeyCase keys[] = { { 1, 5, 1, 0, 3 }, { 1, 5, 1, 1, 1 }, { 1, -4, 1, 0, 3 }, { 1, 0, 1, 0, 1 },
                             { 2, 1, 1, 0, 7 }, { 3, 1, 1, 5, 5 }, { 0, 1, 1, 0, 1 } };
    for (const auto& c : keys)
    {
        DroneSequence s;
        s.auto_trans_mode = c.mode;
        s.auto_trans_value = c.value;
        s.auto_trans_octlimit = c.octaves;
        s.auto_trans_countlimit = c.limit;
        EXPECT_EQ (ActionBridge::exerciseKeyCount (s), c.expected) << c.mode << " " << c.value;
    }
}

TEST_F (ExerciseTest, AnExerciseFitsTheMainPresetAndClicksOncePerLongestNote)
{
    config.tone_use_harm_series = false;
    config.tone_transpose_with_scale = false;
    config.tone_transpose_interval = 7;
    exercise().note_length_id = 4;   // beat scale 3: a click every third beat
    exercise().allow_met = true;
    exercise().sequence.auto_trans_mode = 1;
    // Steps of 6 within one octave reach 0 and 6, and the next would be the octave, which is not
    // counted.
    exercise().sequence.auto_trans_value = 6;   // two keys
    exercise().sequence.auto_trans_octlimit = 1;

    bridge.buildDroneExerciseSequence();
    const auto& preset = config.automatePreset;
    const int beats = preset.totalBeats;
    // With no beats the loop below would check nothing and the test would pass for the wrong
    // reason.
    ASSERT_GT (beats, 0);
    EXPECT_EQ (exercise().override_interval, 7);
    EXPECT_DOUBLE_EQ (config.dronePreset.default_tempo, 120.0);
    // One single-beat entry is written for each beat of each key, and two keys double the number.
    ASSERT_EQ ((int) preset.meterMap.size(), 2 * beats);
    for (int i = 0; i < (int) preset.meterMap.size(); ++i)
    {
        EXPECT_EQ (preset.meterMap[(size_t) i].meter, 200);
        // Entries 0, 3, 6 and so on click. The count runs on through the whole map and does not
        // begin again at the second key.
        EXPECT_EQ (preset.meterMap[(size_t) i].beatmask, i % 3 == 0 ? 1 : 0) << i;
        EXPECT_DOUBLE_EQ (preset.meterMap[(size_t) i].beatscale, 3.0);
    }
}

TEST_F (ExerciseTest, AnExerciseRunPlaysTheMainPresetAfterTheGroupAndStopRestoresTheMainMetronome)
{
    config.tone_transpose_with_scale = false;
    exercise().note_length_id = 2;
    exercise().allow_met = true;
    bridge.buildDroneExerciseSequence();
    // Read before the start, because the exercise is appended behind the group's presets: this
    // count is also the index of its state.
    const int groupCount = group().getNumPresets();

    bridge.setMetronomeRunning (true, 0, 0, true);
    EXPECT_TRUE (bridge.isMainStateAppended());
    EXPECT_EQ ((int) metronome.numPresetStates, groupCount + 1);
    EXPECT_TRUE (bridge.isPresetSequenceActive());
    MetronomePresetState state;
    ASSERT_TRUE (metronome.getPresetState (groupCount, state));
    EXPECT_TRUE (state.droneOn);
    // Unit 1 counts in beats, the unit used for exercises whatever the group's own setting.
    EXPECT_EQ (state.countInUnit, 1);
    render (4 * beat120);
    EXPECT_EQ (startsOf (clickRoles, 0, 4 * beat120), every (0, beat120, 4));

    bridge.setMetronomeRunning (false);
    EXPECT_FALSE (bridge.isMainStateAppended());
    // The extra state goes with the stop call itself, before anything more is rendered. Left in
    // place, it would play as one more preset of the group in the next run.
    EXPECT_EQ ((int) metronome.numPresetStates, groupCount);
    EXPECT_FALSE (bridge.isPresetSequenceActive());
}

TEST_F (ExerciseTest, ATempoIncrementExerciseStartsBelowItsLimits)
{
    auto& preset = config.automatePreset;
    preset.usetempo = true;
    preset.minTempoLimit = 60.0;
    preset.maxTempoLimit = 120.0;
    preset.tempoMap.front().tempo_style = 2;
    preset.tempoMap.front().tempo_adj = 5.0;
    // A main tempo above the upper limit shows that the start is taken from the preset's limits
    // and not from the current tempo.
    bridge.setTempo (130.0);
    render (480);

    bridge.setMainPresetSequence (true, true, false);
    MetronomePresetState state;
    ASSERT_TRUE (metronome.getPresetState (group().getNumPresets(), state));
    ASSERT_FALSE (state.tempoMap.empty());
    // One step below the lower limit: 60 - 5 = 55. The pending tempo of 60 checked below is this
    // start plus one step.
    EXPECT_DOUBLE_EQ (state.tempoMap.front().startTempo, 55.0);
    EXPECT_DOUBLE_EQ (state.tempo, 55.0);
    EXPECT_DOUBLE_EQ (metronome.pendingTempo.load(), 60.0);

    // Switching off removes it; switching off again only clears the flags.
    bridge.setMainPresetSequence (false, false, false);
    EXPECT_EQ ((int) metronome.numPresetStates, group().getNumPresets());
    bridge.setMainPresetSequence (false, false, false);
    EXPECT_FALSE (bridge.isMainStateAppended());
}

//==============================================================================
TEST (ExerciseWithDrones, AnExerciseSoundsItsNotesWithTheMetronomeAndTransposesAtTheLoop)
{
    // Stands outside the fixture because the rig brings its own metronome and sequencer, so this
    // test does the setting up and clearing itself.
    juce::ScopedJuceInitialiser_GUI gui;
    MetronomeDrone::useModel<DroneSequencePreset>();
    {
        // The inner block ends the life of the app, bridge and rig before the drone factory is
        // emptied after it.
        AppState app;
        ActionBridge bridge { app };
        zvtest::DroneSequencerRig rig;
        app.metronome = &rig.metronome;
        app.droneSequencer = &rig.sequencer;
        auto& config = app.config;
        config.createDefaultMetronomeGroups();
        for (auto& g : config.metronomeGroups)
            g.do_countin = false;
        config.automatePreset = MetronomePreset (203, 104);
        bridge.setTempo (120.0);

        // An interval exercise of quarter notes, moved up a fourth at each pass through it.
        config.tone_use_harm_series = false;
        config.tone_transpose_with_scale = false;
        // The build hands this interval to the exercise, so it has to be set before
        // buildDroneExerciseSequence.
        config.tone_transpose_interval = 7;
        config.key_note = 62.0f;   // D
        auto& exercise = *config.automatePreset.drone.as<DroneSequencePreset>();
        exercise.note_length_id = 2;
        exercise.sequence.auto_trans_mode = 1;
        exercise.sequence.auto_trans_value = 5;
        exercise.sequence.auto_trans_octlimit = 1;
        bridge.buildDroneExerciseSequence();
        const int beats = config.automatePreset.totalBeats;
        ASSERT_GT (beats, 0);

        bridge.setMetronomeRunning (true, 0, 0, true);
        rig.sequencer.setActive (true);
        // At 120 a beat takes 24000 frames here, so this covers two full passes and one beat more.
        rig.render (24000 * (beats * 2 + 1));

        // The notes of the second pass are those of the first, a fourth higher.
        const auto starts = rig.starts();
        std::vector<float> first, second;
        // A start is known by its block of 480 frames, so block 50 is beat 1. The 0.01 of a beat
        // in the limits keeps a note on the pass boundary from being counted to the pass before.
        for (const auto& e : starts)
        {
            const double beat = e.block * 480.0 / 24000.0;
            (beat < beats - 0.01 ? first : (beat < 2 * beats - 0.01 ? second : first)).push_back (e.note);
        }
        ASSERT_FALSE (first.empty());
        // Starts after the second pass are appended to first, behind its own notes. The sizes can
        // therefore differ, and the check asks only that second is not the longer one.
        ASSERT_EQ (second.size(), std::min (second.size(), first.size()));
        ASSERT_FALSE (second.empty());
        for (size_t i = 0; i < second.size(); ++i)
            EXPECT_NEAR (second[i] - first[i], 5.0f, 1e-3) << "note " << i;
        // Note numbers repeat every twelve semitones: 62 leaves 2, and so does D in any octave.
        EXPECT_EQ (std::fmod (first.front(), 12.0f), 2.0f);   // in D

        bridge.setMetronomeRunning (false);
        // The rig is destroyed before the bridge and the app, so the app must let go of its
        // metronome and sequencer first.
        app.metronome = nullptr;
        app.droneSequencer = nullptr;
    }
    MetronomeDrone::setFactory ({});
}

//==============================================================================
TEST_F (MetronomePresetsTest, EachPresetCarriesTheCountInAsTheCountInViewShowsIt)
{
    auto& g = group();
    g.presets = { presetOf (203, 1), presetOf (202, 1) };
    g.updatePresetNumbering();
    g.countIn.beatmask = 0;   // a silent count-in: the view still shows every position
    g.countIn.voicemask = 0;

    bridge.reloadAllPresetsIntoMetronome();
    MetronomePresetState four, three;
    ASSERT_TRUE (metronome.getPresetState (0, four));
    ASSERT_TRUE (metronome.getPresetState (1, three));
    // One code for each count-in beat, numbered downwards from -1: four for 4/4 and three for 3/4.
    EXPECT_EQ (four.countInDisplayCodes, (std::vector<int> { -1, -2, -3, -4 }));
    EXPECT_EQ (three.countInDisplayCodes, (std::vector<int> { -1, -2, -3 }));
    // The codes that are played follow the empty masks and the displayed ones do not, so the two
    // lists must differ.
    EXPECT_NE (four.countInCodes, four.countInDisplayCodes);

    // The main preset played as a sequence brings its own into the view with its count-in.
    config.automatePreset = presetOf (202, 2, 90.0);
    // Emptied so that the next two calls show which of them fills it. The same call without the
    // count-in flag has to leave it empty.
    bridge.displayedCountInCodes.clear();
    bridge.setMainPresetSequence (true, false, false);
    EXPECT_TRUE (bridge.displayedCountInCodes.empty());
    bridge.setMainPresetSequence (true, true, false);
    MetronomePresetState main;
    // The group has presets 0 and 1, so the main preset is appended as state 2.
    ASSERT_TRUE (metronome.getPresetState (2, main));
    EXPECT_EQ (main.countInDisplayCodes, (std::vector<int> { -1, -2, -3 }));
    EXPECT_EQ (bridge.displayedCountInCodes, main.countInDisplayCodes);
}

TEST_F (MetronomePresetsTest, LeavingPresetSequencingForgetsTheTempoMapsProgress)
{
    auto& g = group();
    auto stepping = presetOf (201, 8, 100.0);
    stepping.tempoMap.front().tempo_style = 2;   // increments, one step per bar
    stepping.tempoMap.front().tempo_adj = 10.0;
    // presetOf worked out the totals before the tempo map was changed, so they are renewed.
    stepping.updateTotals();
    g.presets = { stepping };
    g.loop_presets = true;
    g.updatePresetNumbering();

    bridge.setAutoAdvance (true);
    bridge.setMetronomeRunning (true);
    render (8 * beat120);
    // Makes sure there is progress to forget. Without it the zeros at the end would prove nothing.
    ASSERT_GT ((int) metronome.beatCounter, 0);
    ASSERT_GT (metronome.presetElapsed.load(), 0.0);

    // Stopping keeps the sequence and with it the progress; switching sequencing off clears it.
    bridge.setMetronomeRunning (false);
    render (480);
    // Sequencing is already on, so switching it on again must leave the progress alone.
    bridge.setPresetAutoAdvance (true, true);
    render (480);
    EXPECT_GT ((int) metronome.beatCounter, 0);

    bridge.setPresetAutoAdvance (false, false);
    // The metronome carries out the change while it renders, so the cleared values are read after
    // a short block.
    render (480);
    EXPECT_EQ ((int) metronome.beatCounter, 0);
    EXPECT_EQ ((int) metronome.segmentStartBeat, 0);
    EXPECT_EQ ((int) metronome.tempoSegmentIndex, 0);
    EXPECT_DOUBLE_EQ (metronome.presetElapsed.load(), 0.0);
    EXPECT_DOUBLE_EQ (metronome.stepTempo.load(), 0.0);
    EXPECT_DOUBLE_EQ (metronome.stepIncrement.load(), 0.0);
    // A ratio at rest is 1.0, which leaves a tempo as it is. The other values go back to 0.
    EXPECT_DOUBLE_EQ (metronome.tempoRatio.load(), 1.0);
}

TEST_F (MetronomePresetsTest, AGroupsSoundsAreReadOnlyWhenTheSlotHoldsAnotherSet)
{
    const juce::File dir = zvtest::testScratch().getChildFile ("GroupSounds");
    // Clears what an interrupted earlier run may have left, so the folder holds only the sets
    // written here.
    dir.deleteRecursively();
    ASSERT_TRUE (dir.createDirectory());

    // Writes a set of one sample: a WAV file with a single non-zero value at its start and the XML
    // that names it. The length is what tells the sets apart later. It returns true only if both
    // files were written.
    auto writeSet = [&dir] (const juce::String& name, int beatLength)
    {
        juce::AudioBuffer<float> beat (1, beatLength);
        beat.clear();
        beat.setSample (0, 0, 0.5f);
        const auto wav = name + ".wav";
        return zvtest::TestSignals::writeWav (beat, rate, dir.getChildFile (wav))
            && dir.getChildFile (name + ".wrak").replaceWithText (
                   "<SampleSet name=\"" + name + "\"><Info name=\"" + name + "\"/><Samples>"
                   "<Sample file=\"" + wav + "\" label=\"beat\" base_note=\"60\"/></Samples></SampleSet>");
    };
    ASSERT_TRUE (writeSet ("Click", 300));
    ASSERT_TRUE (writeSet ("Wood", 500));

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // The metronome needs the format manager before the first group is selected, since that is
    // when the sample files are read.
    metronome.setAudioFormatManager (&formats);
    SampleSetManager sets;
    ASSERT_TRUE (sets.addSampleSetFolder (dir.getFullPathName().toStdString()));
    app.sampleSetManager = &sets;

    auto& g = group();
    g.samplesetName = "Click";
    g.randomSampleSets = { "Wood" };
    bridge.selectMetronomePresetGroup (0);
    // Slot 0 holds the group's own set and slot 2 the first of its random sets. The pointers are
    // kept to see later whether a slot still holds the same object.
    const auto* click = metronome.getClickSampleSet (0);
    const auto* wood = metronome.getClickSampleSet (2);
    ASSERT_NE (click, nullptr);
    ASSERT_NE (wood, nullptr);
    EXPECT_EQ (click->info.name, "Click");
    EXPECT_EQ (metronome.getClickSlot (Metronome::beatRole, 0).numSamples, 300);

    // The same sets again: nothing is read (the file changed on disk, the slot did not).
    ASSERT_TRUE (writeSet ("Click", 700));
    bridge.selectMetronomePresetGroup (0);
    // The same pointer and the old length of 300 together show that the file, now 700 long, was
    // not read again.
    EXPECT_EQ (metronome.getClickSampleSet (0), click);
    EXPECT_EQ (metronome.getClickSampleSet (2), wood);
    EXPECT_EQ (metronome.getClickSlot (Metronome::beatRole, 0).numSamples, 300);

    // Another set is read; a name the manager does not know leaves the slot as it was.
    g.samplesetName = "Wood";
    g.randomSampleSets = { "Nowhere" };
    bridge.selectMetronomePresetGroup (0);
    ASSERT_NE (metronome.getClickSampleSet (0), nullptr);
    EXPECT_EQ (metronome.getClickSampleSet (0)->info.name, "Wood");
    EXPECT_EQ (metronome.getClickSlot (Metronome::beatRole, 0).numSamples, 500);
    // Slot 2 keeps the Wood set it had, although slot 0 now holds a set of that name too.
    EXPECT_EQ (metronome.getClickSampleSet (2), wood);

    // The managers are locals of this test and are gone before TearDown runs, so the app and the
    // metronome must give up their pointers here.
    app.sampleSetManager = nullptr;
    metronome.setAudioFormatManager (nullptr);
    dir.deleteRecursively();
}

TEST_F (ExerciseTest, ABuiltExerciseIsMarkedUntilHandedToTheSequencerAndPresetDronesStartAtTheirBeginning)
{
    exercise().note_length_id = 2;
    bridge.buildDroneExerciseSequence();
    // Both the main preset's exercise and the main drone made from it carry the mark after a
    // build.
    EXPECT_TRUE (exercise().built);
    EXPECT_TRUE (config.dronePreset.built);

    // Neither run-time field goes into the stored preset.
    config.dronePreset.start_position = { 3, 1.5 };
    const auto xml = config.dronePreset.writeToXml();
    ASSERT_NE (xml, nullptr);
    DroneSequencePreset readBack;
    ASSERT_TRUE (readBack.readFromXml (*xml));
    EXPECT_FALSE (readBack.built);
    EXPECT_EQ (readBack.start_position, SequencePosition {});

    bridge.restartDroneSequence();
    // restartDroneSequence passes the exercise on to the sequencer, and that takes the mark away.
    EXPECT_FALSE (config.dronePreset.built);

    // A preset's drone becomes the main drone from its start, wherever its copy was left.
    auto withDrone = presetOf (203, 1);
    withDrone.usedrone = true;
    // Points into withDrone, so name and position are filled in before withDrone is put into the
    // group below.
    auto* drone = withDrone.drone.as<DroneSequencePreset>();
    ASSERT_NE (drone, nullptr);
    drone->name = "Pedal";
    drone->start_position = { 2, 2.0 };
    group().presets = { withDrone };
    group().updatePresetNumbering();
    bridge.selectMetronomePreset (0);
    EXPECT_EQ (config.dronePreset.name, "Pedal");
    // The name did come over from the preset, so the default position here is a deliberate reset
    // and not a drone that was never taken.
    EXPECT_EQ (config.dronePreset.start_position, SequencePosition {});
}

TEST_F (MetronomePresetsTest, TheMainPresetCountsInByItsMeterKind)
{
    // unit: 0 bars, 1 beats, 2 eighths. A half- or sixteenth-note meter counts in by the group's
    // own setting and scales its pulses to quarters where asked; an eighth-based meter counts its
    // beats in eighths (three to a beat) unless forced to quarters.
    struct Case { int meter, unit, beats, eighths; bool forceQuarter; int shownUnit, shownBeats; double pulseScale; };
    // In the row 301, 1, 2, 8 without forcing, two beats of three eighths are shown as 6 beats and
    // the eighth count of 8 plays no part. Forcing quarters shows the 2 itself, at half the pulse
    // length.
    const Case cases[] {
        { 203, 0, 4, 8, false, 0, 4, 1.0 },
        { 203, 1, 3, 8, false, 1, 3, 1.0 },
        { 203, 2, 2, 6, false, 2, 2, 1.0 },
        { 103, 2, 4, 6, false, 2, 6, 2.0 },
        { 103, 1, 2, 8, true,  1, 2, 2.0 },
        { 103, 0, 3, 8, false, 0, 3, 1.0 },
        { 504, 1, 4, 8, true,  1, 4, 0.25 },
        { 504, 2, 4, 5, false, 2, 5, 0.25 },
        { 301, 2, 2, 6, false, 1, 6, 1.0 },
        { 301, 1, 2, 8, true,  1, 2, 0.5 },
        { 301, 1, 2, 8, false, 1, 6, 1.0 },
        { 301, 0, 2, 8, false, 0, 4, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.meter) + " unit " + juce::String (c.unit));
        auto& countIn = group().countIn;
        countIn.unit = c.unit;
        countIn.beatcount = c.beats;
        countIn.eighthcount = c.eighths;
        countIn.force_beat_quarter = c.forceQuarter;
        config.automatePreset = presetOf (c.meter, 1);

        // The preset prepared by itself gives the beat scale before the main preset's count-in
        // rules apply. The expected scale is this one times pulseScale. A copy is used so that the
        // main preset is not touched.
        auto alone = config.automatePreset;
        MetronomePresetState plain;
        bridge.preparePresetState (plain, alone);

        // Each case is played both as a plain sequence and as an exercise, because an exercise
        // ignores the unit and the scaling that the meter would ask for.
        for (const bool exercise : { false, true })
        {
            bridge.setMainPresetSequence (true, true, exercise);
            MetronomePresetState main;
            // The main preset sits behind the group's own, so the number of presets is its index.
            ASSERT_TRUE (metronome.getPresetState (group().getNumPresets(), main));
            ASSERT_FALSE (main.meterMap.empty());
            // An exercise plays in quarter beats: it counts in the group's beat count, in beats, at
            // the beat's own length.
            EXPECT_EQ (main.countInUnit, exercise ? 1 : c.shownUnit) << "exercise " << exercise;
            EXPECT_EQ (main.countInBeats, exercise ? c.beats : c.shownBeats) << "exercise " << exercise;
            EXPECT_DOUBLE_EQ (main.meterMap.front().countInBeatScale,
                              exercise ? 1.0 : plain.meterMap.front().countInBeatScale * c.pulseScale);
            // Taken out again so that the next pass appends afresh at the same index, with its own
            // count-in settings.
            bridge.setMainPresetSequence (false, false, false);
        }
    }
}
