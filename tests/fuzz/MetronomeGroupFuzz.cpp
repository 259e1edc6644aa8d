// Metronome group files (".zvtmetgroup").
#include "FuzzSupport.h"

#include "audio/metronome/MetronomePresetGroup.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto file = zvfuzz::writeInput ("g.zvtmetgroup", data, size);
    QuorAudio::MetronomePresetGroup group;
    // Only a group that read successfully is written. The XML is dropped, as the run looks only
    // for crashes.
    if (group.readFromXmlFile (file.getFullPathName().toStdString()))
        group.writeToXml();
    return 0;
}
