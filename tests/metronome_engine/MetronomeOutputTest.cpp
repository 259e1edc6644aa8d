// Output stage: pan law, main/poly balance, split pulse output, gain ramps, stop fade.

#include "MetronomeTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QuorAudio;
using namespace zvtest;

namespace
{
    // 10^-0.15 is about 0.708, so at the centre the squares of the two channels add up to about 1
    // (0.501 + 0.501).
    const float centre = std::pow (10.0f, -0.15f);   // -3 dB
}

TEST (MetronomeOutput, PanLaw)
{
    struct Case { float pan; float left; float right; };
    const Case cases[] { { 0.5f, centre, centre }, { 0.75f, 0.406f, 0.906f }, { 0.0f, 1.0f, 0.0f }, { 1.0f, 0.0f, 1.0f } };

    for (const auto& c : cases)
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setTempo (120.0);
        m.setPan (c.pan, true);
        startRun (m);
        const auto out = render (m, 1000, BlockSizes::regular (256), 48000.0);
        // Frame 10 lies inside the first click and frame 100 after its end, so the zero checked
        // last is the gap after the click, not an effect of the pan.
        EXPECT_NEAR (out.getSample (0, 10), c.left, 0.001f) << c.pan;
        EXPECT_NEAR (out.getSample (1, 10), c.right, 0.001f) << c.pan;
        EXPECT_EQ (out.getSample (0, 100), 0.0f);
    }
}

TEST (MetronomeOutput, PolyBalanceLevels)
{
    struct Case { float mix; float main; float poly; };
    // At mix 0.75 the main level drops to 0.5^1.3, about 0.406, while the poly stays at 1; at 0.0
    // the main stays at 1 and the poly is muted.
    const Case cases[] { { 0.5f, 1.0f, 1.0f }, { 0.75f, std::pow (0.5f, 1.3f), 1.0f }, { 0.0f, 1.0f, 0.0f } };

    for (const auto& c : cases)
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setTempo (120.0);
        m.setPan (0.0f, true);   // left gets everything at gain 1
        m.setPolyBeats (3, true);
        m.setPolyRhythmOn (true, m.polySubdivisionOn);
        m.setPolyBeatMix (c.mix);
        startRun (m);
        const auto out = render (m, 40000, BlockSizes::regular (1000), 48000.0);
        // Three poly beats share a bar of 4 x 24000 = 96000 frames, so they are 32000 apart. Frame
        // 5 holds main and poly together, 24005 the second beat alone and 32005 the second poly
        // beat alone.
        EXPECT_NEAR (out.getSample (0, 5), c.main + c.poly, 0.001f) << c.mix;
        EXPECT_NEAR (out.getSample (0, 24005), c.main, 0.001f) << c.mix;
        EXPECT_NEAR (out.getSample (0, 32005), c.poly, 0.001f) << c.mix;
    }
}

TEST (MetronomeOutput, SplitChannelOutputSeparatesTheRoles)
{
    // Only the downbeat accented: beats and subdivisions left; bars, accents and subdivisions right.
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setTempo (120.0);
        m.setSubdivision (2, false);
        m.setAccents ({ 0 }, true);
        m.splitChannelOutput = true;
        m.setPan (0.9f, true);   // no pan in split output
        startRun (m);
        // 777 divides neither 12000 (the pulse between two beats) nor 24000, so the later clicks
        // start inside a block instead of on its edge.
        const auto out = render (m, 50000, BlockSizes::regular (777), 48000.0);
        EXPECT_FLOAT_EQ (out.getSample (0, 5), 0.0f);          // the bar replaces the beat
        EXPECT_FLOAT_EQ (out.getSample (1, 5), 1.0f);
        EXPECT_FLOAT_EQ (out.getSample (0, 12005), 1.0f);      // subdivision on both
        EXPECT_FLOAT_EQ (out.getSample (1, 12005), 1.0f);
        EXPECT_FLOAT_EQ (out.getSample (0, 24005), 1.0f);
        EXPECT_FLOAT_EQ (out.getSample (1, 24005), 0.0f);
    }

    // Another beat accented: accents left, bars right, beats on both.
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setTempo (120.0);
        // An accent away from the downbeat changes the routing: the plain beat at 24000 now sounds
        // on both channels, and the accent at 2 x 24000 = 48000 has the left to itself.
        m.setAccents ({ 0, 2 }, true);
        m.splitChannelOutput = true;
        startRun (m);
        const auto out = render (m, 50000, BlockSizes::regular (512), 48000.0);
        EXPECT_FLOAT_EQ (out.getSample (0, 5), 0.0f);
        EXPECT_FLOAT_EQ (out.getSample (1, 5), 1.0f);
        EXPECT_FLOAT_EQ (out.getSample (0, 24005), 1.0f);
        EXPECT_FLOAT_EQ (out.getSample (1, 24005), 1.0f);
        EXPECT_FLOAT_EQ (out.getSample (0, 48005), 1.0f);
        EXPECT_FLOAT_EQ (out.getSample (1, 48005), 0.0f);
    }
}

