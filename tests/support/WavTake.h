#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace zvtest
{
/** A WAV file as a test reads it back: its format and every sample of every channel. */
struct WavTake
{
    bool ok = false;                 ///< the file opened as a WAV and its samples were read
    bool floatingPoint = false;
    double sampleRate = 0.0;
    unsigned int bitsPerSample = 0, numChannels = 0;
    juce::int64 length = 0;          ///< the length the header gives, in samples
    juce::AudioBuffer<float> samples;

    double seconds() const { return sampleRate > 0.0 ? samples.getNumSamples() / sampleRate : 0.0; }
};

/** Reads a WAV file whole with the framework's reader (ok is false when it is not one). */
inline WavTake readWav (const juce::File& file)
{
    WavTake take;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
        return take;

    take.floatingPoint = reader->usesFloatingPointData;
    take.sampleRate = reader->sampleRate;
    take.bitsPerSample = reader->bitsPerSample;
    take.numChannels = reader->numChannels;
    take.length = reader->lengthInSamples;
    take.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    take.ok = reader->read (&take.samples, 0, (int) reader->lengthInSamples, 0, true, true);
    return take;
}
} // namespace zvtest
