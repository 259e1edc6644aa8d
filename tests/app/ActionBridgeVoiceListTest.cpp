// Voice value lists of count-ins and counting, and the count-in and counting settings
// handed to the metronome.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using QuorAudio::MetronomeCountIn;
using QuorAudio::MetronomePreset;
using Codes = std::vector<int>;

namespace
{
// As a signed 64-bit value, -1 has each bit set, so used as a mask it selects every position.
constexpr std::int64_t all = -1;

/** One voice list: the preset's first meter entry and tempo, the count-in, and the list. */
struct VoiceCase
{
    // Rows name only the fields they change and the rest keep the defaults below. Designated
    // initialisers must follow the order of declaration, so moving a member here breaks rows that
    // use it.
    const char* name;
    int meter = 203, subdivision = 104;
    double tempo = 100.0;
    // Unit 0 counts one bar, 1 counts beats and 2 counts eighths; beatCount goes with unit 1 and
    // eighthCount with unit 2.
    int unit = 0, beatCount = 4, eighthCount = 8;
    bool forceQuarter = false, useSubdivision = false;
    // The lowest bit belongs to the first position. With these defaults everything clicks and is
    // voiced and only the first position is accented, which is why most expected lists open with
    // -201.
    std::int64_t beats = all, accents = 1, voices = all, voiceAccents = 0;
    // Voice elements replace the number at their position; a 0, or a position past the end of the
    // list, leaves the normal count.
    Codes elements {};
    Codes expected {};
};

// Runs a single row through the bridge. The tempo goes into the first tempo map entry, and it
// decides between the slow and the fast way of counting.
Codes voiceList (const ActionBridge& bridge, const VoiceCase& c)
{
    MetronomePreset preset (c.meter, c.subdivision);
    preset.tempoMap.front().tempo = c.tempo;

    MetronomeCountIn countIn;
    countIn.unit = c.unit;
    countIn.beatcount = c.beatCount;
    countIn.eighthcount = c.eighthCount;
    countIn.force_beat_quarter = c.forceQuarter;
    countIn.use_subdiv = c.useSubdivision;
    countIn.beatmask = c.beats;
    countIn.accentmask = c.accents;
    countIn.voicemask = c.voices;
    countIn.voiceaccentmask = c.voiceAccents;
    countIn.voiceValues = c.elements;

    // The 99 is a leftover that must not survive. The rows that expect an empty list would fail if
    // the bridge merely appended.
    Codes out { 99 };   // cleared first
    bridge.buildVoiceValueList (out, countIn, preset);
    return out;
}

class VoiceListTest : public ::testing::Test
{
protected:
    // The bridge is built on a reference to the state, so the state has to be declared first.
    AppState state;
    ActionBridge bridge { state };

    void check (const std::vector<VoiceCase>& cases)
    {
        // A failing row does not stop the loop; its name is printed and the remaining rows still
        // run.
        for (const auto& c : cases)
            EXPECT_EQ (voiceList (bridge, c), c.expected) << c.name;
    }
};
} // namespace

