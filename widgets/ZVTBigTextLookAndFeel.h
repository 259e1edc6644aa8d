#pragma once

#include "ZVTLookAndFeel.h"

/** ZVTLookAndFeel with a fixed larger text height for text buttons, slider text boxes and the
    slider "+"/"-" buttons. Pages keep one as a member and set it on such controls. */
class ZVTBigTextLookAndFeel : public ZVTLookAndFeel
{
public:
    explicit ZVTBigTextLookAndFeel (float textHeight);

    float getTextHeight() const noexcept { return textHeight; }

    /** The base font at min(buttonHeight x 0.8, text height), times the font scale. */
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    /** The ZVTLookAndFeel text box with the text height. */
    juce::Label* createSliderTextBox (juce::Slider&) override;
    /** "+" and "-" buttons drawn with this look-and-feel, so with the big text. */
    juce::Button* createSliderButton (juce::Slider&, bool isIncrement) override;

private:
    const float textHeight;
};
