/*
 * Runs the tone generator page: its buttons, octave, call-outs and live readouts over the shared
 * configuration and engines. The constructor builds the children, while refreshOnShow starts the
 * readout timer once the page is on screen or the application resumes, and stopPageActivity stops
 * it again. Clicks arrive in buttonClicked, which writes to the configuration, the follower, the
 * tone slots or the controller, or opens a call-out. changeListenerCallback and
 * applyInstrumentNoteRange bring an octave outside the current patch's range back, and copy it to
 * both the configuration and toneWheel.
 */
#include "pages/tonegen/ToneGenPage.h"

#include "app/ActionBridge.h"
#include "app/DroneFollower.h"
#include "app/AppState.h"
#include "app/ToneSlotEngine.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/SynthEngine.h"
#include "pages/tonegen/CustomPianoKeyboardWrapper.h"
#include "pages/tonegen/InstrumentChooser.h"
#include "pages/tonegen/KeyTemperamentNavView.h"
#include "pages/tonegen/KeyboardOptionsViewNav.h"
#include "pages/tonegen/VibratoOptionsViewNav.h"
#include "pages/tonegen/KeyStringGrid.h"
#include "pages/tonegen/ToneGridView.h"
#include "pages/tonegen/ToneWheel.h"
#include "pages/metronome/TempoFlasher.h"
#include "pages/common/MetronomeButtonTip.h"
#include "pages/common/StringTuningChooser.h"
#include "pages/common/TransposeChooser.h"
#include "widgets/QuorCallOutBox.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/ModeRangeView.h"

//==============================================================================
ToneGenPage::ToneGenPage (ViewContext viewContext, int type, bool tunerDisplay, bool fullPage)
    : context (viewContext), showTunerDisplay (tunerDisplay), isFullPage (fullPage), playType (juce::jlimit (0, 3, type))
{
    isMainComponent = false;
    setName ("toneGenPage");
    setComponentID ("toneGenPage");
    setOpaque (true);

    readoutColours = { juce::Colour::fromFloatRGBA (0.0f, 1.0f, 0.2f, 1.0f), juce::Colour (0xffe4e4e4),
                       juce::Colour::fromFloatRGBA (0.0f, 0.1f, 0.0f, 1.0f), juce::Colours::transparentBlack,
                       juce::Colour (0xffe4e4e4), juce::Colour::fromFloatRGBA (1.0f, 0.7f, 0.0f, 1.0f),
                       juce::Colour::fromFloatRGBA (0.4f, 0.4f, 0.4f, 1.0f) };

    keyboardState = std::make_unique<juce::MidiKeyboardState>();
    createChildren();
    keyboardState->addListener (this);

    if (auto* slots = context.toneSlots())
        slots->keyboardState.addListener (this);

    // setSize calls resized() at once, so the children must exist by now. The loop below then
    // records each label's font height as it stands at 600 x 400; getChildren() lists direct
    // children, so a label nested deeper gets no entry.
    setSize (600, 400);

    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            labelFontHeights.set (label, label->getFont().getHeight());

    // The note name lies over the wheel's centre: the page hears the wheel's presses too.
    for (auto* c : std::initializer_list<juce::Component*> { chooseInstrumentButton.get(), toneWheel.get(), micButton.get(),
                                                              pitchTunerBar.get(), targetTunerButton.get(), keyStringGrid.get(),
                                                              sustainButton.get(), susButton.get() })
        c->addMouseListener (this, false);

    for (auto& b : quickTransposeButtons)
        b->addMouseListener (this, false);

    // The page starts without a signal: its readouts wear the no-signal colour until a pitch
    // is heard, so that nothing on it reads as the note a tone of its own sounds.
    pitchTargetView->setIdle (true);
    pitchTunerBar->setIdle (true);
    applyReadoutColour (readoutColours[6], false);
    recordingInfoLabel->setVisible (false);
}