// Slow tempos speak a number on each eighth, fast ones speak one number per group and fill the
// rest of the group with 1000. Only tempos above the threshold are fast, so 120 itself is still
// slow. Quarter meters such as 4/4 count plainly at any tempo. Slow meters with a named grouping,
// and 9/8 and 12/8, restart at 1 in each group, while 6/8, 7/8 (code 398) and 11/8 run straight
// through.
TEST_F (VoiceListTest, OneBarCountsOfEveryMeterFamily)
{
    // Example for 5/8 as 3+2: slow gives 1 2 3 1 2, fast gives 1, two dots, 2, one dot. Where a
    // fast meter is cut into threes and one or two eighths are left over, the rest starts again at
    // 1: 11/8 is three groups and then -1, 1000, and 16/8 is five groups and then -1. In 5/8 (code
    // 396) and 7/8 (code 398) the remainder forms groups of two that carry on the numbering.
    // Meters shorter than one group, 1/8 and 2/8, are simply numbered.
    check ({
        { .name = "5/8 3+2 fast", .meter = 400, .tempo = 150, .expected = { -201, 1000, 1000, -2, 1000 } },
        { .name = "5/8 3+2 slow", .meter = 400, .tempo = 100, .expected = { -201, -2, -3, -1, -2 } },
        { .name = "the threshold itself is slow", .meter = 400, .tempo = 120, .expected = { -201, -2, -3, -1, -2 } },
        { .name = "4/4", .meter = 203, .expected = { -201, -2, -3, -4 } },
        { .name = "4/4 fast counts plainly", .meter = 203, .tempo = 200, .expected = { -201, -2, -3, -4 } },
        { .name = "6/8 slow", .meter = 301, .expected = { -201, -2, -3, -4, -5, -6 } },
        { .name = "6/8 fast", .meter = 301, .tempo = 150, .expected = { -201, 1000, 1000, -2, 1000, 1000 } },
        { .name = "9/8 slow", .meter = 302, .expected = { -201, -2, -3, -1, -2, -3, -1, -2, -3 } },
        { .name = "9/8 fast", .meter = 302, .tempo = 150,
          .expected = { -201, 1000, 1000, -2, 1000, 1000, -3, 1000, 1000 } },
        { .name = "3/8 fast", .meter = 300, .tempo = 150, .expected = { -201, 1000, 1000 } },
        { .name = "12/8 slow", .meter = 303, .expected = { -201, -2, -3, -1, -2, -3, -1, -2, -3, -1, -2, -3 } },
        { .name = "12/8 fast", .meter = 303, .tempo = 150,
          .expected = { -201, 1000, 1000, -2, 1000, 1000, -3, 1000, 1000, -4, 1000, 1000 } },
        { .name = "11/8 slow", .meter = 460, .expected = { -201, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11 } },
        { .name = "11/8 fast", .meter = 460, .tempo = 150,
          .expected = { -201, 1000, 1000, -2, 1000, 1000, -3, 1000, 1000, -1, 1000 } },
        { .name = "16/8 fast", .meter = 465, .tempo = 150,
          .expected = { -201, 1000, 1000, -2, 1000, 1000, -3, 1000, 1000, -4, 1000, 1000, -5, 1000, 1000, -1 } },
        { .name = "13/8 fast", .meter = 462, .tempo = 150,
          .expected = { -201, 1000, 1000, -2, 1000, 1000, -3, 1000, 1000, -4, 1000, 1000, -1 } },
        { .name = "7/8 slow", .meter = 398, .expected = { -201, -2, -3, -4, -5, -6, -7 } },
        { .name = "4/8 fast", .meter = 420, .tempo = 150, .expected = { -201, 1000, 1000, -1 } },
        { .name = "8/8 fast", .meter = 430, .tempo = 150, .expected = { -201, 1000, 1000, -2, 1000, 1000, -1, 1000 } },
        { .name = "10/8 fast", .meter = 450, .tempo = 150,
          .expected = { -201, 1000, 1000, -2, 1000, 1000, -3, 1000, 1000, -1 } },
        { .name = "1/8 fast has no group", .meter = 418, .tempo = 150, .expected = { -201 } },
        { .name = "2/8 fast has no group", .meter = 419, .tempo = 150, .expected = { -201, -2 } },
        { .name = "5/8 slow", .meter = 396, .expected = { -201, -2, -3, -4, -5 } },
        { .name = "5/8 fast", .meter = 396, .tempo = 150, .expected = { -201, 1000, 1000, -2, 1000 } },
        { .name = "7/8 fast", .meter = 398, .tempo = 150, .expected = { -201, 1000, 1000, -2, 1000, -3, 1000 } },
        { .name = "5/8 2+3 slow", .meter = 401, .expected = { -201, -2, -1, -2, -3 } },
        { .name = "5/8 2+3 fast", .meter = 401, .tempo = 150, .expected = { -201, 1000, -2, 1000, 1000 } },
        { .name = "7/8 3+2+2 slow", .meter = 402, .expected = { -201, -2, -3, -1, -2, -1, -2 } },
        { .name = "7/8 3+2+2 fast", .meter = 402, .tempo = 150, .expected = { -201, 1000, 1000, -2, 1000, -3, 1000 } },
        { .name = "7/8 2+2+3 fast", .meter = 403, .tempo = 150, .expected = { -201, 1000, -2, 1000, -3, 1000, 1000 } },
        { .name = "7/8 2+3+2 slow", .meter = 404, .expected = { -201, -2, -1, -2, -3, -1, -2 } },
        { .name = "9/8 2+2+2+3 fast", .meter = 405, .tempo = 150,
          .expected = { -201, 1000, -2, 1000, -3, 1000, -4, 1000, 1000 } },
        { .name = "9/8 2+2+3+2 slow", .meter = 406, .expected = { -201, -2, -1, -2, -1, -2, -3, -1, -2 } },
        { .name = "9/8 2+3+2+2 fast", .meter = 407, .tempo = 150,
          .expected = { -201, 1000, -2, 1000, 1000, -3, 1000, -4, 1000 } },
        { .name = "9/8 3+2+2+2 fast", .meter = 408, .tempo = 150,
          .expected = { -201, 1000, 1000, -2, 1000, -3, 1000, -4, 1000 } },
    });
}

