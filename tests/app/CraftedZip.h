#pragma once

// Zip files written byte by byte, so a test can give an entry any name, type and declared
// size, the way a hostile archive would.

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>
#include <vector>

namespace apptest
{
    class CraftedZip
    {
    public:
        struct Entry
        {
            juce::String name;
            juce::MemoryBlock data;
            bool symbolicLink = false;
            std::int64_t declaredSize = -1;   ///< -1: the data's real size
            std::string rawName {};           ///< when set, the name's bytes as they are (any encoding)
            int hostSystem = 3;               ///< the system that made the entry: 0 DOS, 3 Unix...
            bool utf8Flag = false;            ///< general-purpose flag bit 11: the name is UTF-8
        };

        CraftedZip& file (const juce::String& name, const juce::String& text)
        {
            entries.push_back ({ name, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), false, -1 });
            return *this;
        }

        CraftedZip& link (const juce::String& name, const juce::String& target)
        {
            entries.push_back ({ name, juce::MemoryBlock (target.toRawUTF8(), target.getNumBytesAsUTF8()), true, -1 });
            return *this;
        }

        /** An entry whose name is written as these bytes, valid UTF-8 or not, as made on the
            given system (the zip format's number) with or without the UTF-8 flag. */
        CraftedZip& rawNamed (const std::string& nameBytes, const juce::String& text, int hostSystem, bool utf8Flag = false)
        {
            entries.push_back ({ {}, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), false, -1,
                                 nameBytes, hostSystem, utf8Flag });
            return *this;
        }

        CraftedZip& declared (const juce::String& name, const juce::String& text, std::int64_t size)
        {
            entries.push_back ({ name, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), false, size });
            return *this;
        }

        /** Writes the archive (every entry stored, uncompressed). */
        bool writeTo (const juce::File& zip) const
        {
            juce::MemoryOutputStream out;
            juce::MemoryOutputStream central;
            for (const auto& e : entries)
            {
                const auto offset = (std::uint32_t) out.getPosition();
                const auto crc = crc32 (e.data);
                const auto size = (std::uint32_t) e.data.getSize();
                const auto declaredSize = e.declaredSize < 0 ? size : (std::uint32_t) e.declaredSize;
                const std::string name = e.rawName.empty() ? std::string (e.name.toRawUTF8()) : e.rawName;
                const auto nameBytes = (std::uint16_t) name.size();
                const auto flags = (short) (e.utf8Flag ? 1 << 11 : 0);

                out.writeInt (0x04034b50);
                out.writeShort (20); out.writeShort (flags); out.writeShort (0);
                out.writeShort (0); out.writeShort (0x21);
                out.writeInt ((int) crc); out.writeInt ((int) size); out.writeInt ((int) declaredSize);
                out.writeShort ((short) nameBytes); out.writeShort (0);
                out.write (name.data(), nameBytes);
                out.write (e.data.getData(), e.data.getSize());

                const std::uint32_t mode = e.symbolicLink ? 0120777u : 0100644u;
                central.writeInt (0x02014b50);
                central.writeShort ((short) ((e.hostSystem << 8) | 20)); central.writeShort (20);
                central.writeShort (flags); central.writeShort (0);
                central.writeShort (0); central.writeShort (0x21);
                central.writeInt ((int) crc); central.writeInt ((int) size); central.writeInt ((int) declaredSize);
                central.writeShort ((short) nameBytes); central.writeShort (0); central.writeShort (0);
                central.writeShort (0); central.writeShort (0);
                central.writeInt ((int) (mode << 16));
                central.writeInt ((int) offset);
                central.write (name.data(), nameBytes);
            }

            const auto centralOffset = (std::uint32_t) out.getPosition();
            out << central.getMemoryBlock();
            out.writeInt (0x06054b50);
            out.writeShort (0); out.writeShort (0);
            out.writeShort ((short) entries.size()); out.writeShort ((short) entries.size());
            out.writeInt ((int) central.getDataSize()); out.writeInt ((int) centralOffset);
            out.writeShort (0);

            return zip.replaceWithData (out.getData(), out.getDataSize());
        }

    private:
        std::vector<Entry> entries;

        static std::uint32_t crc32 (const juce::MemoryBlock& data)
        {
            std::uint32_t crc = 0xffffffffu;
            for (size_t i = 0; i < data.getSize(); ++i)
            {
                crc ^= (std::uint8_t) data[i];
                for (int k = 0; k < 8; ++k)
                    crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
            }
            return ~crc;
        }
    };

    /** A proper archive made by the framework's builder: each (name, text) pair one entry. */
    inline bool writeZip (const juce::File& zip, const juce::StringPairArray& files, int compression = 9)
    {
        juce::ZipFile::Builder builder;
        for (const auto& name : files.getAllKeys())
        {
            const auto& text = files[name];
            builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true),
                              compression, name, juce::Time::getCurrentTime());
        }

        (void) zip.deleteFile();
        juce::FileOutputStream out (zip);
        return out.openedOk() && builder.writeToStream (out, nullptr);
    }
}
