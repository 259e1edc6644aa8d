// Preset sequences: advance through a group, loop ranges, repeats, jump tempos, tempo
// maps, meter maps and count-ins before presets.

#include "MetronomeTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QuorAudio;
using namespace zvtest;
using Role = MetronomeSoundRole;

namespace
{
    // The shared sample rate of the tests. Frame positions come from it through barFrames, so one
    // beat at 120 bpm is 24,000 frames and a 4/4 bar is 96,000.
    constexpr double rate = 48000.0;

    // Accents beat 0 alone, which is what gives a bar its Role::bar trigger. A test that clears
    // accentedBeats gets bars that show up in the log as plain beats.
    MetronomeMeterState meter (int beats, int bars, int noteBase = 4)
    {
        MetronomeMeterState m;
        m.beatsPerBar = beats;
        m.barCount = bars;
        m.noteBase = noteBase;
        m.accentedBeats = { 0 };
        return m;
    }

    // firstBeat counts from 0 at the start of the preset, across bars: in 4/4, a value of 4 is the
    // downbeat of the second bar. A tempo of 0 leaves the increment to change the tempo relative
    // to what runs before it.
    MetronomeTempoSegment step (double tempo, double increment = 0.0, int firstBeat = 0)
    {
        MetronomeTempoSegment s;
        s.kind = MetronomeTempoSegment::step;
        s.tempo = tempo;
        s.tempoIncrement = increment;
        s.firstBeat = firstBeat;
        return s;
    }

    /** A preset of `bars` bars of 4/4 at an absolute tempo (0: none of its own). */
    MetronomePresetState preset (int bars, double tempo, double groupStartBar = 1.0)
    {
        // The length is stored twice, in totalBars and in the meter entry's bar count. A test that
        // replaces meterMap has to keep the sum of its bar counts equal to totalBars.
        MetronomePresetState s;
        s.tempo = tempo;
        s.totalBars = bars;
        s.groupStartBar = groupStartBar;
        s.meterMap = { meter (4, bars) };
        s.tempoMap = { step (tempo) };
        return s;
    }

    /** One row per bar begun: which preset, the bar number the pages show, the tempo. */
    struct BarRow
    {
        int preset;
        int shownBar;
        double tempo;
        // Tempo is left out on purpose in the comparison, so the expected rows can write 0 for it.
        bool operator== (const BarRow& o) const { return preset == o.preset && shownBar == o.shownBar; }
    };

    // Lets gtest print the rows of a failed comparison. It shows the two fields that operator==
    // compares.
    std::ostream& operator<< (std::ostream& os, const BarRow& r) { return os << "{" << r.preset << "," << r.shownBar << "}"; }

    /** Plays the states in preset mode from preset `first` and lists the bars begun. */
    std::vector<BarRow> playSequence (Metronome& m, const std::vector<MetronomePresetState>& states,
                                      int first, int frames, int block = 480)
    {
        m.setNumPresetStates (static_cast<int> (states.size()));
        m.setPresetStates (0, states);
        m.setPresetMode (true);
        m.selectPresetState (first, false);
        startRun (m);

        std::vector<BarRow> rows;
        int lastBars = 0, lastPlayed = 0;
        render (m, frames, BlockSizes::regular (block), rate, [&] (int)
        {
            // barsPlayed decides whether a bar has begun. barCounter restarts with each preset, so
            // it could hold the same value in two successive bars, as with one-bar presets, and
            // can't be used alone.
            if (m.barsPlayed != lastPlayed || m.barCounter != lastBars)
            {
                // The finished check keeps a last counter change at the end of a run from being
                // listed as a bar. barCounter starts at 1, hence the -1: the first bar of a preset
                // that starts at bar 3 shows 3 + 1 - 1 = 3.
                if (m.barsPlayed != lastPlayed && ! m.finished)
                    rows.push_back ({ m.currentPreset, static_cast<int> (m.presetStartBar + m.barCounter - 1), m.tempo });
                lastBars = m.barCounter;
                lastPlayed = m.barsPlayed;
            }
        });
        return rows;
    }

    // Rounded to whole frames: 48000 * 60 / 120 * 4 = 96,000 for a bar at 120 bpm. Passing 1 for
    // beats gives the length of one beat, 24,000.
    int barFrames (double bpm, int beats = 4) { return static_cast<int> (std::lrint (rate * 60.0 / bpm * beats)); }
}

