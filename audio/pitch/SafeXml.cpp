#include "audio/pitch/SafeXml.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <limits>

namespace QuorAudio
{

namespace
{
    bool startsWithIgnoringCase (const char* text, std::size_t size, const char* prefix)
    {
        const auto length = std::strlen (prefix);
        if (size < length)
            return false;
        for (std::size_t i = 0; i < length; ++i)
            if (std::toupper ((unsigned char) text[i]) != std::toupper ((unsigned char) prefix[i]))
                return false;
        return true;
    }

    /* Walks text the way JUCE 7's XmlDocument does (same character tests, same recovery after
       errors), without building anything, and follows the nesting depth at which the parser
       would recurse. Also finds what the parser can't survive: an "&#x" reference that ends
       the text (the parser steps over the end), references beyond Unicode (they would put
       bytes that are not UTF-8 into the values, and a file saved with them would never read
       again), and entities whose text the parser would read as markup. Processing instructions and document types are refused before this runs. */
    class ParserWalk
    {
    public:
        ParserWalk (juce::String::CharPointerType text, int depthLimit) : input (text), maxDepth (depthLimit) {}

        bool isSafe()
        {
            if (input.isEmpty())
                return true;

            skipNextWhiteSpace();
            if (juce::CharacterFunctions::compareUpTo (input, juce::CharPointer_ASCII ("<?xml"), 5) == 0)
            {
                const auto headerEnd = juce::CharacterFunctions::find (input, juce::CharPointer_ASCII ("?>"));
                if (headerEnd.isEmpty())
                    return true;   // the parser gives up: "malformed header"
                input = headerEnd + 2;
                skipNextWhiteSpace();
            }

            // Depth is the level of every element the parser makes, whether or not it goes
            // on to read children.
            const auto root = readElementHead();
            if (root == Head::none)
                return ! unsafe;
            if (maxDepth < 1)
                return false;
            if (root == Head::closed)
                return ! unsafe;

            int depth = 1;   // elements whose children are being read

            while (depth > 0 && ! unsafe)
            {
                switch (readChild())
                {
                    case Child::end:
                        --depth;
                        break;
                    case Child::opened:
                        if (++depth > maxDepth)
                            return false;
                        break;
                    case Child::element:
                        if (depth + 1 > maxDepth)
                            return false;
                        break;
                    case Child::read:
                        break;
                }
            }

            return ! unsafe;
        }

    private:
        enum class Head { none, closed, open };
        enum class Child { end, opened, element, read };   // element: one without children

        static bool isIdentifierChar (juce::juce_wchar c) noexcept
        {
            return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
        }

        juce::String::CharPointerType findEndOfToken (juce::String::CharPointerType p) const noexcept
        {
            while (isIdentifierChar (*p))
                ++p;
            return p;
        }

        juce::juce_wchar readNextChar() noexcept
        {
            const auto c = input.getAndAdvance();
            if (c == 0)
            {
                outOfData = true;
                --input;
            }
            return c;
        }

        void skipNextWhiteSpace()
        {
            for (;;)
            {
                input.incrementToEndOfWhitespace();

                if (input.isEmpty())
                {
                    outOfData = true;
                    break;
                }

                if (*input == '<')
                {
                    if (input[1] == '!' && input[2] == '-' && input[3] == '-')
                    {
                        input += 4;
                        const auto closeComment = input.indexOf (juce::CharPointer_ASCII ("-->"));
                        if (closeComment < 0)
                        {
                            outOfData = true;
                            break;
                        }
                        input += closeComment + 3;
                        continue;
                    }

                    if (input[1] == '?')
                    {
                        input += 2;
                        const auto closeBracket = input.indexOf (juce::CharPointer_ASCII ("?>"));
                        if (closeBracket < 0)
                        {
                            outOfData = true;
                            break;
                        }
                        input += closeBracket + 2;
                        continue;
                    }
                }

                break;
            }
        }

        // Sets markup when the entity's text is what the parser would go on to read as elements.
        void readEntity (bool& markup)
        {
            ++input;

            for (auto* known : { "amp;", "quot;", "apos;", "lt;", "gt;" })
            {
                const auto length = (int) std::strlen (known);
                if (input.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (known), length) == 0)
                {
                    input += length;
                    return;
                }
            }

