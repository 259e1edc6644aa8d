/*
 * Draws one goal's ring as short stroked segments, each in the colour of its angle. draw turns the
 * goal's fraction into an end angle, picks a plain arc or the overlapping form, and adds the icon
 * last so that it lies over the ring. Angles run on past a full turn without wrapping, which is
 * what carries the colour beyond the goal's end colour.
 */
#include "pages/stats/GoalArc.h"

#include "pages/stats/PracticeGoal.h"

#include <cstdio>

namespace
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;
    constexpr float segmentStep = 0.025f;
    constexpr float segmentLength = 0.0125f;

    void strokeSegment (juce::Graphics& g, juce::Point<float> centre, float radius, float from,
                        const juce::PathStrokeType& stroke)
    {
        juce::Path segment;
        segment.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, from + segmentLength, true);

        // The software renderer sizes its edge table by the clip's height: clipped to the
        // segment, a short stroke no longer pays for every row of the picture.
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (segment.getBounds().expanded (stroke.getStrokeThickness() * 0.5f + 2.0f).getSmallestIntegerContainer());
        g.strokePath (segment, stroke);
    }

    juce::uint8 blendChannel (juce::uint8 from, juce::uint8 to, float t) noexcept
    {
        // Past a full turn t exceeds 1 and the result can leave the byte range, so it is limited
        // before the cast. Recording's green goes from 0 to 83: at t = 1.5 that is 124.5, stored
        // as 124.
        const float value = (float) from * (1.0f - t) + (float) to * t;
        return (juce::uint8) juce::jlimit (0.0f, 255.0f, value);
    }
} // namespace

void GoalArc::draw (juce::Graphics& g, const StatsPeriodSummary& summary, const ZVConfig& config,
                    juce::Point<float> centre) const
{
    if (! valid)
        return;

    const float fraction = goalFraction (goal, summary, config);

    // Written as a negation so that NaN returns too, as does the -1 of a goal that is not set.
    if (! (fraction > 0.0f))
        return;

    const float f = fraction * twoPi;

    // True from 0.3 radians short of a full turn, a fraction of about 0.95. At fraction 1.5, f is
    // 9.42 and the first arc runs from 2.64 to 9.40: whatever lay before it would be painted over
    // by the second turn.
    if (f + 0.2f + 0.1f > twoPi)
    {
        // The ring closes on itself: its last stretch is drawn again over a shadow, so that
        // the end lies visibly on top of the start.
        drawGradientArc (g, centre, juce::jmax (0.0f, f - twoPi - 0.5f), f - 0.025f);
        drawOverlapShadow (g, centre, f - 0.2f, f + 0.2f);
        drawGradientArc (g, centre, f - 0.3f, f);
    }
    else
    {
        drawGradientArc (g, centre, 0.0f, f);
    }

    if (! showIcon)
        return;

    const float side = width - 2.0f;

    if (side > 4.0f)
    {
        g.drawImageWithin (icon, (int) (centre.x - side * 0.5f), (int) (centre.y - radius - side * 0.5f),
                           (int) side, (int) side, juce::RectanglePlacement::centred, false);
    }
    else
    {
        std::printf ("*** arcWidth too small at %f\n", (double) width);
    }
}

void GoalArc::drawGradientArc (juce::Graphics& g, juce::Point<float> centre, float a0, float a1) const
{
    if (! (a0 < a1))
        return;

    const juce::PathStrokeType stroke (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    // A segment covers half of each step; the rounded caps reach into the gap that is left.
    for (float a = a0; a < a1; a += segmentStep)
    {
        g.setColour (colourAt (a));
        strokeSegment (g, centre, radius, a, stroke);
    }
}

void GoalArc::drawOverlapShadow (juce::Graphics& g, juce::Point<float> centre, float b0, float b1) const
{
    // Also keeps the divisor b1 - b0 above zero.
    if (! (b0 < b1))
        return;

    const juce::PathStrokeType stroke (width + 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    for (float a = b0; a < b1; a += segmentLength)
    {
        const auto alpha = (juce::uint8) ((1.0f - (a - b0) / (b1 - b0)) * 20.0f);
        g.setColour (juce::Colour ((juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 0, alpha));
        strokeSegment (g, centre, radius, a, stroke);
    }
}

juce::Colour GoalArc::colourAt (float angle) const noexcept
{
    const float t = angle / twoPi;
    const auto end = goalArcEndColour (goal);

    return juce::Colour (blendChannel (colour.getRed(), end.getRed(), t),
                         blendChannel (colour.getGreen(), end.getGreen(), t),
                         blendChannel (colour.getBlue(), end.getBlue(), t),
                         (juce::uint8) 255);
}
