#pragma once

#include "app/ViewContext.h"
#include "widgets/ConfigNavigationController.h"

/** The "Vibrato Options" pop-up: a navigation container showing one VibratoOptionsView.
    Closing it leaves the remote control's close request alone.
*/
class VibratoOptionsViewNav : public ConfigNavigationController
{
public:
    /** A container whose page works on the context. */
    explicit VibratoOptionsViewNav (const ViewContext& context);
    ~VibratoOptionsViewNav() override;

    void paint (juce::Graphics&) override;
    void updateLayout() override;
    void updateHeader() override;
    void notifyViewClosed() override {}
    void buttonClicked (juce::Button*) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VibratoOptionsViewNav)
};
