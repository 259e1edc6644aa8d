// One writer per field: the message thread's requests against the audio thread's own copies.

#include "MetronomeTestKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace QuorAudio;
using namespace zvtest;
using Role = MetronomeSoundRole;

namespace
{
    constexpr double rate = 48000.0;

    MetronomeTempoSegment step (double tempo, double increment, int firstBeat)
    {
        MetronomeTempoSegment s;
        s.kind = MetronomeTempoSegment::step;
        s.tempo = tempo;
        s.tempoIncrement = increment;
        s.firstBeat = firstBeat;
        return s;
    }

    /** One long 4/4 preset whose tempo map starts at `tempo` and steps by `increment` at
        every beat after the first. */
    MetronomePresetState steppingPreset (double tempo, double increment, int steps)
    {
        MetronomePresetState s;
        s.tempo = tempo;
        MetronomeMeterState meter;
        meter.barCount = 10000;
        s.meterMap = { meter };
        s.totalBars = 10000;
        s.tempoMap.push_back (step (tempo, 0.0, 0));
        for (int i = 1; i <= steps; ++i)
            s.tempoMap.push_back (step (0.0, increment, i));
        return s;
    }

    void playPreset (Metronome& m, const MetronomePresetState& state)
    {
        m.setNumPresetStates (1);
        m.setPresetStates (0, { state });
        m.setPresetMode (true);
        m.selectPresetState (0, false);
        startRun (m);
    }
}

// The tempo map moves the renderer's own pending tempo; the pending tempo that the message
// thread wrote stays what it wrote (before, both threads wrote it, and a tempo set by the
// user could be swallowed by a step of the map).
TEST (MetronomeThreads, TheMessageThreadsPendingTempoIsNeverWrittenByTheAudioThread)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setTempo (150.0);
    playPreset (m, steppingPreset (100.0, 5.0, 4));
    render (m, static_cast<int> (rate) * 4, BlockSizes::regular (480), rate);

    EXPECT_EQ (m.pendingTempo, 150.0);
    EXPECT_EQ (m.tempo, 120.0);                       // 100, then four steps of 5
    EXPECT_EQ (m.getRenderState().pendingTempo, 120.0);
}

// A tempo set while the map steps is taken over and the map's later steps build on it.
TEST (MetronomeThreads, ATempoSetWhileATempoMapStepsIsNotLost)
{
    Metronome m;
    loadDefaultSounds (m);
    playPreset (m, steppingPreset (100.0, 1.0, 100));
    render (m, 24000 * 3, BlockSizes::regular (480), rate);   // about two steps in

    const double before = m.tempo;
    ASSERT_GT (before, 100.0);
    m.setTempo (200.0);
    const int beatFrames = static_cast<int> (rate * 60.0 / 200.0);
    render (m, beatFrames * 3, BlockSizes::regular (480), rate, {}, false);

    // Taken at the next beat's step, and stepped on from there.
    EXPECT_GE (m.tempo, 200.0);
    EXPECT_LE (m.tempo, 204.0);
}

