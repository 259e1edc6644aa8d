/*
 * Styles the two hint labels, swaps their wording with the plot's state and recognises a double
 * tap from single taps. The mouse overload filters by input source, then hands the event's time to
 * the millisecond overload, which keeps the previous tap's time between calls.
 */
#include "pages/analysis/AnalysisPlotChrome.h"

AnalysisPlotChrome::AnalysisPlotChrome (juce::Component& plot)
{
    for (auto* hint : { &freezeHint, &expandHint })
    {
        hint->setFont (juce::Font (11.0f));
        hint->setColour (juce::Label::textColourId, juce::Colour (hintColour));
        hint->setJustificationType (juce::Justification::centred);
        plot.addAndMakeVisible (*hint);
    }

    setFrozen (false);
    setExpanded (false);
}

void AnalysisPlotChrome::setFrozen (bool frozen)
{
    freezeHint.setText (juce::translate (frozen ? "Double-Tap to Unfreeze" : "Double-Tap to Freeze"),
                        juce::dontSendNotification);
}

void AnalysisPlotChrome::setExpanded (bool expanded)
{
    expandHint.setText (juce::translate (expanded ? "Two-Finger Tap to Shrink" : "Two-Finger Tap to Expand"),
                        juce::dontSendNotification);
}

void AnalysisPlotChrome::setHintColour (juce::Colour colour)
{
    freezeHint.setColour (juce::Label::textColourId, colour);
    expandHint.setColour (juce::Label::textColourId, colour);
}

void AnalysisPlotChrome::layout (int width, int height)
{
    freezeHint.setBounds (4, height - 18, width / 2 - 8, 13);
    expandHint.setBounds (width / 2 + 4, height - 18, width / 2 - 8, 13);
}

bool AnalysisPlotChrome::countTap (const juce::MouseEvent& e)
{
    // A further finger has a higher index, so a two-finger tap is not counted twice.
    if (e.source.getIndex() != 0)
        return false;

    return countTap ((juce::uint32) e.eventTime.toMilliseconds());
}

bool AnalysisPlotChrome::countTap (juce::uint32 nowMs) noexcept
{
    // Unsigned subtraction stays right when the 32-bit count wraps. Taps at 1000, 1300 and 1500
    // give a gap of 300, a pair, so 0 is stored; 1500 - 0 is then too long, and 1500 opens the
    // next pair.
    const bool pair = isDoubleTapGap (nowMs - lastTapTime);
    lastTapTime = pair ? 0u : nowMs;
    return pair;
}

void AnalysisPlotChrome::paintFrame (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    g.setColour (juce::Colour (0xff292929));
    g.drawRect (bounds, 4);
}