            if (*input == '#')
            {
                juce::int64 charCode = 0;
                ++input;

                if (*input == 'x' || *input == 'X')
                {
                    ++input;
                    int numChars = 0;

                    while (input[0] != ';')
                    {
                        const auto hexValue = juce::CharacterFunctions::getHexDigitValue (input[0]);
                        if (hexValue < 0 || ++numChars > 8)
                            break;
                        charCode = (charCode << 4) | hexValue;
                        ++input;
                    }

                    if (input.isEmpty())
                    {
                        unsafe = true;   // the parser would step over the end of the text
                        return;
                    }
                    ++input;
                }
                else if (input[0] >= '0' && input[0] <= '9')
                {
                    int numChars = 0;

                    for (;;)
                    {
                        const auto firstChar = input[0];
                        if (firstChar == 0)
                            return;
                        if (firstChar == ';')
                            break;
                        if (++numChars > 12)
                            break;
                        charCode = charCode * 10 + ((int) firstChar - '0');
                        ++input;
                    }

                    ++input;
                }
                else
                {
                    return;
                }

                const auto c = (juce::juce_wchar) (std::uint32_t) charCode;
                if (c < 0 || c > 0x10ffff)
                    unsafe = true;
                return;
            }

            const auto entityNameStart = input;
            const auto closingSemiColon = input.indexOf ((juce::juce_wchar) ';');

            if (closingSemiColon < 0)
            {
                outOfData = true;
                return;
            }

            // Without a document type an unknown entity reads as its own name.
            input += closingSemiColon + 1;
            markup = *entityNameStart == '<' && closingSemiColon > 1;
        }

        void readQuotedString()
        {
            const auto quote = readNextChar();

            while (! outOfData && ! unsafe)
            {
                const auto c = readNextChar();
                if (c == quote)
                    break;

                --input;

                if (c == '&')
                {
                    bool markup = false;
                    readEntity (markup);
                }
                else
                {
                    for (;;)
                    {
                        const auto character = *input;
                        if (character == quote)
                        {
                            ++input;
                            return;
                        }
                        if (character == '&')
                            break;
                        if (character == 0)
                        {
                            outOfData = true;
                            break;
                        }
                        ++input;
                    }
                }
            }
        }

        // The parser's readNextElement up to where it would read the element's children.
        Head readElementHead()
        {
            skipNextWhiteSpace();
            if (outOfData || *input != '<')
                return Head::none;

            ++input;
            auto endOfToken = findEndOfToken (input);

            if (endOfToken == input)
            {
                skipNextWhiteSpace();
                endOfToken = findEndOfToken (input);
                if (endOfToken == input)
                    return Head::none;
            }

            input = endOfToken;

            while (! unsafe)
            {
                skipNextWhiteSpace();
                const auto c = *input;

                if (c == '/' && input[1] == '>')
                {
                    input += 2;
                    return Head::closed;
                }

                if (c == '>')
                {
                    ++input;
                    return Head::open;
                }

                if (! isIdentifierChar (c))
                    return Head::closed;

                input = findEndOfToken (input);
                skipNextWhiteSpace();

                if (readNextChar() != '=')
                    return Head::closed;

                skipNextWhiteSpace();
                const auto nextChar = *input;
                if (nextChar != '"' && nextChar != '\'')
                    return Head::closed;

                readQuotedString();
            }

            return Head::closed;
        }

        // One turn of the parser's readChildElements loop.
        Child readChild()
        {
            const auto preWhitespaceInput = input;
            skipNextWhiteSpace();

            if (outOfData)
                return Child::end;

            if (*input == '<')
            {
                const auto c1 = input[1];

                if (c1 == '/')
                {
                    const auto closeTag = input.indexOf ((juce::juce_wchar) '>');
                    if (closeTag >= 0)
                        input += closeTag + 1;
                    return Child::end;
                }

                if (c1 == '!' && juce::CharacterFunctions::compareUpTo (input + 2, juce::CharPointer_ASCII ("[CDATA["), 7) == 0)
                {
                    input += 9;
                    for (;;)
                    {
                        const auto c0 = *input;
                        if (c0 == 0)
                        {
                            outOfData = true;
                            break;
                        }
                        if (c0 == ']' && input[1] == ']' && input[2] == '>')
                        {
                            input += 3;
                            break;
                        }
                        ++input;
                    }
                    return Child::read;
                }

                switch (readElementHead())
                {
                    case Head::none:   return Child::end;
                    case Head::open:   return Child::opened;
                    case Head::closed: return Child::element;
                }
            }

            input = preWhitespaceInput;   // the parser rolls back to keep the leading white space

            for (;;)
            {
                const auto c = *input;

                if (c == '<')
                {
                    if (input[1] == '!' && input[2] == '-' && input[3] == '-')
                    {
                        input += 4;
                        const auto closeComment = input.indexOf (juce::CharPointer_ASCII ("-->"));
                        if (closeComment < 0)
                        {
                            outOfData = true;
                            return Child::end;
                        }
                        input += closeComment + 3;
                        continue;
                    }
                    break;
                }

                if (c == 0)
                {
                    outOfData = true;
                    return Child::end;
                }

                if (c == '&')
                {
                    bool markup = false;
                    readEntity (markup);
                    if (markup || unsafe)
                    {
                        unsafe = true;
                        return Child::end;
                    }
                    continue;
                }

                for (;; ++input)
                {
                    auto nextChar = *input;
                    if (nextChar == '\r')
                    {
                        nextChar = '\n';
                        if (input[1] == '\n')
                            continue;
                    }
                    if (nextChar == '<' || nextChar == '&')
                        break;
                    if (nextChar == 0)
                    {
                        outOfData = true;
                        return Child::end;
                    }
                }
            }

            return Child::read;
        }