// A code is built from the number plus 200 for a click accent and 100 for a voice accent, and is
// negative when the position also clicks: 1 accented and clicked is -201, 4 with a voice accent
// and no click is 104. Without a voice, -1000 is a click, -2000 an accented click and 0 silence.
// Voice elements take over the number and drop the accent amounts.
TEST_F (VoiceListTest, MasksAccentsAndVoiceElements)
{
    // Dots turn the sum round. With .accents 0b10100 and .voiceAccents 0b10010, position 1 has
    // only the voice accent (1000 - 100 = 900), position 2 only the click accent (800) and
    // position 4 both (700). If those positions do not click, the amounts stand alone as 100, 200
    // and 300.
    check ({
        { .name = "voice elements take no accent amounts", .elements = { 0, 7, 0, 150 },
          .expected = { -201, -7, -3, -150 } },
        { .name = "voice bits: voiced, click, accented click, silent",
          .beats = 0b0111, .accents = 0b1100, .voices = 0b0001, .expected = { -1, -1000, -2000, 0 } },
        { .name = "unclicked numbers are positive", .beats = 0b0101, .accents = 0b0010, .voiceAccents = 0b1000,
          .expected = { -1, 202, -3, 104 } },
        { .name = "dots: 1000 less the accent amounts", .meter = 400, .tempo = 150, .accents = 0b10100,
          .voiceAccents = 0b10010, .expected = { -1, 900, 800, -2, 700 } },
        { .name = "dots without their click: the amounts alone", .meter = 400, .tempo = 150, .beats = 0b01001,
          .accents = 0b10100, .voiceAccents = 0b10010, .expected = { -1, 100, 200, -2, 300 } },
        { .name = "elements past their list count plainly", .elements = { 5 }, .expected = { -5, -2, -3, -4 } },
    });
}

