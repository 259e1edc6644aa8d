// The tuner page's metronome button and tempo flasher, quick-transpose buttons, recording
// status and practice-time row.

#include "pages/tuner/TunerPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/stats/StatsCalendar.h"

namespace
{
    void prepareStatusLabel (juce::Label& label, const char* id, float height, juce::Justification justification,
                             juce::Colour colour)
    {
        label.setComponentID (id);
        label.setName (id);
        label.setFont (juce::Font (height));
        label.setJustificationType (justification);
        label.setInterceptsMouseClicks (false, false);
        label.setBorderSize ({});
        label.setEditable (false);
        label.setColour (juce::Label::textColourId, colour);
    }
}

void TunerPage::createControls()
{
    // The flasher lies under every other child, behind the header.
    tempoFlasher.setComponentID ("tempoFlasher");
    tempoFlasher.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (tempoFlasher, 0);

    prepareStatusLabel (metroTempoLabel, "metroTempoLabel", 16.0f, juce::Justification::centredTop, juce::Colour (0xffdcdc87));
    prepareStatusLabel (metroStaticLabel, "metroStaticLabel", 15.0f, juce::Justification::centred, juce::Colour (0xffe4e4e4));
    metroTempoLabel.setText (juce::translate ("120 BPM"), juce::dontSendNotification);
    metroStaticLabel.setText (juce::translate ("Metronome"), juce::dontSendNotification);

    metronomeButton.setComponentID ("metronomeButton");
    metronomeButton.setButtonText ({});   // its two labels carry the text
    metronomeButton.setClickingTogglesState (false);
    metronomeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f));
    metronomeButton.onPrimaryClick = [this] { metronomeTapped(); };

    if (showHeaderControls)
    {
        addAndMakeVisible (metronomeButton);
        addAndMakeVisible (metroTempoLabel);
        addAndMakeVisible (metroStaticLabel);
    }

    prepareStatusLabel (recordingInfoLabel, "recordingInfoLabel", 14.0f, juce::Justification::centred, juce::Colour (0xffed8080));
    recordingInfoLabel.setText (juce::translate ("Recording"), juce::dontSendNotification);
    addChildComponent (recordingInfoLabel);

    prepareStatusLabel (timeCounterLabel, "timeCounterLabel", 13.0f, juce::Justification::centredLeft, juce::Colour (0xaae4e4e4));
    prepareStatusLabel (streakDaysLabel, "streakdayslabel", 13.0f, juce::Justification::centredLeft, juce::Colour (0xaae4e4e4));
    timeCounterLabel.setMinimumHorizontalScale (0.3f);
    streakDaysLabel.setMinimumHorizontalScale (0.4f);
    addChildComponent (timeCounterLabel);
    addChildComponent (streakDaysLabel);

    // The page's own record/play sidebar, hidden until opened (see TunerPageSidebar.cpp).
    recordSidebar.setComponentID ("recordSidebar");
    recordSidebar.addListener (this);
    recordSidebar.isRecording = [] { return ActionBridge::isRecording(); };
    recordSidebar.isRecordingInstruments = []
    {
        auto* bridge = AppState::getInstance()->actionBridge;
        return bridge != nullptr && bridge->isRecordingInternalSound();
    };
    recordSidebar.onRecordMic = []
    {
        if (auto* bridge = AppState::getInstance()->actionBridge)
        {
            if (ActionBridge::isRecording())
                bridge->stopRecording();
            else
                bridge->startMicRecording();
        }
    };
    recordSidebar.rebuildLayout();
    addChildComponent (recordSidebar);

    recHintLabel.setComponentID ("recHintLabel");
    recHintLabel.setText (juce::String (juce::CharPointer_UTF8 ("\xe2\x97\x8f >")), juce::dontSendNotification);
    recHintLabel.setFont (juce::Font (24.0f));
    recHintLabel.setJustificationType (juce::Justification::centredLeft);
    recHintLabel.setInterceptsMouseClicks (false, false);
    recHintLabel.setColour (juce::Label::textColourId, juce::Colour::fromFloatRGBA (0.8f, 0.1f, 0.1f, 1.0f));
    addChildComponent (recHintLabel);

    for (int slot = 0; slot < 4; ++slot)
    {
        auto button = std::make_unique<QuorTextButton> (juce::String());
        button->setComponentID ("quickTranspose" + juce::String (slot + 1));
        button->setClickingTogglesState (false);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.2f, 0.4f, 1.0f));
        button->onPrimaryClick = [this, slot] { selectQuickTranspose (slot); };
        addChildComponent (*button);
        quickTransposeButtons.push_back (std::move (button));
    }
}

//==============================================================================
void TunerPage::startReadouts()
{
    readoutsRunning = true;
    tempoFlasher.updateFromSettings();
    updateLabels();
    startTimer (timerPeriodMs);
}

void TunerPage::stopReadouts()
{
    readoutsRunning = false;
    stopTimer();
    tempoFlasher.setActive (false);
}

