#pragma once

#include <cmath>

/** Rounds to the nearest integer with halves going to the even neighbour (12.5 gives 12),
    the rounding the widgets' geometry is defined with. */
inline int roundHalfEven (double value) noexcept
{
    return (int) std::nearbyint (value);
}