TEST (MetronomeOutput, AccentsAndChokes)
{
    // Renders exactly one bar, 4 x 24000 = 96000 frames, so the next downbeat stays out of the
    // list. The starts keep their log order: where two share a frame, the bar or accent is
    // expected before the beat.
    auto render4 = [] (SoundBank set, bool singleAccent)
    {
        Metronome m;
        m.loadClickSounds (0, set.sounds, 0.0f);
        m.triggerLog.setEnabled (true);
        m.setTempo (120.0);
        m.setAccents ({ 0, 2 }, true);
        m.singleAccentSound = singleAccent;
        startRun (m);
        render (m, 96000, BlockSizes::regular (512), 48000.0);
        std::vector<std::pair<std::int64_t, MetronomeSoundRole>> starts;
        for (const auto& t : m.triggerLog.getTriggers())
            starts.emplace_back (t.sample, t.role);
        return starts;
    };
    using R = MetronomeSoundRole;
    using Starts = std::vector<std::pair<std::int64_t, R>>;

    EXPECT_EQ (render4 (fullClickSet(), false),
               (Starts { { 0, R::bar }, { 0, R::beat }, { 24000, R::beat }, { 48000, R::accent }, { 48000, R::beat }, { 72000, R::beat } }));
    // With a single accent sound, the accent at 48000 is logged with the bar's role; the beat
    // under it still starts.
    EXPECT_EQ (render4 (fullClickSet(), true),
               (Starts { { 0, R::bar }, { 0, R::beat }, { 24000, R::beat }, { 48000, R::bar }, { 48000, R::beat }, { 72000, R::beat } }));

    // The last argument, 1, makes bar and accent choke: the beats at 0 and 48000 drop out of the
    // log, while those at 24000 and 72000 stay.
    SoundBank choking;
    choking.add ("beat").add ("bar", 64, 1.0f, 48000, 0.0f, 1).add ("accent", 64, 1.0f, 48000, 0.0f, 1);
    EXPECT_EQ (render4 (choking, false),
               (Starts { { 0, R::bar }, { 24000, R::beat }, { 48000, R::accent }, { 72000, R::beat } }));
}

TEST (MetronomeOutput, GainChangesRampOverOneChunk)
{
    Metronome m;
    SoundBank longClick;
    // A beat lasts 48000 frames at 60 bpm and this sound 4000, so one unbroken sound covers the
    // 3000 frames rendered and its level shows nothing but the gain.
    longClick.add ("beat", 4000);
    m.loadClickSounds (0, longClick.sounds, 0.0f);
    m.setTempo (60.0);
    m.setPan (0.0f, true);
    startRun (m);
    render (m, 1000, BlockSizes::regular (1000), 48000.0);

    m.setMasterGain (0.5f);
    const auto out = render (m, 2000, BlockSizes::regular (1000), 48000.0, {}, false);
    EXPECT_NEAR (out.getSample (0, 0), 1.0f, 1e-6f);
    // Halfway through the 1000-frame chunk the ramp from 1.0 to 0.5 stands at 1 - 0.5 x 500 / 1000
    // = 0.75; the second chunk holds the target.
    EXPECT_NEAR (out.getSample (0, 500), 0.75f, 1e-3f);
    EXPECT_NEAR (out.getSample (0, 1500), 0.5f, 1e-6f);
}

namespace
{
    /** A preset sequence of one 4/4 bar at 120 bpm (a bar is 96,000 frames at 48 kHz) whose
        beat is a flat sound longer than the bar, panned left: the left output reads 1.0 all
        along. Rendered up to `frames`, in blocks of 480 and a last shorter one. */
    void presetSequenceUpTo (Metronome& m, const SoundBank& flat, int frames)
    {
        // Beats start every 24000 frames while the flat sound is still running, yet the level must
        // stay at 1.0: a new beat takes over from the one before instead of adding to it.
        m.loadClickSounds (0, flat.sounds, 0.0f);
        m.triggerLog.setEnabled (true);
        m.setPan (0.0f, true);
        MetronomePresetState state;
        state.tempo = 120.0;
        state.meterMap.resize (1);
        m.setNumPresetStates (1);
        m.setPresetStates (0, { state });
        m.setPresetMode (true);
        m.selectPresetState (0, false);
        startRun (m);
        const auto out = render (m, frames, BlockSizes::regular (480), 48000.0);
        // A fatal assertion needs a void function and returns from this helper only, so the
        // calling test goes on after a failure here.
        ASSERT_NEAR (out.getSample (0, frames - 1), 1.0f, 1e-6f);
    }
}

