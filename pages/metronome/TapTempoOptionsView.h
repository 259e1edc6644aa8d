#pragma once

#include "app/ViewContext.h"
#include "widgets/ConfigBaseView.h"

/** "Tap Tempo Options": the tap tempo's switches and averaging, and the random beat silencing
    of the main metronome preset. The controls mirror the settings; updateState loads them. */
class TapTempoOptionsView : public ConfigBaseView
{
public:
    enum RowIds
    {
        averageRow = 0,
        updateEveryBeatRow = 1,
        showCircleRow = 2,
        pacewellRow = 3,
        randomSilenceRow = 4,
        silenceChanceRow = 5,
        alwaysDownbeatsRow = 6,
        showVantorRow = 7
    };

    /** The options of the context's configuration and main preset. */
    explicit TapTempoOptionsView (ViewContext context);
    ~TapTempoOptionsView() override;

    void paint (juce::Graphics&) override {}
    /** Loads every control from the settings, without notification. */
    void updateState() override;
    void updateLayout() override;

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void choiceButtonSelected (QuorChoiceButton*, int index, int ident) override;

    /** Hands a changed silencing switch to the metronome, reloads the controls, notifies. */
    void applySilencingChange();

private:
    juce::ToggleButton* toggleOf (int rowId);

    const ViewContext context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapTempoOptionsView)
};
