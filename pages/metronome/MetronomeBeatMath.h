#pragma once

#include <cstdint>

/** The pure arithmetic behind the metronome page's controls and beat display, kept apart
    so it can be checked with exact numbers.
*/
namespace MetronomeBeatMath
{
/** a mod n in 0..n-1 also for negative a (n > 0). */
inline int positiveMod (int a, int n) noexcept
{
    const int r = a % n;
    return r < 0 ? r + n : r;
}

/** Rounds halves to the even integer, as every displayed number of the page does. */
double roundHalfEven (double v) noexcept;

/** A tempo as the page writes it (with "%.4g"): to a tenth of a beat per minute, so that a
    worked-out tempo (tapped, or kept through a meter change) reads like a typed one. */
double tempoForText (double bpm) noexcept;

/** The tempo bounds of the page, in beats per minute. */
constexpr double minTempo = 10.0, maxTempo = 1000.0;

/** A tempo typed on the keypad, made safe to store: non-positive or non-finite values give
    0 (ignore the entry), others are clamped to the tempo bounds. */
double sanitiseKeypadTempo (double typed) noexcept;

/** The step of the decrease and increase buttons from the stored increment: below 1 counts
    as 1, so a hand-edited 0 can never stall or divide the auto-repeat. */
int stepFromIncrement (int increment) noexcept;

/** One press of "-" (direction -1) or "+" (+1): the tempo moved by the increment, clamped to
    the bounds and rounded to a whole number. */
double steppedTempo (double tempo, int increment, int direction) noexcept;

/** One auto-repeat step: tempo + step, snapped to a multiple of |step|, clamped, rounded. */
double repeatedTempo (double tempo, int step) noexcept;

/** The auto-repeat interval after one more repeat: x 0.85 while above 100 ms, then 100. */
double nextRepeatInterval (double intervalMs) noexcept;

/** The beat of the bar to light, from the bar's played part.

    pos is the position in beats inside the bar (0..pads), latency and offset are in beats.
    Returns the pad index in 0..pads-1. */
int beatToShow (double pos, int pads, double leadBeats) noexcept;

/** Milliseconds until a count of whole units read from value moves on: value's distance to
    the next whole number above it, in units of unitSeconds, rounded up; at least 1. The beat
    display and the practice time wait this long instead of polling. */
int msUntilNextWholeUnit (double value, double unitSeconds) noexcept;

/** The bit of pad i in a 64-bit beat mask (0 for pads outside it). */
inline std::uint64_t padBit (int pad) noexcept
{
    return pad >= 0 && pad < 64 ? (std::uint64_t { 1 } << pad) : 0;
}

/** The touch toggle of one pad: off -> on, on -> accented, accented -> off. */
void cycleBeat (std::uint64_t& onMask, std::uint64_t& accentMask, int pad) noexcept;

/** Segment sizes of a grid of n pads counted by a top number: max(1, ceil(top / 8)) rows of
    top / rows pads, the last taking the remainder. Writes up to maxRows sizes; returns rows. */
int countedRows (int top, int* sizes, int maxRows) noexcept;

/** Linear gain of the volume slider's decibels: 0 at -90 dB and below. */
float gainForDecibels (double dB) noexcept;

/** The h/m/s text of a duration: "%dh%dm%ds", "%dm%ds" or "%ds". */
const char* formatHms (double seconds, char* buffer, int size) noexcept;
} // namespace MetronomeBeatMath
