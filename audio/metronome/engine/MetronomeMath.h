#pragma once

#include <cmath>
#include <cstdlib>

namespace QuorAudio::MetronomeMath
{

/** Nearest integer, halves to even (the current rounding mode). */
inline int nearestInt (double x) noexcept          { return static_cast<int> (std::lrint (x)); }

/** Nearest integer of a value first narrowed to float, as event lengths are rounded. */
inline int nearestIntAsFloat (double x) noexcept   { return static_cast<int> (std::lrintf (static_cast<float> (x))); }

/** x mod m in 0 ... m - 1, for every x (INT_MIN too) and without overflow; 0 for a
    non-positive m. The one positive modulo of the engines: the metronome, the drone
    sequencer and the exercise model and generators all use it. */
template <typename Int>
constexpr Int positiveMod (Int x, Int m) noexcept
{
    if (m <= 0)
        return 0;
    const Int r = x % m;
    return r < 0 ? static_cast<Int> (r + m) : r;
}

/** Samples to the next bar, moved onto the next beat when rounding puts the two less than half a beat apart. */
inline int barSnappedToBeat (int toBar, int toBeat, double beatLength) noexcept
{
    return std::abs (toBar - toBeat) < beatLength * 0.5 ? toBeat : toBar;
}

} // namespace QuorAudio::MetronomeMath