TEST (MetronomeSequence, LoopingGroupRestartsTheBarNumbers)
{
    Metronome m;
    loadDefaultSounds (m);
    // Seven full bars plus 1,000 frames means that eight bars begin: five of the first pass and
    // three of the second. The second preset's groupStartBar of 3 continues the numbering after
    // the two bars of the first.
    const auto rows = playSequence (m, { preset (2, 120.0, 1.0), preset (3, 120.0, 3.0) }, 0, barFrames (120.0) * 7 + 1000);
    const std::vector<BarRow> expected { { 0, 1, 0 }, { 0, 2, 0 }, { 1, 3, 0 }, { 1, 4, 0 }, { 1, 5, 0 },
                                         { 0, 1, 0 }, { 0, 2, 0 }, { 1, 3, 0 } };
    EXPECT_EQ (rows, expected);
}

TEST (MetronomeSequence, GroupWithoutLoopFinishesAfterTheLastPreset)
{
    Metronome m;
    loadDefaultSounds (m);
    m.loopPresets = false;

    bool sawEnding = false;
    // Starts at -1 so that a run where sequenceEnding never shows fails here too, instead of
    // matching preset 0 by chance.
    int nextDuringEnding = -1;
    m.setNumPresetStates (2);
    m.setPresetStates (0, { preset (2, 120.0), preset (3, 120.0) });
    m.setPresetMode (true);
    m.selectPresetState (0, false);
    startRun (m);
    // Eight bars are rendered though the group has five, which leaves three bars of room in which
    // a wrongly continued sequence would log more bar triggers.
    render (m, barFrames (120.0) * 8, BlockSizes::regular (480), rate, [&] (int)
    {
        // Takes nextPreset at the first sight of sequenceEnding. Even with looping off it points
        // at preset 0, the start of the group, while the last preset plays out.
        if (m.sequenceEnding && ! sawEnding)
        {
            sawEnding = true;
            nextDuringEnding = m.nextPreset;
        }
    });

    EXPECT_TRUE (sawEnding);
    EXPECT_EQ (nextDuringEnding, 0);
    EXPECT_TRUE (m.finished);
    const auto bars = startsOf (m, Role::bar);
    ASSERT_EQ (bars.size(), 5u);               // nothing after B's third bar
    // Bars start at multiples of 96,000 frames, so the fifth one is at 4 * 96,000 = 384,000.
    EXPECT_EQ (bars.back(), 4 * barFrames (120.0));
}

TEST (MetronomeSequence, LoopRangeAndRepeat)
{
    {
        Metronome m;
        loadDefaultSounds (m);
        // Both ends of the range belong to it and count from 0: presets 1 and 2 alternate, while 0
        // and 3 stay out.
        m.setLoopStart (1);
        m.setLoopEnd (2);
        const auto rows = playSequence (m, { preset (1, 120.0), preset (1, 120.0), preset (1, 120.0), preset (1, 120.0) },
                                        1, barFrames (120.0) * 4 + 1000);
        std::vector<int> order;
        for (const auto& r : rows)
            order.push_back (r.preset);
        EXPECT_EQ (order, (std::vector<int> { 1, 2, 1, 2, 1 }));
    }
    {
        Metronome m;
        loadDefaultSounds (m);
        // Repeat wins over advancing: preset 1 is not reached, and the shown bar goes back to 1 at
        // each repeat. Five bars plus 1,000 frames make six rows.
        m.repeatCurrentPreset = true;
        const auto rows = playSequence (m, { preset (2, 120.0), preset (2, 120.0) }, 0, barFrames (120.0) * 5 + 1000);
        const std::vector<BarRow> expected { { 0, 1, 0 }, { 0, 2, 0 }, { 0, 1, 0 }, { 0, 2, 0 }, { 0, 1, 0 }, { 0, 2, 0 } };
        EXPECT_EQ (rows, expected);
    }
}

