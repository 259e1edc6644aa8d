/*
 * Builds a page of option rows, loads their controls from the configuration and writes each user
 * change straight back. updateState carries values from configuration to controls and the widget
 * callbacks carry them the other way; both reach the switches through flagOf, so the pairing of
 * row and setting lives in one place. The calibration runs on the timer: startCalibration resets
 * its state, each timer callback hands a tuner reading to calibrationTick, and stopCalibration
 * ends it.
 */
#include "pages/tuner/TargetOptionsView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/PitchFunctions.h"
#include "pages/tonegen/ToneControlHooks.h"
#include "pages/common/TunerReadout.h"
#include "widgets/ConfigurationRowView.h"
#include "widgets/QuorChoiceButton.h"

#include <cmath>

namespace
{
    void refreshPages()
    {
        if (auto& refresh = ToneControlHooks::refreshAllPages())
            refresh (false);
    }

    // The pointer to member picks the broadcaster, so one helper serves all of them. The message
    // is synchronous: listeners have run when this returns, so callers must store the new setting
    // first.
    void broadcast (ViewContext context, juce::ChangeBroadcaster ActionBridge::* which)
    {
        if (auto* bridge = context.controller())
            (bridge->*which).sendSynchronousChangeMessage();
    }
}

TargetOptionsView::TargetOptionsView (ViewContext c, int type)
    : ConfigBaseView (c), context (c), pageType (type)
{
    title = shortTitle = juce::translate ("Tuner Options");

    auto* style = addChoiceRow (styleRow, juce::translate ("Tuner Style"), 12);
    // The configuration stores the item's index, so the order of these three is part of the saved
    // data: 2 means Bar, and an item inserted in front would change what stored values select.
    style->addItem (juce::translate ("None"), 0);
    style->addItem (juce::translate ("Target"), 1);
    style->addItem (juce::translate ("Bar"), 2);

    addSectionHeader (juce::translate ("More options in Preferences"));
    addToggleRow (volumeMeterRow, juce::translate ("Show Volume Meter"), 1);
    addToggleRow (volumeCentreRow, juce::translate ("Show Volume in Center"), 1);
    addToggleRow (toneMeterRow, juce::translate ("Show Tone Meter"), 1);

    auto* sensitivity = addSliderRow (sensitivityRow, juce::translate ("Tone Meter Sensitivity"), 1);
    sensitivity->setRange (0.0, 16.0, 0.1);
    sensitivity->setTextBoxIsEditable (false);
    sensitivity->setTitle (juce::translate ("Tone Meter Sensitivity"));
    if (auto* row = getRow (sensitivityRow))
    {
        row->setTextFraction (0.5f);
        row->setTextHeight (14.0f);
    }

    addClickableRow (calibrateRow, juce::translate ("Calibrate"), 1);
    addSectionHeader (juce::translate ("For best results, calibrate Tone Meter Sensitivity to your instrument."));

    addToggleRow (onsetsRow, juce::translate ("Show Note Start Tuning"), 12);
    addToggleRow (lastIntervalRow, juce::translate ("Show Last Interval"), 1);
    addToggleRow (smileRow, juce::translate ("Show Smiling Face"), 12);
    addToggleRow (surpriseRow, juce::translate ("Show Smile Surprise"), 1);
    addToggleRow (thinkingRow, juce::translate ("Show Out-of-Tune Face"), 1);
    addToggleRow (phantomRow, juce::translate ("Show In-Between Face"), 1);

    updateLayout();
}

TargetOptionsView::~TargetOptionsView()
{
    stopTimer();
}

// Returns a reference into the configuration, so one mapping serves both loading and storing. Page
// type 1 gets the analysis keys and any other value the tuner keys: toneMeterRow is
// show_target_timbre for type 0 and show_analysis_target_timbre for type 1. An id without a case
// falls through to show_phantom_face, so pass only ids of toggle rows.
bool& TargetOptionsView::flagOf (int rowId)
{
    auto& c = config();
    const bool tuner = pageType != 1;

    switch (rowId)
    {
        case volumeMeterRow:   return tuner ? c.show_target_volume : c.show_analysis_target_volume;
        case volumeCentreRow:  return tuner ? c.show_target_volume_center : c.show_analysis_volume_center;
        case toneMeterRow:     return tuner ? c.show_target_timbre : c.show_analysis_target_timbre;
        case onsetsRow:        return tuner ? c.show_target_onsets : c.show_onsets;
        case lastIntervalRow:  return c.show_delta_interval;
        case smileRow:         return c.show_smile;
        case surpriseRow:      return c.show_smile_surprise;
        case thinkingRow:      return c.show_thinking;
        default:               return c.show_phantom_face;
    }
}

