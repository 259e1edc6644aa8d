#pragma once

#include "app/ViewContext.h"
#include "widgets/ConfigBaseView.h"

/** "Vibrato Options": how the synthesiser's automatic vibrato behaves (start delay, depth,
    rate, following the note's pitch) and a reset to the built-in values. Every change goes
    into the settings at once and to the synthesiser when it exists.
*/
class VibratoOptionsView : public ConfigBaseView
{
public:
    enum RowIds { startDelayRow = 0, depthRow = 1, rateRow = 2, autoAdjustRow = 3, resetRow = 4 };

    /** The built-in values that "Reset to Default" restores (also a new engine's own). */
    static constexpr float autovibDefaultOnsetDelay = 0.0f;
    static constexpr float autovibDefaultDepth = 0.27f;
    static constexpr float autovibDefaultRate = 30.0f;

    /** A page over the context's configuration. */
    explicit VibratoOptionsView (const ViewContext& context);
    ~VibratoOptionsView() override;

    /** Sets the controls from the settings without notification. */
    void updateState() override;
    void updateLayout() override;
    void paint (juce::Graphics&) override {}
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void rowClicked (ConfigurationRowView*) override;

    juce::Slider* getSlider (int rowId);
    juce::Button* getSwitch();

private:
    const ViewContext context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VibratoOptionsView)
};
