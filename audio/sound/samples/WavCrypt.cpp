#include "audio/sound/samples/WavCrypt.h"

namespace QuorAudio
{

WavCrypt::WavCrypt (ESFCipherKey keyToUse)
    : key (keyToUse), isaac (0, keyToUse.b, keyToUse.c)
{
}

WavCrypt::~WavCrypt() = default;

void WavCrypt::start (std::uint32_t frameCount)
{
    frames = frameCount;
    isaac.seed (frames, key.b, key.c);
    wordsTaken = 0;
    currentKey = 0;
}

void WavCrypt::moveTo (std::uint64_t word) noexcept
{
    if (wordsTaken > 0 && word + 1 == wordsTaken)
        return;

    // Forward moves skip ahead; going back means starting the keystream again.
    if (word + 1 < wordsTaken)
    {
        isaac.seed (frames, key.b, key.c);
        wordsTaken = 0;
    }

    isaac.discard (word - wordsTaken);
    currentKey = (std::uint16_t) isaac.next();
    wordsTaken = word + 1;
}

std::uint16_t WavCrypt::keyWord (std::uint64_t n) noexcept
{
    moveTo (n);
    return currentKey;
}

void WavCrypt::process (std::uint8_t* bytes, std::size_t numBytes, std::uint64_t offset) noexcept
{
    std::size_t i = 0;

    if (numBytes > 0 && (offset & 1) != 0)
    {
        moveTo (offset >> 1);
        bytes[i++] ^= (std::uint8_t) (currentKey >> 8);
    }

    if (i + 1 < numBytes)
    {
        // Whole words from here on: step the keystream directly.
        moveTo ((offset + i) >> 1);
        bytes[i] ^= (std::uint8_t) currentKey;
        bytes[i + 1] ^= (std::uint8_t) (currentKey >> 8);
        i += 2;

        for (; i + 1 < numBytes; i += 2)
        {
            const auto k = (std::uint16_t) isaac.next();
            bytes[i] ^= (std::uint8_t) k;
            bytes[i + 1] ^= (std::uint8_t) (k >> 8);
            currentKey = k;
            ++wordsTaken;
        }
    }

    if (i < numBytes)
    {
        moveTo ((offset + i) >> 1);
        bytes[i] ^= (std::uint8_t) currentKey;
    }
}

} // namespace QuorAudio
