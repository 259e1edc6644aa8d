#pragma once

#include "pages/stats/StopwatchIcon.h"

/** A text label with a stopwatch symbol after its text, for the practice durations of the
    statistics cards.

    Text, font, colours and justification are the label's own. The 20-pixel symbol follows
    the text by 5 pixels: at the right edge when the label is right-justified, just after the
    text when left-justified, and centred together with the text otherwise. The text always
    ends 5 pixels before the symbol and is shortened with an ellipsis when it does not fit.
    The label draws no background, outline or editor.
*/
class StopwatchIconLabel : public juce::Label
{
public:
    StopwatchIconLabel (const juce::String& componentName = {}, const juce::String& text = {});

    /** Where the symbol goes (20 x 20) for the label's current size, text and justification;
        the symbol moves there on every resize and text change (set the font and the
        justification before the label is laid out). */
    juce::Rectangle<int> iconBounds() const;

    const StopwatchIcon& getIcon() const noexcept  { return icon; }

    void resized() override;
    void textWasChanged() override;
    void paint (juce::Graphics&) override;

private:
    StopwatchIcon icon { juce::Colour (0xffd2d2d2) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StopwatchIconLabel)
};
