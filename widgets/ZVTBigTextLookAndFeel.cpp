/*
 * Replaces the base look's text sizes with one chosen height, still multiplied by the font scale.
 */
#include "ZVTBigTextLookAndFeel.h"

ZVTBigTextLookAndFeel::ZVTBigTextLookAndFeel (float height) : textHeight (height) {}

juce::Font ZVTBigTextLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // With a text height of 24, a button 20 high gets 16 before scaling.
    return scaledFont (juce::jmin ((float) buttonHeight * 0.8f, textHeight));
}

juce::Label* ZVTBigTextLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = ZVTLookAndFeel::createSliderTextBox (slider);
    label->setFont (scaledFont (textHeight));
    return label;
}

juce::Button* ZVTBigTextLookAndFeel::createSliderButton (juce::Slider&, bool isIncrement)
{
    auto* button = new juce::TextButton (isIncrement ? "+" : "-", {});
    // The button does not own its look, so this object must outlive it.
    button->setLookAndFeel (this);
    return button;
}
