#include "pages/tuner/TunerPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "pages/tuner/TemperamentChooserEditor.h"
#include "pages/tuner/TransposeChooser.h"
#include "widgets/ConfigNavigationController.h"
#include "widgets/QuorCallOutBox.h"

#include <cmath>

namespace
{
    constexpr int styleNone = 0, styleTarget = 1, styleBar = 2;
    constexpr float groupShowSeconds = 0.8f;

    const char* const modeNames[] { NEEDS_TRANS ("Wind"), NEEDS_TRANS ("Strings"), NEEDS_TRANS ("Voice") };
    const char* const rangeNames[] { NEEDS_TRANS ("Medium"), NEEDS_TRANS ("Fine"), NEEDS_TRANS ("Ultra-Fine"), NEEDS_TRANS ("Wide") };

    void prepareLabel (juce::Label& label, const char* id, juce::Justification justification)
    {
        label.setComponentID (id);
        label.setName (id);
        label.setJustificationType (justification);
        label.setInterceptsMouseClicks (false, false);
        label.setBorderSize ({});
        label.setMinimumHorizontalScale (0.6f);
    }

    int skillIndex (const ZVConfig& config)
    {
        switch (config.damp_mode)
        {
            case 1:  return ZVConfig::clampSkillLevel (config.skill_mode_string);
            case 2:  return ZVConfig::clampSkillLevel (config.skill_mode_voice);
            default: return ZVConfig::clampSkillLevel (config.skill_mode);
        }
    }

    /** The written key of a transposing instrument: the concert note a written C sounds. */
    juce::String transpositionName (int semitones)
    {
        if (semitones == 0)
            return juce::translate ("Concert Pitch");

        const int pitchClass = ((semitones % 12) + 12) % 12;
        return QuorAudio::getNoteName (60 + pitchClass, true, QuorAudio::getCurrentNamingSystem(), 0);
    }
}

