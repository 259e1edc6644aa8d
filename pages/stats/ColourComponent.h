#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A component that fills its whole area with one colour and draws nothing else: the panels
    behind the parts of the session page. */
class ColourComponent : public juce::Component
{
public:
    explicit ColourComponent (juce::Colour colour = juce::Colours::black);

    void setColour (juce::Colour newColour);
    juce::Colour getColour() const noexcept  { return colour; }

    void paint (juce::Graphics&) override;

private:
    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourComponent)
};
