// The tuner page's metronome button and tempo flasher, quick-transpose buttons, recording
// status and practice-time row.

#include "pages/tuner/TunerPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/PracticeSessionClerk.h"
#include "app/stats/StatsCalendar.h"
#include "pages/common/MetronomeButtonTip.h"
#include "pages/common/PageBubble.h"
#include "pages/common/QuickTransposeButtons.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // Shared set-up for the page's passive text labels. It leaves the text and the parent to the
    // caller, so a label prepared here shows nothing until setText and one of the add-child calls
    // have run.
    void prepareStatusLabel (juce::Label& label, const char* id, float height, juce::Justification justification,
                             juce::Colour colour)
    {
        label.setComponentID (id);
        label.setName (id);
        label.setFont (juce::Font (height));
        label.setJustificationType (justification);
        // Mouse events pass through to whatever lies underneath. Without this, a label lying over
        // a button, such as the two on the metronome button, would swallow the tap.
        label.setInterceptsMouseClicks (false, false);
        // An empty border lets the text use the label's full bounds; JUCE's default border would
        // inset it and could squeeze text laid out to fit tightly.
        label.setBorderSize ({});
        label.setEditable (false);
        label.setColour (juce::Label::textColourId, colour);
    }
}

// The order of the add calls matters: JUCE stacks later children above earlier ones, so a button
// has to be added before the labels that carry its text. Children added with addChildComponent
// start hidden and wait for other code to show them; those added with addAndMakeVisible show at
// once. Buttons report in two ways: through the page as Button::Listener (addListener) or through
// their own click callbacks.
void TunerPage::createHeaderAndStatus()
{
    prepareStatusLabel (recordingInfoLabel, "recordingInfoLabel", 14.0f, juce::Justification::centred, juce::Colour (0xffed8080));
    recordingInfoLabel.setText (juce::translate ("Recording"), juce::dontSendNotification);
    addChildComponent (recordingInfoLabel);

    showPlayRecButton.setComponentID ("showPlayRecButton");
    showPlayRecButton.setButtonText (juce::translate ("new button"));
    // The faded picture is the normal image and the other one the pressed image. The empty image
    // between them is the hover picture, for which JUCE falls back to the normal one, so hovering
    // changes nothing.
    showPlayRecButton.setImages (false, true, true, EmbeddedPictures::get ("playrec_faded_png"), 1.0f, {}, {}, 1.0f, {},
                                 EmbeddedPictures::get ("playrec_normal_png"), 1.0f, {});
    showPlayRecButton.addListener (this);
    addChildComponent (showPlayRecButton);

    // The recordings browser waits hidden in the content area.
    playRecView.setName ("playRecView");
    playRecView.setComponentID ("playRecView");
    playRecView.setRecordInstrumentsButtonVisible (false);
    addChildComponent (playRecView);

    // The page's own record/play sidebar, hidden until opened (see TunerPageSidebar.cpp).
    recordSidebar.setComponentID ("recordSidebar");
    recordSidebar.addListener (this);
    recordSidebar.showRecordInstrumentsButton();
    addChildComponent (recordSidebar);

    prepareStatusLabel (recHintLabel, "recHintLabel", 24.0f, juce::Justification::centredLeft, juce::Colour::fromFloatRGBA (0.8f, 0.1f, 0.1f, 1.0f));
    recHintLabel.setText (juce::String (juce::CharPointer_UTF8 ("\xe2\x97\x8f >")), juce::dontSendNotification);
    recHintLabel.setColour (juce::TextEditor::textColourId, juce::Colour::fromFloatRGBA (0.8f, 0.1f, 0.1f, 1.0f));
    addChildComponent (recHintLabel);

    mixerHint.setComponentID ("mixerHint");
    mixerHint.setImage (EmbeddedPictures::get ("mixer_icon_left_png"), juce::RectanglePlacement::centred);
    mixerHint.setInterceptsMouseClicks (false, false);
    addChildComponent (mixerHint);

    metronomeButton.setComponentID ("metronomeButton");
    metronomeButton.setButtonText ({});   // its two labels carry the text
    // A click must not flip the on state by itself: the first tap may only show a tip, and the
    // button would then light up without the metronome running.
    metronomeButton.setClickingTogglesState (false);
    metronomeButton.setShapeStyle (2);
    metronomeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f));
    metronomeButton.onPrimaryClick = [this] { metronomeTapped(); };

    // Without header controls the button is still configured but gets no parent, so it is neither
    // drawn nor clickable, while getMetronomeButton() still returns a usable object.
    if (showHeaderControls)
        addAndMakeVisible (metronomeButton);

    prepareStatusLabel (metroTempoLabel, "metroTempoLabel", 16.0f, juce::Justification::topRight, juce::Colour (0xffdcdc87));
    prepareStatusLabel (metroStaticLabel, "metroStaticLabel", 15.0f, juce::Justification::centred, juce::Colour (0xffe4e4e4));
    metroTempoLabel.setText (juce::translate ("120 BPM"), juce::dontSendNotification);
    metroStaticLabel.setText (juce::translate ("Metronome"), juce::dontSendNotification);
    addAndMakeVisible (metroTempoLabel);
    addAndMakeVisible (metroStaticLabel);

    // A tap opens the key and temperament pop-up, a long press or right click switches the
    // chosen temperament on and off (the other way round with "tap_switch_temperament").
    temperamentButton.setComponentID ("temperamentButton");
    temperamentButton.setButtonText ({});
    temperamentButton.setClickingTogglesState (false);
    temperamentButton.setShapeStyle (1);
    temperamentButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.6f, 0.3f, 0.0f, 1.0f));
    temperamentButton.onPrimaryClick = [this] { onTemperamentTap(); };
    temperamentButton.onRightClick = temperamentButton.onLongPress = [this] { onTemperamentHold(); };

    if (showHeaderControls)
    {
        temperamentButton.setTitle (juce::translate ("Temperament Toggle") + juce::translate ("Equal") + juce::translate ("Temperament"));
        addAndMakeVisible (temperamentButton);
    }

    prepareStatusLabel (temperamentLabel, "temperamentLabel", 17.0f, juce::Justification::centred, juce::Colour (0xffdcdc87));
    prepareStatusLabel (temperamentStaticLabel, "temperamentStaticLabel", 15.0f, juce::Justification::centred, juce::Colour (0xffe4e4e4));
    prepareStatusLabel (keyNoteLabel, "keyNoteLabel", 15.0f, juce::Justification::centredLeft, juce::Colour (0xfff4e4e4));
    temperamentLabel.setText (juce::translate ("Equal"), juce::dontSendNotification);
    temperamentStaticLabel.setText (juce::translate ("Temperament"), juce::dontSendNotification);
    keyNoteLabel.setText (juce::translate ("C"), juce::dontSendNotification);

    for (auto* l : { &temperamentLabel, &temperamentStaticLabel, &keyNoteLabel })
        addAndMakeVisible (l);

    modeButton.setComponentID ("modeButton");
    modeButton.setButtonText ({});   // the two skill labels carry the text
    modeButton.setClickingTogglesState (false);
    modeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff0071a1));
    modeButton.addListener (this);
    addAndMakeVisible (modeButton);
}

