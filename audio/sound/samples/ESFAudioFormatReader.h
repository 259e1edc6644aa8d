#pragma once

#include "audio/sound/samples/WavCryptInputStream.h"
#include "audio/sound/samples/WavLayout.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace QuorAudio
{

/** Reads an ".esf" file: the header, chunks and metadata values exactly as JUCE's WAV reader
    gives them for the plain file, the sample data deciphered.

    Reading any stretch gives the same values as reading from frame 0 and dropping frames;
    a read that reaches past the end clears the whole requested region first. A read
    allocates nothing. Used by one thread at a time; each reader has its own keystream.
*/
class ESFAudioFormatReader : public juce::AudioFormatReader
{
public:
    /** Reads the header of in, which the reader then owns. The reader is usable when
        sampleRate, numChannels and bytesPerFrame are all above 0. */
    explicit ESFAudioFormatReader (juce::InputStream* in);
    ~ESFAudioFormatReader() override;

    bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                      juce::int64 startSampleInFile, int numSamples) override;

    /** True when the header gave a usable format. */
    bool isUsable() const noexcept;

    /** Hands the source stream back to the caller (the reader no longer deletes it). */
    juce::InputStream* releaseInput() noexcept;

    juce::int64 bwavChunkStart = 0, bwavSize = 0;
    juce::int64 dataChunkStart = 0;
    juce::int64 dataLength = 0;
    int bytesPerFrame = 0;
    bool isRF64 = false;

private:
    std::unique_ptr<juce::AudioFormatReader> wavReader;   // JUCE's WAV reader on the deciphered stream
};

} // namespace QuorAudio
