#pragma once

#include <juce_core/juce_core.h>

namespace ZvContent
{

/** Writes a resource pack: a zip file of every file below a folder, with paths relative to
    that folder. Entries are sorted by path and carry one fixed time, so the same folder
    always gives the same bytes. Sound files, which are enciphered and do not compress, are
    stored; text is deflated.
*/
struct PackWriter
{
    static juce::Result writePack (const juce::File& folder, const juce::File& zipFile);
};

} // namespace ZvContent
