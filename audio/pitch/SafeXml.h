#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace QuorAudio
{

/** Parsing of XML that comes from outside: imported and downloaded presets, exercises,
    patches, sample sets, scales and settings files.

    JUCE's parser recurses once per nesting level (a few hundred thousand nested tags overflow
    the stack) and acts on document types, so such text is checked before it is parsed, and
    it is always parsed from text, without an input source, so that nothing else is opened.
*/
struct SafeXml
{
    /** The nesting our own files never come near. */
    static constexpr int defaultMaxDepth = 256;

    /** True unless the text has a document type or elements nested deeper than maxDepth.
        Comments, CDATA sections and quoted attribute values are skipped. */
    static bool isSafeText (const char* text, std::size_t size, int maxDepth = defaultMaxDepth);

    /** Parses the text when isSafeText allows it; nullptr otherwise or when it does not parse. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int maxDepth = defaultMaxDepth);

    /** Reads a regular file of at most maxBytes and parses it as parse() does; nullptr when it
        is missing, too large, unsafe or not XML. */
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file,
                                                        std::size_t maxBytes = 64u * 1024u * 1024u,
                                                        int maxDepth = defaultMaxDepth);
};

} // namespace QuorAudio