// The stress test: the message thread sets everything the controller sets while the audio
// thread renders a stepping tempo map with bar silencing, polyrhythm and spoken counts.
// Clean under ThreadSanitizer; afterwards the last requests are the ones in force.
TEST (MetronomeThreads, RequestsAgainstARunningTempoMap)
{
    Metronome m;
    loadDefaultSounds (m);
    const auto voice = countingVoice();
    m.loadCountingVoiceSounds (voice.sounds, 0.0f);
    m.setVoiceCounting (true);
    m.setRunVoiceSequence ({ 1, 2, 3, 4 });
    m.setPolyRhythmOn (true, true);
    m.prepareToPlay (64, rate);
    auto state = steppingPreset (300.0, 0.5, 2000);
    state.barSilenceMode = 1;
    state.playBars = 2;
    state.muteBars = 1;
    playPreset (m, state);

    std::atomic<bool> done { false };
    std::atomic<int> blocksRendered { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> out (2, 64);
        while (! done.load())
        {
            m.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, 64));
            ++blocksRendered;
        }
    });

    for (int round = 0; round < 4000; ++round)
    {
        m.setTempo (100.0 + round % 200);
        m.setTempoRatio (1.0 + (round % 3) * 0.01);
        m.setMeter (3 + round % 3, round % 7 == 0);
        m.setSubdivision (1 + round % 4, round % 2 == 0);
        m.setPolyBeats (2 + round % 5, round % 5 == 0);
        m.setBeatScale (round % 11 == 0 ? 2.0 : 1.0, round % 13 == 0, 0.0f);
        m.setBarSilence (1 + round % 2, 1 + round % 3, round % 2, 1, 1);
        m.setRandomBeatSilence (round % 2 == 0, 0.2f, true);
        m.setPan ((float) (round % 10) / 10.0f, round % 4 == 0);
        m.setPolyBeatMix ((float) (round % 10) / 10.0f);
        m.setTempoLimits (1.0, 1000.0, false);
        m.setCountInUnit (round % 3, 4);
        if (round % 97 == 0)
            m.selectPresetState (0, round % 2 == 0);
        juce::ignoreUnused (m.beatIndex.load(), m.barPhase.load(), m.barCounter.load(), m.subdivisionIndex.load(),
                            m.polyBeatIndex.load(), m.polySubdivisionIndex.load(), m.playBarsLeft.load(),
                            m.tempo.load(), m.beatsPerBar.load(), m.elapsedSeconds.load());
        if (round % 16 == 0)
            std::this_thread::yield();
    }

    // The last requests, then the audio thread plays on for a while.
    m.setPresetMode (false);
    m.setTempo (180.0);
    m.setMeter (5, false);
    m.setBarSilence (0, 1, 1, 1, 1);
    const int seen = blocksRendered.load();
    while (blocksRendered.load() < seen + 20000)
        std::this_thread::yield();
    done = true;
    audio.join();

    EXPECT_FALSE (m.presetModeOn);
    EXPECT_EQ (m.tempo, 180.0);
    EXPECT_EQ (m.beatsPerBar, 5);
    EXPECT_FALSE (m.barMuted);
    EXPECT_EQ (m.getRenderState().barSilenceMode, 0);
}

// While stopped, the audio thread takes requests in every block, so "immediately" values
// are current a block later; without an audio thread they stay requests.
TEST (MetronomeThreads, ImmediateRequestsTakeEffectInTheNextBlock)
{
    Metronome m;
    m.setMeter (7, true);
    m.setPolyBeats (3, true);
    m.setPolyDownbeatOnPolyPulse (true, true);
    EXPECT_EQ (m.pendingBeatsPerBar, 7);
    EXPECT_EQ (m.beatsPerBar, 4);
    EXPECT_TRUE (m.beatsPerBarPending);

    render (m, 64, BlockSizes::regular (64), rate);
    EXPECT_EQ (m.beatsPerBar, 7);
    EXPECT_EQ (m.meterAfterCountIn, 7);
    EXPECT_EQ (m.polyBeats, 3);
    EXPECT_TRUE (m.polyDownbeatOnPolyPulse);
    EXPECT_FALSE (m.beatsPerBarPending);   // taken
}

// The engine draws its random numbers from its own generator: seeded, a run is repeatable
// whatever other threads do with the framework's shared one.
TEST (MetronomeThreads, RandomSilencingUsesTheEnginesOwnGenerator)
{
    auto silencedBeats = []
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setTempo (240.0);
        m.setRandomBeatSilence (true, 0.5f, false);
        m.random.setSeed (1234);
        startRun (m);

        std::atomic<bool> done { false };
        std::thread other ([&]
        {
            while (! done.load())
                juce::ignoreUnused (juce::Random::getSystemRandom().nextInt (100));
        });
        render (m, 48000 * 10, BlockSizes::regular (512), rate);
        done = true;
        other.join();
        return startsOf (m, Role::beat);
    };

    const auto first = silencedBeats();
    EXPECT_EQ (silencedBeats(), first);
    EXPECT_GT (first.size(), 10u);
    EXPECT_LT (first.size(), 35u);   // about half of the 40 beats
}