// Counting in beats in an eighth-based meter still yields one entry per eighth, so two beats of
// 6/8 make six entries. The numbers name the beats, and the entries between them are clicks or
// silence depending on the subdivision. Forcing quarters gives one entry per beat instead.
TEST_F (VoiceListTest, CountsInBeatsAndEighths)
{
    // The beat mask is indexed by beat here, not by eighth: with 0b01 the second beat turns into a
    // plain 2 and its following subdivision clicks go silent with it. Beats run on past the bar
    // line (six beats of 4/4 end at -6), and counting in eighths ignores the meter's grouping and
    // the tempo. A count of zero or less gives an empty list.
    check ({
        { .name = "6/8, two beats, subdivision clicks", .meter = 301, .subdivision = 400, .unit = 1, .beatCount = 2,
          .useSubdivision = true, .expected = { -201, -1000, -1000, -2, -1000, -1000 } },
        { .name = "6/8, two beats, no subdivision clicks", .meter = 301, .unit = 1, .beatCount = 2,
          .expected = { -201, 0, 0, -2, 0, 0 } },
        { .name = "6/8 dotted quarters rest between the beats", .meter = 301, .subdivision = 105, .unit = 1,
          .beatCount = 2, .useSubdivision = true, .expected = { -201, 0, 0, -2, 0, 0 } },
        { .name = "6/8 E R E rests on the first eighth after the beat", .meter = 301, .subdivision = 401, .unit = 1,
          .beatCount = 2, .useSubdivision = true, .expected = { -201, 0, -1000, -2, 0, -1000 } },
        { .name = "6/8 unclicked second beat", .meter = 301, .subdivision = 400, .unit = 1, .beatCount = 2,
          .useSubdivision = true, .beats = 0b01, .expected = { -201, -1000, -1000, 2, 0, 0 } },
        { .name = "6/8 counted in quarters", .meter = 301, .unit = 1, .beatCount = 2, .forceQuarter = true,
          .expected = { -201, -2 } },
        { .name = "4/4 in beats", .unit = 1, .beatCount = 6, .expected = { -201, -2, -3, -4, -5, -6 } },
        { .name = "eighths in any meter", .meter = 402, .tempo = 150, .unit = 2, .eighthCount = 3,
          .expected = { -201, -2, -3 } },
        { .name = "no beats", .unit = 1, .beatCount = 0, .expected = {} },
        { .name = "negative eighths", .unit = 2, .eighthCount = -3, .expected = {} },
    });
}

// Counts come from settings and may be absurdly large, so the list has to stop at the capacity of
// the metronome's fixed store rather than grow with the request.
TEST_F (VoiceListTest, ListsEndAtWhatTheMetronomeKeeps)
{
    const auto limit = static_cast<size_t> (QuorAudio::MetronomeVoiceCodes::capacity);
    // With no voices the codes are bare clicks, so both ends are easy to check: the accented first
    // one is -2000 and the last one kept is an ordinary -1000.
    const auto beats = voiceList (bridge, { .name = "", .unit = 1, .beatCount = 2000000000, .voices = 0 });
    ASSERT_EQ (beats.size(), limit);
    EXPECT_EQ (beats.front(), -2000);
    EXPECT_EQ (beats.back(), -1000);
    // One billion beats of three eighths are three billion entries, more than a 32-bit int can
    // hold, so the limit must also hold where multiplying first would overflow.
    EXPECT_EQ (voiceList (bridge, { .name = "", .meter = 301, .unit = 1, .beatCount = 1000000000 }).size(), limit);
    // 513 eighths can fill the list only while the capacity is at most 513; a larger capacity
    // needs a larger count here.
    EXPECT_EQ (voiceList (bridge, { .name = "", .unit = 2, .eighthCount = 513 }).size(), limit);
}

TEST_F (VoiceListTest, TheThresholdComesFromTheConfiguration)
{
    // At 150 this meter counts as fast under the threshold used above. Raising the threshold to
    // 160 makes the same tempo slow, so the numbers replace the dots.
    state.config.countingTempoThreshold = 160.0f;
    EXPECT_EQ (voiceList (bridge, { .name = "", .meter = 400, .tempo = 150 }), (Codes { -201, -2, -3, -1, -2 }));
}

//==============================================================================
namespace
{
// Connects the bridge to a real metronome through the state, so the tests can read what the
// settings calls hand over. Some values are there as soon as the call returns, others only after
// the next audio block.
class CountInSettingsTest : public ::testing::Test
{
protected:
    AppState state;
    ActionBridge bridge { state };
    QuorAudio::Metronome metronome;

    // MetronomeSound takes a raw pointer and a length, so the samples are kept in a member that
    // lasts for the whole test.
    std::vector<float> click = std::vector<float> (64, 0.5f);

    void SetUp() override { state.metronome = &metronome; }
    // Looks the group up in the configuration on each call and returns a reference, so assignments
    // through it change the settings the bridge reads next.
    QuorAudio::MetronomePresetGroup& group() { return state.config.getCurrentMetronomePresetGroup(); }

