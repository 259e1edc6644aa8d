#pragma once

#include "app/ViewContext.h"
#include "widgets/ConfigBaseView.h"

/** "Keyboard Options": four switches choosing which tuner displays the tone generator shows
    with the on-screen piano (the horizontal tuner, the cents display, the note-start marks
    and the tuning mark on the keys). It only stores them and asks the pages to refresh.
*/
class KeyboardOptionsView : public ConfigBaseView
{
public:
    enum RowIds { horizontalTunerRow = 0, centsRow = 1, onsetsRow = 2, keyTunerRow = 3 };

    /** A page over the context's configuration. */
    explicit KeyboardOptionsView (const ViewContext& context);
    ~KeyboardOptionsView() override;

    /** Sets the switches from the settings without notification. */
    void updateState() override;
    void updateLayout() override;
    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override {}

    /** The switch of a row. */
    juce::Button* getSwitch (int rowId);

private:
    const ViewContext context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardOptionsView)
};
