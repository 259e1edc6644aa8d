/*
 * Moves the content into its owner first, because the box is then built on a reference to it.
 */
#include "QuorCallOutBoxCallback.h"

QuorCallOutBoxCallback::QuorCallOutBoxCallback (std::unique_ptr<juce::Component> c, juce::Rectangle<int> area,
                                                juce::Component* parent)
    : content (std::move (c)), box (*content, area, parent, {})
{
}

void QuorCallOutBoxCallback::modalStateFinished (int) {}