    /** The metronome plays (it needs a click to count time) from bar 0 for the given frames. */
    void run (int frames)
    {
        // The click is loaded before the start is requested, and the request is acted on in the
        // blocks rendered afterwards.
        QuorAudio::MetronomeSound beat;
        beat.name = "beat";
        beat.samples = click.data();
        beat.numSamples = (int) click.size();
        metronome.loadClickSounds (0, { beat }, 0.0f);
        metronome.requestStart();
        render (frames);
    }

    /** Audio blocks: the metronome takes over what the controller requested and plays on. */
    void render (int frames)
    {
        juce::AudioBuffer<float> out (2, 512);
        // The last block is shortened so that exactly the requested number of frames passes: 60000
        // frames are 117 blocks of 512 and one of 96. The beat positions checked later rely on
        // this.
        for (int done = 0; done < frames; done += 512)
            metronome.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, std::min (512, frames - done)));
    }
};
} // namespace

TEST_F (CountInSettingsTest, TwoBeatsOfSixEight)
{
    state.config.metro_meter_code = 301;
    state.config.metro_subdiv_code = 400;
    state.config.tempo = 90.0;
    auto& countIn = group().countIn;
    countIn.unit = 1;
    countIn.beatcount = 2;
    // Not used while counting in beats; it only comes into play when the unit is switched to
    // eighths further down.
    countIn.eighthcount = 5;
    countIn.use_subdiv = true;
    countIn.beatmask = all;
    countIn.accentmask = 1;
    // Only the first beat is spoken, which makes the list for the metronome differ from the one
    // for display.
    countIn.voicemask = 0b01;
    group().do_countin = true;
    group().countin_type = 3;

    // A value no setting here would produce, so it shows whether the call writes the field at all.
    metronome.countInEighths = 11;
    bridge.applyCountInSettings();

    EXPECT_EQ (metronome.countInUnit, 1);
    EXPECT_EQ (metronome.countInBeats, 6);         // counted in eighths
    EXPECT_EQ (metronome.countInEighths, 11);      // kept
    EXPECT_TRUE (metronome.countInSubdivisions);
    EXPECT_FALSE (metronome.countBarNumbers);
    // Two beats of three eighths give six entries. The second beat, at index 3, has no voice and
    // becomes a plain click, while the displayed list below still shows its number, -2, because
    // the display leaves the voice mask out.
    EXPECT_EQ (metronome.countInVoiceSequence.toVector(), (Codes { -201, -1000, -1000, -1000, -1000, -1000 }));
    EXPECT_EQ (bridge.displayedCountInCodes, (Codes { -201, -1000, -1000, -2, -1000, -1000 }));
    EXPECT_TRUE (metronome.countInEnabled);
    // Type 3 means a count-in before each bar; the other flags must then be off.
    EXPECT_TRUE (metronome.countInEachBar);
    EXPECT_FALSE (metronome.countInEachPreset || metronome.countInAtRangeStart || metronome.countInOnly);

    // In quarters the subdivision of an eighth-based meter is not clicked.
    countIn.force_beat_quarter = true;
    countIn.unit = 2;
    bridge.applyCountInSettings();
    // Counting in eighths in an eighth-based meter puts the eighth count, 5, into both fields,
    // although beatcount is still 2. In the quarter meter of the next test the two fields stay
    // separate.
    EXPECT_EQ (metronome.countInBeats, 5);
    EXPECT_EQ (metronome.countInEighths, 5);
    EXPECT_FALSE (metronome.countInSubdivisions);
}

