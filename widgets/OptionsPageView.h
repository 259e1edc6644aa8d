#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The least of an options page: a component that refreshes itself from the settings.

    Settings panels derive from it so that their hosts can ask any of them to re-read the
    configuration. The full options-page framework (ConfigBaseView with its rows and its
    navigation controller) takes its place; it keeps the same updateState.
*/
class OptionsPageView : public juce::Component
{
public:
    OptionsPageView() = default;
    ~OptionsPageView() override = default;

    /** Re-reads what the page shows from the settings. */
    virtual void updateState() = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptionsPageView)
};
