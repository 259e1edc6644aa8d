// Where events fall: beat, bar, subdivision and poly positions, chunking, pending changes.

#include "MetronomeTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QuorAudio;
using namespace zvtest;
using Role = MetronomeSoundRole;

namespace
{
    // Each call builds a fresh engine, so two runs with the same setUp differ only in their block
    // sizes. The settings go in before the start request and so hold from the first frame.
    std::vector<TriggerKey> runWithBlocks (BlockSizes blocks, double rate, int frames,
                                           const std::function<void (Metronome&)>& setUp)
    {
        Metronome m;
        loadDefaultSounds (m, static_cast<int> (rate));
        setUp (m);
        startRun (m);
        render (m, frames, blocks, rate);
        return triggerKeys (m);
    }
}

TEST (MetronomeTiming, BeatsAt120BpmFallEvery24000SamplesAt48k)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setTempo (120.0);
    m.setAccents ({ 0 }, true);
    startRun (m);
    // Nine beats of 60 / 120 * 48000 = 24000 frames fill the render exactly; a tenth would start
    // at 216000, one frame past its end.
    render (m, 24000 * 9, BlockSizes::regular (512), 48000.0);

    const std::vector<std::int64_t> beats { 0, 24000, 48000, 72000, 96000, 120000, 144000, 168000, 192000 };
    EXPECT_EQ (startsOf (m, Role::beat), beats);
    EXPECT_EQ (startsOf (m, Role::bar), (std::vector<std::int64_t> { 0, 96000, 192000 }));
    // The counter includes the bar that has only begun: the third starts at 192000 and is still
    // playing.
    EXPECT_EQ (m.barCounter, 3);
}

// Chunking never moves an event: every block size gives the same starts, in several
// awkward settings (tempo not dividing the rate, subdivision and poly pulses that round).
TEST (MetronomeTiming, BlockSizesNeverMoveEvents)
{
    // These tempos give beats of a fractional length, such as 44100 * 60 / 97 = 27278.35 frames,
    // so a position rounded anew in each block would show up as a shifted event.
    struct Case { double rate; double bpm; int beats; int sub; int poly; int polySub; };
    const Case cases[] {
        { 44100.0, 97.0, 4, 3, 7, 2 },
        { 48000.0, 133.3, 3, 4, 5, 3 },
        { 96000.0, 61.0, 7, 5, 3, 4 },
    };

    for (const auto& c : cases)
    {
        auto setUp = [&c] (Metronome& m)
        {
            m.setTempo (c.bpm);
            m.setMeter (c.beats, true);
            m.setSubdivision (c.sub, false);
            m.setPolyBeats (c.poly, true);
            m.setPolySubdivision (c.polySub, false);
            m.setPolyRhythmOn (true, true);
            m.setAccents ({ 0, 2 }, true);
            m.setPolyAccents ({ 0 }, true);
        };

        const int frames = static_cast<int> (c.rate * 12.0);
        // With one-frame blocks no event can fall inside a block, which makes this run the
        // yardstick for the others. Frame, role and set index must all match, in the same order.
        const auto reference = runWithBlocks (BlockSizes::regular (1), c.rate, frames, setUp);
        ASSERT_GT (reference.size(), 100u);

        for (int block : { 13, 512, 4096, 8192 })
            EXPECT_EQ (runWithBlocks (BlockSizes::regular (block), c.rate, frames, setUp), reference)
                << "rate " << c.rate << " block " << block;

        EXPECT_EQ (runWithBlocks (BlockSizes::random (7, 1, 8192), c.rate, frames, setUp), reference)
            << "rate " << c.rate << " random blocks";
    }
}