        juce::String::CharPointerType input;
        const int maxDepth;
        bool outOfData = false;
        bool unsafe = false;
    };
} // namespace

bool SafeXml::isValidUtf8 (const char* text, std::size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*> (text);
    std::size_t i = 0;

    while (i < size)
    {
        const auto lead = p[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        std::size_t extra = 0;
        std::uint32_t min = 0, code = 0;
        if (lead >= 0xc2 && lead <= 0xdf)      { extra = 1; min = 0x80;    code = lead & 0x1fu; }
        else if (lead >= 0xe0 && lead <= 0xef) { extra = 2; min = 0x800;   code = lead & 0x0fu; }
        else if (lead >= 0xf0 && lead <= 0xf4) { extra = 3; min = 0x10000; code = lead & 0x07u; }
        else return false;

        if (size - i <= extra)
            return false;

        for (std::size_t k = 1; k <= extra; ++k)
        {
            if ((p[i + k] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3fu);
        }

        // Surrogates are let through: JUCE decodes UTF-16 text unit by unit into them, and
        // its reader steps over them correctly.
        if (code < min || code > 0x10ffff)
            return false;

        i += extra + 1;
    }

    return true;
}

bool SafeXml::isSafeText (const char* text, std::size_t size, int maxDepth)
{
    if (size == 0)
        return true;   // nothing to parse (and the block of an empty file has no data)

    if (! isValidUtf8 (text, size))
        return false;

    // The parser stops at the first NUL; what follows is never read.
    if (const auto* nul = static_cast<const char*> (std::memchr (text, 0, size)))
        size = (std::size_t) (nul - text);

    // A document type anywhere, even where it looks commented out.
    for (std::size_t k = 0; k < size; ++k)
        if (text[k] == '<' && startsWithIgnoringCase (text + k, size - k, "<!DOCTYPE"))
            return false;

    // Processing instructions make the parser roll back for ever; only a leading declaration
    // is taken (after white space, as the parser reads it).
    std::size_t start = 0;
    while (start < size && juce::CharacterFunctions::isWhitespace (text[start]))
        ++start;
    for (std::size_t k = 0; k + 1 < size; ++k)
        if (text[k] == '<' && text[k + 1] == '?'
            && ! (k == start && startsWithIgnoringCase (text + k, size - k, "<?xml")
                  && std::memchr (text + k, '>', size - k) != nullptr))
            return false;

    const auto copy = juce::String::fromUTF8 (text, (int) juce::jmin (size, (std::size_t) std::numeric_limits<int>::max()));
    return ParserWalk (copy.getCharPointer(), maxDepth).isSafe();
}

std::unique_ptr<juce::XmlElement> SafeXml::parse (const juce::String& text, int maxDepth)
{
    // The text's own bytes (counting them through JUCE would decode them), so text that
    // came from UTF-16 is checked as decoded.
    const auto* utf8 = text.toRawUTF8();
    if (! isSafeText (utf8, std::strlen (utf8), maxDepth))
        return {};

    return juce::parseXML (text);   // from text: no input source, so nothing else is opened
}

std::unique_ptr<juce::XmlElement> SafeXml::parseFile (const juce::File& file, std::size_t maxBytes, int maxDepth)
{
    // Only regular files: a device or a pipe could be read without end.
    std::error_code ec;
    if (file == juce::File()
        || ! std::filesystem::is_regular_file (std::filesystem::path (file.getFullPathName().toStdString()), ec))
        return {};

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};

    juce::MemoryBlock bytes;
    if (in.readIntoMemoryBlock (bytes, (ssize_t) maxBytes + 1) > maxBytes)
        return {};

    if (! isSafeText (static_cast<const char*> (bytes.getData()), bytes.getSize(), maxDepth))
        return {};

    return juce::parseXML (bytes.toString());
}

} // namespace QuorAudio
