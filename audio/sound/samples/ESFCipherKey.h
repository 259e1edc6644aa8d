#pragma once

#include <cstdint>

namespace QuorAudio
{

/** The fixed pair of words that, together with a file's frame count, seeds the keystream of
    ".esf" sample data. The reader and the encoder tool both take it from here; files made
    with one pair read only with the same pair, so it never changes.

    This scrambles the shipped sounds, it protects nothing: the pair is in every build. */
struct ESFCipherKey
{
    std::uint32_t b;
    std::uint32_t c;
};

/** The pair every ".esf" file of this program uses. */
inline constexpr ESFCipherKey esfCipherKey { 0x5a6f7276u, 0x656e7461u };

} // namespace QuorAudio
