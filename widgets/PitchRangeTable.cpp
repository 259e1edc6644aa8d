/*
 * Looks up error values by piecewise linear interpolation and turns error or onset values into
 * colours. make keeps the pairs in the order given, without sorting. errorValue relies on that
 * order, as it uses the first segment whose lower threshold lies below |cents|.
 */
#include "widgets/PitchRangeTable.h"

#include "audio/pitch/PitchFunctions.h"

#include <cmath>

PitchRangeTable PitchRangeTable::make (std::initializer_list<Pair> list)
{
    PitchRangeTable t;

    for (auto& p : list)
        if (t.count < maxPairs)
            t.pairs[(size_t) t.count++] = p;

    return t;
}

float PitchRangeTable::errorValue (float cents) const noexcept
{
    if (! std::isfinite (cents))
        return 0.0f;

    const float x = std::abs (cents);

    // The pairs {50, 1}, {10, 0.25} give 30 cents 0.25 + 0.75 * 20 / 40 = 0.625, and 70 cents
    // 1.375 by extrapolation. The first two thresholds must differ, or the divisor is zero.
    for (int i = 1; i < count; ++i)
    {
        const auto& p1 = pairs[(size_t) i];

        if (p1.cents < x)
        {
            const auto& p0 = pairs[(size_t) i - 1];
            return p1.error + (p0.error - p1.error) * (x - p1.cents) / (p0.cents - p1.cents);
        }
    }

    return 0.0f;
}

int PitchRangeTable::slotForRange (int rangeIndex) noexcept
{
    switch (rangeIndex)
    {
        case 3:  return 0;
        case 1:  return 2;
        case 2:  return 3;
        default: return 1;
    }
}

juce::Colour PitchRangeTable::indicatorColour (float a, float cents, float alpha)
{
    if (a <= 0.25f)
        return juce::Colour::fromFloatRGBA (0.0f, 1.0f, 0.0f, alpha);

    const float f = (a - 0.25f) / 0.75f;

    if (cents > 0.0f)
        return juce::Colour::fromFloatRGBA (0.7f + 0.3f * f, 0.4f * (1.0f - f), 0.69f + 0.08f * (1.0f - f), alpha);

    return juce::Colour::fromFloatRGBA (1.0f, 0.7f * (1.0f - f), 0.0f, alpha);
}

juce::Colour PitchRangeTable::onsetColour (float value, float limit, std::array<float, 4>& rgba)
{
    rgba = { 0.1f, 0.75f, 0.95f, 1.0f };
    QuorAudio::accuracyToColour (value, limit, rgba.data());

    // Alpha is not lifted, and the lifted components stay in rgba for the caller.
    for (int i = 0; i < 3; ++i)
        rgba[(size_t) i] = juce::jmin (1.0f, rgba[(size_t) i] + 0.2f);

    return juce::Colour::fromFloatRGBA (rgba[0], rgba[1], rgba[2], rgba[3]);
}
