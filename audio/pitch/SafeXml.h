#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace QuorAudio
{

/** Parsing of XML that comes from outside: imported and downloaded presets, exercises,
    patches, sample sets, scales and settings files.

    JUCE's parser recurses once per nesting level (a few hundred thousand nested tags overflow
    the stack), acts on document types, loops for ever on a processing instruction among
    an element's children, and its UTF-8 reader steps over the end of text that is not valid
    UTF-8. So text is checked before it is parsed, and it is always parsed from text,
    without an input source, so that nothing else is opened.
*/
struct SafeXml
{
    /** The nesting our own files never come near. */
    static constexpr int defaultMaxDepth = 256;

    /** True when the bytes are well-formed UTF-8: no overlong forms, no code points above
        U+10FFFF, no sequence cut short. Encoded surrogates are accepted (JUCE writes them
        when it decodes UTF-16). */
    static bool isValidUtf8 (const char* text, std::size_t size);

    /** True when JUCE's parser can take the text safely: valid UTF-8, no document type, no
        processing instruction but a leading XML declaration, no character reference beyond
        Unicode and no entity whose text the parser would read as markup, and no element
        deeper than maxDepth levels (the root is level 1), counted the way the parser
        tokenises, so stray quotes, tags without ">" and the like count as it reads them. */
    static bool isSafeText (const char* text, std::size_t size, int maxDepth = defaultMaxDepth);

    /** Parses the text when isSafeText allows it; nullptr otherwise or when it does not parse.
        Numbers in the values are read with SafeNumber. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int maxDepth = defaultMaxDepth);

    /** Reads a regular file of at most maxBytes and parses it as parse() does; nullptr when it
        is missing, too large, unsafe or not XML. */
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file,
                                                        std::size_t maxBytes = 64u * 1024u * 1024u,
                                                        int maxDepth = defaultMaxDepth);
};

} // namespace QuorAudio
