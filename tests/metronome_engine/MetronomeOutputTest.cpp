// Output stage: pan law, main/poly balance, split pulse output, gain ramps, stop fade.

#include "MetronomeTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QuorAudio;
using namespace zvtest;

namespace
{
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
        EXPECT_NEAR (out.getSample (0, 10), c.left, 0.001f) << c.pan;
        EXPECT_NEAR (out.getSample (1, 10), c.right, 0.001f) << c.pan;
        EXPECT_EQ (out.getSample (0, 100), 0.0f);
    }
}

TEST (MetronomeOutput, PolyBalanceLevels)
{
    struct Case { float mix; float main; float poly; };
    const Case cases[] { { 0.5f, 1.0f, 1.0f }, { 0.75f, std::pow (0.5f, 1.3f), 1.0f }, { 0.0f, 1.0f, 0.0f } };

    for (const auto& c : cases)
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setTempo (120.0);
        m.setPan (0.0f, true);   // left gets everything at gain 1
        m.setPolyBeats (3, true);
        m.polyBeatsOn = true;
        m.setPolyBeatMix (c.mix);
        startRun (m);
        const auto out = render (m, 40000, BlockSizes::regular (1000), 48000.0);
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
    EXPECT_EQ (render4 (fullClickSet(), true),
               (Starts { { 0, R::bar }, { 0, R::beat }, { 24000, R::beat }, { 48000, R::bar }, { 48000, R::beat }, { 72000, R::beat } }));

    SoundBank choking;
    choking.add ("beat").add ("bar", 64, 1.0f, 48000, 0.0f, 1).add ("accent", 64, 1.0f, 48000, 0.0f, 1);
    EXPECT_EQ (render4 (choking, false),
               (Starts { { 0, R::bar }, { 24000, R::beat }, { 48000, R::accent }, { 72000, R::beat } }));
}

TEST (MetronomeOutput, GainChangesRampOverOneChunk)
{
    Metronome m;
    SoundBank longClick;
    longClick.add ("beat", 4000);
    m.loadClickSounds (0, longClick.sounds, 0.0f);
    m.setTempo (60.0);
    m.setPan (0.0f, true);
    startRun (m);
    render (m, 1000, BlockSizes::regular (1000), 48000.0);

    m.setMasterGain (0.5f);
    const auto out = render (m, 2000, BlockSizes::regular (1000), 48000.0, {}, false);
    EXPECT_NEAR (out.getSample (0, 0), 1.0f, 1e-6f);
    EXPECT_NEAR (out.getSample (0, 500), 0.75f, 1e-3f);
    EXPECT_NEAR (out.getSample (0, 1500), 0.5f, 1e-6f);
}

TEST (MetronomeOutput, StopFadesTheNextChunkThenStaysSilent)
{
    Metronome m;
    SoundBank longClick;
    longClick.add ("beat", 10000);
    m.loadClickSounds (0, longClick.sounds, 0.0f);
    m.setTempo (60.0);
    m.setPan (0.0f, true);
    startRun (m);
    render (m, 1000, BlockSizes::regular (500), 48000.0);

    m.running = false;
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
    render (m, 30000, BlockSizes::regular (512), 48000.0);
    ASSERT_TRUE (m.inCountIn);
    EXPECT_EQ (m.beatsPerBar, 4);

    m.running = false;
    render (m, 2048, BlockSizes::regular (512), 48000.0, {}, false);
    EXPECT_FALSE (m.inCountIn);
    EXPECT_EQ (m.pendingBeatsPerBar, 4);
    EXPECT_TRUE (m.beatsPerBarPending);
}