TEST (MetronomeSequence, JumpTemposFollowTheRelativePresets)
{
    // A absolute 100, B +10, C +5 (from its fourth beat), D without a tempo.
    auto relative = [] (double increment, int firstBeat)
    {
        auto s = preset (2, 0.0);
        s.tempoMap = { step (0.0, increment, firstBeat) };
        return s;
    };
    const std::vector<MetronomePresetState> group { preset (2, 100.0), relative (10.0, 0), relative (5.0, 4), preset (2, 0.0) };

    struct Case { int target; bool absolute; double tempoAtStart; double tempoLater; };
    // Jumping to D adds up the chain: 100 + 10 + 5 = 115. Jumping to C starts at 110, since its +5
    // waits for beat index 4. With absolute preset tempos the chain is not followed, and D, having
    // no tempo, keeps the 90 set on the metronome.
    const Case cases[] { { 3, false, 115.0, 115.0 }, { 2, false, 110.0, 115.0 }, { 3, true, 90.0, 90.0 }, { 1, false, 110.0, 110.0 } };

    for (const auto& c : cases)
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setTempo (90.0);
        m.presetTemposAbsolute = c.absolute;
        m.setNumPresetStates (4);
        m.setPresetStates (0, group);
        m.setPresetMode (true);
        m.selectPresetState (c.target, false);
        startRun (m);
        render (m, 1000, BlockSizes::regular (500), rate);
        EXPECT_DOUBLE_EQ (m.tempo, c.tempoAtStart) << c.target;
        // Continues the same run. Five beats at 115 bpm are about 125,000 frames, which is past
        // C's step at 4 beats of 110 bpm (about 104,700) but still inside the two bars of the
        // target preset.
        render (m, 5 * barFrames (115.0, 1), BlockSizes::regular (500), rate, {}, false);
        EXPECT_DOUBLE_EQ (m.tempo, c.tempoLater) << c.target;
    }
}

TEST (MetronomeSequence, TempoRampsAddPerBeatUpToTheirTarget)
{
    auto ramp = [] (int kind, double start, double target, double increment, int beats)
    {
        auto s = preset (16, 0.0);
        MetronomeTempoSegment g;
        g.kind = kind;
        g.startTempo = start;
        g.tempo = target;
        g.tempoIncrement = increment;
        g.lengthBeats = beats;
        s.tempoMap = { g };
        return s;
    };

    struct Case { MetronomePresetState state; std::vector<double> tempos; };
    std::vector<double> up16;
    // The ramp covers 60 bpm in 16 beats, so each beat adds 3.75: 63.75, 67.5 and so on up to 120.
    // The extra 120 after the loop checks that the tempo holds once the target is reached.
    for (int i = 1; i <= 16; ++i)
        up16.push_back (60.0 + 3.75 * i);
    up16.push_back (120.0);
    // The two gradualBy cases begin at the metronome's 100 bpm and spread the increment over the
    // beats: 20 / 8 = 2.5 per beat, -200 / 8 = -25 per beat. The falling one would reach 0 at its
    // fourth step and is held at the lower limit of 5 instead.
    const Case cases[] {
        { ramp (MetronomeTempoSegment::gradualToTempo, 60.0, 120.0, 0.0, 16), up16 },
        { ramp (MetronomeTempoSegment::gradualBy, 0.0, 0.0, 20.0, 8), { 102.5, 105, 107.5, 110, 112.5, 115, 117.5, 120, 120 } },
        { ramp (MetronomeTempoSegment::gradualBy, 0.0, 0.0, -200.0, 8), { 75, 50, 25, 5, 5 } },
    };

    for (const auto& c : cases)
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setTempo (100.0);
        m.setNumPresetStates (1);
        m.setPresetStates (0, { c.state });
        m.setPresetMode (true);
        m.selectPresetState (0, false);
        startRun (m);

        std::vector<double> tempos;
        int lastBeat = -1;
        // Small blocks keep the polling far finer than a beat. The render is longer than the lists
        // need, and the size check in the callback stops collecting when enough values are in.
        render (m, static_cast<int> (rate * 60), BlockSizes::regular (64), rate, [&] (int)
        {
            if (m.beatCounter != lastBeat && tempos.size() < c.tempos.size())
            {
                // The first counter value seen is just a baseline, so the list begins with the
                // tempo after the next change: 63.75 in the first case, not 60.
                if (lastBeat >= 0)
                    tempos.push_back (m.tempo);
                lastBeat = m.beatCounter;
            }
        });
        ASSERT_EQ (tempos.size(), c.tempos.size());
        for (size_t i = 0; i < tempos.size(); ++i)
            EXPECT_NEAR (tempos[i], c.tempos[i], 1e-9) << i;
    }
}

