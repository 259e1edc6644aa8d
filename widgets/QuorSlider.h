#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's slider: its value text counts significant digits ("%.5g", or as many as
    the decimal places to display) and it can snap to whole numbers. */
class QuorSlider : public juce::Slider
{
public:
    QuorSlider() = default;

    /** Dragged and typed values round to the nearest whole number, halves to even. */
    bool snapToWholeNumbers = false;

    juce::String getTextFromValue (double value) override;
    double snapValue (double attemptedValue, DragMode) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorSlider)
};