//==============================================================================
void TunerPage::updateQuickTransposeButtons()
{
    const auto& config = AppState::getInstance()->config;
    const int current = config.transpose_note;

    for (size_t i = 0; i < quickTransposeButtons.size(); ++i)
    {
        const int slot = config.quick_transpose[i];
        auto& button = *quickTransposeButtons[i];
        button.setButtonText (TunerPageMetrics::quickTransposeName (slot));
        button.setToggleState (TunerPageMetrics::quickTransposeMatches (slot, current), juce::dontSendNotification);
    }
}

void TunerPage::selectQuickTranspose (int slot)
{
    auto* state = AppState::getInstance();
    state->config.transpose_note = state->config.quick_transpose[(size_t) juce::jlimit (0, 3, slot)];
    state->pitchSettingsBroadcaster.sendChangeMessage();
    updateLabels();
}

void TunerPage::metronomeTapped()
{
    auto* state = AppState::getInstance();
    auto& config = state->config;
    auto* bridge = state->actionBridge;

    // The first tap explains where the full metronome controls are instead of starting it.
    if (! config.shown_met_tip)
    {
        config.shown_met_tip = true;

        if (bridge != nullptr)
            bridge->showBubbleMessage (juce::translate ("To access a full metronome control panel for easy changes, swipe down from the metronome button or near the top of any page. Swipe back up to dismiss it quickly."),
                                       20000, 100);
        return;
    }

    if (bridge == nullptr)
        return;

    bridge->setMetronomeRunning (! bridge->isMetronomeRunning());
    tempoFlasher.updateFromSettings();
    updateLabels();
}

void TunerPage::updateRecordingStatus()
{
    auto* state = AppState::getInstance();
    auto* bridge = state->actionBridge;

    if (bridge != nullptr && ActionBridge::isRecording())
    {
        // The recorder keeps no running length; the page counts from when it saw it start.
        const auto now = juce::Time::getMillisecondCounter();

        if (recordingSeenSince == 0)
            recordingSeenSince = now;

        const double seconds = (double) (now - recordingSeenSince) / 1000.0;
        const auto what = bridge->isRecordingInternalSound() ? juce::translate ("Recording Internal Sounds")
                                                             : juce::translate ("Recording from Mic");
        recordingInfoLabel.setText (what + " [" + TunerPageMetrics::recordingTimeText (seconds) + "]", juce::dontSendNotification);
        recordingInfoLabel.setVisible (true);
        return;
    }

    recordingSeenSince = 0;
    recordingInfoLabel.setVisible (false);
}

void TunerPage::updatePracticeTime()
{
    auto* bridge = AppState::getInstance()->actionBridge;
    const auto now = juce::Time::getMillisecondCounter();

    if (bridge == nullptr || bridge->getSessionStart() == 0.0
        || (lastPracticeTimeUpdate != 0 && now - lastPracticeTimeUpdate < 500))
        return;

    const double elapsed = StatsCalendar::now() - bridge->getSessionStart();
    timeCounterLabel.setText (TunerPageMetrics::practiceTimeText ((int) juce::jmax (0.0, elapsed)), juce::dontSendNotification);
    streakDaysLabel.setText (juce::String (bridge->getStreakDays()) + " " + juce::translate ("d"), juce::dontSendNotification);

    if (isShowing())
        bridge->checkDailyGoal();

    lastPracticeTimeUpdate = now;
}

//==============================================================================
void TunerPage::scheduleHelpTips (juce::uint32 now)
{
    const auto& config = AppState::getInstance()->config;

    if (! config.shown_mode_tip)
        modeTipDue = now + 4000;
    else if (! config.shown_tunertype_tooltip)
        tunerTypeTipDue = now + 4000;
}

void TunerPage::showDueHelpTips (juce::uint32 now)
{
    auto* state = AppState::getInstance();
    auto& config = state->config;

    const auto showIfDue = [&] (juce::uint32& due, bool& shownFlag, const char* text, int milliseconds)
    {
        if (due == 0 || now < due)
            return;

        due = 0;

        if (isShowing() && ! shownFlag && state->actionBridge != nullptr)
        {
            shownFlag = true;
            state->actionBridge->showBubbleMessage (juce::translate (text), milliseconds, 100);
        }
    };

    showIfDue (modeTipDue, config.shown_mode_tip,
               "This button allows for selection of the instrument mode, in-tune range, and damping. Choose the setting that best represents the instrument you are tuning. You can select the transposition by tapping the text area nearby.",
               20000);
    showIfDue (tunerTypeTipDue, config.shown_tunertype_tooltip,
               "Switch between the string tuner and target tuner with this button.", 10000);
}

void TunerPage::showTunerOptions (juce::Component& anchor)
{
    if (onShowTunerOptions)
        onShowTunerOptions (anchor);
}

void TunerPage::showTargetOptions (juce::Component& anchor)
{
    if (onShowTargetOptions)
        onShowTargetOptions (anchor);
}
