// Drill charts (".csv") as the importer converts them. Whatever the text, the group made of it
// must write a file that reads back with the same preset names.
#include "FuzzSupport.h"

#include "audio/metronome/DrillChartConverter.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string text (reinterpret_cast<const char*> (data), size);
    QuorAudio::MetronomePresetGroup group;
    QuorAudio::DrillChartConverter().convertCsvToPresetGroup (text, group);

    const auto file = zvfuzz::scratchFolder().getChildFile ("chart.zvtmetgroup");
    if (! group.writeToXmlFile (file.getFullPathName().toStdString()))
        return 0;

    QuorAudio::MetronomePresetGroup back;
    if (! back.readFromXmlFile (file.getFullPathName().toStdString()) || back.presets.size() != group.presets.size())
        std::abort();

    for (size_t i = 0; i < group.presets.size(); ++i)
        if (back.presets[i].name != group.presets[i].name)
            std::abort();

    return 0;
}
