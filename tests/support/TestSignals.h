#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <cstdint>

namespace zvtest
{

/** Generated test input and WAV file input/output for offline renders. */
struct TestSignals
{
    /** A sine of the given frequency and peak amplitude on every channel. */
    static juce::AudioBuffer<float> sine (double frequency, double sampleRate, int numFrames,
                                          float amplitude = 0.5f, int numChannels = 1, double phase = 0.0);

    /** A mono tone with three partials, about a second long and a whole number of periods, so
        that it plays in a loop without a seam. */
    static juce::AudioBuffer<float> loopedTone (double frequency, double sampleRate = 48000.0);

    /** Silence. */
    static juce::AudioBuffer<float> silence (int numFrames, int numChannels = 1);

    /** Seeded uniform white noise in [-amplitude, amplitude]. */
    static juce::AudioBuffer<float> noise (int numFrames, float amplitude = 0.5f, int numChannels = 1,
                                           std::uint32_t seed = 1);

    /** Reads a whole audio file with JUCE's basic formats. Returns false when it can't. */
    static bool readAudioFile (const juce::File& file, juce::AudioBuffer<float>& out, double& sampleRate);

    /** Writes the buffer as a WAV file (16, 24 or 32-bit integer samples); false on failure. */
    static bool writeWav (const juce::AudioBuffer<float>& buffer, double sampleRate,
                          const juce::File& file, int bitsPerSample = 24);

    /** Indices of the frames where |sample| first rises above threshold after at least
        minGap frames at or below it: a simple onset list for click-position checks. */
    static juce::Array<int> onsets (const juce::AudioBuffer<float>& buffer, int channel,
                                    float threshold, int minGap);
};

} // namespace zvtest
