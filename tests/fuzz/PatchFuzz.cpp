// Patch files (".wrakpatch").
#include "FuzzSupport.h"

#include "audio/sound/synth/PatchConfig.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto file = zvfuzz::writeInput ("p.wrakpatch", data, size);
    QuorAudio::PatchConfig patch ("x");
    // Only a patch that loaded is turned back into XML; the result itself is not compared.
    if (patch.loadFromFile (file.getFullPathName().toStdString()))
        patch.createXml();
    return 0;
}