// A preset sequence cuts a chunk at each bar start (the bar's preset state must not reach
// the beats before it); the stop fade and the gain ramps still run over the whole chunk.
TEST (MetronomeOutput, InAPresetSequenceTheStopFadeRunsOverTheWholeChunkAcrossABarStart)
{
    SoundBank flat;
    flat.add ("beat", 120000);
    // The helper stops barOffset frames short of 96000, so the bar starts at that frame of the
    // next chunk: near its beginning, inside it, and on its last frame.
    for (int barOffset : { 1, 100, 511 })
    {
        Metronome m;
        presetSequenceUpTo (m, flat, 96000 - barOffset);
        ASSERT_TRUE (m.presetModeOn);

        m.requestStop();
        const auto out = render (m, 512, BlockSizes::regular (512), 48000.0);   // one chunk of 512
        // With the bar at frame 100 the level there must be 1 - 100 / 512, about 0.805; a fade
        // restarted at the cut would jump back to 1.0.
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR (out.getSample (0, i), 1.0f - static_cast<float> (i) / 512.0f, 1e-5f)
                << "bar " << barOffset << " frames into the chunk, frame " << i;
        EXPECT_FALSE (m.sounding);
        const auto beats = startsOf (m, MetronomeSoundRole::beat);
        ASSERT_FALSE (beats.empty());
        EXPECT_EQ (beats.back(), 96000);   // the bar did begin
    }
}

TEST (MetronomeOutput, InAPresetSequenceGainRampsRunOverTheWholeChunkAcrossABarStart)
{
    SoundBank flat;
    flat.add ("beat", 120000);
    for (int barOffset : { 1, 300 })
    {
        Metronome m;
        presetSequenceUpTo (m, flat, 96000 - barOffset);

        m.setMasterGain (0.5f);
        const auto out = render (m, 1024, BlockSizes::regular (512), 48000.0);   // chunks of 512
        // With the bar at frame 300 the gain there is 1 - 0.5 x 300 / 512, about 0.707, and must
        // pass on without a step.
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR (out.getSample (0, i), 1.0f - 0.5f * static_cast<float> (i) / 512.0f, 1e-5f)
                << "bar " << barOffset << " frames into the chunk, frame " << i;
        EXPECT_NEAR (out.getSample (0, 700), 0.5f, 1e-6f);

        // A pan set at once jumps, wherever the bar falls.
        m.setPan (1.0f, true);
        const auto right = render (m, 512, BlockSizes::regular (512), 48000.0, {}, false);
        // The very first frame is already fully right, at the 0.5 the gain ramp reached: the pan
        // takes no chunk to arrive and leaves the master gain alone.
        EXPECT_NEAR (right.getSample (0, 0), 0.0f, 1e-6f);
        EXPECT_NEAR (right.getSample (1, 0), 0.5f, 1e-6f);
    }
}

TEST (MetronomeOutput, StopFadesTheNextChunkThenStaysSilent)
{
    Metronome m;
    SoundBank longClick;
    // The sound would last far beyond the 2000 frames rendered in all, so the zeros after the fade
    // come from the stop and not from its end.
    longClick.add ("beat", 10000);
    m.loadClickSounds (0, longClick.sounds, 0.0f);
    m.setTempo (60.0);
    m.setPan (0.0f, true);
    startRun (m);
    render (m, 1000, BlockSizes::regular (500), 48000.0);

    m.requestStop();
    const auto out = render (m, 1000, BlockSizes::regular (500), 48000.0, {}, false);
    for (int i : { 0, 100, 250, 499 })
        EXPECT_NEAR (out.getSample (0, i), 1.0f - i / 500.0f, 1e-5f) << i;
    for (int i : { 500, 700, 999 })
        EXPECT_EQ (out.getSample (0, i), 0.0f) << i;
    EXPECT_FALSE (m.sounding);
}

TEST (MetronomeOutput, StopDuringACountInRestoresTheMeter)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setTempo (120.0);
    m.setMeter (4, true);
    m.countInEnabled = true;
    m.countInBars = 1;
    startRun (m);
    // The count-in takes 4 x 24000 = 96000 frames, so 30000 ends in its second beat and the stop
    // below meets a count-in under way.
    render (m, 30000, BlockSizes::regular (512), 48000.0);
    ASSERT_TRUE (m.inCountIn);
    EXPECT_EQ (m.beatsPerBar, 4);

    m.requestStop();
    render (m, 2048, BlockSizes::regular (512), 48000.0, {}, false);
    EXPECT_FALSE (m.inCountIn);
    // The stop leaves the meter of 4 queued as a pending value, which is why the render state is
    // checked here and the played meter only after the next run.
    EXPECT_EQ (m.getRenderState().pendingBeatsPerBar, 4);
    EXPECT_TRUE (m.getRenderState().beatsPerBarPending);

    // The next run without a count-in plays 4/4 again.
    m.setCountInEnabled (false);
    m.setAccents ({ 0 }, true);
    startRun (m);
    // The 100 frames beyond 4 x 24000 let the second downbeat start, so the distance between two
    // bar clicks proves the meter.
    render (m, 4 * 24000 + 100, BlockSizes::regular (512), 48000.0, {}, false);
    EXPECT_EQ (m.beatsPerBar, 4);
    EXPECT_EQ (startsOf (m, MetronomeSoundRole::bar), (std::vector<std::int64_t> { 0, 4 * 24000 }));
}