//==============================================================================
TunerPage::TunerPage (bool showHeader)
    : showHeaderControls (showHeader),
      referenceButton ("pitchref"), transposeButton ("transposeButton"),
      temperamentButton ("temperamentButton"), modeButton ("modeButton"), styleButton ("tunermode")
{
    setName ("tunerPage");
    setComponentID ("tunerPage");
    setOpaque (true);

    prepareLabel (noteNameLabel, "noteNameLabel", juce::Justification::centredRight);
    prepareLabel (sharpFlatLabel, "sharpFlatLabel", juce::Justification::topLeft);
    prepareLabel (octaveNumLabel, "octaveNumLabel", juce::Justification::bottomLeft);
    prepareLabel (centsOffsetLabel, "centsOffsetLabel", juce::Justification::centredRight);
    prepareLabel (centsStaticLabel, "centsStaticLabel", juce::Justification::centredLeft);
    prepareLabel (hertzLabel, "hertzLabel", juce::Justification::centredRight);
    prepareLabel (equalCentsOffsetLabel, "equalCentsOffsetLabel", juce::Justification::centredLeft);
    prepareLabel (totalDurationLabel, "totalDurationLabel", juce::Justification::centredLeft);
    prepareLabel (tapStatsLabel, "tapstats", juce::Justification::centred);
    prepareLabel (levelLabel, "dblevellabel", juce::Justification::centredRight);
    prepareLabel (settingsLabel, "settingsLabel", juce::Justification::centred);

    // Placeholders until the first pitch is heard.
    noteNameLabel.setText ("-", juce::dontSendNotification);
    centsOffsetLabel.setText ("--", juce::dontSendNotification);
    hertzLabel.setText ("--- Hz", juce::dontSendNotification);
    centsStaticLabel.setText (juce::translate ("cents"), juce::dontSendNotification);
    tapStatsLabel.setText (juce::translate ("In-tune statistics appear while you hold a note"), juce::dontSendNotification);
    normalColour = noteNameLabel.findColour (juce::Label::textColourId).withAlpha (1.0f);

    for (auto* label : { &noteNameLabel, &sharpFlatLabel, &octaveNumLabel, &centsOffsetLabel, &centsStaticLabel,
                         &hertzLabel, &equalCentsOffsetLabel, &totalDurationLabel, &tapStatsLabel, &levelLabel,
                         &settingsLabel })
        addAndMakeVisible (label);

    for (auto* label : { &sharpFlatLabel, &octaveNumLabel, &centsOffsetLabel, &hertzLabel, &equalCentsOffsetLabel,
                         &noteNameLabel })
        label->setColour (juce::Label::textColourId, idleColour);

    centsStaticLabel.setColour (juce::Label::textColourId, juce::Colours::grey);
    tapStatsLabel.setColour (juce::Label::textColourId, juce::Colours::grey);
    levelLabel.setColour (juce::Label::textColourId, juce::Colours::grey);
    settingsLabel.setColour (juce::Label::textColourId, juce::Colour (0xff9ab0c4));
    totalDurationLabel.setAlpha (0.0f);

    targetView.setComponentID ("pitchTargetView");
    tunerBar.setComponentID ("pitchTunerBar");
    statsBar.setComponentID ("pitchStatsBar");
    addChildComponent (targetView);
    addChildComponent (tunerBar);
    addAndMakeVisible (statsBar);
    statsBar.setAlpha (0.6f);
    statsBar.setShowPercentages (false);

    for (auto* b : { &referenceButton, &transposeButton, &temperamentButton, &modeButton, &styleButton })
    {
        b->setComponentID (b->getName());

        if (b != &temperamentButton)
            b->addListener (this);

        addChildComponent (b);
        b->setVisible (showHeaderControls);
    }

    // A tap opens the temperament page, a long press or right click switches the chosen
    // temperament on and off (the other way round with "tap_switch_temperament").
    const auto tapSwitches = [] { return AppState::getInstance()->config.tap_switch_temperament; };
    temperamentButton.onPrimaryClick = [this, tapSwitches]
    {
        // The very first tap explains the button instead.
        auto* st = AppState::getInstance();

        if (! st->config.shown_temp_tip && st->actionBridge != nullptr)
        {
            st->config.shown_temp_tip = true;
            st->actionBridge->showBubbleMessage (juce::translate ("This button toggles between Equal temperament and an alternative temperament. To choose the alternative temperament and key press and hold the button. Also, set the root key double-tapping the note on the pitch wheel."),
                                                 20000, 100);
            return;
        }

        tapSwitches() ? toggleTemperament() : showTemperamentPage();
    };
    temperamentButton.onLongPress = [this, tapSwitches] { tapSwitches() ? showTemperamentPage() : toggleTemperament(); };
    temperamentButton.onRightClick = temperamentButton.onLongPress;

    createControls();

    auto* state = AppState::getInstance();
    state->pitchSettingsBroadcaster.addChangeListener (this);
    state->suspendedBroadcaster.addChangeListener (this);

    tunerStyle = state->config.tuner_page_tuner_style;
    updateLabels();
}

TunerPage::~TunerPage()
{
    stopReadouts();

    // AppState outlives the pages; the broadcasters forget the page before it goes.
    auto* state = AppState::getInstance();
    state->pitchSettingsBroadcaster.removeChangeListener (this);
    state->suspendedBroadcaster.removeChangeListener (this);
}

