/*
 * Offers ".esf" files to JUCE for reading only. createReaderFor builds a reader, which parses the
 * header in its constructor, and then asks it whether that worked; the memory-mapped and writing
 * entry points return null.
 */
#include "audio/sound/samples/ESFAudioFormat.h"

#include "audio/sound/samples/ESFAudioFormatReader.h"

namespace QuorAudio
{

ESFAudioFormat::ESFAudioFormat() : juce::AudioFormat ("ESF file", ".esf") {}
ESFAudioFormat::~ESFAudioFormat() = default;

juce::Array<int> ESFAudioFormat::getPossibleSampleRates()
{
    return { 8000, 11025, 12000, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000, 352800, 384000 };
}

juce::Array<int> ESFAudioFormat::getPossibleBitDepths()
{
    return { 16 };
}

bool ESFAudioFormat::canDoStereo() { return true; }
bool ESFAudioFormat::canDoMono() { return true; }

juce::AudioFormatReader* ESFAudioFormat::createReaderFor (juce::InputStream* sourceStream, bool deleteStreamIfOpeningFails)
{
    if (sourceStream == nullptr)
        return nullptr;

    auto reader = std::make_unique<ESFAudioFormatReader> (sourceStream);
    if (reader->isUsable())
        return reader.release();

    // The reader owns the stream from construction, so its destructor would delete it. Taking the
    // stream back first leaves it with the caller; otherwise it goes when reader leaves scope.
    if (! deleteStreamIfOpeningFails)
        reader->releaseInput();

    return nullptr;
}

juce::MemoryMappedAudioFormatReader* ESFAudioFormat::createMemoryMappedReader (const juce::File&)
{
    return nullptr;
}

juce::AudioFormatWriter* ESFAudioFormat::createWriterFor (juce::OutputStream*, double, unsigned int, int,
                                                          const juce::StringPairArray&, int)
{
    return nullptr;
}

} // namespace QuorAudio
