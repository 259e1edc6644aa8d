// Sound files of sample sets (".esf", and through the same path ".wav"): opened as a set
// opens them and read whole.
#include "FuzzSupport.h"

#include "audio/sound/samples/SampleSet.h"

namespace
{
    void readWhole (const std::uint8_t* data, std::size_t size, const char* name)
    {
        const auto file = zvfuzz::writeInput (name, data, size);
        const auto setPath = file.getSiblingFile ("set.wrak").getFullPathName().toStdString();

        auto reader = QuorAudio::SampleSet::createSampleReader (zvfuzz::formats(), name, setPath);
        if (reader == nullptr)
            return;

        juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&buffer, 0, (int) reader->lengthInSamples, 0, true, reader->numChannels > 1);
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    readWhole (data, size, "s.esf");
    readWhole (data, size, "s.wav");
    return 0;
}
