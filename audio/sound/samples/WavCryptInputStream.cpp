#include "audio/sound/samples/WavCryptInputStream.h"

namespace QuorAudio
{

WavCryptInputStream::WavCryptInputStream (juce::InputStream& sourceStream, const WavLayout& layout)
    : source (sourceStream),
      dataStart (layout.dataChunkStart),
      dataEnd (layout.hasData ? layout.dataChunkStart + layout.dataLength : layout.dataChunkStart)
{
    crypt.start (layout.cipherFrameCount());
}

juce::int64 WavCryptInputStream::getTotalLength()
{
    return source.getTotalLength();
}

bool WavCryptInputStream::isExhausted()
{
    return source.isExhausted();
}

juce::int64 WavCryptInputStream::getPosition()
{
    return source.getPosition();
}

bool WavCryptInputStream::setPosition (juce::int64 newPosition)
{
    return source.setPosition (newPosition);
}

int WavCryptInputStream::read (void* destBuffer, int maxBytesToRead)
{
    const auto position = source.getPosition();
    const int numRead = source.read (destBuffer, maxBytesToRead);

    if (numRead > 0)
    {
        // Decipher the part of what was read that lies inside the data chunk.
        const auto from = std::max (position, dataStart);
        const auto to = std::min (position + numRead, dataEnd);

        if (from < to)
            crypt.process (static_cast<std::uint8_t*> (destBuffer) + (from - position),
                           (std::size_t) (to - from), (std::uint64_t) (from - dataStart));
    }

    return numRead;
}

} // namespace QuorAudio
