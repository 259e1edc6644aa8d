#pragma once

#include <cmath>
#include <limits>

namespace QuorAudio
{

/** True when a number read from a file is finite and fits a float, so that storing it as a
    float gives neither an infinity nor NaN. */
inline bool fitsFiniteFloat (double value) noexcept
{
    return std::isfinite (value) && std::abs (value) <= (double) std::numeric_limits<float>::max();
}

} // namespace QuorAudio
