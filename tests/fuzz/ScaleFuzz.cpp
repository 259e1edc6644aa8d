// Scale files (".sxml") as the scale library loads them, and Scala files (".scl").
#include "FuzzSupport.h"

#include "audio/pitch/ScaleInfo.h"
#include "audio/pitch/ScaleManager.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto folder = [] {
        auto f = zvfuzz::scratchFolder().getChildFile ("scales");
        f.createDirectory();
        return f;
    }();

    // One bit of the input picks the kind of file.
    const bool scala = size > 0 && (data[0] & 1) != 0;
    const auto file = folder.getChildFile (scala ? "s.scl" : "s.sxml");
    folder.getChildFile (scala ? "s.sxml" : "s.scl").deleteFile();
    file.replaceWithData (data, size);

    QuorAudio::ScaleManager manager;
    manager.setFolders (folder, {});
    manager.reloadScales();
    for (const auto& scale : manager.scales)
        scale.writeToXml();

    QuorAudio::ScaleInfo scalaScale;
    scalaScale.readScalaFile (file.getFullPathName());
    return 0;
}
