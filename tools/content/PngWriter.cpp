/*
 * Turns an image into a complete PNG in memory. A first pass over the pixels picks two or four
 * channels, a second builds filtered rows, which are then compressed and wrapped in chunks. Each
 * chunk carries its own length and checksum, so the compressed data must be complete before its
 * chunk is written.
 */
#include "tools/content/PngWriter.h"

#include <array>

namespace ZvContent
{

namespace
{
    // Standard reflected CRC-32 as PNG uses it. The inversion on entry and exit lets a former
    // result be passed as crc to continue over more data.
    juce::uint32 crc32 (const juce::uint8* data, size_t size, juce::uint32 crc = 0)
    {
        static const auto table = []
        {
            std::array<juce::uint32, 256> t {};
            for (juce::uint32 n = 0; n < 256; ++n)
            {
                juce::uint32 c = n;
                for (int k = 0; k < 8; ++k)
                    c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
                t[n] = c;
            }
            return t;
        }();
        crc = ~crc;
        for (size_t i = 0; i < size; ++i)
            crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
        return ~crc;
    }

    void bigEndian (juce::MemoryOutputStream& out, juce::uint32 v)
    {
        const juce::uint8 b[] = { (juce::uint8) (v >> 24), (juce::uint8) (v >> 16), (juce::uint8) (v >> 8), (juce::uint8) v };
        out.write (b, 4);
    }

    // The length counts only the data, while the checksum covers the type and the data, hence the
    // joined block. type must hold at least four characters.
    void chunk (juce::MemoryOutputStream& out, const char* type, const juce::MemoryBlock& data)
    {
        bigEndian (out, (juce::uint32) data.getSize());
        juce::MemoryBlock typed (type, 4);
        typed.append (data.getData(), data.getSize());
        out.write (typed.getData(), typed.getSize());
        bigEndian (out, crc32 (static_cast<const juce::uint8*> (typed.getData()), typed.getSize()));
    }
}

juce::MemoryBlock PngWriter::encode (const juce::Image& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    bool grey = true;
    for (int y = 0; y < h && grey; ++y)
        for (int x = 0; x < w && grey; ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Fully transparent pixels have no say here, as their colour is written as zero below.
            grey = c.getAlpha() == 0 || (c.getRed() == c.getGreen() && c.getGreen() == c.getBlue());
        }

    // Rows with the "up" filter, which suits flat drawings, in straight (not premultiplied) colour.
    const int channels = grey ? 2 : 4;
    juce::MemoryBlock raw;
    std::vector<juce::uint8> row ((size_t) (w * channels)), previous ((size_t) (w * channels), 0);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const auto c = image.getPixelAt (x, y);
            auto* p = row.data() + x * channels;
            if (c.getAlpha() == 0)
                std::fill (p, p + channels, (juce::uint8) 0);
            else if (grey)
            {
                p[0] = c.getRed();
                p[1] = c.getAlpha();
            }
            else
            {
                p[0] = c.getRed();
                p[1] = c.getGreen();
                p[2] = c.getBlue();
                p[3] = c.getAlpha();
            }
        }
        const juce::uint8 filter = 2;
        raw.append (&filter, 1);
        for (size_t i = 0; i < row.size(); ++i)
        {
            // The difference wraps modulo 256: 10 below 250 is stored as 16, and a reader gets 250
            // + 16 = 266, that is 10.
            const auto up = (juce::uint8) (row[i] - previous[i]);
            raw.append (&up, 1);
        }
        // The unfiltered row becomes the reference for the next one. The old buffer needs no
        // clearing, as each pixel is overwritten.
        std::swap (row, previous);
    }

    juce::MemoryOutputStream compressed;
    {
        // The inner scope matters: the stream's destructor flushes the last compressed bytes, so
        // it must end before compressed is read.
        juce::GZIPCompressorOutputStream zip (compressed, 9);
        zip.write (raw.getData(), raw.getSize());
    }

    juce::MemoryOutputStream out;
    const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    out.write (signature, sizeof (signature));
    juce::MemoryOutputStream header;
    bigEndian (header, (juce::uint32) w);
    bigEndian (header, (juce::uint32) h);
    // Eight bits per channel, then colour type 4 (grey with alpha) or 6 (RGBA), which must match
    // channels above.
    const juce::uint8 rest[] = { 8, (juce::uint8) (grey ? 4 : 6), 0, 0, 0 };
    header.write (rest, sizeof (rest));
    chunk (out, "IHDR", header.getMemoryBlock());
    chunk (out, "IDAT", compressed.getMemoryBlock());
    chunk (out, "IEND", {});
    return out.getMemoryBlock();
}

} // namespace ZvContent
