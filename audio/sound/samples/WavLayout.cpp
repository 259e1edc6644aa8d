#include "audio/sound/samples/WavLayout.h"

#include "audio/pitch/SafeXml.h"

namespace QuorAudio
{

namespace
{
    constexpr int chunkName (const char* name) noexcept
    {
        return (int) ((std::uint32_t) (std::uint8_t) name[0]
                      | ((std::uint32_t) (std::uint8_t) name[1] << 8)
                      | ((std::uint32_t) (std::uint8_t) name[2] << 16)
                      | ((std::uint32_t) (std::uint8_t) name[3] << 24));
    }

    // Chunks that JUCE's WAV reader reads into memory.
    bool isMetadataChunk (int id) noexcept
    {
        for (auto* name : { "bext", "smpl", "inst", "INST", "cue ", "axml", "iXML", "LIST", "acid", "Trkn" })
            if (id == chunkName (name))
                return true;
        return false;
    }

    bool isSubFormat (const std::uint8_t* guid, std::uint32_t data1)
    {
        // {data1-0000-0010-8000-00aa00389b71}
        static constexpr std::uint8_t tail[12] { 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };
        return juce::ByteOrder::littleEndianInt (guid) == data1 && std::memcmp (guid + 4, tail, sizeof (tail)) == 0;
    }

