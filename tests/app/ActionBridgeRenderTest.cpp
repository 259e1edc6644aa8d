// Presets, count-ins and counting turned into states and played by the real metronome,
// rendered offline: where the clicks fall and what is spoken.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "support/MetronomeRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QuorAudio;
using namespace metrorender;

namespace
{
void loadSounds (Metronome& m)
{
    loadClicks (m, { 0, 1 });
    loadCountingVoice (m);
    loadCountInWords (m);
}

/** A run start, as the controller asks for one. */
void start (Metronome& m)
{
    m.requestStart();
}

const std::initializer_list<Role> numberRoles { Role::number, Role::accentedNumber, Role::fastNumber,
                                                Role::fastAccentedNumber };

std::vector<int> spokenNumbers (const Metronome& m)
{
    std::vector<int> numbers;
    for (const auto& t : m.triggerLog.getTriggers())
        if (std::find (numberRoles.begin(), numberRoles.end(), t.role) != numberRoles.end())
            numbers.push_back (t.index);
    return numbers;
}

MetronomePreset presetOf (int meter, int subdivision, double tempo, int bars)
{
    MetronomePreset p (meter, subdivision);
    p.usetempo = true;
    p.tempoMap.front().tempo = tempo;
    p.meterMap.front().barcount = bars;
    p.updateTotals();
    return p;
}

class RenderTest : public ::testing::Test
{
protected:
    AppState app;
    ActionBridge bridge { app };
    Metronome metronome;
    ZVConfig& config = app.config;

    void SetUp() override
    {
        app.metronome = &metronome;
        loadSounds (metronome);
    }

    MetronomePresetGroup& group() { return config.getCurrentMetronomePresetGroup(); }
};
} // namespace

