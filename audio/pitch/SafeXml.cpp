#include "audio/pitch/SafeXml.h"

#include <cctype>
#include <filesystem>
#include <cstring>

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
} // namespace

bool SafeXml::isSafeText (const char* text, std::size_t size, int maxDepth)
{
    const auto skipPast = [text, size] (std::size_t from, const char* end) {
        const auto endLength = std::strlen (end);
        for (auto i = from; i + endLength <= size; ++i)
            if (std::memcmp (text + i, end, endLength) == 0)
                return i + endLength;
        return size;
    };

    // A document type anywhere, even where it looks commented out.
    for (std::size_t k = 0; k < size; ++k)
        if (text[k] == '<' && startsWithIgnoringCase (text + k, size - k, "<!DOCTYPE"))
            return false;

    int depth = 0;
    std::size_t i = 0;

    while (i < size)
    {
        if (text[i] != '<')
        {
            ++i;
        }
        else if (size - i >= 4 && std::memcmp (text + i, "<!--", 4) == 0)
        {
            i = skipPast (i + 4, "-->");
        }
        else if (size - i >= 9 && std::memcmp (text + i, "<![CDATA[", 9) == 0)
        {
            i = skipPast (i + 9, "]]>");
        }
        else if (i + 1 < size && (text[i + 1] == '?' || text[i + 1] == '!' || text[i + 1] == '/'))
        {
            if (text[i + 1] == '/')
                --depth;
            i = skipPast (i + 1, ">");
        }
        else
        {
            char quote = 0;
            auto j = i + 1;
            for (; j < size; ++j)
            {
                if (quote != 0)
                {
                    if (text[j] == quote)
                        quote = 0;
                }
                else if (text[j] == '"' || text[j] == '\'')
                    quote = text[j];
                else if (text[j] == '>')
                    break;
            }

            if (j < size && text[j - 1] != '/' && ++depth > maxDepth)
                return false;
            i = j + 1;
        }
    }

    return true;
}

std::unique_ptr<juce::XmlElement> SafeXml::parse (const juce::String& text, int maxDepth)
{
    const auto* utf8 = text.toRawUTF8();
    if (! isSafeText (utf8, text.getNumBytesAsUTF8(), maxDepth))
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