TEST_F (CountInSettingsTest, QuarterMetersAndTypes)
{
    auto& countIn = group().countIn;
    countIn.unit = 2;
    countIn.beatcount = 3;
    countIn.barcount = 2;
    countIn.eighthcount = 7;
    countIn.use_barcount = true;
    countIn.allow_accent = false;
    bridge.applyCountInSettings();
    EXPECT_EQ (metronome.countInUnit, 2);
    EXPECT_EQ (metronome.countInBeats, 3);
    EXPECT_EQ (metronome.countInBars, 2);
    EXPECT_EQ (metronome.countInEighths, 7);
    EXPECT_TRUE (metronome.countBarNumbers);
    EXPECT_FALSE (metronome.countInAccents);

    // Type 1 sets none of the four flags, and types 2, 4 and 5 set one each. The cases run on the
    // same metronome, so they also prove that the flag of the previous type is cleared.
    struct Case { int type; bool eachPreset, eachBar, rangeStart, only; };
    for (const auto c : { Case { 1, false, false, false, false }, Case { 2, true, false, false, false },
                          Case { 4, false, false, true, false }, Case { 5, false, false, false, true } })
    {
        group().countin_type = c.type;
        bridge.applyCountInSettings();
        EXPECT_EQ (metronome.countInEachPreset, c.eachPreset) << c.type;
        EXPECT_EQ (metronome.countInEachBar, c.eachBar) << c.type;
        EXPECT_EQ (metronome.countInAtRangeStart, c.rangeStart) << c.type;
        EXPECT_EQ (metronome.countInOnly, c.only) << c.type;
    }

    // Switching the count-in off also ends one that is playing.
    group().do_countin = true;
    bridge.applyCountInSettings();
    // The count-in must really be playing before it is switched off, and the 1000 frames end well
    // before its first beat is over.
    run (1000);
    ASSERT_TRUE (metronome.inCountIn);
    group().do_countin = false;
    bridge.applyCountInSettings();
    EXPECT_FALSE (metronome.countInEnabled);
    // The enabled flag falls at once, but a count-in in progress is ended by the audio side, so
    // one more block has to be rendered before checking.
    render (512);
    EXPECT_FALSE (metronome.inCountIn);
}

TEST_F (CountInSettingsTest, LevelsInDecibels)
{
    // Gain is 10^(dB/20), so -6 dB gives 0.501187. From -90 dB down the result is zero instead of
    // the computed 3.16e-5, a difference well above the 1e-6 tolerance, so the -89.9 and -90 rows
    // pin the cut-off from both sides.
    struct Case { float db, gain; };
    for (const auto c : { Case { 0.0f, 1.0f }, Case { -6.0f, 0.501187f }, Case { -89.9f, 3.2e-5f },
                          Case { -90.0f, 0.0f }, Case { -200.0f, 0.0f }, Case { 6.0f, 1.995262f } })
    {
        group().metro_countin_level = c.db;
        group().metro_count_level = c.db;
        bridge.applyCountInSettings();
        // The count-in and the running count have separate levels and separate calls, but must
        // follow the same curve.
        bridge.applyCountingVoiceSettings();
        EXPECT_NEAR (metronome.countInVoiceGain, c.gain, 1e-6f) << c.db;
        EXPECT_NEAR (metronome.runVoiceGain, c.gain, 1e-6f) << c.db;
    }
}