TEST (MetronomeSequence, MeterEntriesFollowOneAnotherDuringATempoRamp)
{
    auto s = preset (4, 0.0);
    // Two bars of 4 and two of 3 are 14 beats, while the ramp is 30 beats long. The ramp is
    // therefore still running at both the meter change and the preset change, and must delay
    // neither.
    s.meterMap = { meter (4, 2), meter (3, 2) };
    MetronomeTempoSegment g;
    g.kind = MetronomeTempoSegment::gradualToTempo;
    g.startTempo = 100.0;
    g.tempo = 130.0;
    g.lengthBeats = 30;
    s.tempoMap = { g };

    Metronome m;
    loadDefaultSounds (m);
    std::vector<int> meters;
    int lastPlayed = 0;
    m.setNumPresetStates (2);
    m.setPresetStates (0, { s, preset (1, 140.0) });
    m.setPresetMode (true);
    m.selectPresetState (0, false);
    startRun (m);
    render (m, static_cast<int> (rate * 14), BlockSizes::regular (480), rate, [&] (int)
    {
        if (m.barsPlayed != lastPlayed)
        {
            lastPlayed = m.barsPlayed;
            // Packs preset and meter into one number: 14 is preset 1 in 4 beats, 3 is preset 0 in
            // 3 beats.
            meters.push_back (m.currentPreset * 10 + m.beatsPerBar);
        }
    });

    ASSERT_GE (meters.size(), 6u);
    EXPECT_EQ (std::vector<int> (meters.begin(), meters.begin() + 6), (std::vector<int> { 4, 4, 3, 3, 14, 4 }));
}

TEST (MetronomeSequence, EighthEqualsEighthConvertsTheTempo)
{
    for (bool keep : { false, true })
    {
        auto s = preset (2, 120.0);
        // The tempo counts the meter's own beat. At 120 quarters a minute an eighth lasts a
        // quarter of a second, so keeping its length in 6/8 takes 240 beats a minute.
        // keepTempoOnNoteChange leaves the number at 120.
        s.meterMap = { meter (4, 1, 4), meter (6, 1, 8) };
        s.meterMap[1].keepTempoOnNoteChange = keep;

        Metronome m;
        loadDefaultSounds (m);
        m.eighthEqualsEighth = true;
        m.setNumPresetStates (1);
        m.setPresetStates (0, { s });
        m.setPresetMode (true);
        m.selectPresetState (0, false);
        startRun (m);
        // Ends 2,000 frames into the second bar, just after the change from 4/4 to 6/8 has been
        // applied.
        render (m, barFrames (120.0) + 2000, BlockSizes::regular (500), rate);
        EXPECT_EQ (m.beatsPerBar, 6);
        EXPECT_DOUBLE_EQ (m.tempo, keep ? 120.0 : 240.0);
    }
}

TEST (MetronomeSequence, CountInBeforeEveryPresetOrOnlyAtTheRangeStart)
{
    auto withCodes = [] (int first)
    {
        auto s = preset (1, 120.0);
        s.countInUnit = 1;
        s.countInBeats = 2;
        s.countInCodes = { first, first + 1 };
        return s;
    };

    for (bool eachPreset : { true, false })
    {
        Metronome m;
        loadDefaultSounds (m);
        const auto voice = countingVoice();
        m.loadCountingVoiceSounds (voice.sounds, 0.0f);
        m.countInEnabled = true;
        m.setCountInUnit (1, 2);
        // The metronome has its own count sequence of 1 and 2. The presets' countInCodes take
        // precedence, so neither number may turn up among the spoken ones.
        m.setCountInVoiceSequence ({ 1, 2 });
        m.countInEachPreset = eachPreset;
        m.countInAtRangeStart = ! eachPreset;

        // Twenty beats hold four count-ins when each preset has one (2 + 4 beats per preset). With
        // a count-in at the range start alone a pass takes 2 + 4 + 4 = 10 beats, so two count-ins
        // fit and a third would start just past the end.
        playSequence (m, { withCodes (3), withCodes (5) }, 0, barFrames (120.0, 1) * 20);

        std::vector<int> spoken;
        for (const auto& t : m.triggerLog.getTriggers())
            if (t.role == Role::number)
                spoken.push_back (t.index);

        if (eachPreset)
            EXPECT_EQ (std::vector<int> (spoken.begin(), spoken.begin() + 8), (std::vector<int> { 3, 4, 5, 6, 3, 4, 5, 6 }));
        else
            EXPECT_EQ (spoken, (std::vector<int> { 3, 4, 3, 4 }));   // at the start and at the wrap
    }
}

