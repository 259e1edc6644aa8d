#pragma once

#include <bitset>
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
        bits.reset();
        for (int i : indices)
            if (i >= 0 && i < capacity)
                bits.set (static_cast<size_t> (i));
    }

    bool contains (int index) const noexcept
    {
        return index >= 0 && index < capacity && bits.test (static_cast<size_t> (index));
    }

    bool isEmpty() const noexcept              { return bits.none(); }

    /** True when any member other than index 0 exists. */
    bool hasMemberOtherThanZero() const noexcept
    {
        return bits.count() > (bits.test (0) ? 1u : 0u);
    }

    std::set<int> toSet() const
    {
        std::set<int> result;
        for (int i = 0; i < capacity; ++i)
            if (bits.test (static_cast<size_t> (i)))
                result.insert (i);
        return result;
    }

    bool operator== (const MetronomeBeatSet&) const = default;

private:
    std::bitset<capacity> bits;
};

} // namespace QuorAudio