// Follows one metronome through several settings, so each stage depends on the frames rendered and
// the flags left by the one before. The frame counts are chosen to stop between particular beats.
TEST_F (CountInSettingsTest, CountingVoiceOfTheMainMetronome)
{
    auto& config = state.config;
    config.metro_meter_code = 400;   // 5/8 3+2
    config.tempo = 100.0;
    config.mainBeatMask = ~std::uint64_t (0);
    config.mainAccentMask = 1;
    // Beat 2 is not spoken, and the voice accent below falls on the fourth eighth, the 1 of the
    // second group. These masks have no effect until the main voice is switched on.
    config.mainVoiceMask = 0b11101;
    config.mainVoiceAccentMask = 0b01000;

    // Without the main voice the group's counting speaks every clicked beat, the accents
    // voiced as accents.
    // The metronome (4/4 at 100 bpm, 44.1 kHz: a beat is 26,460 frames) has played three beats.
    group().metro_use_count = true;
    // Beats fall at frames 0, 26460 and 52920, so after 60000 frames three have sounded and the
    // index points to the fourth.
    run (60000);
    ASSERT_EQ (metronome.beatIndex, 3);
    bridge.applyCountingVoiceSettings();
    // The accent on the first beat is voiced as 100 here, giving -101 instead of the -201 of a
    // count-in.
    EXPECT_EQ (metronome.runVoiceSequence.toVector(), (Codes { -101, -2, -3, -1, -2 }));
    EXPECT_EQ (metronome.activeVoiceSequence.toVector(), metronome.runVoiceSequence.toVector());
    EXPECT_TRUE (metronome.voiceCounting);
    EXPECT_TRUE (metronome.groupVoiceCounting);
    // The position is taken over by the audio side, so a short block is rendered before it is
    // read.
    render (100);
    EXPECT_EQ (metronome.countInBeat, 3);   // counting starts at the current beat
    EXPECT_TRUE (metronome.subdivisionsWithVoice);

    // With the main voice its own masks decide; the group flag no longer follows.
    config.mainUseVoice = true;
    group().metro_use_count = false;
    group().metro_count_only = true;   // only the voice: nothing is marked as clicking
    // Brings the total to 80100 frames, past the beat at 79380, so the index of the 4/4 bar has
    // wrapped to 0.
    render (20000);                     // the fourth beat: the next one is the downbeat
    ASSERT_EQ (metronome.beatIndex, 0);
    bridge.applyCountingVoiceSettings();
    // Nothing clicks, so the codes are positive: the unvoiced second eighth is 0 and the accented
    // fourth is 1 + 100 = 101. The main accent mask no longer adds anything to the first beat.
    EXPECT_EQ (metronome.runVoiceSequence.toVector(), (Codes { 1, 0, 3, 101, 2 }));
    EXPECT_TRUE (metronome.voiceCounting);
    // Still true from the earlier call although metro_use_count is now false, because the main
    // voice leaves this flag alone.
    EXPECT_TRUE (metronome.groupVoiceCounting);
    render (100);
    EXPECT_EQ (metronome.countInBeat, 4);   // already counting: the position runs on
    EXPECT_FALSE (metronome.subdivisionsWithVoice);

    // While presets play, only the list for the next counting changes.
    QuorAudio::MetronomePresetState playing;
    playing.meterMap.resize (1);
    // The playing preset brings its own codes; they must remain the active list while the settings
    // change underneath.
    playing.voiceCodes = { 1, 0, 3, 101, 2 };
    metronome.setNumPresetStates (1);
    metronome.setPresetStates (0, { playing });
    metronome.setPresetMode (true);
    render (512);
    ASSERT_TRUE (metronome.presetModeOn);
    // Voices only the first eighth. The accent bit on the fourth no longer counts, since that
    // position is not spoken.
    config.mainVoiceMask = 1;
    bridge.applyCountingVoiceSettings();
    EXPECT_EQ (metronome.runVoiceSequence.toVector(), (Codes { 1, 0, 0, 0, 0 }));
    EXPECT_EQ (metronome.activeVoiceSequence.toVector(), (Codes { 1, 0, 3, 101, 2 }));

    // Beats-only entries count their top count in beats.
    metronome.setPresetMode (false);
    // Leaving preset mode also takes effect in the next block, so it must be rendered before
    // settings can reach the active list again.
    render (512);
    ASSERT_FALSE (metronome.presetModeOn);
    config.mainUseVoice = false;
    group().metro_count_only = false;
    config.met_use_beats_only = true;
    config.met_top_count = 3;
    // With beats only, the length of the list comes from met_top_count, so no meter code is
    // needed.
    config.metro_meter_code = 0;
    bridge.applyCountingVoiceSettings();
    EXPECT_EQ (metronome.runVoiceSequence.toVector(), (Codes { -101, -2, -3 }));
    // The list is built even when neither the main voice nor the group counts; only the flags say
    // that nothing is spoken.
    EXPECT_FALSE (metronome.voiceCounting);
    EXPECT_FALSE (metronome.groupVoiceCounting);
}

// Both calls have to cope with a null metronome, since the displayed count is needed without one.
// It shows all four numbers as clicked although both masks are zero, so the display ignores the
// beat mask as well as the voice mask.
TEST_F (CountInSettingsTest, WithoutAMetronomeOnlyTheShownCountIsBuilt)
{
    state.metronome = nullptr;
    group().countIn.beatmask = 0;
    group().countIn.voicemask = 0;
    bridge.applyCountInSettings();
    bridge.applyCountingVoiceSettings();
    EXPECT_EQ (bridge.displayedCountInCodes, (Codes { -1, -2, -3, -4 }));
}