    bool isAmbisonicSubFormat (const std::uint8_t* guid)
    {
        // {00000001-0721-11d3-8644-c8c1ca000000}
        static constexpr std::uint8_t pcm[16] { 0x01, 0x00, 0x00, 0x00, 0x21, 0x07, 0xd3, 0x11,
                                                0x86, 0x44, 0xc8, 0xc1, 0xca, 0x00, 0x00, 0x00 };
        return std::memcmp (guid, pcm, sizeof (pcm)) == 0;
    }
} // namespace

bool WavLayout::read (juce::InputStream& in)
{
    *this = {};
    const auto totalLength = in.getTotalLength();
    std::uint64_t end = 0;
    bool formatFound = false;

    return readFormHeader (in, end)
        && walkChunks (in, end, totalLength, formatFound)
        && checkFormat (formatFound);
}

bool WavLayout::readFormHeader (juce::InputStream& in, std::uint64_t& end)
{
    const auto first = in.readInt();

    if (first == chunkName ("RF64"))
    {
        in.skipNextBytes (4);
        isRF64 = true;
    }
    else if (first == chunkName ("RIFF"))
    {
        const auto len = (std::uint64_t) (std::uint32_t) in.readInt();
        end = len + (std::uint64_t) in.getPosition();
    }
    else
    {
        error = "not a RIFF or RF64 file";
        return false;
    }

    const auto startOfRiff = in.getPosition();

    if (in.readInt() != chunkName ("WAVE"))
    {
        error = "no WAVE form";
        return false;
    }

    return ! isRF64 || readDs64Chunk (in, startOfRiff, end);
}

bool WavLayout::readDs64Chunk (juce::InputStream& in, juce::int64 startOfRiff, std::uint64_t& end)
{
    if (in.readInt() != chunkName ("ds64"))
    {
        error = "RF64 file without a ds64 chunk";
        return false;
    }

    const auto length = (std::uint32_t) in.readInt();
    if (length < 28)
    {
        error = "ds64 chunk too short";
        return false;
    }

    const auto chunkEnd = in.getPosition() + (juce::int64) length + (length & 1);
    const auto len = (std::uint64_t) in.readInt64();
    end = len + (std::uint64_t) startOfRiff;
    dataLength = in.readInt64();
    in.setPosition (chunkEnd);
    return true;
}

bool WavLayout::walkChunks (juce::InputStream& in, std::uint64_t end, juce::int64 totalLength, bool& formatFound)
{
    while ((std::uint64_t) in.getPosition() < end && ! in.isExhausted())
    {
        const auto chunkType = in.readInt();
        const auto length = (std::uint32_t) in.readInt();
        const auto chunkStart = in.getPosition();
        auto chunkEnd = chunkStart + (juce::int64) length + (length & 1);

        if (isMetadataChunk (chunkType)
            && ((juce::int64) length > maxMetadataChunkBytes
                || (totalLength >= 0 && (juce::int64) length > totalLength - chunkStart)))
        {
            error = "a metadata chunk is larger than the file";
            return false;
        }

        if (chunkType == chunkName ("axml") || chunkType == chunkName ("iXML"))
        {
            if (! checkXmlChunk (in, length))
                return false;
        }
        else if (chunkType == chunkName ("fmt "))
        {
            formatFound = true;

            if (! readFormatChunk (in, length))
                return false;
        }
        else if (chunkType == chunkName ("data"))
        {
            readDataChunk (chunkStart, length, chunkEnd);
        }
        else if (chunkType == chunkName ("bext"))
        {
            bwavChunkStart = chunkStart;
            bwavSize = length;
        }
        else if (! isMetadataChunk (chunkType) && chunkEnd <= in.getPosition())
        {
            break;
        }

        in.setPosition (chunkEnd);
    }

    return true;
}

bool WavLayout::checkXmlChunk (juce::InputStream& in, std::uint32_t length)
{
    // JUCE's WAV reader parses these as XML: refuse text its parser can't take safely.
    juce::MemoryBlock text;
    in.readIntoMemoryBlock (text, (ssize_t) length);
    if (! SafeXml::isSafeText (static_cast<const char*> (text.getData()), text.getSize(), 64))
    {
        error = "unsafe XML in a metadata chunk";
        return false;
    }

    return true;
}

bool WavLayout::readFormatChunk (juce::InputStream& in, std::uint32_t length)
{
    formatTag = (std::uint16_t) in.readShort();
    numChannels = (std::uint16_t) in.readShort();
    sampleRate = in.readInt();
    const auto bytesPerSec = in.readInt();
    in.skipNextBytes (2);
    bitsPerSample = (std::uint16_t) in.readShort();
    usesFloatingPointData = false;

    // JUCE's reader divides by the rate of every format chunk it meets (INT_MIN / -1
    // traps), so any chunk with a rate or channel count out of range ends the walk.
    // The frame size is worked out in 64 bits: the header's numbers are any values.
    if (sampleRate <= 0 || numChannels <= 0 || numChannels > maxChannels)
    {
        error = "sample rate or channel count out of range";
        return false;
    }

    if (bitsPerSample > 64)
    {
        const auto frame = (juce::int64) bytesPerSec / sampleRate;
        bytesPerFrame = (int) juce::jlimit<juce::int64> (0, (juce::int64) maxBytesPerFrame + 1, frame);
        bitsPerSample = (int) (8 * (juce::int64) bytesPerFrame / numChannels);
    }
    else
    {
        bytesPerFrame = (int) ((juce::int64) numChannels * bitsPerSample / 8);
    }

    readSampleFormat (in, length);
    return true;
}

void WavLayout::readSampleFormat (juce::InputStream& in, std::uint32_t length)
{
    if (formatTag == 3)
    {
        usesFloatingPointData = true;
    }
    else if (formatTag == 0xfffe)
    {
        if (length < 40)
        {
            bytesPerFrame = 0;
        }
        else
        {
            in.skipNextBytes (8);   // extension size, valid bits, channel mask
            std::uint8_t guid[16] {};
            in.read (guid, sizeof (guid));

            if (isSubFormat (guid, 3))
                usesFloatingPointData = true;
            else if (! isSubFormat (guid, 1) && ! isAmbisonicSubFormat (guid))
                bytesPerFrame = 0;
        }
    }
    else if (formatTag != 1)
    {
        bytesPerFrame = 0;
    }
}

void WavLayout::readDataChunk (juce::int64 chunkStart, std::uint32_t length, juce::int64& chunkEnd)
{
    if (isRF64)
    {
        if (dataLength > 0)
            chunkEnd = chunkStart + dataLength + (dataLength & 1);
    }
    else
    {
        dataLength = length;
    }

    hasData = true;
    dataChunkStart = chunkStart;
    lengthInFrames = bytesPerFrame > 0 ? dataLength / bytesPerFrame : 0;
}

bool WavLayout::checkFormat (bool formatFound)
{
    if (! formatFound || sampleRate <= 0 || numChannels <= 0 || bytesPerFrame <= 0)
    {
        error = "no usable format chunk";
        return false;
    }

    if (numChannels > maxChannels || bytesPerFrame > maxBytesPerFrame || bitsPerSample > 32)
    {
        error = "unsupported channel count or sample size";
        return false;
    }

    if (dataLength < 0 || lengthInFrames < 0)
    {
        error = "negative data length";
        return false;
    }

    return true;
}

} // namespace QuorAudio
