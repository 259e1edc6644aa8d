/*
 * Reads enciphered WAVE files by putting a deciphering stream between the source and JUCE's own
 * WAV reader. The constructor scans the layout, builds that chain and copies the resulting format
 * fields, and readSamples then just forwards to the inner reader. An early return in the
 * constructor leaves wavReader null, which isUsable reports as false.
 */
#include "audio/sound/samples/ESFAudioFormatReader.h"

namespace QuorAudio
{

ESFAudioFormatReader::ESFAudioFormatReader (juce::InputStream* in)
    : juce::AudioFormatReader (in, "ESF file")
{
    if (input == nullptr)
        return;

    const auto start = input->getPosition();
    WavLayout layout;
    const bool usable = layout.read (*input);
    // The layout scan moves the stream. Putting it back also means that a stream rejected below is
    // returned at the position it came with.
    input->setPosition (start);

    if (! usable)
        return;

    // JUCE's WAV reader parses the header and metadata and converts the samples; the
    // stream under it deciphers the data chunk.
    auto plain = std::make_unique<WavCryptInputStream> (*input, layout);
    // With false, JUCE leaves the stream alone on failure and plain still deletes it.
    wavReader.reset (juce::WavAudioFormat().createReaderFor (plain.get(), false));
    if (wavReader == nullptr)
        return;

    plain.release();   // now owned by wavReader

    sampleRate = wavReader->sampleRate;
    bitsPerSample = wavReader->bitsPerSample;
    lengthInSamples = wavReader->lengthInSamples;
    numChannels = wavReader->numChannels;
    usesFloatingPointData = wavReader->usesFloatingPointData;
    metadataValues = wavReader->metadataValues;

    bwavChunkStart = layout.bwavChunkStart;
    bwavSize = layout.bwavSize;
    dataChunkStart = layout.dataChunkStart;
    dataLength = layout.dataLength;
    bytesPerFrame = layout.bytesPerFrame;
    isRF64 = layout.isRF64;
}

ESFAudioFormatReader::~ESFAudioFormatReader()
{
    wavReader.reset();   // its stream refers to input, which the base class deletes
}

bool ESFAudioFormatReader::isUsable() const noexcept
{
    return wavReader != nullptr && sampleRate > 0 && numChannels > 0 && bytesPerFrame > 0;
}

juce::InputStream* ESFAudioFormatReader::releaseInput() noexcept
{
    // The inner reader goes first because its stream refers to input. Nulling input then keeps the
    // base destructor from deleting what the caller now owns.
    wavReader.reset();
    return std::exchange (input, nullptr);
}

bool ESFAudioFormatReader::readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                                        juce::int64 startSampleInFile, int numSamples)
{
    // Without an inner reader the request succeeds with silence; null channel pointers are
    // skipped.
    if (wavReader == nullptr)
    {
        for (int ch = 0; ch < numDestChannels; ++ch)
            if (destChannels[ch] != nullptr)
                juce::zeromem (destChannels[ch] + startOffsetInDestBuffer, sizeof (int) * (size_t) juce::jmax (0, numSamples));
        return true;
    }

    return wavReader->readSamples (destChannels, numDestChannels, startOffsetInDestBuffer,
                                   startSampleInFile, numSamples);
}

} // namespace QuorAudio
