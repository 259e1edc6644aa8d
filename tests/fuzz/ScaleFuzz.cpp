// Scale files (".sxml") as the scale library loads them, and Scala files (".scl"). Every scale
// read must write a scale file that reads back the same.
#include "FuzzSupport.h"

#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/ScaleInfo.h"
#include "audio/pitch/ScaleManager.h"

#include <cstdlib>

namespace
{
void checkRoundTrip (const QuorAudio::ScaleInfo& scale)
{
    static const auto file = zvfuzz::scratchFolder().getChildFile ("out.sxml");
    juce::XmlElement root ("Scales");
    root.addChildElement (scale.writeToXml().release());
    if (! root.writeTo (file))
        return;

    const auto read = QuorAudio::parseXmlFile (file);
    const auto* element = read != nullptr ? read->getChildByName ("Scale") : nullptr;
    if (element == nullptr)
        std::abort();

    QuorAudio::ScaleInfo back;
    back.readFromXml (*element);
    if (back.name != scale.name || back.description != scale.description || back.tags != scale.tags
        || back.pitchset != scale.pitchset || (scale.pitchset == 0 && back.intervals != scale.intervals))
        std::abort();
}
} // namespace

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
        checkRoundTrip (scale);

    QuorAudio::ScaleInfo scalaScale;
    if (scalaScale.readScalaFile (file.getFullPathName()))
        checkRoundTrip (scalaScale);
    return 0;
}
