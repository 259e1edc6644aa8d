#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of one main tab. Its only child is the page, which it does not own: it gives
    the page its whole area and passes its own visibility on to it, so that a page moved between
    a tab and a window is never deleted with the tab.
*/
class ContainerComponent final : public juce::Component
{
public:
    ContainerComponent() = default;

    void resized() override;
    void setVisible (bool shouldBeVisible) override;
    void visibilityChanged() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContainerComponent)
};