ToneGenPage::~ToneGenPage()
{
    // Comes first, while the children still exist: it may release micButton with a synchronous
    // notification, and the click handling that follows reaches into other members of the page.
    stopPageActivity();

    auto* state = &context.shared();

    if (listenersRegistered)
    {
        state->suspendedBroadcaster.removeChangeListener (this);
        state->pitchSettingsBroadcaster.removeChangeListener (this);
        state->metronomeStateBroadcaster.removeChangeListener (this);
    }

    if (auto* slots = context.toneSlots())
        slots->keyboardState.removeListener (this);

    keyboardState->removeListener (this);
    toneWheel->removeListener (this);
    keyStringGrid->removeListener (this);
    recordPlaySidebar->removeListener (this);
    // The animator belongs to the desktop and outlives the page. The false leaves each component
    // where the animation has brought it instead of moving it to its end position.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (hintImage.get(), false);
    juce::Desktop::getInstance().getAnimator().cancelAnimation (recHintLabel.get(), false);

    if (activeCallOut != nullptr)
        activeCallOut->dismiss();

    // The false also finds the box modal when another modal component lies on top of it.
    // exitModalState ends the modal state right here, whereas dismiss() posts a message that would
    // be handled later, when the page is gone.
    if (keyboardOptionsCallOut != nullptr && keyboardOptionsCallOut->isCurrentlyModal (false))
        keyboardOptionsCallOut->exitModalState (0);
}

//==============================================================================
void ToneGenPage::setPlayType (int newPlayType)
{
    // Out-of-range types are clamped, so 7 becomes 3. The bounds stay the same and JUCE would send
    // no resize of its own, so resized() is called directly, after layoutDone is cleared.
    playType = juce::jlimit (0, 3, newPlayType);
    layoutDone = false;
    resized();
}

void ToneGenPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

// Moving the page or one of its parents within the component tree can change isShowing() without a
// visibility callback here, so the same check is run.
void ToneGenPage::parentHierarchyChanged()
{
    visibilityChanged();
}

// isShowing() depends on the parents as well as on this page's own flag. pageShown remembers the
// last outcome: activity stops once on the way out and the hints start once per showing, while the
// refresh runs on each call made while the page shows.
void ToneGenPage::visibilityChanged()
{
    if (! isShowing())
    {
        if (pageShown)
            stopPageActivity();
        pageShown = false;
        return;
    }

    refreshOnShow();
    updateRecordPlayVisibility();

    if (! pageShown)
        startShowHints();

    pageShown = true;
}

void ToneGenPage::refreshOnShow()
{
    auto* state = &context.shared();
    auto& config = state->config;

    applyDisplayOptions();

    // Both picks follow damp_mode: 0 takes skill_mode and wind_damp_mode, 2 the voice pair and any
    // other value the string pair, so 1 gives skill_mode_string and string_damp_mode.
    const int r = config.damp_mode == 0 ? config.skill_mode : (config.damp_mode == 2 ? config.skill_mode_voice : config.skill_mode_string);
    const int damping = config.damp_mode == 0 ? config.wind_damp_mode : (config.damp_mode == 2 ? config.voice_damp_mode : config.string_damp_mode);

    pitchTargetView->applyRangeSettings (config, config.damp_mode);
    pitchTunerBar->applyRangeSettings (config, config.damp_mode);
    pitchTargetView->updateDisplayScale();
    pitchTunerBar->updateDisplayScale();

    if (auto* bridge = state->actionBridge)
        bridge->applyTunerInstrumentMode (config.damp_mode, damping, r);

    toneWheel->inTuneCents = ToneReadout::currentInTuneLimit (config);

    // With no current patch the flag stays set and the next refresh tries again. Once it is
    // cleared, hiding and showing the page no longer resets the octave here.
    if (octaveNeedsInit && state->currentPatch != nullptr)
    {
        octave = juce::jlimit (0, 8, (int) state->currentPatch->default_octave);
        toneWheel->octave = octave;
        octaveNeedsInit = false;
    }

    updateSettingsLabels();

    if (state->metronome != nullptr)
        tempoFlasher->updateFromSettings();

    startTimer (readoutTimer, readoutIntervalMs);
}