TEST (MetronomeSequence, SelectingAPresetJumpsAtTheNextBar)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setNumPresetStates (3);
    m.setPresetStates (0, { preset (4, 120.0), preset (4, 120.0), preset (4, 90.0) });
    m.setPresetMode (true);
    m.selectPresetState (0, false);
    startRun (m);

    const int bar = barFrames (120.0);
    // Stops 1,000 frames into the second bar, so the selection arrives in the middle of a bar and
    // of a four-bar preset.
    render (m, bar + 1000, BlockSizes::regular (500), rate);
    m.selectPresetState (2, false);

    int predicted = -1, predictedWhile = -1;
    render (m, bar, BlockSizes::regular (500), rate, [&] (int)
    {
        // Keeps the first prediction and the preset playing at that moment. This shows that the
        // jump is announced before it happens, while preset 0 is still current.
        if (m.nextPreset != m.currentPreset && predicted < 0)
        {
            predicted = m.nextPreset;
            predictedWhile = m.currentPreset;
        }
    }, false);

    EXPECT_EQ (predicted, 2);
    EXPECT_EQ (predictedWhile, 0);
    EXPECT_EQ (m.currentPreset, 2);
    EXPECT_DOUBLE_EQ (m.tempo, 90.0);
    // The new preset cuts the old one short after two of its four bars, but exactly on the bar
    // line at 192,000 frames.
    EXPECT_EQ (startsOf (m, Role::bar).back(), 2 * bar);
}

TEST (MetronomeSequence, StoredStatesNeverShrink)
{
    Metronome m;
    m.setNumPresetStates (5);
    std::vector<MetronomePresetState> five (5, preset (1, 100.0));
    five[3].tempo = 77.0;
    m.setPresetStates (0, five);
    // Lowering the count hides states 3 and 4 without dropping them from the storage.
    m.setNumPresetStates (3);

    EXPECT_EQ (m.presetStates.size(), 5u);
    MetronomePresetState out;
    // A marker value: a failed getPresetState has to leave the caller's state untouched.
    out.tempo = -1.0;
    EXPECT_FALSE (m.getPresetState (3, out));
    EXPECT_EQ (out.tempo, -1.0);
    EXPECT_TRUE (m.getPresetState (2, out));
    EXPECT_EQ (out.tempo, 100.0);

    // Raising the count again brings the hidden state back with its old content, 77 included.
    m.setNumPresetStates (5);
    EXPECT_TRUE (m.getPresetState (3, out));
    EXPECT_EQ (out.tempo, 77.0);
}

TEST (MetronomeSequence, TempoLimitsClampOrEndTheRun)
{
    for (bool stop : { false, true })
    {
        auto s = preset (8, 0.0);
        // The second step asks for 100 + 50 = 150 at beat index 4, above the maxTempo of 120.
        s.tempoMap = { step (100.0), step (0.0, 50.0, 4) };
        s.maxTempo = 120.0;
        s.stopAtTempoLimit = stop;

        Metronome m;
        loadDefaultSounds (m);
        m.setNumPresetStates (1);
        m.setPresetStates (0, { s });
        m.setPresetMode (true);
        m.selectPresetState (0, false);
        startRun (m);
        render (m, barFrames (100.0) * 3, BlockSizes::regular (512), rate);

        // The step at the second bar's downbeat leaves the limits: it ends the run there, or is clamped.
        EXPECT_EQ (m.finished, stop);
        if (stop)
        {
            const auto all = m.triggerLog.getTriggers();
            ASSERT_FALSE (all.empty());
            // The downbeat where the limit is broken, at 115,200 frames, still has a trigger.
            // Nothing may follow it, although three bars are rendered.
            EXPECT_EQ (all.back().sample, barFrames (100.0));
        }
        else
        {
            EXPECT_DOUBLE_EQ (m.tempo, 120.0);
        }
    }
}