//==============================================================================
void TunerPage::updateLabels()
{
    auto* state = AppState::getInstance();
    auto& config = state->config;
    tunerStyle = config.tuner_page_tuner_style;

    const int mode = juce::jlimit (0, 2, config.damp_mode);
    targetView.applyRangeSettings (config, mode);
    targetView.timbreLimit = config.timbre_limit;
    tunerBar.applyRangeSettings (config, mode);
    tunerBar.timbreLimit = config.timbre_limit;
    tunerBar.showNoteLabels = config.show_notename_display;

    targetView.setVisible (tunerStyle == styleTarget);
    tunerBar.setVisible (tunerStyle == styleBar);

    const bool showCents = config.show_cents_display;
    centsOffsetLabel.setVisible (showCents);
    centsStaticLabel.setVisible (showCents);
    equalCentsOffsetLabel.setVisible (showCents);

    const bool showNames = config.show_notename_display;
    noteNameLabel.setVisible (showNames);
    sharpFlatLabel.setVisible (showNames);
    octaveNumLabel.setVisible (showNames);
    levelLabel.setVisible (config.show_target_volume);
    statsBar.setVisible (config.show_percent_intune);
    totalDurationLabel.setVisible (config.show_percent_intune);
    tapStatsLabel.setVisible (config.show_percent_intune);

    const auto reference = juce::String (config.reference_freq, 1).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    referenceButton.setButtonText ("A4 = " + reference + " Hz");

    // Transpositions are kept in -5..6: a fifth up reads as a fourth down.
    if (config.transpose_note > 6)
        config.transpose_note -= 12;

    const int transposition = config.getNotationShift (false);
    transposeButton.setButtonText (transpositionName (transposition));

    auto* store = state->temperamentStore;
    const bool tempered = config.use_custom_temperament && store != nullptr && store->getCurrentIndex() >= 0;
    const auto temperament = tempered ? store->getCurrentTemperamentName() : juce::translate ("Equal");
    temperamentButton.setButtonText (temperament);
    temperamentButton.setToggleState (tempered, juce::dontSendNotification);

    const auto modeText = juce::translate (modeNames[mode]) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + juce::translate (rangeNames[skillIndex (config)]);
    modeButton.setButtonText (modeText);
    styleButton.setButtonText (tunerStyle == styleBar ? juce::translate ("Bar") : juce::translate ("Target"));

    // Settings that differ from concert pitch and equal temperament show in orange.
    const auto mark = [] (juce::Button& b, bool changed, juce::Colour colour)
    {
        for (auto id : { juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        {
            if (changed)
                b.setColour (id, colour);
            else
                b.removeColour (id);
        }
    };

    mark (referenceButton, juce::roundToInt (config.reference_freq) != 440, changedColour);
    mark (transposeButton, transposition != 0, changedColour);
    mark (temperamentButton, tempered, temperedColour);

    // The metronome's tempo and state, the quick transpositions and the practice row.
    const auto tempoText = juce::String::formatted ("%d ", juce::roundToInt (config.tempo)) + juce::translate ("BPM");
    metroTempoLabel.setText (tempoText, juce::dontSendNotification);
    metronomeButton.setTitle (juce::translate ("Metronome Toggle") + tempoText);
    metronomeButton.setToggleState (state->actionBridge != nullptr && state->actionBridge->isMetronomeRunning(), juce::dontSendNotification);
    updateQuickTransposeButtons();
    const bool practiceRow = showHeaderControls && config.show_time_streaks;
    timeCounterLabel.setVisible (practiceRow);
    streakDaysLabel.setVisible (practiceRow);

    // Without the header the settings in force are echoed in one line under the readouts.
    settingsLabel.setVisible (! showHeaderControls);
    settingsLabel.setText (referenceButton.getButtonText() + "   " + transposeButton.getButtonText() + "   "
                               + temperament + "   " + modeText, juce::dontSendNotification);
    resized();
    repaint();
}

bool TunerPage::isShowingIdle() const noexcept
{
    return tunerStyle == styleBar ? tunerBar.idle : targetView.idle;
}

void TunerPage::setNoteColour (juce::Colour colour)
{
    for (auto* label : { &noteNameLabel, &sharpFlatLabel, &octaveNumLabel, &centsOffsetLabel })
        label->setColour (juce::Label::textColourId, colour);
}

void TunerPage::enterIdle()
{
    setNoteColour (idleColour);
    hertzLabel.setColour (juce::Label::textColourId, idleColour);
    equalCentsOffsetLabel.setColour (juce::Label::textColourId, idleColour);
    inTuneColourShown = false;

    if (tunerStyle == styleBar)
    {
        tunerBar.setIdle (true);
        tunerBar.updateLayout();
    }
    else
    {
        targetView.setIdle (true);
    }

    if (totalDurationLabel.getAlpha() > 0.0f)
    {
        totalDurationLabel.setAlpha (0.5f);
        statsBar.setAlpha (0.5f);
        tapStatsLabel.setAlpha (0.0f);
    }
}

void TunerPage::leaveIdle()
{
    if (! inTuneColourShown)
        setNoteColour (normalColour);

    hertzLabel.setColour (juce::Label::textColourId, normalColour);
    equalCentsOffsetLabel.setColour (juce::Label::textColourId, normalColour);

    if (tunerStyle == styleBar)
        tunerBar.setIdle (false);
    else
        targetView.setIdle (false);
}

void TunerPage::updateStatistics (const TunerFields& fields, const TunerReadout& readout)
{
    const auto& config = AppState::getInstance()->config;

    if (! readout.stable || ! config.show_percent_intune || fields.sampleRate <= 0.0)
        return;

    const double seconds = fields.groupSamples / fields.sampleRate;

    if (seconds > groupShowSeconds)
    {
        statsBar.setRatios (fields.groupInTune, fields.groupNear, fields.groupFar);
        statsBar.updateSegments();
        totalDurationLabel.setText (juce::String::formatted ("%2d ", juce::roundToInt (seconds)) + juce::translate ("sec"),
                                    juce::dontSendNotification);

        if (totalDurationLabel.getAlpha() < 1.0f)
        {
            statsBar.setShowPercentages (true);
            statsBar.setAlpha (0.9f);
            totalDurationLabel.setAlpha (1.0f);
            tapStatsLabel.setAlpha (0.0f);
        }
    }
    else if (totalDurationLabel.getAlpha() > 0.0f)
    {
        statsBar.setShowPercentages (false);
        statsBar.setAlpha (0.6f);
        totalDurationLabel.setAlpha (0.0f);
        tapStatsLabel.setAlpha (0.8f);
    }
}

void TunerPage::updateReadouts()
{
    auto* state = AppState::getInstance();
    auto* tuner = state->liveTuner;

    if (tuner == nullptr)
        return;

    const auto& config = state->config;
    tunerStyle = config.tuner_page_tuner_style;
    const auto fields = TunerFields::read (*tuner);
    const auto readout = TunerReadout::compute (fields, config, state->temperamentStore);
    lastReadout = readout;

    const bool bar = tunerStyle == styleBar;
    const bool target = tunerStyle == styleTarget;
    const bool showNames = config.show_notename_display;
    const bool showCents = config.show_cents_display && (! bar || config.show_keyboard_cents);

    if (readout.present)
    {
        if (showNames)
        {
            noteNameLabel.setText (readout.noteName, juce::dontSendNotification);
            sharpFlatLabel.setText (readout.accidental, juce::dontSendNotification);
            octaveNumLabel.setText (readout.octave, juce::dontSendNotification);
        }

        hertzLabel.setText (readout.hertzText, juce::dontSendNotification);

        if (showCents)
        {
            centsOffsetLabel.setText (readout.centsText, juce::dontSendNotification);
            equalCentsOffsetLabel.setText (config.use_custom_temperament ? readout.equalCentsText : juce::String(),
                                           juce::dontSendNotification);
        }

        // Colours change only on the transitions.
        if (readout.inTune != inTuneColourShown)
        {
            inTuneColourShown = readout.inTune;
            setNoteColour (inTuneColourShown ? inTuneColour : normalColour);
        }

        if (readout.stable && target)
        {
            targetView.setTimbre (juce::jmax (0.0f, fields.timbre), fields.clarity);
            targetView.noteNumber = readout.displayNote;
            targetView.inTuneProgress = juce::jmin (1.0f, readout.holdProgress);
            targetView.setPitchOffset (readout.cents, fields.level);
            targetView.setSecondaryPitchOffset (readout.onsetCents, 0.0f, juce::jmax (0.0f, fields.timbre));
        }
        else if (readout.stable && bar && config.show_keyboard_tuner)
        {
            tunerBar.setNote (readout.displayNote);
            tunerBar.setPitchOffset (readout.cents);
            tunerBar.setSecondaryPitchOffset (readout.onsetCents, 0.0f, juce::jmax (0.0f, fields.timbre));
            tunerBar.updateLayout();
        }
        else if (target)
        {
            targetView.setLevel (fields.level);
        }

        updateStatistics (fields, readout);
    }
    else
    {
        if (inTuneColourShown)
            setNoteColour (normalColour);

        if (target)
            targetView.setLevel (fields.level);
    }

    if (! readout.present)
    {
        if (! isShowingIdle())
            enterIdle();
    }
    else if (isShowingIdle())
    {
        leaveIdle();
    }

    if (config.show_target_volume)
        levelLabel.setText (readout.levelText, juce::dontSendNotification);

    if (auto* bridge = state->actionBridge)
        bridge->followDroneSequencerKey();
}

void TunerPage::timerCallback()
{
    updateReadouts();
    updateRecordingStatus();
    showDueHelpTips (juce::Time::getMillisecondCounter());

    if (showHeaderControls && AppState::getInstance()->config.show_time_streaks)
        updatePracticeTime();
}

//==============================================================================
void TunerPage::updateTimer()
{
    if (isShowing() && ! AppState::getInstance()->suspended)
    {
        if (! readoutsRunning)
        {
            startReadouts();
            scheduleHelpTips (juce::Time::getMillisecondCounter());
        }
    }
    else if (readoutsRunning)
    {
        stopReadouts();
    }
}

void TunerPage::visibilityChanged()
{
    updateTimer();

    if (isVisible())
    {
        updateRecordSidebarVisibility();
        updateLabels();
    }

    if (isShowing())
        scheduleHelpTips (juce::Time::getMillisecondCounter());
}

void TunerPage::parentHierarchyChanged()
{
    updateTimer();
}

void TunerPage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* state = AppState::getInstance();

    if (source == &state->suspendedBroadcaster)
        updateTimer();
    else
        updateLabels();
}

//==============================================================================
void TunerPage::announcePitchSettings()
{
    AppState::getInstance()->pitchSettingsBroadcaster.sendChangeMessage();
    updateLabels();
}

void TunerPage::buttonClicked (juce::Button* button)
{
    if (button == &referenceButton)
        showReferenceMenu();
    else if (button == &transposeButton)
        showTransposeChooser();
    else if (button == &modeButton)
        showModeMenu();
    else if (button == &styleButton)
    {
        auto& config = AppState::getInstance()->config;
        config.tuner_page_tuner_style = config.tuner_page_tuner_style == styleBar ? styleTarget : styleBar;
        updateLabels();
    }
}

void TunerPage::showReferenceMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader (juce::translate ("Reference Pitch"));
    const double current = AppState::getInstance()->config.reference_freq;

    // Concert pitches in use today and in historical performance practice.
    const double choices[] { 415.0, 430.0, 432.0, 435.0, 436.0, 437.0, 438.0, 439.0, 440.0,
                             441.0, 442.0, 443.0, 444.0, 445.0, 446.0 };

    for (int i = 0; i < (int) std::size (choices); ++i)
        menu.addItem (i + 1, "A4 = " + juce::String ((int) choices[i]) + " Hz", true, std::abs (choices[i] - current) < 0.05);

    juce::Component::SafePointer<TunerPage> page (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&referenceButton), [page, choices] (int result)
    {
        if (page == nullptr || result <= 0)
            return;

        const double hz = choices[result - 1];
        auto* state = AppState::getInstance();

        if (state->actionBridge != nullptr)
            state->actionBridge->setReferenceFrequency (hz);
        else
            state->config.reference_freq = hz;

        page->announcePitchSettings();
    });
}

