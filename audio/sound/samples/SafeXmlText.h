#pragma once

#include <cstddef>

namespace QuorAudio
{

/** Whether XML text from outside may be handed to JUCE's XML parser: true unless it has a
    document type (which could name other files to read and define entities that expand
    without bound) or elements nested deeper than maxDepth (the parser recurses once per
    level, so a few million nested tags would overflow the stack). Comments, CDATA sections
    and quoted attribute values are skipped. */
bool isSafeXmlText (const char* text, std::size_t size, int maxDepth = 64);

} // namespace QuorAudio
