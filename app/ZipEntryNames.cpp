#include "app/ZipEntryNames.h"
#include "audio/pitch/SafeXml.h"

#include <cstring>
#include <vector>

namespace
{
    // Code page 437, bytes 0x80 to 0xff.
    constexpr juce::juce_wchar codePage437[128] = {
        0x00c7, 0x00fc, 0x00e9, 0x00e2, 0x00e4, 0x00e0, 0x00e5, 0x00e7,
        0x00ea, 0x00eb, 0x00e8, 0x00ef, 0x00ee, 0x00ec, 0x00c4, 0x00c5,
        0x00c9, 0x00e6, 0x00c6, 0x00f4, 0x00f6, 0x00f2, 0x00fb, 0x00f9,
        0x00ff, 0x00d6, 0x00dc, 0x00a2, 0x00a3, 0x00a5, 0x20a7, 0x0192,
        0x00e1, 0x00ed, 0x00f3, 0x00fa, 0x00f1, 0x00d1, 0x00aa, 0x00ba,
        0x00bf, 0x2310, 0x00ac, 0x00bd, 0x00bc, 0x00a1, 0x00ab, 0x00bb,
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
        0x2555, 0x2563, 0x2551, 0x2557, 0x255d, 0x255c, 0x255b, 0x2510,
        0x2514, 0x2534, 0x252c, 0x251c, 0x2500, 0x253c, 0x255e, 0x255f,
        0x255a, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256c, 0x2567,
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256b,
        0x256a, 0x2518, 0x250c, 0x2588, 0x2584, 0x258c, 0x2590, 0x2580,
        0x03b1, 0x00df, 0x0393, 0x03c0, 0x03a3, 0x03c3, 0x00b5, 0x03c4,
        0x03a6, 0x0398, 0x03a9, 0x03b4, 0x221e, 0x03c6, 0x03b5, 0x2229,
        0x2261, 0x00b1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00f7, 0x2248,
        0x00b0, 0x2219, 0x00b7, 0x221a, 0x207f, 0x00b2, 0x25a0, 0x00a0,
    };

    constexpr int utf8NameFlag = 1 << 11;

    struct RawEntry
    {
        const char* name;
        size_t nameSize;
        int flags;
        int hostSystem;
    };

    int le16 (const char* p) { return (int) juce::ByteOrder::littleEndianShort (p); }

    /** Where the central directory starts and how many entries the end record counts, found
        step by step as the framework's reader finds them, so that both list the same entries. */
    juce::int64 findCentralDirectory (juce::InputStream& input, int& numEntries)
    {
        juce::BufferedInputStream in (input, 8192);

        in.setPosition (in.getTotalLength());
        auto pos = in.getPosition();
        const auto lowestPos = juce::jmax ((juce::int64) 0, pos - 1048576);
        char buffer[32] = {};

        while (pos > lowestPos)
        {
            in.setPosition (pos - 22);
            pos = in.getPosition();
            std::memcpy (buffer + 22, buffer, 4);

            if (in.read (buffer, 22) != 22)
                return 0;

            for (int i = 0; i < 22; ++i)
            {
                if (juce::ByteOrder::littleEndianInt (buffer + i) != 0x06054b50)
                    continue;

                in.setPosition (pos + i);
                in.read (buffer, 22);
                numEntries = le16 (buffer + 10);
                auto offset = (juce::int64) juce::ByteOrder::littleEndianInt (buffer + 16);

                if (offset >= 4)
                {
                    in.setPosition (offset);

                    if (in.readInt() != 0x02014b50)
                    {
                        in.setPosition (offset - 4);

                        if (in.readInt() == 0x02014b50)
                            offset -= 4;
                    }
                }

                return offset;
            }
        }

        return 0;
    }