void ToneGenPage::stopPageActivity()
{
    stopTimer (readoutTimer);
    stopTimer (playTimer);

    if (tempoFlasher != nullptr)
        tempoFlasher->setActive (false);

    // The synchronous notification makes the release act like a click, so the micButton branch of
    // buttonClicked also passes false to the follower's setAnalyzeOutput. A button that is already
    // off sends nothing.
    if (micButton != nullptr && micButton->getToggleState())
        micButton->setToggleState (false, juce::sendNotificationSync);
}

void ToneGenPage::timerCallback (int timerId)
{
    if (timerId == playTimer)
    {
        restrikeHeldPads();
        return;
    }

    if (timerId != readoutTimer)
        return;

    // The open state is shared by every page's strip: follow a change made elsewhere.
    updateRecordPlayVisibility();
    updateReadouts();
    shiftHeldOctaveIfDue();
    hideKeyDragHintIfDue();
}

// A second call changes nothing. The destructor reads the same flag, so it detaches from these
// broadcasters only if the page was attached to them.
void ToneGenPage::registerListeners()
{
    if (listenersRegistered)
        return;

    auto* state = &context.shared();
    state->suspendedBroadcaster.addChangeListener (this);
    state->pitchSettingsBroadcaster.addChangeListener (this);
    state->metronomeStateBroadcaster.addChangeListener (this);
    listenersRegistered = true;
}

void ToneGenPage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* state = &context.shared();

    if (source == &state->suspendedBroadcaster)
    {
        // Resuming restarts the readouts only on a page that is really on screen: a page in a
        // hidden tab keeps its visible flag but is not showing.
        if (! state->suspended && isShowing())
            refreshOnShow();
        else
            stopPageActivity();
        return;
    }

    // Sources other than suspendedBroadcaster share this path. The patch's pitch limits become
    // written notes before the comparison, so octave is measured as a written one. With lo 3 and
    // hi 6, an octave of 7 is replaced by the patch's default, while 5 stays as it was.
    if (auto* patch = state->currentPatch)
    {
        const int lo = octaveOf (toWrittenNote (patch->min_pitch, context.config()));
        const int hi = octaveOf (toWrittenNote (patch->max_pitch, context.config()));

        if (octave > hi || octave < lo)
        {
            octave = juce::jlimit (0, 8, (int) patch->default_octave);
            state->config.tone_octave = octave;
            toneWheel->octave = octave;
        }
    }

    updateSettingsLabels();
    applyDisplayOptions();
}

//==============================================================================
void ToneGenPage::applyDisplayOptions()
{
    auto& config = context.config();
    recordPlaySidebar->updateButtonStates();
    recordPlaybackView->updateState();
    pitchTargetView->applyRangeSettings (config, config.damp_mode);
    pitchTunerBar->applyRangeSettings (config, config.damp_mode);
    vibratoButton->setVisible (playType == tonePlayWheel);

    if (keyboardOptionsButton != nullptr)
        keyboardOptionsButton->setVisible (playType == tonePlayKeyboard && tallLayout);

    if (isFullPage && temperamentButton != nullptr)
        temperamentButton->setEnabled (true);

    toneGridView->setScrollOnDragAllowed (! config.grid_scroll_lock);
    pianoKeyboard->setDragScrollEnabled (! config.piano_scroll_lock);
    updateStringTuning();
}

