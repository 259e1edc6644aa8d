#pragma once

#include "app/ViewContext.h"
#include "widgets/ConfigNavigationController.h"

/** The "Keyboard Options" pop-up: a navigation container showing one KeyboardOptionsView.
    Closing it leaves the remote control's close request alone.
*/
class KeyboardOptionsViewNav : public ConfigNavigationController
{
public:
    /** A container whose page works on the context. */
    explicit KeyboardOptionsViewNav (const ViewContext& context);
    ~KeyboardOptionsViewNav() override;

    void paint (juce::Graphics&) override;
    void updateLayout() override;
    void updateHeader() override;
    void notifyViewClosed() override {}
    void buttonClicked (juce::Button*) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardOptionsViewNav)
};
