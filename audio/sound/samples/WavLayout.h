#pragma once

#include <juce_core/juce_core.h>

namespace QuorAudio
{

/** Where the parts of a RIFF or RF64 WAVE file lie, found by the same chunk walk as JUCE's
    WAV reader: the format, the sample data and the broadcast-WAV chunk.

    read() also refuses files that would make a reader misbehave: more than maxChannels
    channels, frames wider than maxBytesPerFrame, metadata chunks that claim more bytes
    than the file has (or more than maxMetadataChunkBytes), and "axml" or "iXML" chunks
    whose XML JUCE's parser can't take safely (see SafeXml::isSafeText).
*/
struct WavLayout
{
    static constexpr int maxChannels = 64;
    static constexpr int maxBytesPerFrame = 5760;
    static constexpr juce::int64 maxMetadataChunkBytes = 16 * 1024 * 1024;

    /** Walks the header from the stream's current position (the start of the file). True
        when the file is a WAVE file with a usable format; the stream position is then
        anywhere. */
    bool read (juce::InputStream& stream);

    /** The frame count that seeds the cipher: lengthInFrames as an unsigned 32-bit number. */
    std::uint32_t cipherFrameCount() const noexcept { return (std::uint32_t) (std::uint64_t) lengthInFrames; }

    bool isRF64 = false;
    int formatTag = 0;
    int numChannels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int bytesPerFrame = 0;              ///< 0: the header gave no usable format
    bool usesFloatingPointData = false;
    bool hasData = false;
    juce::int64 dataChunkStart = 0;     ///< file position of the first sample byte
    juce::int64 dataLength = 0;         ///< bytes of sample data the header claims
    juce::int64 lengthInFrames = 0;     ///< dataLength / bytesPerFrame, 0 when the format came after the data
    juce::int64 bwavChunkStart = 0;
    juce::int64 bwavSize = 0;
    juce::String error;                 ///< why read() failed

private:
    // The steps of read(), in the order the file is walked; each false return has set error.
    bool readFormHeader (juce::InputStream&, std::uint64_t& end);
    bool readDs64Chunk (juce::InputStream&, juce::int64 startOfRiff, std::uint64_t& end);
    bool walkChunks (juce::InputStream&, std::uint64_t end, juce::int64 totalLength, bool& formatFound);
    bool checkXmlChunk (juce::InputStream&, std::uint32_t length);
    bool readFormatChunk (juce::InputStream&, std::uint32_t length);
    void readSampleFormat (juce::InputStream&, std::uint32_t length);
    void readDataChunk (juce::int64 chunkStart, std::uint32_t length, juce::int64& chunkEnd);
    bool checkFormat (bool formatFound);
};

} // namespace QuorAudio
