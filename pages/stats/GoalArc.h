#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

struct StatsPeriodSummary;
class ZVConfig;

/** One daily goal's ring around the statistics circle: where it lies, how thick it is, its
    colour and icon.

    The ring is stroked as many short segments (about 250 for a full turn) so that each can take
    its own colour, blending from the start colour towards the goal's end colour and past it
    when the goal is exceeded. Angles are radians clockwise from 12 o'clock, as
    juce::Path::addCentredArc takes them. Fill it with initGoalArc, then set valid.
    Message thread only, inside a paint.
*/
struct GoalArc
{
    bool valid = false;          ///< nothing is drawn while false
    juce::Image icon;            ///< the goal's icon
    juce::Colour colour;         ///< start colour of the ring
    float radius = 0.0f;         ///< radius of the ring's centre line, pixels
    float width = 0.0f;          ///< ring thickness, pixels
    bool showIcon = false;       ///< draw the icon on the ring at 12 o'clock
    int goal = 0;                ///< a PracticeGoal value

    /** Draws the ring around centre as far as the goal's fraction in the summary reaches (the
        goal settings come from config), then the icon; nothing unless valid and the fraction
        is above 0. A ring that closes on itself is drawn with its end lying on its start over
        a faint shadow. An icon needs a width above 6: a thinner ring is drawn without it and
        the width is reported on the standard output. */
    void draw (juce::Graphics& g, const StatsPeriodSummary& summary, const ZVConfig& config,
               juce::Point<float> centre) const;

    /** Strokes the ring from angle a0 to a1 in steps of 0.025 radians, each a segment of
        0.0125 with rounded caps in the colour of its angle; nothing unless a0 < a1. */
    void drawGradientArc (juce::Graphics& g, juce::Point<float> centre, float a0, float a1) const;

    /** Strokes a black shadow 2 pixels wider than the ring from angle b0 to b1, fading from
        alpha 20 (of 255) to 0; nothing unless b0 < b1. */
    void drawOverlapShadow (juce::Graphics& g, juce::Point<float> centre, float b0, float b1) const;

    /** The colour of the ring at an angle: the start colour blended towards the goal's end
        colour by angle / 2π, moving on past the end colour beyond a full turn, each channel
        limited to 0..255 and truncated; opaque. */
    juce::Colour colourAt (float angle) const noexcept;
};
