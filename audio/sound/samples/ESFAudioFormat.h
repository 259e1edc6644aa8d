#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace QuorAudio
{

/** The program's own sample format, "ESF file" (".esf"): a RIFF or RF64 WAVE file whose
    16-bit sample data are enciphered (see WavCrypt). Registered in the program's
    AudioFormatManager next to JUCE's basic formats; reading only (the encoder tool makes
    the files).

    An ".esf" file is a valid WAV file to JUCE's WAV reader too (it would read noise), so
    open these files by juce::File, where the extension picks the format, not by a bare
    stream tried against every registered format.
*/
class ESFAudioFormat : public juce::AudioFormat
{
public:
    ESFAudioFormat();
    ~ESFAudioFormat() override;

    juce::Array<int> getPossibleSampleRates() override;

    /** 16 only. */
    juce::Array<int> getPossibleBitDepths() override;
    bool canDoStereo() override;
    bool canDoMono() override;

    /** A reader of the stream, or null when it is no usable ".esf" file; then the stream is
        deleted only when deleteStreamIfOpeningFails is set. */
    juce::AudioFormatReader* createReaderFor (juce::InputStream* sourceStream,
                                              bool deleteStreamIfOpeningFails) override;

    using juce::AudioFormat::createMemoryMappedReader;
    /** Null: ".esf" files are not memory-mapped. */
    juce::MemoryMappedAudioFormatReader* createMemoryMappedReader (const juce::File& file) override;

    using juce::AudioFormat::createWriterFor;
    /** Null: the program writes no ".esf" files (see ESFEncoder). */
    juce::AudioFormatWriter* createWriterFor (juce::OutputStream* streamToWriteTo, double sampleRateToUse,
                                              unsigned int numberOfChannels, int bitsPerSample,
                                              const juce::StringPairArray& metadataValues,
                                              int qualityOptionIndex) override;
};

} // namespace QuorAudio
