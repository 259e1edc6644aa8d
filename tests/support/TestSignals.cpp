/*
 * Builds sample buffers in memory (tones, silence, repeatable noise), moves buffers to and from
 * audio files, and finds where sound starts in a buffer. The functions share no state, so they can
 * be called in any order, and the two that touch files report failure by returning false.
 */
#include "support/TestSignals.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace zvtest
{

juce::AudioBuffer<float> TestSignals::sine (double frequency, double sampleRate, int numFrames,
                                            float amplitude, int numChannels, double phase)
{
    juce::AudioBuffer<float> b (numChannels, numFrames);
    const double step = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    for (int i = 0; i < numFrames; ++i)
    {
        const auto v = static_cast<float> (amplitude * std::sin (phase + step * i));
        for (int ch = 0; ch < numChannels; ++ch)
            b.setSample (ch, i, v);
    }
    return b;
}

// Rounding to whole frames shifts the pitch a little instead of breaking the loop: 261.63 Hz at
// 48000 gives 262 periods in 48068 frames, which is about 261.6294 Hz. Below 0.5 Hz one full
// period is still made, so the tone then lasts longer than a second.
juce::AudioBuffer<float> TestSignals::loopedTone (double frequency, double sampleRate)
{
    const int periods = juce::jmax (1, (int) std::round (frequency));
    const int frames = (int) std::round (periods * sampleRate / frequency);
    juce::AudioBuffer<float> b (1, frames);

    for (int i = 0; i < frames; ++i)
    {
        const double phase = juce::MathConstants<double>::twoPi * periods * i / frames;
        b.setSample (0, i, (float) (0.3 * std::sin (phase) + 0.15 * std::sin (2 * phase) + 0.08 * std::sin (3 * phase)));
    }

    return b;
}

juce::AudioBuffer<float> TestSignals::silence (int numFrames, int numChannels)
{
    juce::AudioBuffer<float> b (numChannels, numFrames);
    // The constructor leaves the samples uninitialised.
    b.clear();
    return b;
}

juce::AudioBuffer<float> TestSignals::noise (int numFrames, float amplitude, int numChannels, std::uint32_t seed)
{
    juce::AudioBuffer<float> b (numChannels, numFrames);
    // Zero would stay zero through the shifts and xors below, so seed 0 gives the same noise as
    // seed 1.
    std::uint32_t s = seed == 0 ? 1u : seed;
    // The generator runs on from one channel into the next, so the channels differ.
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numFrames; ++i)
        {
            s ^= s << 13; s ^= s >> 17; s ^= s << 5;
            const float u = static_cast<float> (s) / 4294967295.0f;
            b.setSample (ch, i, amplitude * (2.0f * u - 1.0f));
        }
    return b;
}

bool TestSignals::readAudioFile (const juce::File& file, juce::AudioBuffer<float>& out, double& sampleRate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    // The length has to fit an int for the casts below.
    if (reader == nullptr || reader->lengthInSamples > std::numeric_limits<int>::max())
        return false;
    out.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    sampleRate = reader->sampleRate;
    return reader->read (&out, 0, (int) reader->lengthInSamples, 0, true, true);
}

bool TestSignals::writeWav (const juce::AudioBuffer<float>& buffer, double sampleRate,
                            const juce::File& file, int bitsPerSample)
{
    file.getParentDirectory().createDirectory();
    // FileOutputStream would append to an existing file.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(),
                             bitsPerSample, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();  // the writer owns it now
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

juce::Array<int> TestSignals::onsets (const juce::AudioBuffer<float>& buffer, int channel,
                                      float threshold, int minGap)
{
    juce::Array<int> result;
    // Starting with a full gap lets a sound at frame 0 count. With minGap 3, loud frames 0, 3 and
    // 7 give {0, 7}: only two quiet frames precede frame 3, but three precede frame 7.
    int quiet = minGap;
    const float* d = buffer.getReadPointer (channel);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        if (std::abs (d[i]) > threshold)
        {
            if (quiet >= minGap)
                result.add (i);
            quiet = 0;
        }
        else
        {
            ++quiet;
        }
    }
    return result;
}

} // namespace zvtest