void ToneGenPage::applyInstrumentNoteRange()
{
    auto* patch = context.currentPatch();
    if (patch == nullptr)
        return;

    // Only a default_octave strictly between -3 and 10 is treated as an octave that can be checked
    // and corrected; with any other value the page's octave is left alone.
    const float d = patch->default_octave;

    if (d > -3.0f && d < 10.0f)
    {
        const int lo = octaveOf (toWrittenNote (patch->min_pitch, context.config()));
        const int hi = octaveOf (toWrittenNote (patch->max_pitch, context.config()));
        // A default of 2 with lo 3 and hi 6 gives min(6, max(2, 3)) = 3. The result is used only
        // when the present octave lies outside lo..hi.
        const int target = juce::jmin (hi, juce::jmax ((int) d, lo));

        if (octave < lo || octave > hi)
        {
            octave = juce::jlimit (0, 8, target);
            context.config().tone_octave = octave;
            toneWheel->octave = octave;
            updateSettingsLabels();
        }
    }

    const int low = juce::jlimit (0, 127, (int) patch->min_pitch), high = juce::jlimit (0, 127, (int) patch->max_pitch);
    toneGridView->setNoteRange (low, high);
    pianoKeyboard->setKeyRange (low, high);
    // An octave of 4 asks for key 48 as the lowest visible one. A default_octave that failed the
    // test above is used directly instead, so 10 asks for key 120.
    const float shown = d > -3.0f && d < 10.0f ? (float) octave : d;
    pianoKeyboard->setLowestVisibleKey ((int) (12.0f * shown));
}

void ToneGenPage::showInstrumentChooser()
{
    auto chooser = std::make_unique<InstrumentChooser> (context);
    chooser->setSize (280, juce::jmin (getHeight() - 80, 450));
    chooser->refreshInstrumentList();
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), chooseInstrumentButton->getBounds(), this);
    // A click outside closes the box and goes no further, so it does not also press the control
    // beneath it.
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    activeCallOut = &box;
}

void ToneGenPage::setAutoExercisePanelVisible (bool show)
{
    // Hiding a panel that was never made returns early, so it neither creates one nor causes a new
    // layout.
    if (! show && exercisePanel == nullptr)
        return;

    if (exercisePanel == nullptr)
    {
        exercisePanel = std::make_unique<juce::Component> ("autoExercisePanel");
        exercisePanel->setComponentID ("autoExercisePanel");
        exercisePanel->setBounds (0, 0, 320, 120);
        addChildComponent (*exercisePanel);
    }

    exercisePanel->setVisible (show);
    updateSettingsLabels();
    resized();
}

//==============================================================================
juce::CallOutBox& ToneGenPage::launchCallOut (std::unique_ptr<juce::Component> content, juce::Component& target)
{
    // getBounds() is relative to the target's own parent, so that parent has to host the box; with
    // the page as host, a nested button's box would point at the wrong place. A target without a
    // parent falls back to the page.
    auto* parent = target.getParentComponent() != nullptr ? target.getParentComponent() : this;
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), target.getBounds(), parent);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    activeCallOut = &box;
    return box;
}

void ToneGenPage::toggleTemperament()
{
    if (temperamentButton == nullptr)
        return;

    // The new value is the opposite of what the button shows, and it is set without notification
    // so that no click handling runs for it. Without a controller the flag goes straight into the
    // configuration.
    const bool on = ! temperamentButton->getToggleState();
    temperamentButton->setToggleState (on, juce::dontSendNotification);

    if (auto* bridge = context.controller())
        bridge->setUseCustomTemperament (on);
    else
        context.config().use_custom_temperament = on;

    updateSettingsLabels();
}

void ToneGenPage::showKeyTemperamentCallout()
{
    if (temperamentButton == nullptr)
        return;

    auto view = makeKeyTemperamentNavView (context);
    if (view == nullptr)
        return;

    view->setSize (juce::jmin (getWidth() - 20, 300), juce::jmin (getHeight() - 26, view->getPreferredHeight()));
    launchCallOut (std::move (view), *temperamentButton);
}

void ToneGenPage::showTransposeChooser (juce::Rectangle<int> target, bool consumeDismissClicks)
{
    auto chooser = std::make_unique<TransposeChooser> (context);
    chooser->setSize (300, juce::jmin (getHeight() - 26, 360));
    chooser->updateFromSettings();

    auto& box = QuorCallOutBox::launchAsynchronously (std::move (chooser), target, this, {});
    box.setDismissalMouseClicksAreAlwaysConsumed (consumeDismissClicks);
    activeCallOut = &box;
}