TEST (MetronomeSequence, BlockSizesNeverMoveSequenceEvents)
{
    // Two presets with meter maps, a tempo ramp, a relative step, poly maps and a count-in
    // before each preset, at three rates.
    auto makeGroup = []
    {
        auto a = preset (3, 0.0);
        a.meterMap = { meter (4, 2), meter (3, 1) };
        a.meterMap[0].pulsesPerBeat = 3;
        // Runs beside meterMap and covers the same three bars, 2 + 1, with its own beat counts: 5
        // against 4, then 2 against 3.
        a.polyMeterMap = { meter (5, 2), meter (2, 1) };
        a.polyBeatsOn = true;
        MetronomeTempoSegment g;
        g.kind = MetronomeTempoSegment::gradualToTempo;
        g.startTempo = 90.0;
        g.tempo = 150.0;
        // The ramp ends after 7 of the preset's 11 beats, in the middle of the second bar, so its
        // end does not fall on a bar line.
        g.lengthBeats = 7;
        a.tempoMap = { g };
        a.countInUnit = 1;
        a.countInBeats = 3;

        auto b = preset (2, 0.0);
        b.meterMap = { meter (7, 2, 8) };
        b.meterMap[0].beatScale = 2.0;
        b.tempoMap = { step (0.0, -12.5, 3) };
        b.countInUnit = 0;
        return std::vector<MetronomePresetState> { a, b };
    };

    for (double r : { 44100.0, 48000.0, 96000.0 })
    {
        auto run = [&] (BlockSizes blocks)
        {
            Metronome m;
            loadDefaultSounds (m, static_cast<int> (r));
            const auto voice = countingVoice (static_cast<int> (r));
            m.loadCountingVoiceSounds (voice.sounds, 0.0f);
            m.countInEnabled = true;
            m.countInEachPreset = true;
            m.eighthEqualsEighth = true;
            const auto group = makeGroup();
            m.setNumPresetStates (2);
            m.setPresetStates (0, group);
            m.setPresetMode (true);
            m.selectPresetState (0, false);
            startRun (m);
            render (m, static_cast<int> (r * 30), std::move (blocks), r);
            return triggerKeys (m);
        };

        // One-frame blocks serve as the reference, because there no event can share a block with a
        // later one. The size check below keeps an almost empty log from passing as equal.
        const auto reference = run (BlockSizes::regular (1));
        ASSERT_GT (reference.size(), 100u);
        auto countRole = [&] (Role role)
        {
            return std::count_if (reference.begin(), reference.end(), [role] (const TriggerKey& k) { return k.role == (int) role; });
        };
        EXPECT_GE (countRole (Role::number), 9);       // count-ins before presets, not just at the start
        EXPECT_GT (countRole (Role::polyBeat), 10);
        EXPECT_GT (countRole (Role::subdivision), 10);
        for (int block : { 13, 512, 4096, 8192 })
            EXPECT_EQ (run (BlockSizes::regular (block)), reference) << "rate " << r << " block " << block;
    }
}

TEST (MetronomeSequence, BarsShorterThanAChunkStillAdvanceAtEveryBar)
{
    // One-beat bars at 400 bpm: 7,200 samples, less than one 8,192-sample chunk. Preset A
    // accents its downbeat and B does not, so the log shows which preset each bar belongs to.
    auto oneBeat = [] (int bars, bool accented)
    {
        auto s = preset (bars, 400.0);
        s.meterMap = { meter (1, bars) };
        if (! accented)
            s.meterMap[0].accentedBeats.clear();
        return s;
    };

    auto run = [&] (int block)
    {
        Metronome m;
        loadDefaultSounds (m);
        // The returned rows are ignored: a block of 8,192 frames is longer than a bar here, so
        // polling could miss bars. The order is read from the trigger log instead. Stopping 100
        // frames before the 31st beat gives exactly 30 beats, ten rounds of ABB.
        playSequence (m, { oneBeat (1, true), oneBeat (2, false) }, 0, 7200 * 30 - 100, block);
        const auto bars = startsOf (m, Role::bar);
        std::string order;
        // An accented downbeat logs a bar and a beat trigger at the same sample, so a beat with a
        // matching bar trigger belongs to A.
        for (auto beat : startsOf (m, Role::beat))
            order += std::find (bars.begin(), bars.end(), beat) != bars.end() ? 'A' : 'B';
        return order;
    };

    std::string expected;
    for (int i = 0; i < 10; ++i)
        expected += "ABB";
    for (int block : { 1, 13, 4096, 8192 })
        EXPECT_EQ (run (block), expected) << block;
}

