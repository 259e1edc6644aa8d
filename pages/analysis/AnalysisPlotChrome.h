#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the analysis plots share: the two hint labels along their bottom edge, the double tap
    that freezes a plot, and the plot's frame.

    A plot owns one and passes itself to the constructor, which adds the labels to it.
*/
class AnalysisPlotChrome
{
public:
    /** Adds "Double-Tap to Freeze" and "Two-Finger Tap to Expand" (both translated, font
        height 11, centred, 0x66ffffff) to the plot, visible. */
    explicit AnalysisPlotChrome (juce::Component& plot);

    /** "Double-Tap to Unfreeze" while frozen, else "Double-Tap to Freeze". */
    void setFrozen (bool frozen);

    /** "Two-Finger Tap to Shrink" while expanded, else "Two-Finger Tap to Expand". */
    void setExpanded (bool expanded);

    /** The text colour of both hints. */
    void setHintColour (juce::Colour colour);

    /** Places the hints at (4, h - 18, w / 2 - 8, 13) and (w / 2 + 4, h - 18, w / 2 - 8, 13). */
    void layout (int width, int height);

    /** Counts a mouse-down: true when it completes a double tap, that is, it comes from input
        source 0 between 101 and 699 ms (inclusive) after the tap counted before it. A tap that
        completes a pair starts no new one, so a third quick tap begins the next pair. Other
        input sources are ignored. The time is the event's own, so that a tap is timed when it
        was made, not when it was handled. */
    bool countTap (const juce::MouseEvent& e);

    /** The same rule for a tap of source 0 at the given millisecond time. */
    bool countTap (juce::uint32 nowMs) noexcept;

    /** True for a gap that makes a double tap: 101 ... 699 ms. */
    static bool isDoubleTapGap (juce::uint32 gapMs) noexcept  { return gapMs - 101u <= 598u; }

    /** The plot's 4-pixel frame: an 8-pixel outline of the bounds in 0xff292929, half clipped. */
    static void paintFrame (juce::Graphics& g, juce::Rectangle<int> bounds);

    static constexpr juce::uint32 hintColour = 0x66ffffff;
    static constexpr juce::uint32 backgroundColour = 0xff1a1a1a;

    juce::Label freezeHint, expandHint;

private:
    juce::uint32 lastTapTime = 0;
};
