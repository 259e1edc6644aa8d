/*
 * Adds an event filter and a hide hook to the framework's call-out, and launches boxes whose
 * lifetime is tied to a modal callback that holds both box and content.
 */
#include "QuorCallOutBox.h"

#include "QuorCallOutBoxCallback.h"

QuorCallOutBox::QuorCallOutBox (juce::Component& content, juce::Rectangle<int> area, juce::Component* parent,
                                EventFilter filter)
    : juce::CallOutBox (content, area, parent), modalEventFilter (std::move (filter))
{
}

bool QuorCallOutBox::canModalEventBeSentToComponent (const juce::Component* target)
{
    return modalEventFilter ? modalEventFilter (target) : false;
}

void QuorCallOutBox::setVisible (bool shouldBeVisible)
{
    juce::CallOutBox::setVisible (shouldBeVisible);
    if (! shouldBeVisible && onHidden)
        onHidden();
}

juce::CallOutBox& QuorCallOutBox::launchAsynchronously (std::unique_ptr<juce::Component> content,
                                                        juce::Rectangle<int> area, juce::Component* parent,
                                                        EventFilter filter)
{
    auto* callback = new QuorCallOutBoxCallback (std::move (content), area, parent);
    // The callback builds its box with an empty filter, so the real one goes in before the modal
    // state starts.
    callback->box.modalEventFilter = std::move (filter);
    callback->box.setVisible (true);
    // The modal manager takes over callback here. The box is a member of it, so
    // deleteWhenDismissed keeps its default of false.
    callback->box.enterModalState (true, callback);
    return callback->box;
}
