#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <set>

namespace QuorAudio
{

/** A set of beat or pulse indices of fixed size, so the audio thread can replace and test
    it without allocating. Indices from 0 to capacity - 1 are kept; others are never
    members (no meter or subdivision of the program comes near the limit).
*/
class MetronomeBeatSet
{
public:
    static constexpr int capacity = 512;

    MetronomeBeatSet() = default;
    MetronomeBeatSet (const std::set<int>& indices) noexcept { assign (indices); }

    /** Replaces the contents; walking the std::set allocates nothing. */
    void assign (const std::set<int>& indices) noexcept
    {
        words.fill (0);
        for (int i : indices)
            if (i >= 0 && i < capacity)
                words[(std::size_t) (i / 64)] |= bitOf (i);
    }

    bool contains (int index) const noexcept
    {
        return index >= 0 && index < capacity && (words[(std::size_t) (index / 64)] & bitOf (index)) != 0;
    }

    bool isEmpty() const noexcept
    {
        for (auto w : words)
            if (w != 0)
                return false;
        return true;
    }

    /** True when any member other than index 0 exists. */
    bool hasMemberOtherThanZero() const noexcept
    {
        int count = 0;
        for (auto w : words)
            count += std::popcount (w);
        return count > (contains (0) ? 1 : 0);
    }

    std::set<int> toSet() const
    {
        std::set<int> result;
        for (int i = 0; i < capacity; ++i)
            if (contains (i))
                result.insert (i);
        return result;
    }

    bool operator== (const MetronomeBeatSet&) const = default;

    static constexpr int numWords = capacity / 64;
    /** Members 64 * i to 64 * i + 63 as bits, lowest first (for publishing as atomic words). */
    std::uint64_t word (int i) const noexcept                 { return words[(std::size_t) i]; }
    void setWord (int i, std::uint64_t bits) noexcept         { words[(std::size_t) i] = bits; }

private:
    static std::uint64_t bitOf (int index) noexcept           { return std::uint64_t (1) << (index % 64); }

    std::array<std::uint64_t, numWords> words {};
};

} // namespace QuorAudio