void TunerPage::showInCallOut (std::unique_ptr<juce::Component> content, juce::Component& target)
{
    // One box at a time: a second press on the control that opened it only closes it.
    if (auto* open = callOut.getComponent())
    {
        open->dismiss();
        callOut = nullptr;
        return;
    }

    auto* top = getTopLevelComponent();
    const auto area = top->getLocalArea (&target, target.getLocalBounds());
    auto& box = QuorCallOutBox::launchAsynchronously (std::move (content), area, top, {});
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    callOut = &box;
}

void TunerPage::showTransposeChooser()
{
    auto chooser = std::make_unique<TransposeChooser>();
    chooser->setSize (300, juce::jmax (200, juce::jmin (getHeight() - 26, 360)));
    chooser->updateFromSettings();
    showInCallOut (std::move (chooser), transposeButton);
}

void TunerPage::showTemperamentPage()
{
    auto nav = std::make_unique<ConfigNavigationController> (juce::translate ("Alternate Temperament"));
    auto* page = new TemperamentChooserEditor (true);
    juce::Component::SafePointer<TunerPage> self (this);

    // Choosing a temperament here is choosing to tune to it.
    page->onTemperamentChosen = [self]
    {
        auto* state = AppState::getInstance();

        if (! state->config.use_custom_temperament)
        {
            if (state->actionBridge != nullptr)
                state->actionBridge->setUseCustomTemperament (true);
            else
                state->config.use_custom_temperament = true;
        }

        if (self != nullptr)
            self->updateLabels();
    };

    nav->pushView (nullptr, page);
    nav->setSize (juce::jmin (juce::jmax (getWidth() - 20, 280), 360), juce::jmax (240, juce::jmin (getHeight() - 26, 480)));
    showInCallOut (std::move (nav), temperamentButton);
}

