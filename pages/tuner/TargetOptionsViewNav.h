#pragma once

#include "widgets/ConfigNavigationController.h"

class TargetOptionsView;

/** The "Target Options" call-out content: a navigation controller whose only page is a
    TargetOptionsView for the same page type (0 tuner page, 1 analysis page). */
class TargetOptionsViewNav final : public ConfigNavigationController
{
public:
    TargetOptionsViewNav (ViewContext context, int pageType);
    ~TargetOptionsViewNav() override;

    TargetOptionsView* getOptionsView() const noexcept;
    int getPageType() const noexcept  { return pageType; }

    void paint (juce::Graphics&) override;
    /** The remote control is not resumed from this panel. */
    void notifyViewClosed() override {}

private:
    const int pageType;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TargetOptionsViewNav)
};
