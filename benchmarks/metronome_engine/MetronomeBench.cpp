// Real-time factor of the click renderer: 4/4 at 120 bpm with subdivisions, a polyrhythm
// with its subdivision and spoken counting, 48 kHz stereo.

#include "BenchSupport.h"

#include "audio/metronome/engine/Metronome.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace QuorAudio;

namespace
{
    constexpr double rate = 48000.0;

    /** Owns decaying-sine sounds for the loaders. */
    struct Sounds
    {
        // Each sound has its own heap vector, so growing this list never moves the samples that
        // the entries of list point to.
        std::vector<std::unique_ptr<std::vector<float>>> audio;
        std::vector<MetronomeSound> list;

        void add (const std::string& name, int length, float frequency)
        {
            auto data = std::make_unique<std::vector<float>> (static_cast<size_t> (length));
            // The envelope falls from 1 to about 0.0025 (e to the power -6) at the end, so a sound
            // fades out instead of being cut off.
            for (int i = 0; i < length; ++i)
                (*data)[(size_t) i] = std::sin (6.2831853f * frequency * static_cast<float> (i) / 48000.0f)
                                      * std::exp (-6.0f * static_cast<float> (i) / static_cast<float> (length));
            MetronomeSound sound;
            sound.name = name;
            // Stays valid after the move below, which hands over ownership of the vector but
            // leaves its samples in place.
            sound.samples = data->data();
            sound.numSamples = length;
            sound.sampleRate = 44100;   // resampled on playback, as shipped sets often are
            list.push_back (sound);
            audio.push_back (std::move (data));
        }
    };

    // The caller owns clicks and voice because the loaded sounds carry raw pointers into them;
    // making them locals here would only work if the loaders copied the samples.
    void setUpBusyRun (Metronome& m, Sounds& clicks, Sounds& voice, int blockSize)
    {
        clicks.add ("beat", 2400, 1500.0f);
        clicks.add ("bar", 2400, 2000.0f);
        clicks.add ("subdiv", 1800, 1200.0f);
        clicks.add ("accent", 2400, 1800.0f);
        m.loadClickSounds (0, clicks.list, 0.0f);
        m.loadClickSounds (1, clicks.list, -3.0f);

        // Makes 80 sounds, four names for each number, such as 1, a1, v1 and V1. The four share
        // one pitch, from 310 Hz for 1 up to 500 Hz for 20.
        for (int n = 1; n <= 20; ++n)
            for (const char* prefix : { "", "a", "v", "V" })
                voice.add (prefix + std::to_string (n), 12000, 300.0f + 10.0f * static_cast<float> (n));
        m.loadCountingVoiceSounds (voice.list, 0.0f);

        m.prepareToPlay (blockSize, rate);
        // With four beats to the bar, a bar lasts 2 s or 96000 samples: 1500 blocks of 64, but
        // only about 23 of 4096.
        m.setTempo (120.0);
        m.setMeter (4, true);
        m.setAccents ({ 0 }, true);
        m.setSubdivision (4, false);
        m.setPolyBeats (3, true);
        m.setPolySubdivision (2, false);
        m.setPolyRhythmOn (true, true);
        m.setVoiceCounting (true);
        m.subdivisionsWithVoice = true;
        m.setRunVoiceSequence ({ -1, -2, -3, -4 });

        m.requestStart();
    }

    void renderBlocks (benchmark::State& state)
    {
        const int blockSize = static_cast<int> (state.range (0));
        Metronome m;
        Sounds clicks, voice;
        setUpBusyRun (m, clicks, voice, blockSize);

        juce::AudioBuffer<float> out (2, blockSize);
        for (auto _ : state)
        {
            m.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, blockSize));
            // Makes the output count as used, so the compiler cannot discard work whose result is
            // never read.
            benchmark::DoNotOptimize (out.getReadPointer (0));
        }
        zvbench::reportRealTimeFactor (state, blockSize, rate);
    }

    /** The same run on a Link clock, as a session with peers keeps it: each block carries its
        Link time, and every bar the session's grid asks for a move of 10 ms. */
    void renderBlocksOnLinkGrid (benchmark::State& state)
    {
        const int blockSize = static_cast<int> (state.range (0));
        Metronome m;
        Sounds clicks, voice;
        setUpBusyRun (m, clicks, voice, blockSize);

        juce::AudioBuffer<float> out (2, blockSize);
        // Both are in seconds and start equal, so the first resync is asked for only after a full
        // bar has passed.
        double now = 100.0, gridBar = 100.0;
        const double block = blockSize / rate;
        for (auto _ : state)
        {
            // Time at the start of the block. It is set before the render and moved on by one
            // block length after it, so the two stay in step.
            m.linkTime = now;
            // 2.0 s is one bar at this tempo, and the grid moves on by 2.01 s, which makes the 10
            // ms shift. From 100.0 the first request names 102.01. Blocks of 64 ask for it about
            // 10 ms ahead, whereas blocks of 4096 first pass the test at 102.048, when that time
            // is already behind.
            if (now - gridBar >= 2.0)
            {
                gridBar += 2.01;
                m.requestBarResync (gridBar);
            }
            m.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, blockSize));
            benchmark::DoNotOptimize (out.getReadPointer (0));
            now += block;
        }
        zvbench::reportRealTimeFactor (state, blockSize, rate);
    }
}

// The sizes span about 1.3, 10.7 and 85 ms of audio. The real-time factor is relative to audio
// length, so results can be compared across them.
BENCHMARK (renderBlocks)->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK (renderBlocksOnLinkGrid)->Arg (64)->Arg (512)->Arg (4096);