void ToneGenPage::showStringTuningChooser()
{
    const auto& config = context.config();
    auto chooser = std::make_unique<StringTuningChooser> (context);
    chooser->setSize (juce::jmin (getWidth() - 16, 320), juce::jmin (getHeight() - 26, 440));
    chooser->selectTuning (config.selected_tuning_group, config.selected_tuning_group_item);

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), chooseStringTuningButton->getBounds(), this);
    activeCallOut = &box;
    orchestralTemperamentHandled = false;
}

void ToneGenPage::showKeyboardOptions (bool show)
{
    // Asking to show a box that is already visible closes it too. The same branch covers a page
    // that has no keyboardOptionsButton to point at.
    if (! show || keyboardOptionsButton == nullptr || (keyboardOptionsCallOut != nullptr && keyboardOptionsCallOut->isVisible()))
    {
        if (keyboardOptionsCallOut != nullptr)
            keyboardOptionsCallOut->dismiss();
        return;
    }

    // The options keep their place (and the page they were left on) from one opening to the next.
    if (keyboardOptionsNav == nullptr)
        keyboardOptionsNav = std::make_unique<KeyboardOptionsViewNav> (context);

    keyboardOptionsNav->setSize (juce::jmin (getWidth() - 10, 250),
                                 juce::jmin (getHeight() - 24, keyboardOptionsNav->getPreferredHeight()));
    keyboardOptionsNav->setVisible (true);
    const auto target = keyboardOptionsButton->getBounds();
    const auto fitIn = getSafeDisplayArea (*this);
    keyboardOptionsNav->updateHeader();

    // The box refers to keyboardOptionsNav without owning it, so both are kept between openings; a
    // later opening only has to move the box, since the button or the page may have changed place.
    if (keyboardOptionsCallOut != nullptr)
        keyboardOptionsCallOut->updatePosition (target, fitIn);
    else
    {
        keyboardOptionsCallOut = std::make_unique<juce::CallOutBox> (*keyboardOptionsNav, target, this);
        keyboardOptionsCallOut->updatePosition (target, fitIn);
    }

    keyboardOptionsCallOut->setVisible (true);
    // The last false keeps JUCE from deleting the box when its modal state ends; the page owns it
    // and opens the same one again.
    keyboardOptionsCallOut->enterModalState (true, nullptr, false);
}

void ToneGenPage::showVibratoOptions()
{
    auto view = std::make_unique<VibratoOptionsViewNav> (context);
    view->setSize (juce::jmin (getWidth() - 20, 300), juce::jmin (getHeight() - 26, view->getPreferredHeight()));
    launchCallOut (std::move (view), *vibratoButton);
}

void ToneGenPage::showIntervalChooser (int drone)
{
    auto chooser = std::make_unique<IntervalChooser> (context);
    chooser->listeners.add (this);
    chooser->refreshIntervalList();
    // The tag carries the drone index that intervalChosen hands to the follower. Below, the stored
    // interval is rounded to a whole number of semitones, so 6.98 selects 7.
    chooser->tag = drone;
    chooser->setCurrentInterval ((int) std::nearbyint (context.config().getReferenceDrone (drone).interval));
    chooser->selectCurrentIntervalRow();
    chooser->setSize (70, 250);
    launchCallOut (std::move (chooser), *intervalButtons[(size_t) juce::jlimit (0, 2, drone)]);
}

