// Long runs: every click of a steady tempo falls on the sample nearest its ideal time, at
// any tempo, rate and block size, however long the run.

#include "MetronomeTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace QuorAudio;
using namespace zvtest;
using Role = MetronomeSoundRole;

namespace
{
    constexpr int subdivisionPulses = 3;   // pulses per beat
    constexpr int polyPulses = 5;          // poly pulses per bar of 4 beats

    struct Setting
    {
        double rate, bpm;
    };

    /** Ten minutes of 4/4 with subdivision and polyrhythm; the kept starts of the run. */
    std::vector<MetronomeTrigger> tenMinutes (const Setting& r, BlockSizes blocks, int seconds = 600)
    {
        Metronome m;
        loadDefaultSounds (m, static_cast<int> (r.rate));
        m.setTempo (r.bpm);
        m.setMeter (4, true);
        m.setAccents ({ 0 }, true);
        m.setSubdivision (subdivisionPulses, false);
        m.setPolyBeats (polyPulses, true);
        m.setPolyRhythmOn (true, false);
        startRun (m);
        render (m, static_cast<int> (r.rate) * seconds, blocks, r.rate);
        return m.triggerLog.getTriggers();
    }

    /** The ideal time of a start of this role, in frames, and whether it is one the run
        plays (the subdivision pulses between the beats, the poly pulses of every bar). */
    double idealFrame (const Setting& r, const MetronomeTrigger& t, std::map<Role, int>& counts)
    {
        const double beat = r.rate * 60.0 / r.bpm;
        const int k = counts[t.role]++;
        switch (t.role)
        {
            case Role::beat:            return k * beat;
            case Role::bar:             return k * 4.0 * beat;
            case Role::subdivision:     return (k / (subdivisionPulses - 1)) * beat + (k % (subdivisionPulses - 1) + 1) * beat / subdivisionPulses;
            case Role::polyBeat:        return k * 4.0 * beat / polyPulses;
            default:                    return -1.0;
        }
    }

    void expectOnTheIdealGrid (const Setting& r, const std::vector<MetronomeTrigger>& starts, const char* blocks)
    {
        std::map<Role, int> counts;
        double worst = 0.0;
        for (const auto& t : starts)
        {
            const double ideal = idealFrame (r, t, counts);
            ASSERT_GE (ideal, 0.0);
            worst = std::max (worst, std::abs (static_cast<double> (t.sample) - ideal));
            ASSERT_LE (std::abs (static_cast<double> (t.sample) - ideal), 0.5 + 1e-6)
                << r.bpm << " bpm at " << r.rate << " Hz, " << blocks << " blocks: start " << counts[t.role] - 1
                << " of role " << static_cast<int> (t.role) << " at " << t.sample << ", ideal " << ideal;
        }

        // Ten minutes hold about 970 beats at 97 bpm and 1,330 at 133.
        const double bars = (r.bpm * (starts.empty() ? 0.0 : static_cast<double> (starts.back().sample) / r.rate / 60.0) - 1.0) / 4.0;
        EXPECT_GE (counts[Role::bar], static_cast<int> (bars));
        EXPECT_GE (counts[Role::polyBeat], static_cast<int> (bars) * polyPulses);
        EXPECT_LE (worst, 0.5 + 1e-6);
    }
}

// At 48 kHz and 97 bpm a beat is 29,690.72 frames: rendering each beat as a whole number
// of frames would put the clicks 27 frames behind the grid every minute.
TEST (MetronomeDrift, TenMinutesAtTempoNotDividingTheRateStayOnTheIdealGrid)
{
    for (const Setting r : { Setting { 48000.0, 97.0 }, Setting { 48000.0, 133.0 }, Setting { 44100.0, 97.0 }, Setting { 44100.0, 133.0 } })
    {
        const auto regular = tenMinutes (r, BlockSizes::regular (512));
        expectOnTheIdealGrid (r, regular, "512-frame");

        const auto random = tenMinutes (r, BlockSizes::random (static_cast<std::uint32_t> (r.bpm), 1, 4096));
        expectOnTheIdealGrid (r, random, "random");

        // The same starts, frame for frame, whatever the blocks.
        ASSERT_EQ (random.size(), regular.size());
        for (size_t i = 0; i < regular.size(); ++i)
            ASSERT_EQ (random[i].sample, regular[i].sample) << i;
    }
}

TEST (MetronomeDrift, SingleFrameBlocksGiveTheSameTenMinutes)
{
    // Ten minutes in blocks of one frame (a block per sample, the hardest cut there is);
    // two minutes in the much slower sanitizer builds.
   #if defined (__SANITIZE_THREAD__) || defined (__SANITIZE_ADDRESS__)
    constexpr int seconds = 120;
   #else
    constexpr int seconds = 600;
   #endif
    for (const Setting r : { Setting { 48000.0, 97.0 } })
    {
        const auto single = tenMinutes (r, BlockSizes::regular (1), seconds);
        expectOnTheIdealGrid (r, single, "1-frame");

        const auto regular = tenMinutes (r, BlockSizes::regular (512), seconds);
        ASSERT_EQ (single.size(), regular.size());
        for (size_t i = 0; i < regular.size(); ++i)
            ASSERT_EQ (single[i].sample, regular[i].sample) << i;
    }
}

TEST (MetronomeDrift, WholeNumberBeatsAreExact)
{
    // 120 bpm at 48 kHz: 24,000 frames a beat, every start on its frame.
    const auto starts = tenMinutes ({ 48000.0, 120.0 }, BlockSizes::regular (480), 60);
    for (const auto& t : starts)
    {
        if (t.role == Role::beat)
        {
            ASSERT_EQ (t.sample % 24000, 0) << t.sample;
        }
    }
}
