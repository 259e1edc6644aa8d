#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/SafeXml.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace QuorAudio
{

namespace
{
// The framework's JSON and XML parsers recurse once per nesting level; a hostile file of a
// few tens of thousands of brackets overflows the stack. No file of ours nests this deep.
constexpr int maxNesting = 256;
}

bool jsonNestsDeeperThan (const juce::String& text, int maxDepth)
{
    const auto bytes = text.toStdString();
    int depth = 0;
    bool inString = false;

    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const char c = bytes[i];

        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
                return true;
        }
        else if (c == ']' || c == '}')
        {
            depth = juce::jmax (0, depth - 1);
        }
    }

    return false;
}

bool parseJsonObjectFile (const juce::File& file, juce::var& result)
{
    if (! file.existsAsFile())
        return false;

    const auto text = file.loadFileAsString();
    if (text.isEmpty() || jsonNestsDeeperThan (text, maxNesting))
        return false;

    juce::var parsed;
    if (juce::JSON::parse (text, parsed).failed() || parsed.getDynamicObject() == nullptr)
        return false;

    result = parsed;
    return true;
}

std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file)
{
    return SafeXml::parseFile (file, 64u * 1024u * 1024u, maxNesting);
}

juce::String jsonValueToText (const juce::var& value)
{
    if (value.isString() || value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        return value.toString();

    return {};
}

float jsonValueToOffset (const juce::var& value)
{
    if (! (value.isString() || value.isInt() || value.isInt64() || value.isDouble() || value.isBool()))
        return 0.0f;

    const auto offset = (float) static_cast<double> (value);
    return std::isfinite (offset) ? offset : 0.0f;
}

int parseLeadingInt (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    juce::int64 value = 0;
    while (p.isDigit())
        value = juce::jmin<juce::int64> (value * 10 + (p.getAndAdvance() - '0'), (juce::int64) 1 << 32);

    value = negative ? -value : value;
    return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

bool replaceFileWithText (const juce::File& target, const juce::String& text)
{
    if (! target.getParentDirectory().isDirectory() || target.isDirectory())
        return false;

    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temp.getFile(), 16384);
        if (! out.openedOk())
            return false;

        if (! out.writeText (text, false, false, nullptr))
            return false;

        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    return temp.overwriteTargetFileWithTemporary();
}

} // namespace QuorAudio
