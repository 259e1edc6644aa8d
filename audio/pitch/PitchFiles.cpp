#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/SafeXml.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace QuorAudio
{

namespace
{
// The framework's JSON and XML parsers recurse once per nesting level; a hostile file of a
// few tens of thousands of brackets overflows the stack. No file of ours nests this deep.
constexpr int maxNesting = 256;

// Follows the parser's strings, which it takes in single quotes as well as double, byte by byte.
struct QuotedStrings
{
    // True when bytes[i] belongs to a string, its quotes included; steps i over an escaped byte.
    bool contain (const char* bytes, size_t& i)
    {
        const char c = bytes[i];

        if (quote != 0)
        {
            if (c == '\\' && bytes[i + 1] != 0)
                ++i;
            else if (c == quote)
                quote = 0;
            return true;
        }

        if (c != '"' && c != '\'')
            return false;

        quote = c;
        return true;
    }

    char quote = 0;
};
}

bool jsonNestsDeeperThan (const juce::String& text, int maxDepth)
{
    const auto* bytes = text.toRawUTF8();
    int depth = 0;
    QuotedStrings strings;

    for (size_t i = 0; bytes[i] != 0; ++i)
    {
        if (strings.contain (bytes, i))
            continue;

        const char c = bytes[i];

        if (c == '[' || c == '{')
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

namespace
{
// The parser adds up the digits before a point in 64 bits and those of an exponent in 32;
// longer runs overflow. Digits after a point are read safely, but only where a digit stands
// before the point: after "-." the parser takes the point as a digit and adds up the rest.
bool hasOverlongDigitRun (const char* bytes, bool skipQuoted)
{
    constexpr int maxDigits = 18, maxExponentDigits = 9;
    int run = 0, limit = maxDigits;
    QuotedStrings strings;

    for (size_t i = 0; bytes[i] != 0; ++i)
    {
        if (skipQuoted && strings.contain (bytes, i))
        {
            run = 0;
            continue;
        }

        const char c = bytes[i];

        if (c < '0' || c > '9')
        {
            run = 0;
            continue;
        }

        if (run++ == 0)
        {
            const char previous = i > 0 ? bytes[i - 1] : 0;
            const char beforePrevious = i > 1 ? bytes[i - 2] : 0;
            const bool exponent = previous == 'e' || previous == 'E'
                                  || ((previous == '+' || previous == '-') && (beforePrevious == 'e' || beforePrevious == 'E'));
            const bool fraction = previous == '.' && beforePrevious >= '0' && beforePrevious <= '9';
            limit = exponent ? maxExponentDigits : (fraction ? std::numeric_limits<int>::max() : maxDigits);
        }

        if (run > limit)
            return true;
    }

    return false;
}
} // namespace

bool jsonHasOverlongNumber (const juce::String& text)
{
    // Text inside strings is the user's (names may hold long digit runs); numeric strings
    // are screened where they are read as numbers (jsonValueToOffset).
    return hasOverlongDigitRun (text.toRawUTF8(), true);
}

bool parseJsonObjectFile (const juce::File& file, juce::var& result)
{
    if (! file.existsAsFile())
        return false;

    const auto text = file.loadFileAsString();
    const auto* bytes = text.toRawUTF8();
    if (text.isEmpty() || ! SafeXml::isValidUtf8 (bytes, std::strlen (bytes))
        || jsonNestsDeeperThan (text, maxNesting) || jsonHasOverlongNumber (text))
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

    // A numeric string may spell its digits in escapes, which the text check can't see.
    if (value.isString() && hasOverlongDigitRun (value.toString().toRawUTF8(), false))
        return 0.0f;

    const auto offset = (float) static_cast<double> (value);
    return std::isfinite (offset) ? offset : 0.0f;
}

juce::String textFromBytes (const char* bytes, size_t size)
{
    std::string text;
    text.reserve (size);

    for (size_t i = 0; i < size;)
    {
        const auto lead = (unsigned char) bytes[i];
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;

        if (length > 0 && lead != 0 && i + length <= size && SafeXml::isValidUtf8 (bytes + i, length))
        {
            text.append (bytes + i, length);
            i += length;
        }
        else
        {
            text += "\xef\xbf\xbd";
            ++i;
        }
    }

    return juce::String::fromUTF8 (text.data(), (int) text.size());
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

    return replaceWithTemporary (temp, (juce::int64) text.getNumBytesAsUTF8(), target);
}

bool replaceWithTemporary (const juce::TemporaryFile& temp, juce::int64 expectedSize, const juce::File& target)
{
    // The last write that a full disk or a file-size limit cuts short reports no error: only
    // the length on disk shows that the content is not all there.
    if (temp.getFile().getSize() != expectedSize || ! syncFile (temp.getFile()))
        return false;

    return temp.overwriteTargetFileWithTemporary() && syncFolderOf (target);
}

namespace
{
bool syncPath (const juce::String& path, int flags)
{
    const int fd = ::open (path.toRawUTF8(), flags | O_CLOEXEC);

    if (fd < 0)
        return false;

    // A file system that cannot sync this kind of object (EINVAL) keeps no cache to flush.
    const bool synced = ::fsync (fd) == 0 || errno == EINVAL;
    return ::close (fd) == 0 && synced;
}
} // namespace

bool syncFile (const juce::File& file)
{
    return syncPath (file.getFullPathName(), O_RDONLY);
}

bool syncFolderOf (const juce::File& file)
{
    return syncPath (file.getParentDirectory().getFullPathName(), O_RDONLY | O_DIRECTORY);
}

} // namespace QuorAudio
