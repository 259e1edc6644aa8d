/*
 * Supplies sounds and a ready synthesiser for tests that need no files. Audio comes from constant
 * or sine, makeSound wraps it in a BufferReader and builds a sampler sound, and TestSynth plays
 * it: messages go in through send and audio comes out through render. Each message takes effect at
 * once, so voices can be inspected between messages without rendering.
 */
#pragma once

#include "audio/sound/synth/QuorSamplerSound.h"
#include "audio/sound/synth/QuorSamplerVoice.h"
#include "audio/sound/synth/QuorSynthesiser.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <vector>

namespace synthtest
{

/** A reader over audio held in memory, so tests can build sounds without files. */
class BufferReader final : public juce::AudioFormatReader
{
public:
    // The buffer is moved into data before the body runs, so the properties must be read from
    // data; the parameter is empty by then.
    BufferReader (juce::AudioBuffer<float> audio, double rate)
        : juce::AudioFormatReader (nullptr, "memory"), data (std::move (audio))
    {
        sampleRate = rate;
        numChannels = (unsigned int) data.getNumChannels();
        lengthInSamples = data.getNumSamples();
        bitsPerSample = 32;
        // Tells callers that the int pointers given to readSamples really hold floats, which is
        // what the cast there relies on.
        usesFloatingPointData = true;
    }

    // Positions before or after the audio, and channels it does not have, read as silence, so a
    // request may overlap either end. Null destinations are skipped, as the reader interface
    // allows them.
    bool readSamples (int* const* dest, int numDest, int startOffsetInDest, juce::int64 startSampleInFile, int numSamples) override
    {
        for (int ch = 0; ch < numDest; ++ch)
        {
            if (dest[ch] == nullptr)
                continue;

            auto* out = reinterpret_cast<float*> (dest[ch]) + startOffsetInDest;

            for (int i = 0; i < numSamples; ++i)
            {
                // Computed in 64 bits and narrowed to int only after the range check, so a far
                // position cannot wrap round into the valid range.
                const auto pos = startSampleInFile + i;
                out[i] = (ch < data.getNumChannels() && pos >= 0 && pos < data.getNumSamples())
                             ? data.getSample (ch, (int) pos) : 0.0f;
            }
        }
        return true;
    }

private:
    juce::AudioBuffer<float> data;
};

inline juce::AudioBuffer<float> constant (int frames, float value = 1.0f, int channels = 1)
{
    juce::AudioBuffer<float> b (channels, frames);
    for (int ch = 0; ch < channels; ++ch)
        juce::FloatVectorOperations::fill (b.getWritePointer (ch), value, frames);
    return b;
}

// The phase is computed from the sample index, so no rounding error builds up. The tone loops
// without a jump when frequency * frames / rate is a whole number, as with 440 Hz over one second.
inline juce::AudioBuffer<float> sine (double frequency, double rate, int frames)
{
    juce::AudioBuffer<float> b (1, frames);
    for (int i = 0; i < frames; ++i)
        b.setSample (0, i, (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / rate));
    return b;
}

/** A sound over the audio, answering notes low..high. */
inline juce::ReferenceCountedObjectPtr<QuorAudio::QuorSamplerSound>
    makeSound (juce::AudioBuffer<float> audio, double rate, int low, int high, float root,
               QuorAudio::Sample record = QuorAudio::Sample ("x.wav", 60.0f),
               double attack = 0.0, double release = 0.0)
{
    juce::BigInteger notes;
    // The top note is included: 0 to 127 sets 128 bits.
    notes.setRange (low, high - low + 1, true);
    // Must come before the next line, which moves the audio away and leaves nothing to count.
    record.num_samples = audio.getNumSamples();
    BufferReader reader (std::move (audio), rate);
    // The reader is a local variable, so the sound can use it only while it is being constructed.
    return new QuorAudio::QuorSamplerSound ("s", reader, notes, root, attack, release, 60.0, record);
}

/** A looping record: the whole sound repeats. */
inline QuorAudio::Sample loopingRecord (int frames)
{
    QuorAudio::Sample r ("loop.wav", 60.0f);
    r.looping = true;
    r.sustain_offset = 0;
    r.sustain_length = frames;
    return r;
}

/** The synthesiser with its event handler reachable, so tests can send one message at a time. */
struct ExposedSynthesiser : QuorAudio::QuorSynthesiser
{
    using QuorAudio::QuorSynthesiser::handleMidiEvent;
};

/** A synthesiser with sampler voices at a rate. */
struct TestSynth
{
    ExposedSynthesiser synth;

    explicit TestSynth (int numVoices = 8, double rate = 48000.0)
    {
        for (int i = 0; i < numVoices; ++i)
            synth.addVoice (new QuorAudio::QuorSamplerVoice());
        // Set once the voices exist, so that the rate reaches them too.
        synth.setCurrentPlaybackSampleRate (rate);
    }

    // The cast is unchecked; it holds because the constructor adds only sampler voices. The index
    // must be valid, since the pointer is dereferenced.
    QuorAudio::QuorSamplerVoice& voice (int i) { return *static_cast<QuorAudio::QuorSamplerVoice*> (synth.getVoice (i)); }

    // Ordered by voice index, not by age. Voices in their release still count as active.
    std::vector<QuorAudio::QuorSamplerVoice*> activeVoices()
    {
        std::vector<QuorAudio::QuorSamplerVoice*> result;
        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (voice (i).isVoiceActive())
                result.push_back (&voice (i));
        return result;
    }

    /** Handles one message at once, as the block render does between samples. */
    void send (const juce::MidiMessage& m) { synth.handleMidiEvent (m); }

    void sendAll (std::initializer_list<juce::MidiMessage> messages)
    {
        for (const auto& m : messages)
            send (m);
    }

    juce::AudioBuffer<float> render (int frames, int channels = 2)
    {
        juce::AudioBuffer<float> out (channels, frames);
        // A new AudioBuffer holds undefined samples.
        out.clear();
        synth.renderNextBlock (out, {}, 0, frames);
        return out;
    }
};

/** Frequency of a periodic signal from its rising zero crossings (interpolated). */
inline double measureFrequency (const float* x, int frames, double rate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;

    for (int i = 1; i < frames; ++i)
    {
        // Strictly below zero, then zero or above: a sample that is exactly zero counts once, and
        // the divisor below cannot be zero.
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            // Straight line between the two samples: from -0.25 to 0.75 the crossing lies 0.25 of
            // a sample after i - 1.
            const double t = (i - 1) + x[i - 1] / (double) (x[i - 1] - x[i]);
            if (first < 0.0)
                first = t;
            else
                ++crossings;
            last = t;
        }
    }

    // The first crossing only starts the count, so crossings is the number of whole periods
    // between first and last. Three periods over 300 samples at 48 kHz give 480 Hz. With fewer
    // than two crossings there is no period, and the result is 0.
    return crossings > 0 ? crossings * rate / (last - first) : 0.0;
}

} // namespace synthtest