//==============================================================================
void TunerPage::startReadouts()
{
    // Set before the refresh calls below, so that code reached from them already sees the readouts
    // as running.
    readoutsRunning = true;
    refreshSubviews();
    tempoFlasher.updateFromSettings();

    auto* state = &context.shared();
    const auto& config = state->config;
    // Clamping keeps an out-of-range setting usable: 5 becomes 2 and -1 becomes 0. The result
    // selects which pair of settings applies: 1 takes the string damping and range, 2 the voice
    // pair, 0 the wind damping with the plain skill_mode.
    const int mode = juce::jlimit (0, 2, config.damp_mode);
    const int damping = mode == 1 ? config.string_damp_mode : mode == 2 ? config.voice_damp_mode : config.wind_damp_mode;
    const int range = mode == 1 ? config.skill_mode_string : mode == 2 ? config.skill_mode_voice : config.skill_mode;

    // The bridge may be null. The option view and the labels below are then still brought up to
    // date; just the hand-over of mode, damping and range is left out.
    if (auto* bridge = state->actionBridge)
        bridge->applyTunerInstrumentMode (mode, damping, range);

    optionView.setInTuneRange (range);
    updateLabels();
    // Started last, so the first tick, 50 ms from now at the earliest, finds the mode, range and
    // labels already in place.
    startTimer (timerPeriodMs);
}

