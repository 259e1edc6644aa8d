// The XML check itself: whatever it lets through must parse (quickly: a hang is a timeout)
// into a tree no deeper than the limit it was given.
#include "FuzzSupport.h"

#include "audio/pitch/SafeXml.h"

#include <cstdlib>

namespace
{
    // Elements only: a text element is no level the parser recurses into.
    int depthOf (const juce::XmlElement& e)
    {
        if (e.isTextElement())
            return 0;

        int deepest = 0;
        for (auto* child : e.getChildIterator())
            deepest = juce::jmax (deepest, depthOf (*child));
        return deepest + 1;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    constexpr int maxDepth = 6;
    const auto* text = reinterpret_cast<const char*> (data);
    if (! QuorAudio::SafeXml::isSafeText (text, size, maxDepth))
        return 0;

    const auto xml = juce::parseXML (juce::String::fromUTF8 (text, (int) size));
    if (xml != nullptr && depthOf (*xml) > maxDepth)
        std::abort();
    return 0;
}