TEST (MetronomeSequence, NextPresetTakesOverExactlyAtItsBarWhateverTheBlockSize)
{
    // Fast 3/4 bars (7,200 samples) so that a large block holds the last beat of a preset
    // and the bar of the next one. A counts -1 -2 -3, B -11 -12 -13 and silences its beat 2:
    // A's last beat keeps its count and its click.
    auto make = [] (int bars, std::vector<int> codes, std::set<int> silent)
    {
        auto s = preset (bars, 400.0);
        s.meterMap = { meter (3, bars) };
        s.meterMap[0].silentBeats = silent;
        s.voiceCodes = codes;
        s.useVoice = true;
        return s;
    };
    const std::vector<MetronomePresetState> group { make (2, { -1, -2, -3 }, {}), make (1, { -11, -12, -13 }, { 2 }) };

    auto run = [&] (int block)
    {
        Metronome m;
        loadDefaultSounds (m);
        const auto voice = countingVoice();
        m.loadCountingVoiceSounds (voice.sounds, 0.0f);
        // Twelve beats of 7,200 frames: two bars of A, one of B and the first bar of A again. The
        // 100 frames less keep the next beat out.
        playSequence (m, group, 0, 7200 * 12 - 100, block);
        return triggerKeys (m);
    };

    const auto reference = run (1);
    std::vector<int> spoken;
    size_t beats = 0;
    for (const auto& k : reference)
    {
        if (k.role == (int) Role::fastNumber)   // 400 bpm: the fast voice
            spoken.push_back (k.index);
        beats += k.role == (int) Role::beat ? 1 : 0;
    }
    // B's silenced beat still speaks its number, which is why there are twelve counts here but
    // eleven beat triggers.
    EXPECT_EQ (spoken, (std::vector<int> { 1, 2, 3, 1, 2, 3, 11, 12, 13, 1, 2, 3 }));
    EXPECT_EQ (beats, 11u);   // every beat but B's beat 2

    for (int block : { 13, 4096, 8192 })
        EXPECT_EQ (run (block), reference) << block;
}

TEST (MetronomeSequence, JumpToAPresetOutsideTheGroupLandsOnTheNearestAndAdvances)
{
    // A stored preset index can outlive presets removed from the group.
    for (int first : { 7, -1 })
    {
        Metronome m;
        loadDefaultSounds (m);
        const auto rows = playSequence (m, { preset (1, 120.0), preset (1, 120.0), preset (1, 120.0) }, first,
                                        barFrames (120.0) * 4 + 1000);
        std::vector<int> order;
        for (const auto& r : rows)
            order.push_back (r.preset);
        // Index 7 lands on the last preset, 2, and wraps to 0 from there; -1 lands on 0.
        const std::vector<int> expected = first > 0 ? std::vector<int> { 2, 0, 1, 2, 0 } : std::vector<int> { 0, 1, 2, 0, 1 };
        EXPECT_EQ (order, expected) << first;
        // The stored request must have been settled to the preset that plays. If 7 or -1 stayed
        // pending, it would differ from currentPreset.
        EXPECT_EQ (m.pendingPreset, m.currentPreset) << first;
    }
}

TEST (MetronomeSequence, PredictedNextPresetIsThePresetThatFollows)
{
    // Loop ranges that wrap past the last preset: to the range start, not to preset 0.
    struct Case { int loopStart; int loopEnd; std::vector<int> order; };
    // A loop end of -1 or beyond the group acts as the last preset. Playback may begin before the
    // range: preset 0 plays once, then the loop stays within 1 and 2.
    const Case cases[] { { 1, -1, { 0, 1, 2, 1, 2, 1 } }, { 1, 9, { 0, 1, 2, 1, 2, 1 } }, { 0, 1, { 0, 1, 0, 1, 0, 1 } } };

    for (const auto& c : cases)
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setLoopStart (c.loopStart);
        m.setLoopEnd (c.loopEnd);
        m.setNumPresetStates (3);
        m.setPresetStates (0, { preset (1, 120.0), preset (1, 120.0), preset (1, 120.0) });
        m.setPresetMode (true);
        m.selectPresetState (0, false);
        startRun (m);

        std::vector<int> order, predictions;
        int last = 0, predicted = -1;
        render (m, barFrames (120.0) * 6 - 1000, BlockSizes::regular (480), rate, [&] (int)
        {
            if (m.barsPlayed != last)
            {
                last = m.barsPlayed;
                order.push_back (m.currentPreset);
                // Files the prediction made during the bar that has just ended, before it is
                // reset. A bar without a prediction adds nothing, which makes the list too short
                // and fails the comparison.
                if (predicted >= 0)
                    predictions.push_back (predicted);
                predicted = -1;
            }
            // Runs after the bar check, so a prediction read in this callback counts for the bar
            // now playing. Later values overwrite earlier ones.
            if (m.nextPreset != m.currentPreset)
                predicted = m.nextPreset;
        });

        EXPECT_EQ (order, c.order) << c.loopStart << " " << c.loopEnd;
        // The first bar has no prediction before it, so the predictions must equal the order
        // without its first entry.
        EXPECT_EQ (predictions, std::vector<int> (c.order.begin() + 1, c.order.end())) << c.loopStart << " " << c.loopEnd;
    }
}

