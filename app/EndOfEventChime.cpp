/*
 * Synthesises a decaying bell sample by sample and adds it to the output buffer. A request counter
 * carries triggers to the audio side, which compares it with the last value taken and keeps the
 * play position between blocks.
 */
#include "app/EndOfEventChime.h"

#include <cmath>

namespace
{
constexpr double pitch = 880.0;   // A5, above most of what a musician plays along with
constexpr double twoPi = 6.283185307179586;
} // namespace

void EndOfEventChime::prepare (double sampleRate) noexcept
{
    if (sampleRate > 0.0)
        rate = sampleRate;
}

float EndOfEventChime::sampleAt (double seconds) const noexcept
{
    // Each strike rings on under the next; a short attack keeps the onset free of a click.
    double sum = 0.0;
    for (int k = 0; k < numStrikes; ++k)
    {
        const double t = seconds - k * strikeGapSeconds;
        // Strikes begin in order, so once one lies ahead the later ones do too.
        if (t < 0.0)
            break;
        const double envelope = std::exp (-t / 0.25) * (1.0 - std::exp (-t * 800.0));
        sum += envelope * (std::sin (twoPi * pitch * t) + 0.4 * std::sin (twoPi * 2.76 * pitch * t));
    }
    return level * (float) sum;
}

void EndOfEventChime::addTo (float* left, float* right, int numSamples) noexcept
{
    // Several requests made between two blocks differ from the taken count just once, so they give
    // one chime.
    if (const int asked = requests.load (std::memory_order_acquire); asked != requestsTaken)
    {
        requestsTaken = asked;
        position = 0;
        started.fetch_add (1, std::memory_order_release);
    }

    if (position < 0 || left == nullptr)
        return;

    // Two gaps of 0.4 s plus 0.9 s of ringing make 1.7 s, about 74970 samples at 44100 Hz.
    const long length = (long) (rate * ((numStrikes - 1) * strikeGapSeconds + ringSeconds));
    for (int i = 0; i < numSamples && position < length; ++i, ++position)
    {
        const float x = sampleAt ((double) position / rate);
        left[i] += x;
        if (right != nullptr)
            right[i] += x;
    }

    if (position >= length)
        position = -1;
}