TEST (MetronomeTiming, PositionsStayOnTheIdealGridAcrossRates)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        Metronome m;
        loadDefaultSounds (m, static_cast<int> (rate));
        m.setTempo (97.0);
        m.setSubdivision (3, false);
        m.setPolyBeats (5, true);
        m.setPolyRhythmOn (true, m.polySubdivisionOn);
        startRun (m);
        render (m, static_cast<int> (rate * 20), BlockSizes::regular (4096), rate);

        const double beat = rate * 60.0 / 97.0;
        const auto beats = startsOf (m, Role::beat);
        ASSERT_GT (beats.size(), 30u);
        // The allowance grows with the beat number because rounding may add up: beat 0 may be off
        // by 1 frame, beat 10 by 6.
        for (size_t i = 0; i < beats.size(); ++i)
            EXPECT_NEAR (static_cast<double> (beats[i]), i * beat, 1.0 + 0.5 * static_cast<double> (i)) << rate;

        // Drift stays within one sample per event: check the last beat tightly too.
        EXPECT_NEAR (static_cast<double> (beats.back()), (beats.size() - 1) * beat, static_cast<double> (beats.size()));

        // Two subdivision clicks in every beat, none on the beat itself.
        const auto subs = startsOf (m, Role::subdivision);
        // The render may end before the last beat's subdivisions. Twenty seconds at 97 BPM are 32
        // 1/3 beats, so the first click after beat 32 falls right at the end and rounding decides
        // whether it is logged. The loop therefore leaves the last beat out.
        ASSERT_GE (subs.size(), 2 * (beats.size() - 1));
        for (size_t i = 0; i + 1 < beats.size(); ++i)
        {
            // Beat i owns the clicks 2i and 2i + 1, as its pulse 0 is logged as a beat and not as
            // a subdivision.
            EXPECT_NEAR (static_cast<double> (subs[2 * i] - beats[i]), beat / 3, 2.0);
            EXPECT_NEAR (static_cast<double> (subs[2 * i + 1] - beats[i]), 2 * beat / 3, 3.0);
        }

        // Five poly pulses per bar, pulse 0 on the bar start and never twice there.
        const auto poly = startsOf (m, Role::polyBeat);
        for (size_t i = 0; i < poly.size(); ++i)
            EXPECT_NEAR (static_cast<double> (poly[i]), i * beat * 4 / 5, 2.0 + static_cast<double> (i)) << rate;
        // A pulse triggered twice at a bar start would leave a gap near zero, where about 4/5 of a
        // beat is due.
        for (size_t i = 1; i < poly.size(); ++i)
            EXPECT_GT (poly[i] - poly[i - 1], beat * 4 / 5 - 3);
    }
}

TEST (MetronomeTiming, SubdivisionRestsAndPolyAgainstFourFour)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setTempo (120.0);
    m.setSubdivision (3, false);
    // Rests are zero-based pulse numbers. A triplet pulse lasts 24000 / 3 = 8000 frames, so
    // resting pulse 1 drops the click at 8000 and keeps the one at 16000, and likewise in each
    // later beat.
    m.setSubdivisionRests ({ 1 });
    m.setPolyBeats (3, true);
    m.setPolyRhythmOn (true, m.polySubdivisionOn);
    startRun (m);
    render (m, 96000, BlockSizes::regular (1000), 48000.0);

    EXPECT_EQ (startsOf (m, Role::subdivision), (std::vector<std::int64_t> { 16000, 40000, 64000, 88000 }));
    // Three pulses share the 96000 frames of a 4/4 bar, 32000 each; the next bar's pulse 0 lies
    // just outside the render.
    EXPECT_EQ (startsOf (m, Role::polyBeat), (std::vector<std::int64_t> { 0, 32000, 64000 }));

    // A rest on pulse 0 silences the beat click itself.
    Metronome rest;
    loadDefaultSounds (rest);
    rest.setTempo (120.0);
    rest.setSubdivision (3, false);
    rest.setSubdivisionRests ({ 0 });
    startRun (rest);
    render (rest, 48000, BlockSizes::regular (512), 48000.0);
    EXPECT_TRUE (startsOf (rest, Role::beat).empty());
    // Two beats were rendered, and pulses 1 and 2 of each still sound.
    EXPECT_EQ (startsOf (rest, Role::subdivision).size(), 4u);
}

TEST (MetronomeTiming, PendingMeterWaitsForTheBarOrTheBeat)
{
    for (bool immediately : { false, true })
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setTempo (120.0);
        m.setAccents ({ 0 }, true);
        // setMeter is called with false below, which leaves the timing of the change to this
        // switch.
        m.applyChangesImmediately = immediately;
        startRun (m);

        // Ask for 3/4 just after beat 1 of the first bar.
        render (m, 30000, BlockSizes::regular (500), 48000.0);
        m.setMeter (3, false);
        // Not preparing again lets the run go on from frame 30000, and the log keeps its earlier
        // entries, so bars[0] is still the first bar of the run.
        render (m, 200000, BlockSizes::regular (500), 48000.0, {}, false);

        const auto bars = startsOf (m, Role::bar);
        ASSERT_GE (bars.size(), 3u);
        EXPECT_EQ (bars[0], 0);
        if (! immediately)
        {
            EXPECT_EQ (bars[1], 96000);            // the 4/4 bar ends first
            EXPECT_EQ (bars[2], 96000 + 72000);
        }
        else
        {
            EXPECT_EQ (bars[1], 72000);            // at beat 2 the bar becomes three beats long
            EXPECT_EQ (bars[2], 72000 + 72000);
        }
    }
}