TEST (MetronomeSequence, SelectingAPresetOutsideTheGroupPredictsTheNearest)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setNumPresetStates (3);
    m.setPresetStates (0, { preset (4, 120.0), preset (4, 120.0), preset (4, 90.0) });
    m.setPresetMode (true);
    m.selectPresetState (0, false);
    startRun (m);

    const int bar = barFrames (120.0);
    render (m, bar + 1000, BlockSizes::regular (500), rate);
    // The group has presets 0 to 2, so 9 is brought down to 2. The prediction has to show the
    // corrected index too, not the one asked for.
    m.selectPresetState (9, false);

    int predicted = -1;
    render (m, bar, BlockSizes::regular (500), rate, [&] (int)
    {
        if (m.nextPreset != m.currentPreset && predicted < 0)
            predicted = m.nextPreset;
    }, false);

    EXPECT_EQ (predicted, 2);
    EXPECT_EQ (m.currentPreset, 2);
}

TEST (MetronomeSequence, APresetWithSectionsStartsAtItsFirstBar)
{
    // B's drone section at its bar 2 puts a count-in there; reaching B from A's bar 1 (whose
    // next bar number is also 2) still starts B at its first bar and plays all four bars.
    auto b = preset (4, 120.0);
    b.sectionStartBars = { 2 };
    b.countInUnit = 1;
    b.countInBeats = 1;
    auto a = preset (2, 120.0);
    a.countInUnit = 1;
    a.countInBeats = 1;

    Metronome m;
    loadDefaultSounds (m);
    m.countInEnabled = true;
    m.countInEachPreset = true;
    m.setCountInUnit (1, 1);
    // Eight bars (2 of A, 4 of B, 2 of A) and four one-beat count-ins: before A, before B, at B's
    // section and before A again.
    const auto rows = playSequence (m, { a, b }, 0, 8 * barFrames (120.0) + 4 * barFrames (120.0, 1) + 1000);

    std::vector<int> order;
    for (const auto& r : rows)
        order.push_back (r.preset);
    ASSERT_GE (order.size(), 8u);
    EXPECT_EQ (std::vector<int> (order.begin(), order.begin() + 8), (std::vector<int> { 0, 0, 1, 1, 1, 1, 0, 0 }));
}

TEST (MetronomeSequence, LastCountOfAPresetPlaysOutIntoAPresetWithoutVoice)
{
    auto counted = preset (1, 120.0);
    counted.useVoice = true;
    counted.voiceCodes = { -1, -2, -3, -4 };
    const auto silent = preset (1, 120.0);

    Metronome m;
    loadDefaultSounds (m);
    SoundBank voice;
    for (int n = 1; n <= 4; ++n)
        voice.add (std::to_string (n), 30000, 0.5f);   // longer than a beat
    m.loadCountingVoiceSounds (voice.sounds, 0.0f);
    m.setPan (0.0f, true);
    m.setNumPresetStates (2);
    m.setPresetStates (0, { counted, silent });
    m.setPresetMode (true);
    m.selectPresetState (0, false);
    startRun (m);
    const int bar = barFrames (120.0);
    const auto out = render (m, bar + 10000, BlockSizes::regular (480), rate);

    // Voice counting is already off for the new preset while the sound that started earlier is
    // still playing, so the flag must not cut it.
    EXPECT_FALSE (m.voiceCounting);
    EXPECT_NEAR (out.getSample (0, bar + 1000), 0.5f, 1e-6f);   // "4" goes on into the next preset
    // The sample ended 2,000 frames before this point and the next beat is not due until bar +
    // 24,000, so the output is silent.
    EXPECT_EQ (out.getSample (0, bar + 8000), 0.0f);
}
