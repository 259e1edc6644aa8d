#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <memory>

namespace zvtest
{
/** Writes a 16-bit WAV holding a sine of the given frequency and level on every channel,
    replacing whatever was at file; false when it could not be written. */
inline bool writeSineWav (const juce::File& file, double seconds, double rate, int channels, double frequency,
                          float level = 0.3f)
{
    (void) file.deleteFile();
    auto out = std::make_unique<juce::FileOutputStream> (file);
    if (! out->openedOk())
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (out.get(), rate, (unsigned int) channels, 16, {}, 0));
    if (writer == nullptr)
        return false;
    (void) out.release();

    const int numSamples = (int) (seconds * rate);
    juce::AudioBuffer<float> buffer (channels, numSamples);
    for (int i = 0; i < numSamples; ++i)
        for (int channel = 0; channel < channels; ++channel)
            buffer.setSample (channel, i, level * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate));

    return writer->writeFromAudioSampleBuffer (buffer, 0, numSamples);
}
} // namespace zvtest