TEST (MetronomeTiming, SubdivisionWaitingForTheBarWinsOverImmediateChanges)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setTempo (120.0);
    m.applyChangesImmediately = true;
    startRun (m);
    render (m, 30000, BlockSizes::regular (500), 48000.0);
    // Here true means wait for the bar, the opposite of the flag of setMeter, where true means at
    // once. The first new click comes half a beat into bar 2.
    m.setSubdivision (2, true);
    render (m, 100000, BlockSizes::regular (500), 48000.0, {}, false);

    const auto subs = startsOf (m, Role::subdivision);
    ASSERT_FALSE (subs.empty());
    EXPECT_EQ (subs.front(), 96000 + 12000);

    // Without the wait it changes at the next beat.
    Metronome n;
    loadDefaultSounds (n);
    n.setTempo (120.0);
    startRun (n);
    render (n, 30000, BlockSizes::regular (500), 48000.0);
    n.setSubdivision (2, false);
    // This run ends at frame 70000, before the next bar at 96000, so a change that waited for the
    // bar would leave no subdivision click at all.
    render (n, 40000, BlockSizes::regular (500), 48000.0, {}, false);
    ASSERT_FALSE (startsOf (n, Role::subdivision).empty());
    EXPECT_EQ (startsOf (n, Role::subdivision).front(), 48000 + 12000);
}

TEST (MetronomeTiming, TempoChangeTakesEffectAtTheNextBar)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setTempo (120.0);
    startRun (m);
    render (m, 10000, BlockSizes::regular (512), 48000.0);
    // setTempo returns the tempo it accepted, but the bar in progress keeps its 24000-frame beats;
    // the 48000-frame beats start at 96000.
    EXPECT_EQ (m.setTempo (60.0), 60.0);
    render (m, 96000 + 48000 * 2, BlockSizes::regular (512), 48000.0, {}, false);

    const auto beats = startsOf (m, Role::beat);
    ASSERT_GE (beats.size(), 6u);
    EXPECT_EQ (beats[3], 72000);
    EXPECT_EQ (beats[4], 96000);
    EXPECT_EQ (beats[5], 96000 + 48000);
}

TEST (MetronomeTiming, TempoGuards)
{
    Metronome m;
    m.setTempo (80.0);
    EXPECT_EQ (m.setTempo (0.0), 0.0);
    // Zero and negative tempos both return 0, while infinity comes back unchanged; in each case
    // the pending tempo stays at 80. A nonzero result alone does not tell that the tempo was
    // taken.
    EXPECT_EQ (m.setTempo (-5.0), 0.0);
    EXPECT_EQ (m.pendingTempo, 80.0);
    EXPECT_TRUE (std::isinf (m.setTempo (INFINITY)));
    EXPECT_EQ (m.pendingTempo, 80.0);

    // "Immediately" makes the scale current in the audio thread's next block, stopped too.
    m.setBeatScale (0.0, true, 0.0f);
    // A scale of 0 is ignored, so the pending value stays at its default of 1.
    EXPECT_EQ (m.pendingBeatScale, 1.0);
    EXPECT_EQ (m.countInBeatScale, 1.0);
    m.setBeatScale (1.5, true, 3.0f);
    // No block has run since the request, so the current scale is still the old one; the render
    // below takes it over without a start.
    EXPECT_EQ (m.beatScale, 1.0);
    render (m, 512, BlockSizes::regular (512), 48000.0);
    EXPECT_EQ (m.beatScale, 1.5);
    EXPECT_EQ (m.countInBeatScale, 3.0);
    EXPECT_EQ (m.getRenderState().countInBeatScale, 3.0);
}

TEST (MetronomeTiming, BlockLongerThanPreparedIsRenderedInChunks)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setTempo (120.0);
    m.prepareToPlay (512, 48000.0);
    EXPECT_EQ (m.blockLimit, 512);
    startRun (m);

    juce::AudioBuffer<float> out (2, 48001);
    out.clear();
    // The block is passed in directly because the render helper would split it or prepare for its
    // full size. At a limit of 512 it takes 93 full chunks and one of 385 frames, and the beat at
    // 48000 falls on its very last frame.
    m.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, 48001));
    EXPECT_EQ (startsOf (m, Role::beat), (std::vector<std::int64_t> { 0, 24000, 48000 }));
}

TEST (MetronomeTiming, RunFallsIntoTheLinkSessionGrid)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setTempo (120.0);
    m.setAccents ({ 0 }, true);
    m.linkTime = 10.25;   // a quarter second (half a beat) into the session
    // The session's beat 0 was at 10.0 s, half a beat ago, so the run joins the grid at beat 1, at
    // 10.5 s or frame 12000, instead of sounding a beat at once.
    m.requestStart (0, 0, true, 10.0);
    render (m, 120000, BlockSizes::regular (500), 48000.0);

    EXPECT_EQ (startsOf (m, Role::beat).front(), 12000);
    // The next bar line is at 12.0 s, 1.75 s after the start: 84000 frames.
    EXPECT_EQ (startsOf (m, Role::bar).front(), 96000 - 12000);

    // Without Link time the start uses the same clock Link runs on.
    const double a = Metronome::hostClockSeconds();
    const double b = Metronome::hostClockSeconds();
    EXPECT_GT (a, 0.0);
    // Two readings in a row may be equal, so the clock only has to not run backwards.
    EXPECT_GE (b, a);
}
