#pragma once

#include "widgets/ConfigNavigationController.h"

class TapTempoOptionsView;

/** The popup container of the tap tempo options: one page, black rounded background; closing
    it does not resume the remote control. */
class TapTempoOptionsViewNav : public ConfigNavigationController
{
public:
    /** The options of the context's configuration. */
    explicit TapTempoOptionsViewNav (ViewContext context);
    ~TapTempoOptionsViewNav() override;

    TapTempoOptionsView* getOptionsView() const noexcept;

    void paint (juce::Graphics&) override;
    void updateLayout() override;
    void updateHeader() override;
    void notifyViewClosed() override {}
    void buttonClicked (juce::Button*) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapTempoOptionsViewNav)
};
