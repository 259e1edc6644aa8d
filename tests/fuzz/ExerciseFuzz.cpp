// Exercises and exercise collections, from text as they are read from their files.
#include "FuzzSupport.h"

#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/exercises/DroneSequencePresetGroup.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto text = juce::String::createStringFromData (data, (int) juce::jmin<std::size_t> (size, 1u << 30));

    QuorAudio::DroneSequencePreset exercise;
    if (exercise.readFromXmlString (text))
        exercise.writeToXml();

    QuorAudio::DroneSequencePresetGroup collection;
    if (collection.readFromXmlString (text))
        collection.writeToXml();
    return 0;
}