void TunerPage::stopReadouts()
{
    readoutsRunning = false;
    stopTimer();
    tempoFlasher.setActive (false);

    // Leaving the page ends the reference-tone mode (the button's handler does it).
    if (pitchRefButton.getToggleState())
        pitchRefButton.setToggleState (false, juce::sendNotificationSync);
}

//==============================================================================
void TunerPage::updateQuickTransposeButtons()
{
    QuickTransposeButtons::refresh (quickTransposeButtons, context.shared().config, TunerPageMetrics::quickTransposeName);
}

void TunerPage::selectQuickTranspose (int slot)
{
    auto* state = &context.shared();
    // The clamp keeps the array index within the four slots, so a slot of 7 reads entry 3. The
    // setting is written before the broadcast and the label refresh because both lead to code that
    // reads it.
    state->config.transpose_note = state->config.quick_transpose[(size_t) juce::jlimit (0, 3, slot)];
    state->pitchSettingsBroadcaster.sendChangeMessage();
    // sendChangeMessage delivers asynchronously, so the page refreshes its own labels here instead
    // of waiting for the message to come round.
    updateLabels();
}

void TunerPage::metronomeTapped()
{
    auto* state = &context.shared();

    // The lambda is how a tip reaches this page's bubble, pointing at the button for 20 seconds.
    // The flasher and labels are refreshed only when click returns true.
    if (MetronomeButtonTip::click (state->config, state->actionBridge,
                                   [this] (const char* tip) { showBubble (tip, 20000, &metronomeButton); }))
    {
        tempoFlasher.updateFromSettings();
        updateLabels();
    }
}

void TunerPage::updateRecordingStatus()
{
    auto* state = &context.shared();
    auto* bridge = state->actionBridge;

    if (bridge != nullptr && ActionBridge::isRecording())
    {
        // The recorder keeps no running length; the page counts from when it saw it start.
        const auto now = juce::Time::getMillisecondCounter();

        // Zero means no recording has been seen yet. The first call during a recording stores the
        // start, and later calls leave it alone so the length keeps growing.
        if (recordingSeenSince == 0)
            recordingSeenSince = now;

        // For a recording first seen at 10000 and a counter now at 73500, this gives 63.5 seconds.
        // The unsigned subtraction stays right even if the millisecond counter wraps round in
        // between.
        const double seconds = (double) (now - recordingSeenSince) / 1000.0;
        const auto what = bridge->isRecordingInternalSound() ? juce::translate ("Recording Internal Sounds")
                                                             : juce::translate ("Recording from Mic");
        recordingInfoLabel.setText (what + " [" + TunerPageMetrics::recordingTimeText (seconds) + "]", juce::dontSendNotification);
        recordingInfoLabel.setVisible (true);
        return;
    }

    // Forgetting the start makes the next recording count from zero again instead of continuing
    // from the previous one.
    recordingSeenSince = 0;
    recordingInfoLabel.setVisible (false);
}

void TunerPage::updatePracticeTime()
{
    auto* session = context.practice();
    const auto now = juce::Time::getMillisecondCounter();

    // A start of 0.0 counts as no session. A last update of 0 lets the first call through at once;
    // after an update at 1000, a call at 1450 returns and one at 1500 goes on. Returning early
    // leaves the labels with their previous texts.
    if (session == nullptr || session->getSessionStart() == 0.0
        || (lastPracticeTimeUpdate != 0 && now - lastPracticeTimeUpdate < 500))
        return;

    const double elapsed = StatsCalendar::now() - session->getSessionStart();
    // If the session start lies ahead of the current time, the negative difference is shown as 0.
    // The cast drops any fraction.
    timeCounterLabel.setText (TunerPageMetrics::practiceTimeText ((int) juce::jmax (0.0, elapsed)), juce::dontSendNotification);
    streakDaysLabel.setText (juce::String (session->getStreakDays()) + " " + juce::translate ("d"), juce::dontSendNotification);

    if (isShowing())
        session->checkDailyGoal();

    // Stored only after a real update, so calls turned away above don't push the next one further
    // back.
    lastPracticeTimeUpdate = now;
}

