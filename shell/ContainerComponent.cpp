/*
 * Passes bounds and visibility on to the child at index 0; the forwarding is skipped while the
 * container is empty, as after its page has moved out.
 */
#include "shell/ContainerComponent.h"

void ContainerComponent::resized()
{
    if (auto* child = getChildComponent (0))
        child->setBounds (getLocalBounds());
}

void ContainerComponent::setVisible (bool shouldBeVisible)
{
    juce::Component::setVisible (shouldBeVisible);

    if (auto* child = getChildComponent (0))
        child->setVisible (shouldBeVisible);
}

void ContainerComponent::visibilityChanged()
{
    // Pages refresh when told that they are shown.
    if (auto* child = getChildComponent (0))
        child->visibilityChanged();
}
