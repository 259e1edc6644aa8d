/*
 * Works out tempo steps, the beat to light, pad toggles, row sizes, waiting times and duration
 * text from plain numbers. No state is kept between calls: results are returned or written to the
 * masks, array or buffer the caller passes in. The stepping functions clamp before rounding, which
 * cannot leave the bounds because both are whole numbers.
 */
#include "pages/metronome/MetronomeBeatMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace MetronomeBeatMath
{
double roundHalfEven (double v) noexcept
{
    return std::nearbyint (v);
}

double tempoForText (double bpm) noexcept
{
    return std::round (bpm * 10.0) / 10.0;
}

double sanitiseKeypadTempo (double typed) noexcept
{
    if (! std::isfinite (typed) || typed <= 0.0)
        return 0.0;

    return std::clamp (typed, minTempo, maxTempo);
}

int stepFromIncrement (int increment) noexcept
{
    return std::max (1, increment);
}

double steppedTempo (double tempo, int increment, int direction) noexcept
{
    const double t = tempo + direction * stepFromIncrement (increment);
    return roundHalfEven (std::clamp (t, minTempo, maxTempo));
}

double repeatedTempo (double tempo, int step) noexcept
{
    const int size = std::max (1, std::abs (step));
    // From 123, a step of 5 gives 128 / 5 = 25.6, rounded to 26, so 130; a step of -5 gives 120.
    // The size is at least 1, so a step of 0 cannot divide by zero.
    const double snapped = roundHalfEven ((tempo + step) / size) * size;
    return roundHalfEven (std::clamp (snapped, minTempo, maxTempo));
}

double nextRepeatInterval (double intervalMs) noexcept
{
    return intervalMs > 100.0 ? intervalMs * 0.85 : 100.0;
}

int beatToShow (double pos, int pads, double leadBeats) noexcept
{
    const int n = std::max (1, pads);
    // Early in the bar the lead reaches back into the previous one: with 4 pads and a lead of
    // 0.25, position 0.1 becomes 3.85 and lights pad 3.
    const double shifted = (pos >= leadBeats ? pos : pos + n) - leadBeats;
    return positiveMod ((int) std::floor (shifted), n);
}

void cycleBeat (std::uint64_t& onMask, std::uint64_t& accentMask, int pad) noexcept
{
    const auto bit = padBit (pad);
    if (bit == 0)
        return;

    const bool on = (onMask & bit) != 0, accented = (accentMask & bit) != 0;

    if (! on)
    {
        onMask |= bit;
        // An accent left on a pad that was off is dropped, so the pad comes on plain.
        accentMask &= ~bit;
    }
    else if (! accented)
    {
        accentMask |= bit;
    }
    else
    {
        onMask &= ~bit;
        accentMask &= ~bit;
    }
}

int countedRows (int top, int* sizes, int maxRows) noexcept
{
    top = std::max (1, top);
    const int rows = std::min (maxRows, std::max (1, (top + 7) / 8));

    for (int r = 0; r < rows; ++r)
        sizes[r] = top / rows;

    // 13 pads make two rows of 6 and 7. maxRows must be at least 1, or this index falls before the
    // array.
    sizes[rows - 1] += top % rows;
    return rows;
}

float gainForDecibels (double dB) noexcept
{
    return dB <= -90.0 ? 0.0f : (float) std::pow (10.0, 0.05 * dB);
}

int msUntilNextWholeUnit (double value, double unitSeconds) noexcept
{
    if (! std::isfinite (value) || ! (unitSeconds > 0.0) || ! std::isfinite (unitSeconds))
        return 1;

    // A value of 2.25 with half-second units leaves 0.75 * 0.5 * 1000 = 375 ms. The clamp below
    // also keeps the cast within int.
    const double left = (std::floor (value) + 1.0 - value) * unitSeconds * 1000.0;
    return (int) std::clamp (std::ceil (left), 1.0, 86400000.0);
}

const char* formatHms (double seconds, char* buffer, int size) noexcept
{
    const float s = (float) std::max (0.0, seconds);
    const int hours = (int) (s / 3600.0f);
    const int minutes = ((int) (s / 60.0f)) % 60;
    const int secs = (int) std::fmod (s, 60.0f);

    if (hours >= 1)
        std::snprintf (buffer, (size_t) size, "%dh%dm%ds", hours, minutes, secs);
    else if (minutes >= 1)
        std::snprintf (buffer, (size_t) size, "%dm%ds", minutes, secs);
    else
        std::snprintf (buffer, (size_t) size, "%ds", secs);

    return buffer;
}
} // namespace MetronomeBeatMath
