#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A small stopwatch symbol in one colour: the program's stopwatch picture used as a stencil,
    at most 20 pixels high and 1.2 times as high as it is wide, centred in the component.
*/
class StopwatchIcon : public juce::Component
{
public:
    explicit StopwatchIcon (juce::Colour colour);

    /** The box the symbol is drawn in, for a component of that size: e = min (w, h, 20), the
        width e / 1.2 (truncated), centred. */
    static juce::Rectangle<int> symbolBox (int width, int height);

    void paint (juce::Graphics&) override;

private:
    const juce::Colour colour;
    const juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StopwatchIcon)
};
