// Playing states of presets and of the main metronome.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/ScaleManager.h"
#include "audio/sound/exercises/DroneSequencePreset.h"

#include <gtest/gtest.h>

#include <cstdint>

using QuorAudio::MetronomeMeterState;
using QuorAudio::MetronomePreset;
using QuorAudio::MetronomePresetState;
using QuorAudio::MetronomeTempoSegment;
using Set = std::set<int>;

namespace
{
Set range (int first, int end)
{
    Set s;
    for (int i = first; i < end; ++i)
        s.insert (i);
    return s;
}

// Bit b of a mask stands for beat b, counted from 0, and a set bit lets it sound. Each beat must
// lie in 0..63, where a 64-bit shift is defined. With no beats listed the result is -1, all bits
// set.
std::int64_t allBeatsBut (std::initializer_list<int> cleared)
{
    auto mask = ~std::uint64_t (0);
    for (int b : cleared)
        mask &= ~(std::uint64_t (1) << b);
    return static_cast<std::int64_t> (mask);
}

class PresetStateTest : public ::testing::Test
{
protected:
    AppState app;
    ActionBridge bridge { app };

    // The preset is taken by a reference that is not const, because preparing can change it:
    // silent beats of the grid and the length of a drone are written back into the preset, which
    // tests below check.
    MetronomePresetState prepare (MetronomePreset& preset)
    {
        MetronomePresetState state;
        state.meterMap.resize (3);   // replaced, not added to
        bridge.preparePresetState (state, preset);
        return state;
    }

    // By default each beat sounds, since -1 has all bits set, and only beat 0 is accented. A new
    // preset is made for each call, so masks written back in one case cannot reach the next.
    MetronomeMeterState firstMeter (int meter, int subdivision, std::int64_t beats = -1, std::int64_t accents = 1)
    {
        MetronomePreset preset (meter, subdivision);
        preset.meterMap.front().beatmask = beats;
        preset.meterMap.front().accentmask = accents;
        const auto state = prepare (preset);
        EXPECT_EQ (state.meterMap.size(), 1u);
        return state.meterMap.front();
    }
};
} // namespace

TEST_F (PresetStateTest, BeatsOffSilencesEveryPosition)
{
    MetronomePreset preset (203, 104);
    preset.usemetbeats = false;
    const auto mask = preset.meterMap.front().beatmask;
    const auto state = prepare (preset);

    ASSERT_EQ (state.meterMap.size(), 1u);
    // With beats off the whole width of the mask is silent, 64 positions and not only the 4 beats
    // of the bar, and the polyrhythm is silenced as well.
    EXPECT_EQ (state.meterMap.front().silentBeats, range (0, 64));
    EXPECT_TRUE (state.meterMap.front().accentedBeats.empty());
    EXPECT_EQ (state.polyMeterMap.front().silentBeats, range (0, 64));
    EXPECT_EQ (preset.meterMap.front().beatmask, mask);   // nothing written back
}