    /** The central directory of the file, read whole. */
    juce::MemoryBlock readCentralDirectory (const juce::File& zip, int& numEntries)
    {
        juce::MemoryBlock data;
        juce::FileInputStream in (zip);

        if (! in.openedOk())
            return data;

        const auto pos = findCentralDirectory (in, numEntries);

        if (pos >= 0 && pos < in.getTotalLength())
        {
            const auto size = (size_t) (in.getTotalLength() - pos);
            in.setPosition (pos);

            if (in.readIntoMemoryBlock (data, (ssize_t) size) != size)
                data.reset();
        }

        return data;
    }

    /** The entries of a central directory, walked as the framework walks it. */
    std::vector<RawEntry> entriesOf (const juce::MemoryBlock& directory, int numEntries)
    {
        std::vector<RawEntry> entries;
        const auto size = directory.getSize();
        size_t pos = 0;

        for (int i = 0; i < numEntries; ++i)
        {
            if (pos + 46 > size)
                break;

            const auto* header = static_cast<const char*> (directory.getData()) + pos;
            const auto nameSize = (size_t) le16 (header + 28);

            if (pos + 46 + nameSize > size)
                break;

            entries.push_back ({ header + 46, nameSize, le16 (header + 8), (int) (unsigned char) header[5] });
            pos += 46 + nameSize + (size_t) le16 (header + 30) + (size_t) le16 (header + 32);
        }

        return entries;
    }

    std::optional<juce::String> fromUtf8 (const char* bytes, size_t size)
    {
        if (! QuorAudio::SafeXml::isValidUtf8 (bytes, size))
            return std::nullopt;

        auto text = juce::String::fromUTF8 (bytes, (int) size);

        // Encoded surrogates are no UTF-8 a file name may hold.
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            if (const auto c = p.getAndAdvance(); c >= 0xd800 && c <= 0xdfff)
                return std::nullopt;

        return text;
    }

    juce::String fromCodePage437 (const char* bytes, size_t size)
    {
        std::vector<juce::juce_wchar> chars;
        chars.reserve (size + 1);

        for (size_t i = 0; i < size; ++i)
        {
            const auto b = (unsigned char) bytes[i];
            chars.push_back (b < 0x80 ? (juce::juce_wchar) b : codePage437[b - 0x80]);
        }

        chars.push_back (0);
        return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (chars.data())));
    }
}

std::optional<juce::String> ZipEntryNames::decode (const char* bytes, size_t size, bool utf8Flag, int hostSystem)
{
    bool ascii = true;

    for (size_t i = 0; i < size; ++i)
    {
        const auto b = (unsigned char) bytes[i];

        if (b < 0x20 || b == 0x7f)
            return std::nullopt;

        ascii = ascii && b < 0x80;
    }

    std::optional<juce::String> name;

    if (ascii || utf8Flag || hostSystem == hostUnix || hostSystem == hostMacOs)
        name = fromUtf8 (bytes, size);
    else
        name = fromCodePage437 (bytes, size);

    if (name.has_value())
        name = name->replaceCharacter ('\\', '/');

    return name;
}

std::optional<juce::StringArray> ZipEntryNames::read (const juce::File& zip, const juce::ZipFile& archive)
{
    int numEntries = 0;
    const auto directory = readCentralDirectory (zip, numEntries);
    const auto entries = entriesOf (directory, numEntries);

    if ((int) entries.size() != archive.getNumEntries())
        return std::nullopt;

    juce::StringArray names;

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& raw = entries[i];
        const auto name = decode (raw.name, raw.nameSize, (raw.flags & utf8NameFlag) != 0, raw.hostSystem);

        if (! name.has_value())
            return std::nullopt;

        // The framework holds the same bytes (a name without control characters holds no NUL).
        const auto* held = archive.getEntry ((int) i)->filename.toRawUTF8();

        if (std::strlen (held) != raw.nameSize || std::memcmp (held, raw.name, raw.nameSize) != 0)
            return std::nullopt;

        names.add (*name);
    }

    return names;
}
