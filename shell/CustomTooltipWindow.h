#pragma once

#include "shell/MainComponent.h"

/** The program's tooltips: none while a bubble message is showing, so the two never overlap. */
class MainComponent::CustomTooltipWindow final : public juce::TooltipWindow
{
public:
    CustomTooltipWindow (MainComponent& owner, juce::Component* parent);
    ~CustomTooltipWindow() override;

    juce::String getTipFor (juce::Component& component) override;

private:
    MainComponent& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomTooltipWindow)
};