void TunerPage::toggleTemperament()
{
    auto* state = AppState::getInstance();
    const bool on = ! state->config.use_custom_temperament;

    if (state->actionBridge != nullptr)
        state->actionBridge->setUseCustomTemperament (on);
    else
        state->config.use_custom_temperament = on;

    announcePitchSettings();
}

void TunerPage::showModeMenu()
{
    auto& config = AppState::getInstance()->config;
    juce::PopupMenu menu;
    menu.addSectionHeader (juce::translate ("Instrument"));

    for (int m = 0; m < 3; ++m)
        menu.addItem (1 + m, juce::translate (modeNames[m]), true, config.damp_mode == m);

    menu.addSeparator();
    menu.addSectionHeader (juce::translate ("IN-TUNE RANGE"));

    for (int r = 0; r < 4; ++r)
        menu.addItem (10 + r, juce::translate (rangeNames[r]), true, skillIndex (config) == r);

    juce::Component::SafePointer<TunerPage> page (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&modeButton), [page] (int result)
    {
        if (page == nullptr || result <= 0)
            return;

        auto* st = AppState::getInstance();
        auto& cfg = st->config;
        int mode = cfg.damp_mode, range = skillIndex (cfg);

        if (result < 10)
            mode = result - 1;
        else
            range = result - 10;

        cfg.damp_mode = mode;
        (mode == 1 ? cfg.skill_mode_string : mode == 2 ? cfg.skill_mode_voice : cfg.skill_mode) = range;
        const int damping = mode == 1 ? cfg.string_damp_mode : mode == 2 ? cfg.voice_damp_mode : cfg.wind_damp_mode;

        if (st->actionBridge != nullptr)
            st->actionBridge->applyTunerInstrumentMode (mode, damping, range);

        page->announcePitchSettings();
    });
}
