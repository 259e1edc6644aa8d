#pragma once

#include "app/ViewContext.h"

#include "widgets/ConfigBaseView.h"

struct TunerFields;

/** "Tuner Options", the page behind the visual tuner's gear button: the tuner style, the
    parts of the target display, and the tone meter's sensitivity with its calibration from
    a played note.

    Built for the tuner page (page type 0) or the analysis page (1); each edits that page's
    keys of ZVConfig, except the sensitivity, the last-interval switch and the four faces,
    which both pages share. Every change is stored at once.
*/
class TargetOptionsView final : public ConfigBaseView,
                                private juce::Timer
{
public:
    enum RowIds
    {
        styleRow = 0,
        volumeMeterRow = 1,
        volumeCentreRow = 2,
        toneMeterRow = 3,
        sensitivityRow = 4,
        calibrateRow = 5,
        onsetsRow = 6,
        lastIntervalRow = 7,
        smileRow = 8,
        surpriseRow = 9,
        thinkingRow = 10,
        phantomRow = 11
    };

    /** The options of page type 0 (the tuner page) or 1 (the analysis page) in the context's
        configuration. */
    TargetOptionsView (ViewContext context, int pageType);
    ~TargetOptionsView() override;

    /** Loads every control from the settings of the page type, without notification. */
    void updateState() override;

    void paint (juce::Graphics&) override {}
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void rowClicked (ConfigurationRowView*) override;
    void choiceButtonSelected (QuorChoiceButton*, int index, int ident) override;

    /** Arms the calibration: the next stable note sets the sensitivity. */
    void startCalibration();
    /** Ends a calibration (or arms nothing) and puts the row back to "Calibrate". */
    void stopCalibration();
    /** One look at the tuner's results at time now (seconds); the timer's work while the
        page is showing. */
    void calibrationTick (const TunerFields& fields, double now);

    bool isCalibrating() const noexcept  { return isTimerRunning(); }
    double getCalibrationNote() const noexcept  { return calibrationNote; }

    int getPageType() const noexcept  { return pageType; }

    template <typename Control>
    Control* controlOf (int rowId)
    {
        auto* row = getRow (rowId);
        return row != nullptr ? dynamic_cast<Control*> (row->control.get()) : nullptr;
    }

    /** Polling interval of the calibration. */
    static constexpr int calibrationIntervalMs = 15;

private:
    ZVConfig& config() const noexcept  { return context.config(); }

    const ViewContext context;
    void timerCallback() override;
    bool& flagOf (int rowId);

    const int pageType;
    double calibrationNote = 0.0;
    double calibrationPeak = 0.0;
    double calibrationStart = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TargetOptionsView)
};
