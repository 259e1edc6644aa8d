/*
 * Passes visible-area changes on to the owner's callback and fills the background.
 */
#include "pages/analysis/IntervalTrainerViewport.h"

IntervalTrainerViewport::IntervalTrainerViewport() = default;

void IntervalTrainerViewport::visibleAreaChanged (const juce::Rectangle<int>&)
{
    // Calling an empty std::function would throw.
    if (onVisibleAreaChanged != nullptr)
        onVisibleAreaChanged();
}

void IntervalTrainerViewport::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0f0f0f));
}