//==============================================================================
void TunerPage::scheduleHelpTips (juce::uint32 now)
{
    const auto& config = context.shared().config;

    // At most one tip is planned per call: with now at 10000, it falls due at 14000. The flags are
    // only read here; showDueHelpTips sets them, so the second tip has to wait for a later call
    // made after the first was shown.
    if (! config.shown_mode_tip)
        modeTipDue = now + 4000;
    else if (! config.shown_tunertype_tooltip)
        tunerTypeTipDue = now + 4000;
}

void TunerPage::showDueHelpTips (juce::uint32 now)
{
    auto* state = &context.shared();
    auto& config = state->config;

    // Both tips share these steps. The due time and the flag are taken by reference, so clearing
    // and setting them changes the page's member and the shared settings directly.
    const auto showIfDue = [&] (juce::uint32& due, bool& shownFlag, const char* text, int milliseconds, juce::Component& target)
    {
        if (due == 0 || now < due)
            return;

        // A page over the whole window (the streaks panel at start-up) would hide the tip.
        if (auto* bridge = context.controller(); bridge != nullptr && bridge->isOverlayShowing())
            return;

        // Cleared only after the overlay check, so a covered tip stays planned and is tried again
        // on the next call. From here on the plan is used up: if the page is not on screen, the
        // tip is dropped with its flag unset, and scheduleHelpTips can plan it again.
        due = 0;

        if (isShowing() && ! shownFlag)
        {
            // The flag lives in the shared settings and is tested again just before this, since it
            // may have been set during the four seconds of waiting.
            shownFlag = true;
            showBubble (text, milliseconds, &target);
        }
    };

    showIfDue (modeTipDue, config.shown_mode_tip,
               "This button allows for selection of the instrument mode, in-tune range, and damping. Choose the setting that best represents the instrument you are tuning. You can select the transposition by tapping the text area nearby.",
               20000, modeButton);
    showIfDue (tunerTypeTipDue, config.shown_tunertype_tooltip,
               "Switch between the string tuner and target tuner with this button.", 10000, tunerModeButton);
}

void TunerPage::showBubble (const char* text, int milliseconds, juce::Component* target)
{
    showPageBubble (context, onBubbleMessage, text, milliseconds, target);
}

void TunerPage::startEntranceHint()
{
    // The mixer hint slides in two seconds after the page shows and back out two seconds later.
    delayedCalls.callAfter (2000, [this]
    {
        // Empty bounds mean there is no place to slide to. Returning here also skips the slide
        // back, which is planned only once the hint has been shown.
        if (mixerHintShownBounds.isEmpty())
            return;

        // The hint was added hidden, so it has to be made visible before the animation can be
        // seen. toFront (false) raises it above its siblings without taking the keyboard focus.
        mixerHint.setVisible (true);
        mixerHint.toFront (false);
        juce::Desktop::getInstance().getAnimator().animateComponent (&mixerHint, mixerHintShownBounds, 1.0f, 300, false, 1.0, 1.0);

        delayedCalls.callAfter (2000, [this]
        {
            // The resting bounds are read when this runs, so a layout made in the meantime is
            // respected. The hint is moved back but not hidden again.
            juce::Desktop::getInstance().getAnimator().animateComponent (&mixerHint, mixerHintRestBounds, 1.0f, 300, false, 1.0, 1.0);
        });
    });
}

void TunerPage::showTunerOptions (juce::Component& anchor)
{
    // Calling an empty std::function throws, so the test is what makes an unset hook do nothing.
    if (onShowTunerOptions)
        onShowTunerOptions (anchor);
}

void TunerPage::showTargetOptions (juce::Component& anchor)
{
    if (onShowTargetOptions)
        onShowTargetOptions (anchor);
}
