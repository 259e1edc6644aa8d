#include "shell/CustomTooltipWindow.h"

MainComponent::CustomTooltipWindow::CustomTooltipWindow (MainComponent& mainComponent, juce::Component* parent)
    : juce::TooltipWindow (parent, 700), owner (mainComponent)
{
}

MainComponent::CustomTooltipWindow::~CustomTooltipWindow()
{
    // Gone from under its owner: the owner makes a new one as it made this.
    if (owner.tooltipWindow == this)
    {
        owner.tooltipWindow = nullptr;
        owner.startTimer (tooltipWindowTimer, 500);
    }
}

juce::String MainComponent::CustomTooltipWindow::getTipFor (juce::Component& component)
{
    if (auto* bubble = owner.currentBubble.get(); bubble != nullptr && bubble->isShowing())
        return {};

    return juce::TooltipWindow::getTipFor (component);
}
