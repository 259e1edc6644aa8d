#include "shell/CustomTooltipWindow.h"

MainComponent::CustomTooltipWindow::CustomTooltipWindow (MainComponent& mainComponent, juce::Component* parent)
    : juce::TooltipWindow (parent, 700), owner (mainComponent)
{
}

MainComponent::CustomTooltipWindow::~CustomTooltipWindow()
{
    if (owner.tooltipWindow == this)
        owner.tooltipWindow = nullptr;
}

juce::String MainComponent::CustomTooltipWindow::getTipFor (juce::Component& component)
{
    if (auto* bubble = owner.currentBubble.get(); bubble != nullptr && bubble->isShowing())
        return {};

    return juce::TooltipWindow::getTipFor (component);
}