TEST_F (PresetStateTest, TripletsSpreadTheBarOverThreePositionsPerBeat)
{
    // beats and accents are masks as stored, silent and accented the resulting positions. In the
    // third row the masks count beats: beat 1 covers positions 3 to 5, of which 4 was sounding and
    // is now silent too, and the accent of beat 2 lands on 2 * 3 = 6.
    struct Case
    {
        const char* name;
        int meter, subdivision;
        std::int64_t beats, accents;
        int beatsPerBar;
        Set silent, accented;
    };
    // Each beat takes three positions, so 4/4 has 4 * 3 = 12 and 2/2 has 6. In 4/4, Triplet Q
    // sounds on every second position and Triplet H on every fourth. In 2/2, Triplet H sounds on
    // 0, 2 and 4, and Triplet W on 0 and 4.
    const Case cases[] = {
        { "4/4 Triplet Q", 203, 460, -1, 1, 12, { 1, 3, 5, 7, 9, 11 }, { 0 } },
        { "4/4 Triplet H", 203, 465, -1, 1, 12, { 1, 2, 3, 5, 6, 7, 9, 10, 11 }, { 0 } },
        { "4/4 Triplet Q, beat 1 off, accent on 2", 203, 460, allBeatsBut ({ 1 }), 0b101, 12,
          { 1, 3, 4, 5, 7, 9, 11 }, { 0, 6 } },
        { "4/4 Triplet H, beat 1 off, accent on 2", 203, 465, allBeatsBut ({ 1 }), 0b101, 12,
          { 1, 2, 3, 5, 6, 7, 9, 10, 11 }, { 0, 2 } },
        { "2/2 Triplet H", 101, 465, -1, 1, 6, { 1, 3, 5 }, { 0 } },
        { "2/2 Triplet W", 101, 468, -1, 1, 6, { 1, 2, 3, 5 }, { 0 } },
        { "6/8 Triplet Q is not expanded", 301, 460, -1, 1, 6, {}, { 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto m = firstMeter (c.meter, c.subdivision, c.beats, c.accents);
        // The triplets are made from bar positions and not from pulses within a beat, hence one
        // pulse. At scale 3 the 12 positions take the time of 4 beats at scale 1, while the
        // count-in keeps the plain beat.
        EXPECT_EQ (m.pulsesPerBeat, 1);
        EXPECT_EQ (m.beatsPerBar, c.beatsPerBar);
        EXPECT_EQ (m.beatScale, 3.0);
        EXPECT_EQ (m.countInBeatScale, 1.0);
        EXPECT_TRUE (m.keepTempoOnNoteChange);
        EXPECT_EQ (m.silentBeats, c.silent);
        EXPECT_EQ (m.accentedBeats, c.accented);
    }
}

TEST_F (PresetStateTest, MeterStatesOfGridsAndBeatsOnlyEntries)
{
    // topCount and noteBase matter only for entries with beatsOnly; the other rows give 4 and 4
    // and still expect the meter's own count and note, such as 3 and 2 for 3/2. A beatScale of 0
    // asks for the scale that belongs to the meter, while the chosen 1.5 is used as it is.
    struct Case
    {
        const char* name;
        int meter, subdivision;
        bool beatsOnly;
        int topCount, noteBase;
        double beatScale;
        int pulses, beatsPerBar;
        double expectedScale;
        int expectedNoteBase;
        Set rests;
    };
    // A beats-only entry with a count takes its scale from its note: 3.0 for eighths, 1.0 for
    // halves. With a count of 0 it falls back to the 6 beats and the scale 3.0 of its 6/8 meter,
    // but keeps its note base 4.
    const Case cases[] = {
        { "4/4 quarters", 203, 104, false, 4, 4, 0.0, 1, 4, 1.0, 4, {} },
        { "3/4 R R R S", 202, 226, false, 4, 4, 0.0, 4, 3, 1.0, 4, { 0, 1, 2 } },
        { "3/2", 102, 104, false, 4, 4, 0.0, 1, 3, 1.0, 2, {} },
        { "7/8 3+2+2 eighths", 402, 400, false, 4, 4, 0.0, 1, 7, 3.0, 8, {} },
        { "5/16", 505, 158, false, 4, 4, 0.0, 2, 5, 3.0, 16, {} },
        { "a chosen beat scale", 301, 400, false, 4, 4, 1.5, 1, 6, 1.5, 8, {} },
        { "beats only in eighths", 203, 104, true, 5, 8, 0.0, 1, 5, 3.0, 8, {} },
        { "beats only in halves", 203, 106, true, 3, 2, 0.0, 2, 3, 1.0, 2, {} },
        { "beats only without a count", 301, 104, true, 0, 4, 0.0, 1, 6, 3.0, 4, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MetronomePreset preset (c.meter, c.subdivision);
        auto& e = preset.meterMap.front();
        e.beatsonly = c.beatsOnly;
        e.topcount = c.topCount;
        e.notebase = c.noteBase;
        e.beatscale = c.beatScale;
        e.barcount = 3;
        // Copied out of the temporary state; a reference into it would dangle after this line.
        const auto m = prepare (preset).meterMap.front();
        EXPECT_EQ (m.pulsesPerBeat, c.pulses);
        EXPECT_EQ (m.beatsPerBar, c.beatsPerBar);
        EXPECT_EQ (m.beatScale, c.expectedScale);
        EXPECT_EQ (m.countInBeatScale, c.expectedScale);
        EXPECT_FALSE (m.keepTempoOnNoteChange);
        EXPECT_EQ (m.noteBase, c.expectedNoteBase);
        EXPECT_EQ (m.subdivisionRests, c.rests);
        EXPECT_EQ (m.barCount, 3);
        EXPECT_EQ (m.beatsOnly, c.beatsOnly);
    }
}

TEST_F (PresetStateTest, SilentBeatsOfTheGridAreWrittenBack)
{
    MetronomePreset preset (301, 105);   // 6/8 in dotted quarters
    preset.meterMap.front().accentmask = 0b1001;
    const auto state = prepare (preset);

    // Dotted quarters in 6/8 sound on beats 0 and 3, so bits 1, 2, 4 and 5 are cleared in the
    // preset itself, and whoever reads it later sees the pattern that is really played.
    EXPECT_EQ (preset.meterMap.front().beatmask, allBeatsBut ({ 1, 2, 4, 5 }));
    EXPECT_EQ (preset.meterMap.front().accentmask, 0b1001);   // stored presets add no group accents
    const auto& m = state.meterMap.front();
    EXPECT_EQ (m.silentBeats, (Set { 1, 2, 4, 5 }));
    EXPECT_EQ (m.accentedBeats, (Set { 0, 3 }));

    // Preparing again changes nothing more.
    const auto again = prepare (preset);
    EXPECT_EQ (preset.meterMap.front().beatmask, allBeatsBut ({ 1, 2, 4, 5 }));
    EXPECT_EQ (again.meterMap.front().silentBeats, m.silentBeats);
}

TEST_F (PresetStateTest, EveryEntryGetsAPolyState)
{
    MetronomePreset preset (203, 104);
    preset.meterMap.push_back ({ 202, 104 });
    preset.meterMap.push_back ({ 301, 105 });
    auto& poly = preset.polyMeterMap.front();
    poly = { 301, 113 };                      // group accent 3, one rest per triplet
    poly.topcount = 5;
    poly.beatsonly = true;
    poly.beatmask = 0b11101;
    poly.accentmask = 0b00100;

    const auto state = prepare (preset);
    ASSERT_EQ (state.meterMap.size(), 3u);
    ASSERT_EQ (state.polyMeterMap.size(), 3u);

    const auto& p = state.polyMeterMap.front();
    EXPECT_EQ (p.pulsesPerBeat, 3);
    EXPECT_EQ (p.beatsPerBar, 5);
    EXPECT_TRUE (p.beatsOnly);
    EXPECT_EQ (p.beatScale, 1.0);
    EXPECT_EQ (p.countInBeatScale, 1.0);
    EXPECT_EQ (p.subdivisionRests, (Set { 1 }));
    // Accent 2 comes from the mask and 3 from the grouping of 6/8, which the polyrhythm takes over
    // although a stored main entry does not. Silent are beat 1 and positions 5 to 63, whose bits
    // are clear in the short mask.
    EXPECT_EQ (p.accentedBeats, (Set { 2, 3 }));
    auto silent = range (5, 64);
    silent.insert (1);
    EXPECT_EQ (p.silentBeats, silent);

    // Entries 1 and 2 have no polyrhythm of their own and get a plain state of 4 quarter beats, so
    // the two lists have the same length and can be read with one index.
    for (size_t i : { 1u, 2u })
    {
        const auto& d = state.polyMeterMap[i];
        EXPECT_EQ (d.pulsesPerBeat, 1);
        EXPECT_EQ (d.beatsPerBar, 4);
        EXPECT_TRUE (d.silentBeats.empty() && d.accentedBeats.empty() && d.subdivisionRests.empty());
        EXPECT_EQ (d.noteBase, 4);
    }
    EXPECT_EQ (state.meterMap[2].silentBeats, (Set { 1, 2, 4, 5 }));
}

TEST_F (PresetStateTest, TempoSegmentsByTransitionAndStyle)
{
    struct Case
    {
        const char* name;
        int transition, style, length;
        int kind, expectedLength;
        double startTempo, tempo, increment, initialTempo;
    };
    // Style 1 gives a target tempo, so both tempos are passed on and the increment is 0; style 2
    // gives the increment of 7.5 and leaves the tempos at 0. A gradual change of length 0 is
    // stretched to the first bar, 6 beats here, while a step keeps length 0. The unknown
    // transition 3 and a gradual one with style 0 become a step.
    const Case cases[] = {
        { "fixed tempo", 0, 1, 0, MetronomeTempoSegment::step, 0, 80.0, 120.0, 0.0, 120.0 },
        { "gradual to a tempo, one bar long", 1, 1, 0, MetronomeTempoSegment::gradualToTempo, 6, 80.0, 120.0, 0.0, 120.0 },
        { "gradual to a tempo", 1, 1, 16, MetronomeTempoSegment::gradualToTempo, 16, 80.0, 120.0, 0.0, 120.0 },
        { "gradual by an increment", 1, 2, 0, MetronomeTempoSegment::gradualBy, 6, 0.0, 0.0, 7.5, 0.0 },
        { "step by an increment", 0, 2, 4, MetronomeTempoSegment::step, 4, 0.0, 0.0, 7.5, 0.0 },
        { "time based", 5, 1, 4, MetronomeTempoSegment::timeBased, 4, 80.0, 120.0, 0.0, 120.0 },
        { "any other transition", 3, 1, 4, MetronomeTempoSegment::step, 4, 80.0, 120.0, 0.0, 120.0 },
        { "gradual without a tempo style", 1, 0, 0, MetronomeTempoSegment::step, 0, 80.0, 120.0, 0.0, 120.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MetronomePreset preset (301, 400);   // 6/8: six beats in the first bar
        auto& t = preset.tempoMap.front();
        t.transition = c.transition;
        t.tempo_style = c.style;
        t.transition_len = c.length;
        t.transition_start = 2;
        t.starting_tempo = 80.0;
        t.tempo = 120.0;
        t.tempo_adj = 7.5;
        preset.tempoMap.push_back (t);

        const auto state = prepare (preset);
        ASSERT_EQ (state.tempoMap.size(), 2u);
        const auto& s = state.tempoMap.front();
        EXPECT_EQ (s.kind, c.kind);
        EXPECT_EQ (s.firstBeat, 2);
        EXPECT_EQ (s.lengthBeats, c.expectedLength);
        EXPECT_EQ (s.startTempo, c.startTempo);
        EXPECT_EQ (s.tempo, c.tempo);
        EXPECT_EQ (s.tempoIncrement, c.increment);
        EXPECT_EQ (state.tempo, c.initialTempo);
    }
}

TEST_F (PresetStateTest, LevelsLimitsAndSilencing)
{
    MetronomePreset preset (203, 104);
    preset.tempo_adjust_ratio = 0.5;
    preset.usevoice = true;
    preset.startBar = 5.0;
    preset.usetimelimit = true;
    preset.timelimit = 30.0;
    preset.minTempoLimit = 40.0;
    preset.maxTempoLimit = 200.0;
    preset.stop_on_tempo_limit = true;
    preset.beat_volume = 0.7f;
    preset.voice_volume = 0.3f;
    preset.usePolybeat = true;
    preset.bar_silence_enabled = true;
    preset.bar_silence_mode = 2;
    preset.bar_silence_audible_bars = 3;
    preset.bar_silence_silent_bars = 4;
    preset.bar_silence_audible_bars_min = 2;
    preset.bar_silence_silent_bars_min = 1;
    preset.random_beat_silence = true;
    preset.random_beat_silence_ratio = 0.25f;
    preset.never_silence_downbeat = true;
    preset.meterMap.front().barcount = 3;
    preset.updateTotals();

    auto state = prepare (preset);
    EXPECT_EQ (state.tempoRatio, 0.5);
    EXPECT_TRUE (state.useVoice);
    EXPECT_EQ (state.totalBars, 3);
    EXPECT_EQ (state.groupStartBar, 5.0);
    EXPECT_TRUE (state.useTimeLimit);
    EXPECT_EQ (state.timeLimit, 30.0);
    EXPECT_EQ (state.minTempo, 40.0);
    EXPECT_EQ (state.maxTempo, 200.0);
    EXPECT_TRUE (state.stopAtTempoLimit);
    EXPECT_EQ (state.clickVolume, 0.7f);
    EXPECT_EQ (state.voiceVolume, 0.3f);
    EXPECT_TRUE (state.polyBeatsOn);
    EXPECT_FALSE (state.polySubdivisionOn);
    EXPECT_EQ (state.barSilenceMode, 2);
    EXPECT_EQ (state.playBars, 3);
    EXPECT_EQ (state.muteBars, 4);
    EXPECT_EQ (state.playBarsMin, 2);
    EXPECT_EQ (state.muteBarsMin, 1);
    EXPECT_TRUE (state.randomBeatSilence);
    EXPECT_EQ (state.beatSilenceProbability, 0.25f);
    EXPECT_TRUE (state.neverSilenceDownbeat);

    preset.bar_silence_enabled = false;
    EXPECT_EQ (prepare (preset).barSilenceMode, 0);

    // The mixes: the stored level, or off and full by their mode.
    struct Mix { int mode; float level; };
    // A mode of -1 uses the stored level of 0.3, 0 means off, and 1 and 2 mean full level,
    // whatever level is stored.
    for (const auto m : { Mix { -1, 0.3f }, Mix { 0, 0.0f }, Mix { 1, 1.0f }, Mix { 2, 1.0f } })
    {
        preset.poly_beat_mix = preset.poly_subdiv_mix = 0.3f;
        preset.poly_beat_mixmod = preset.poly_subdiv_mixmod = m.mode;
        state = prepare (preset);
        EXPECT_EQ (state.polyBeatMix, m.level) << m.mode;
        EXPECT_EQ (state.polySubdivisionMix, m.level) << m.mode;
    }
}

//==============================================================================
namespace
{
// Fixture for the main metronome. applyMainMetronomeSettings reads the configuration, writes
// derived values back into it and hands the state to the metronome. The tempo and its limits can
// be read there at once, but the meter of a stopped metronome is taken over in the next audio
// block.
class MainStateTest : public PresetStateTest
{
protected:
    QuorAudio::Metronome metronome;
    ZVConfig& config = app.config;

    void SetUp() override { app.metronome = &metronome; }

    /** One audio block: the metronome takes over what the controller requested. */
    void audioBlock()
    {
        juce::AudioBuffer<float> out (2, 64);
        metronome.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, 64));
    }
};
} // namespace

TEST_F (MainStateTest, BeatScalesAtTheirClassDefaultAreStoredAsZero)
{
    // A stored 0 means the scale that belongs to the meter and subdivision. A value equal to that
    // default is replaced by 0, so 3.0 becomes 0 in 6/8 but stays in 4/4, where the default is
    // 1.0.
    struct Case { int meter, subdivision; double stored, expected; };
    const Case cases[] = {
        { 301, 400, 3.0, 0.0 },   // 6/8 at its own scale
        { 301, 400, 0.0, 0.0 },
        { 301, 400, 1.5, 1.5 },
        { 203, 104, 1.0, 0.0 },
        { 203, 104, 3.0, 3.0 },
        { 203, 460, 0.0, 0.0 },   // triplets: 3 is their default
        { 203, 460, 1.0, 1.0 },
    };
    for (const auto& c : cases)
    {
        config.metro_meter_code = c.meter;
        config.metro_subdiv_code = c.subdivision;
        config.metro_beat_scale = c.stored;
        bridge.applyMainMetronomeSettings();
        EXPECT_EQ (config.metro_beat_scale, c.expected) << c.meter << " " << c.subdivision << " " << c.stored;
    }
}

TEST_F (MainStateTest, TheMainSettingsBecomeTheMetronomesState)
{
    config.tempo = 90.0;
    config.metro_meter_code = 301;   // 6/8 in dotted quarters, group accents on
    config.metro_subdiv_code = 105;
    config.mainAccentMask = 1;
    config.mainGroupAccent = true;
    config.mainVoiceMask = 0b100001;
    config.mainVoiceAccentMask = 0b1000;
    config.polybeat_enabled = true;
    config.polybeats_per_bar = 5;
    config.polybeatmask = 0b10111;
    config.polymetercode = 204;
    bridge.lastSubdivisionChangeMode = 1;
    bridge.applyMainMetronomeSettings();

    // Read back into the configuration: the grid's silent beats and the group accent.
    EXPECT_EQ (config.mainBeatMask, static_cast<std::uint64_t> (allBeatsBut ({ 1, 2, 4, 5 })));
    // The stored accent on beat 0 is joined by the group accent on beat 3, giving 0b1001. The flag
    // is then cleared, as its accents are now part of the mask.
    EXPECT_EQ (config.mainAccentMask, 0b1001u);
    EXPECT_FALSE (config.mainGroupAccent);
    EXPECT_EQ (config.mainVoiceMask, 0b100001u);        // the user's own voice masks stay
    EXPECT_EQ (config.mainVoiceAccentMask, 0b1000u);
    EXPECT_EQ (config.metro_subdiv, 1);
    EXPECT_EQ (config.metro_meter, 6);
    EXPECT_EQ (config.metro_beat_scale, 0.0);

    // The main preset follows the meter and polyrhythm.
    const auto& mainEntry = config.automatePreset.meterMap.front();
    EXPECT_EQ (mainEntry.meter, 301);
    EXPECT_EQ (mainEntry.subdiv, 105);
    EXPECT_EQ (config.automatePreset.polyMeterMap.front().topcount, 5);
    EXPECT_TRUE (config.automatePreset.usePolybeat);

    // Applied at once while stopped (in the next audio block).
    audioBlock();
    EXPECT_EQ (metronome.pendingTempo, 90.0);
    EXPECT_EQ (metronome.beatsPerBar, 6);
    EXPECT_EQ (metronome.beatScale, 3.0);
    EXPECT_EQ (metronome.polyBeats, 5);
    EXPECT_TRUE (metronome.polyBeatsOn);
    EXPECT_TRUE (metronome.subdivisionWaitsForBar);
    EXPECT_TRUE (metronome.silentBeats.contains (4));
    EXPECT_TRUE (metronome.accentedBeats.contains (3));
    EXPECT_TRUE (metronome.silentPolyBeats.contains (3));
}

TEST_F (MainStateTest, MainPresetTempoAndLimits)
{
    auto& main = config.automatePreset;
    // Without usetempo the limits of a main preset are not used: the basic preset further down
    // leaves it off, and its limit of 30 gives way to 1.0.
    main.usetempo = true;
    main.meterMap.front().barcount = 4;
    auto& t = main.tempoMap.front();
    t.tempo_style = 2;
    t.transition = 1;
    t.tempo_adj = 20.0;
    main.minTempoLimit = 50.0;
    main.maxTempoLimit = 150.0;
    config.tempo = 100.0;
    bridge.applyMainMetronomeSettings();

    EXPECT_EQ (metronome.pendingTempo, 100.0);
    EXPECT_EQ (metronome.minTempo, 50.0);
    EXPECT_EQ (metronome.maxTempo, 150.0);
    EXPECT_EQ (config.automatePreset.meterMap.front().barcount, 4);

    // The basic metronome has a main preset of its own.
    config.use_basic_met = true;
    config.basicAutomatePreset.minTempoLimit = 30.0;
    config.metro_meter_code = 200;
    bridge.applyMainMetronomeSettings();
    EXPECT_EQ (metronome.minTempo, 1.0);   // without its own tempo the limits are the defaults
    audioBlock();
    EXPECT_EQ (metronome.beatsPerBar, 1);
    EXPECT_EQ (config.basicAutomatePreset.meterMap.front().meter, 200);
    EXPECT_EQ (config.automatePreset.meterMap.front().meter, 203);
}

TEST_F (MainStateTest, CountInPulseFollowsTheCountInUnit)
{
    // The rescaled rows follow beat scale * 4 / noteBase: 3/2 gives 1 * 4 / 2 = 2, 6/8 in quarters
    // 3 * 4 / 8 = 1.5 and 5/16 3 * 4 / 16 = 0.75. Unit 1 without forceQuarter keeps the beat
    // itself and its scale, as do eighths in a meter whose beat is already an eighth.
    struct Case { int meter, noteBase, unit; bool forceQuarter; float scale; };
    const Case cases[] = {
        { 203, 4, 2, false, 1.0f },     // quarter meters are not scaled
        { 102, 2, 2, false, 2.0f },     // 3/2 counted in eighths
        { 102, 2, 1, true, 2.0f },
        { 102, 2, 1, false, 1.0f },
        { 505, 16, 2, false, 0.75f },   // 5/16 (beat scale 3) counted in eighths
        { 301, 8, 1, true, 1.5f },      // 6/8 counted in quarters
        { 301, 8, 2, false, 3.0f },
        { 505, 16, 1, true, 0.75f },    // 5/16 counted in forced quarters
        { 505, 16, 1, false, 3.0f },
        { 203, 16, 2, false, 0.25f },   // a quarter meter whose beat is a sixteenth
        { 203, 2, 1, true, 2.0f },      // a quarter meter whose beat is a half
        { 402, 8, 2, false, 3.0f },     // eighth-based meters in eighths are not scaled
    };
    for (const auto& c : cases)
    {
        config.metro_meter_code = c.meter;
        config.met_note_base = c.noteBase;
        config.metro_subdiv_code = 104;
        auto& countIn = config.getCurrentMetronomePresetGroup().countIn;
        countIn.unit = c.unit;
        countIn.force_beat_quarter = c.forceQuarter;
        bridge.applyMainMetronomeSettings();
        EXPECT_FLOAT_EQ (metronome.countInBeatScale, c.scale) << c.meter << " unit " << c.unit;
    }
}

TEST_F (MainStateTest, PendingWhileRunning)
{
    metronome.requestStart();
    audioBlock();
    ASSERT_TRUE (metronome.running);
    config.metro_meter_code = 202;
    bridge.applyMainMetronomeSettings();
    // A running metronome keeps its 4 beats and holds the new 3 as pending, so the bar being
    // played is not changed in the middle. While stopped, the same call takes effect in the next
    // audio block.
    EXPECT_EQ (metronome.beatsPerBar, 4);
    EXPECT_EQ (metronome.pendingBeatsPerBar, 3);
    EXPECT_TRUE (metronome.beatsPerBarPending);
}

//==============================================================================
namespace
{
class DroneStateTest : public PresetStateTest
{
protected:
    QuorAudio::ScaleManager scales;

    void SetUp() override
    {
        // Makes DroneSequencePreset the model behind the drones, which exercise relies on when it
        // asks for that type. It is set before the test body builds its presets, and as the
        // setting is static, TearDown removes it again.
        QuorAudio::MetronomeDrone::useModel<QuorAudio::DroneSequencePreset>();
        QuorAudio::ScaleInfo minor;
        minor.name = "Minor";
        // Intervals in cents above the root, with both the root and the octave, 8 values in all.
        // The index entered in scaleIndexByName must be the position in the scales vector.
        minor.intervals = { 0.0f, 200.0f, 300.0f, 500.0f, 700.0f, 800.0f, 1000.0f, 1200.0f };
        scales.scales.push_back (minor);
        scales.scaleIndexByName["Minor"] = 0;
        app.scaleManager = &scales;
    }

    void TearDown() override { QuorAudio::MetronomeDrone::setFactory ({}); }

    static QuorAudio::DroneSequencePreset& exercise (QuorAudio::MetronomeDrone& drone)
    {
        auto* e = drone.as<QuorAudio::DroneSequencePreset>();
        EXPECT_NE (e, nullptr);
        return *e;
    }

    static void addNote (QuorAudio::MetronomeDrone& drone, float note)
    {
        QuorAudio::SequenceNote n;
        n.note = note;
        n.lenBeat = 1.0;
        exercise (drone).sequence.addNote ({}, n, 4);
    }
};
} // namespace

TEST_F (DroneStateTest, DronesBecomeSequencesOfThePresetsLength)
{
    MetronomePreset preset (203, 104);
    preset.meterMap.front().barcount = 3;
    preset.updateTotals();
    preset.usedrone = true;
    addNote (preset.drone, 50.0f);
    addNote (preset.countInDrone, 60.0f);
    exercise (preset.drone).scale_name = "Minor";
    // Emptied so that the 8 intervals found afterwards can only have come from the lookup of Minor
    // in the scale manager.
    exercise (preset.drone).scale.intervals.clear();

    auto state = prepare (preset);
    EXPECT_TRUE (state.droneOn);
    ASSERT_NE (state.drone, nullptr);
    EXPECT_EQ (state.drone->notes.begin()->second.note, 50.0f);
    // 3 bars of 4 beats make 12, and the same length is written back into the preset's own
    // sequence. With dronerepeatbar the loop is cut to the 4 beats of one bar.
    EXPECT_EQ (state.drone->loop_length_beats, 12.0);   // the whole preset
    EXPECT_EQ (exercise (preset.drone).scale.intervals.size(), 8u);   // looked up by name
    EXPECT_EQ (exercise (preset.drone).sequence.loop_length_beats, 12.0);
    EXPECT_FALSE (state.countInDroneOn);
    EXPECT_EQ (state.countInDrone, nullptr);

    preset.dronerepeatbar = true;
    preset.usecountindrone = true;
    state = prepare (preset);
    EXPECT_EQ (state.drone->loop_length_beats, 4.0);    // one bar
    ASSERT_NE (state.countInDrone, nullptr);
    // usemaindroneforcountin is on by default, so the count-in plays note 50 of the main drone.
    // Once the flag is off below, it plays its own note 60, even though the main drone is switched
    // off at the same time.
    EXPECT_EQ (state.countInDrone->notes.begin()->second.note, 50.0f);   // the preset's drone

    preset.usemaindroneforcountin = false;
    preset.usedrone = false;
    state = prepare (preset);
    EXPECT_FALSE (state.droneOn);
    EXPECT_EQ (state.drone, nullptr);
    ASSERT_NE (state.countInDrone, nullptr);
    EXPECT_EQ (state.countInDrone->notes.begin()->second.note, 60.0f);
}

TEST_F (DroneStateTest, AnUnknownScaleNameKeepsTheDronesScale)
{
    MetronomePreset preset (203, 104);
    preset.usedrone = true;
    exercise (preset.drone).scale_name = "Nowhere";
    // Emptied so that any scale put in as a substitute would show. A name the manager does not
    // know must leave both the intervals and the name as they are.
    exercise (preset.drone).scale.intervals.clear();
    prepare (preset);
    EXPECT_TRUE (exercise (preset.drone).scale.intervals.empty());
    EXPECT_EQ (exercise (preset.drone).scale_name, "Nowhere");
}