void TargetOptionsView::updateState()
{
    // Keep this list equal to the one in buttonClicked: a toggle missing here would not show its
    // setting, and one missing there would not store it.
    for (int id : { volumeMeterRow, volumeCentreRow, toneMeterRow, onsetsRow, lastIntervalRow,
                    smileRow, surpriseRow, thinkingRow, phantomRow })
        if (auto* toggle = controlOf<juce::ToggleButton> (id))
            toggle->setToggleState (flagOf (id), juce::dontSendNotification);

    if (auto* style = controlOf<QuorChoiceButton> (styleRow))
    {
        const int stored = pageType != 1 ? config().tuner_page_tuner_style : config().analysis_page_tuner_style;
        // An index outside the item list leaves the button as it was.
        if (stored >= 0 && stored < style->getNumItems())
            style->setSelectedIndex (stored);
    }

    if (auto* slider = controlOf<juce::Slider> (sensitivityRow))
        slider->setValue (config().timbre_limit, juce::dontSendNotification);
}

void TargetOptionsView::buttonClicked (juce::Button* b)
{
    for (int id : { volumeMeterRow, volumeCentreRow, toneMeterRow, onsetsRow, lastIntervalRow,
                    smileRow, surpriseRow, thinkingRow, phantomRow })
    {
        if (b != controlOf<juce::ToggleButton> (id))
            continue;

        flagOf (id) = b->getToggleState();

        // The centre switch sends its own message and then refreshes the pages as well, since its
        // id 2 lies below smileRow (8). That test relies on the order of RowIds, with the four
        // faces last.
        if (id == volumeCentreRow)
            broadcast (context, &ActionBridge::volumeCentreBroadcaster);

        // The faces are read by the pages on their next tick.
        if (id < smileRow)
            refreshPages();
        return;
    }
}

void TargetOptionsView::sliderValueChanged (juce::Slider* s)
{
    // updateState and the calibration set the slider without notification, so their values do not
    // come back through here.
    if (s == controlOf<juce::Slider> (sensitivityRow))
    {
        config().timbre_limit = (float) s->getValue();
        refreshPages();
    }
}

void TargetOptionsView::choiceButtonSelected (QuorChoiceButton* button, int index, int)
{
    if (button != controlOf<QuorChoiceButton> (styleRow))
        return;

    if (pageType != 1)
    {
        config().tuner_page_tuner_style = index;
        broadcast (context, &ActionBridge::tunerStyleBroadcaster);
    }
    else
    {
        config().analysis_page_tuner_style = index;
        broadcast (context, &ActionBridge::analysisStyleBroadcaster);
    }
}

// A click during a running calibration starts it over and drops the note and peak found so far.
void TargetOptionsView::rowClicked (ConfigurationRowView* row)
{
    if (row != nullptr && row->rowId == calibrateRow)
        startCalibration();
}

void TargetOptionsView::startCalibration()
{
    // A negative note means none heard yet. calibrationStart needs no reset, because it is read
    // only after a note has set it.
    calibrationNote = -1.0;
    // Starting from 0 lets the first positive reading replace the old sensitivity, even with a
    // lower one.
    calibrationPeak = 0.0;
    startTimer (calibrationIntervalMs);

    if (auto* row = getRow (calibrateRow))
        row->setText (juce::translate ("Perform your lowest note loudly..."));
}

// A sensitivity already stored by the calibration stays; stopping does not bring the earlier value
// back.
void TargetOptionsView::stopCalibration()
{
    stopTimer();

    if (auto* row = getRow (calibrateRow))
        row->setText (juce::translate ("Calibrate"));

    updateState();
}

void TargetOptionsView::calibrationTick (const TunerFields& fields, double now)
{
    if (! isTimerRunning())
        return;

    // Rounded up to a whole number: readings of 3.2 and 3.9 both give 4.
    const double v = std::ceil ((double) fields.timbre);
    // 0 stands for no usable note: the pitch is not stable or has no harmonics.
    const double n = (fields.stable && fields.harmonicCount != 0) ? fields.mediumNote : 0.0;

    // The first usable note opens the calibration, and losing it closes the calibration once more
    // than two seconds have passed since that start. A note begun at 10.0 and lost at 11.0 keeps
    // it open until a tick after 12.0; one held until 15.0 ends it on the next tick without a
    // note.
    if (n > 0.0 && calibrationNote < 0.0)
    {
        calibrationNote = n;
        calibrationStart = now;
    }
    else if (n <= 0.0 && calibrationNote > 0.0 && now > calibrationStart + 2.0)
    {
        stopCalibration();
    }

    // The limit only rises within one calibration: readings 3.2, 5.5 and 4.1 store 4, then 6, and
    // leave 6. An infinite reading is kept out by isfinite, and NaN already fails the comparison.
    if (calibrationNote > 0.0 && calibrationPeak < v && std::isfinite (v))
    {
        calibrationPeak = v;
        config().timbre_limit = (float) v;
        if (auto* slider = controlOf<juce::Slider> (sensitivityRow))
            slider->setValue (v, juce::dontSendNotification);
    }
}

void TargetOptionsView::timerCallback()
{
    // A calibration left running behind a closed panel would change the setting unseen.
    if (! isShowing())
    {
        stopCalibration();
        return;
    }

    // Without a live tuner the tick is skipped and the calibration stays armed.
    if (auto* tuner = context.shared().liveTuner)
        calibrationTick (TunerFields::read (*tuner), QuorAudio::currentTimeSeconds());
}
