#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <initializer_list>

/** The map from a pitch offset in cents to the error value the tuner faces draw: pairs of
    (threshold in cents, error value) with descending thresholds, linear between pairs and
    extrapolating the first segment beyond the first threshold. On the faces' scale 0 is exactly
    in tune, 0.25 the edge of the in-tune range and 1 the far threshold.
*/
struct PitchRangeTable
{
    struct Pair
    {
        float cents = 0.0f;
        float error = 0.0f;
    };

    static constexpr int maxPairs = 9;

    std::array<Pair, maxPairs> pairs {};
    int count = 0;

    /** A table of the given pairs (at most maxPairs are kept). */
    static PitchRangeTable make (std::initializer_list<Pair> list);

    /** The error value of |cents|, not limited: 0 when no threshold lies below it (or the table
        has fewer than two pairs). Non-finite cents count as 0. */
    float errorValue (float cents) const noexcept;

    /** Where each in-tune range index (0 Medium, 1 Fine, 2 Ultra-Fine, 3 Wide) is kept in the
        faces' per-range arrays, which run Wide, Medium, Fine, Ultra-Fine; any other index
        uses Medium's place. */
    static int slotForRange (int rangeIndex) noexcept;

    /** The colour of the tuner faces' indicator for error value a: green in tune (a <= 0.25),
        violet turning magenta when sharp, orange turning red when flat or exact. */
    static juce::Colour indicatorColour (float a, float cents, float alpha);

    /** The colour of an onset marker for a value on the timbre scale 0..limit: the timbre
        colour of the value lifted by 0.2 on each component. */
    static juce::Colour onsetColour (float value, float limit, std::array<float, 4>& rgba);
};
