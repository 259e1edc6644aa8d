#pragma once

#include <cmath>

namespace QuorAudio::MetronomeMath
{

/** Nearest integer, halves to even (the current rounding mode). */
inline int nearestInt (double x) noexcept          { return static_cast<int> (std::lrint (x)); }

/** Nearest integer of a value first narrowed to float, as event lengths are rounded. */
inline int nearestIntAsFloat (double x) noexcept   { return static_cast<int> (std::lrintf (static_cast<float> (x))); }

/** x mod m in 0..m-1; 0 for a non-positive m. */
inline int positiveMod (int x, int m) noexcept     { return m > 0 ? ((x % m) + m) % m : 0; }

} // namespace QuorAudio::MetronomeMath
