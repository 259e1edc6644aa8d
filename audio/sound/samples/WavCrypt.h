#pragma once

#include "audio/sound/samples/ESFCipherKey.h"
#include "audio/sound/samples/QTIsaac.h"

#include <cstddef>
#include <cstdint>

namespace QuorAudio
{

/** The cipher of ".esf" sample data.

    The keystream of a file is the sequence of QTIsaac results after seed (frameCount, b, c)
    with the key pair of ESFCipherKey. Word n of the sample data (16-bit little-endian, n
    counted from 0 at the start of the "data" chunk) is stored XORed with the low 16 bits of
    keystream word n, so enciphering and deciphering are the same operation.

    Any stretch of the data can be processed on its own: the keystream follows the byte
    offset it is given, moving forward cheaply and re-seeding to go back.
*/
class WavCrypt
{
public:
    /** A cipher seeded with frame count 0 and the program's key. */
    explicit WavCrypt (ESFCipherKey key = esfCipherKey);
    virtual ~WavCrypt();

    /** Starts the keystream of a file with the given frame count (data length / bytes per
        frame, taken as an unsigned 32-bit number). */
    void start (std::uint32_t frameCount);

    /** XORs numBytes bytes in place that lie at byteOffset from the start of the data chunk.
        Allocates nothing. */
    void process (std::uint8_t* bytes, std::size_t numBytes, std::uint64_t byteOffset) noexcept;

    /** The low 16 bits of keystream word n of the current file (moves the keystream). */
    std::uint16_t keyWord (std::uint64_t n) noexcept;

private:
    void moveTo (std::uint64_t word) noexcept;

    ESFCipherKey key;
    std::uint32_t frames = 0;
    QTIsaac<8, std::uint32_t> isaac;
    std::uint64_t wordsTaken = 0;   // keystream words taken since the seed
    std::uint16_t currentKey = 0;   // the key of word wordsTaken - 1
};

} // namespace QuorAudio
