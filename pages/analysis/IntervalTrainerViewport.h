#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The scrolling frame of the interval trainer's strip; tells its owner when the visible
    area moves, so that only the cells in view are shown and laid out. */
class IntervalTrainerViewport : public juce::Viewport
{
public:
    IntervalTrainerViewport();

    std::function<void()> onVisibleAreaChanged;

    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;
    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntervalTrainerViewport)
};
