/*
 * Measures how long the synth engine takes to render one stereo block of 512 samples at 48 kHz
 * with a given number of voices sounding. The benchmark argument is the voice count, and each run
 * builds its own engine with one looping sampled sound, so runs share no state. Three of the cases
 * hold the same notes throughout and differ only in reverb and vibrato; the gliding case restarts
 * its notes before every block with the clock paused. Setup stays outside the timed loop.
 */
#include "audio/sound/synth/SynthEngine.h"

#include "BenchSupport.h"
#include "synth/SynthTestSupport.h"

#include <cmath>

namespace
{
    constexpr double deviceRate = 48000.0;
    constexpr int blockSize = 512;

    /** A stereo looping recording at 44.1 kHz, so every voice resamples at an odd ratio. */
    juce::ReferenceCountedObjectPtr<QuorAudio::QuorSamplerSound> makeStereoSound()
    {
        // Two seconds of audio. The loop set below starts at frame 4410 and is 79380 frames long,
        // so it ends at 83790 and leaves 0.1 s of recording on either side.
        const int frames = 88200;
        juce::AudioBuffer<float> audio (2, frames);
        for (int i = 0; i < frames; ++i)
        {
            const double t = i / 44100.0;
            audio.setSample (0, i, (float) (0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * t)));
            audio.setSample (1, i, (float) (0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 331.0 * t)));
        }

        auto record = synthtest::loopingRecord (frames);
        record.sustain_offset = 4410;
        record.sustain_length = frames - 8820;
        return synthtest::makeSound (std::move (audio), 44100.0, 0, 127, 57.0f, record, 0.01, 0.3);
    }

    // The notes are started once and never released; the looping sound keeps them going however
    // many iterations are run.
    void renderVoices (benchmark::State& state, bool reverb, bool vibrato)
    {
        const int voices = (int) state.range (0);
        QuorAudio::SynthEngine engine;
        engine.prepareToPlay (blockSize, deviceRate);
        engine.getSynthesiser().addSound (makeStereoSound().get());
        engine.setReverbEnabled (reverb);
        engine.setAutoVibratoEnabled (vibrato);

        // Spreads the voices over MIDI channels 1 to 16, each with a key of its own: 64 voices
        // take keys 36 to 99, four per channel. With 0 voices nothing is started.
        for (int i = 0; i < voices; ++i)
            engine.getSynthesiser().noteOn (1 + i % 16, 36 + i, 0.8f);

        juce::AudioBuffer<float> out (2, blockSize);
        const juce::AudioSourceChannelInfo info (&out, 0, blockSize);
        engine.getNextAudioBlock (info);   // past the first block's fade-in

        for (auto _ : state)
        {
            engine.getNextAudioBlock (info);
            benchmark::DoNotOptimize (out.getReadPointer (0));
        }

        zvbench::reportRealTimeFactor (state, blockSize, deviceRate);
    }

    void BM_SynthVoicesWithReverb (benchmark::State& state)  { renderVoices (state, true, false); }
    void BM_SynthVoicesDry (benchmark::State& state)         { renderVoices (state, false, false); }
    void BM_SynthVoicesVibrato (benchmark::State& state)     { renderVoices (state, true, true); }

    /** Voices that glide recompute their pitch every sample: the costliest case. */
    void BM_SynthVoicesGliding (benchmark::State& state)
    {
        const int voices = (int) state.range (0);
        QuorAudio::SynthEngine engine;
        engine.prepareToPlay (blockSize, deviceRate);
        engine.getSynthesiser().addSound (makeStereoSound().get());

        auto& synth = engine.getSynthesiser();
        // Controller 65 is the MIDI portamento switch and 5 the portamento time. Both are set on
        // all 16 channels before the first note, since the notes below use every channel.
        for (int ch = 1; ch <= 16; ++ch)
        {
            synth.handleController (ch, 65, 127);
            synth.handleController (ch, 5, 127);    // one-second glides
        }

        juce::AudioBuffer<float> out (2, blockSize);
        const juce::AudioSourceChannelInfo info (&out, 0, blockSize);
        int note = 0;

        for (auto _ : state)
        {
            // Keep every voice gliding: a new note per channel every block or so.
            state.PauseTiming();
            // Channel 0 stands for all channels, and false stops the notes without a release tail,
            // so old voices do not pile up on the new ones.
            synth.allNotesOff (0, false);
            // The counter runs on across iterations, so a channel's keys keep changing within 40
            // to 79. With 64 voices, voices 0 and 40 share a key but sit on channels 1 and 9.
            for (int i = 0; i < voices; ++i)
                synth.noteOn (1 + i % 16, 40 + (note++ % 40), 0.8f);
            state.ResumeTiming();

            engine.getNextAudioBlock (info);
            benchmark::DoNotOptimize (out.getReadPointer (0));
        }

        zvbench::reportRealTimeFactor (state, blockSize, deviceRate);
    }
}

// No voice: an idle engine, its reverb at rest once the tail has faded.
BENCHMARK (BM_SynthVoicesWithReverb)->Arg (0)->Arg (1)->Arg (16)->Arg (64);
BENCHMARK (BM_SynthVoicesDry)->Arg (16)->Arg (64);
// Vibrato runs with reverb on, so its cost shows against the 64-voice reverb case, not the dry
// one.
BENCHMARK (BM_SynthVoicesVibrato)->Arg (64);
BENCHMARK (BM_SynthVoicesGliding)->Arg (64);