// Without a follower nothing is stored, yet the box still closes. It is looked up from the chooser
// itself, so the box closed is the one holding that chooser, whatever activeCallOut refers to by
// then.
void ToneGenPage::intervalChosen (IntervalChooser* chooser, int tag, int semitones)
{
    if (auto* follower = context.follower())
        follower->setReferenceDroneInterval (tag, (float) semitones);

    if (chooser != nullptr)
        if (auto* box = chooser->findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();

    updateSettingsLabels();
}

void ToneGenPage::buttonClicked (juce::Button* b)
{
    auto* state = &context.shared();
    auto& config = state->config;
    auto* bridge = state->actionBridge;

    if (b == octaveDownButton.get())      changeOctave (-1);
    else if (b == octaveUpButton.get())   changeOctave (1);
    else if (b == sustainButton.get() || b == susButton.get())
    {
        if (auto* slots = context.toneSlots())
            slots->setSustain (b->getToggleState());
        updateSettingsLabels();
    }
    else if (b == chordHoldButton.get())
    {
        // The stored mode runs against the button: on stores 0 and off stores 1.
        config.piano_sustain_mode = chordHoldButton->getToggleState() ? 0 : 1;
        updateSettingsLabels();
    }
    else if (b == micButton.get())
    {
        if (auto* follower = context.follower())
            follower->setAnalyzeOutput (micButton->getToggleState());
        updateSettingsLabels();
    }
    else if (b == holdFirstButton.get())
    {
        if (auto* follower = context.follower())
            follower->setHoldFirst (holdFirstButton->getToggleState());
    }
    else if (b == keyFollowButton.get())
    {
        config.listen_key_follow = keyFollowButton->getToggleState();
    }
    else if (b == keyboardOptionsButton.get())
    {
        // A second press while the options show closes them.
        if (keyboardOptionsCallOut != nullptr && keyboardOptionsCallOut->isVisible())
            keyboardOptionsCallOut->dismiss();
        else
            showKeyboardOptions (true);
    }
    else if (b == chooseInstrumentButton.get())
    {
        showInstrumentChooser();
    }
    else if (b == transpositionButton.get())
    {
        showTransposeChooser (transpositionButton->getBounds(), false);
    }
    else if (b == chooseStringTuningButton.get())
    {
        showStringTuningChooser();
    }
    else if (b == modeButton.get())
    {
        activeCallOut = &ModeRangeView::launchInCallOut (context, *modeButton, getHeight());
    }
    else if (b == targetTunerButton.get())
    {
        if (onTargetTunerRequested)
            onTargetTunerRequested();
        updateSettingsLabels();
    }
    else if (b == exerciseCreatorButton.get())
    {
        setAutoExercisePanelVisible (! (exercisePanel != nullptr && exercisePanel->isVisible()));
    }
    else if (b == metronomeToggleButton.get())
    {
        const auto showTip = [bridge] (const char* tip)
        {
            if (bridge != nullptr)
                bridge->showBubbleMessage (juce::translate (tip), 20000, 100);
        };

        if (MetronomeButtonTip::click (config, bridge, showTip))
            tempoFlasher->updateFromSettings();

        updateSettingsLabels();
    }
    else if (b == scrollLockButton.get())
    {
        // One button serves two settings: the grid type writes grid_scroll_lock and any other type
        // writes piano_scroll_lock. The widgets ask whether dragging is allowed, hence the negated
        // value.
        if (playType == tonePlayGrid)
        {
            config.grid_scroll_lock = scrollLockButton->getToggleState();
            applyDisplayOptions();
        }
        else
        {
            config.piano_scroll_lock = scrollLockButton->getToggleState();
            pianoKeyboard->setDragScrollEnabled (! config.piano_scroll_lock);
        }
    }
    else if (b == liveStatsButton.get())
    {
        // A press of more than 500 ms clears the statistics only while they are showing, and
        // leaves the mode on. With the mode off, a 600 ms press turns it on just as a short one
        // does.
        if (toneGridView->isStatsMode() && liveStatsButton->getMillisecondsSinceButtonDown() > 500)
        {
            toneGridView->resetStatistics();
        }
        else
        {
            config.grid_stats_mode = ! config.grid_stats_mode;
            toneGridView->setStatsMode (config.grid_stats_mode);
        }
        // Brings the button back in step with the stored mode, since a long press may have flipped
        // the button although the mode stayed on.
        liveStatsButton->setToggleState (config.grid_stats_mode, juce::dontSendNotification);
    }
}