TEST_F (RenderTest, GroupPlaysItsPresetsAfterACountIn)
{
    // One bar of 4/4 counted in at 120, every beat voiced and clicked.
    config.tempo = 120.0;
    group().do_countin = true;
    group().countin_type = 1;
    group().countIn.unit = 0;
    group().countIn.barcount = 1;
    group().countIn.beatmask = -1;
    group().countIn.accentmask = 1;
    group().countIn.voicemask = -1;
    bridge.applyCountInSettings();

    // Two bars of 4/4 at 120, a bar of 6/8 in dotted quarters at 80, a bar of 3/4 in eighths.
    auto& presets = group().presets;
    presets = { presetOf (203, 104, 120.0, 2), presetOf (301, 105, 80.0, 1), presetOf (202, 158, 120.0, 1) };
    group().updatePresetNumbering();

    std::vector<MetronomePresetState> states (presets.size());
    for (size_t i = 0; i < presets.size(); ++i)
        bridge.preparePresetState (states[i], presets[i]);
    EXPECT_EQ (states[1].groupStartBar, 3.0);
    EXPECT_EQ (states[2].groupStartBar, 4.0);

    metronome.setNumPresetStates (static_cast<int> (states.size()));
    metronome.setPresetStates (0, states);
    metronome.loopPresets = false;
    metronome.setPresetMode (true);
    metronome.selectPresetState (0, false);
    start (metronome);
    render (metronome, 480000);

    // The count-in speaks 1 to 4 on the beats of its bar, then the presets follow.
    EXPECT_EQ (spokenNumbers (metronome), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ (startsOf (metronome, numberRoles), every (0, beat120, 4));

    const std::int64_t firstA = 4 * beat120, firstB = firstA + 8 * beat120, firstC = firstB + 72000;
    EXPECT_EQ (startsOf (metronome, { Role::bar }, firstA), (Frames { firstA, firstA + 4 * beat120, firstB, firstC }));
    EXPECT_EQ (startsOf (metronome, clickRoles, firstA, firstB), every (firstA, beat120, 8));

    // 6/8 at 80 dotted quarters: eighths of 12000 frames, only the two dotted beats click.
    EXPECT_EQ (startsOf (metronome, clickRoles, firstB, firstC), (Frames { firstB, firstB + 36000 }));

    // 3/4 in eighths, and nothing after the group's last bar.
    EXPECT_EQ (startsOf (metronome, clickRoles, firstC), every (firstC, beat120, 3));
    const auto eighths = startsOf (metronome, { Role::subdivision }, firstC);
    for (const auto offbeat : every (firstC + beat120 / 2, beat120, 3))
        EXPECT_NE (std::find (eighths.begin(), eighths.end(), offbeat), eighths.end()) << offbeat;
    EXPECT_TRUE (metronome.finished);
}

TEST_F (RenderTest, MainMetronomeInTripletQuarters)
{
    config.tempo = 120.0;
    config.metro_meter_code = 203;
    config.metro_subdiv_code = 460;
    bridge.applyMainMetronomeSettings();
    EXPECT_EQ (metronome.pendingBeatsPerBar, 12);
    EXPECT_EQ (metronome.pendingBeatScale, 3.0);

    start (metronome);
    render (metronome, 2 * 4 * beat120);
    EXPECT_EQ (metronome.beatsPerBar, 12);
    EXPECT_EQ (metronome.beatScale, 3.0);

    // Three quarter-note triplets over two beats: a click every two thirds of a beat.
    EXPECT_EQ (startsOf (metronome, clickRoles), every (0, 2 * beat120 / 3, 12));
    EXPECT_EQ (startsOf (metronome, { Role::bar }), (Frames { 0, 4 * beat120 }));
}

TEST_F (RenderTest, CountingVoiceOfFiveEightSpeaksItsGroups)
{
    config.tempo = 100.0;            // slow: every eighth is spoken
    config.metro_meter_code = 400;   // 5/8, 3+2
    config.metro_subdiv_code = 400;
    group().metro_use_count = true;
    bridge.applyMainMetronomeSettings();

    start (metronome);
    const int eighth = 9600;         // 100 bpm in eighths
    render (metronome, 10 * eighth);

    EXPECT_EQ (spokenNumbers (metronome), (std::vector<int> { 1, 2, 3, 1, 2, 1, 2, 3, 1, 2 }));
    EXPECT_EQ (startsOf (metronome, numberRoles), every (0, eighth, 10));
    EXPECT_EQ (startsOf (metronome, { Role::bar }), (Frames { 0, 5 * eighth }));
}

TEST_F (RenderTest, SixEightCountsInTwoDottedBeats)
{
    config.tempo = 80.0;
    config.metro_meter_code = 301;
    config.metro_subdiv_code = 400;
    group().do_countin = true;
    group().countIn.unit = 1;
    group().countIn.beatcount = 2;
    group().countIn.beatmask = -1;
    group().countIn.accentmask = 1;
    group().countIn.voicemask = -1;
    bridge.applyMainMetronomeSettings();
    EXPECT_EQ (metronome.countInBeats, 6);

    start (metronome);
    const int eighth = 12000;        // 80 bpm in dotted quarters
    render (metronome, 12 * eighth);

    // The two beats are spoken, then the first bar of 6/8 begins.
    EXPECT_EQ (spokenNumbers (metronome), (std::vector<int> { 1, 2 }));
    EXPECT_EQ (startsOf (metronome, numberRoles), (Frames { 0, 3 * eighth }));
    EXPECT_EQ (startsOf (metronome, { Role::bar }, 1), (Frames { 6 * eighth }));
}

TEST_F (RenderTest, EachPresetIsCountedInInItsOwnMeter)
{
    group().do_countin = true;
    group().countin_type = 2;
    group().countIn.unit = 0;
    group().countIn.beatmask = -1;
    group().countIn.accentmask = 1;
    group().countIn.voicemask = -1;
    bridge.applyCountInSettings();

    auto& presets = group().presets;
    presets = { presetOf (203, 104, 120.0, 1), presetOf (301, 105, 80.0, 1) };
    group().updatePresetNumbering();

    // As the group's presets are loaded: each state carries the count-in of its own meter.
    std::vector<MetronomePresetState> states (presets.size());
    for (size_t i = 0; i < presets.size(); ++i)
    {
        bridge.preparePresetState (states[i], presets[i]);
        bridge.buildVoiceValueList (states[i].countInCodes, group().countIn, presets[i]);
    }
    EXPECT_EQ (states[1].countInCodes, (std::vector<int> { -201, -2, -3, -4, -5, -6 }));

    metronome.setNumPresetStates (2);
    metronome.setPresetStates (0, states);
    metronome.loopPresets = false;
    metronome.setPresetMode (true);
    metronome.selectPresetState (0, false);
    start (metronome);
    render (metronome, 360000);

    const std::int64_t countInB = 8 * beat120, firstB = countInB + 72000;
    EXPECT_EQ (spokenNumbers (metronome), (std::vector<int> { 1, 2, 3, 4, 1, 2, 3, 4, 5, 6 }));
    auto expectedNumbers = every (0, beat120, 4);
    for (auto f : every (countInB, 12000, 6))
        expectedNumbers.push_back (f);
    EXPECT_EQ (startsOf (metronome, numberRoles), expectedNumbers);
    EXPECT_EQ (startsOf (metronome, clickRoles, 4 * beat120, countInB), every (4 * beat120, beat120, 4));
    EXPECT_EQ (startsOf (metronome, clickRoles, firstB), (Frames { firstB, firstB + 36000 }));
}
