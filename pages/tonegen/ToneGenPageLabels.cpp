/*
 * Copies the shared state into the page's labels, toggle states and visibility flags.
 * updateSettingsLabels is the full refresh and calls the smaller update methods in a fixed order:
 * the offsets come first because captions use them, and the microphone toggle is set before the
 * drone group reads it. Values are set with dontSendNotification, so a refresh does not come back
 * as if the user had clicked. selectQuickTranspose changes the config, then runs the refresh and
 * notifies the pitch settings listeners. The session clock is separate: updateSessionTimeLabel is
 * meant to be called often and limits its own rate.
 */
#include "pages/tonegen/ToneGenPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/DroneFollower.h"
#include "app/PracticeSessionClerk.h"
#include "app/ToneSlotEngine.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/synth/PatchConfig.h"
#include "pages/ReferenceDroneButtons.h"
#include "pages/tonegen/ToneWheel.h"

#include <cmath>

namespace
{
    /** A true modulo: pitch classes of negative notes stay in 0..11. */
    int pitchClass (int n) noexcept  { return ((n % 12) + 12) % 12; }

    // NEEDS_TRANS just marks the words for translation; juce::translate is applied where they are
    // used, so they follow the current language. The index is damp_mode, so the order of the
    // entries must not change.
    const char* const familyNames[] { NEEDS_TRANS ("Wind"), NEEDS_TRANS ("Strings"), NEEDS_TRANS ("Voice") };
    // Indexed by the range value of the chosen family: 0 is "Med" and 3 is "Wide". The order is
    // part of the meaning of the stored number.
    const char* const rangeNames[] { NEEDS_TRANS ("Med"), NEEDS_TRANS ("Fine"), NEEDS_TRANS ("Ultra"), NEEDS_TRANS ("Wide") };
}

// Needs createChildren to have run, because it dereferences the widgets unchecked. The follower,
// the tone slots and the exercise panel may be null and are tested.
void ToneGenPage::updateSettingsLabels()
{
    auto* state = &context.shared();
    auto& config = state->config;
    auto* follower = context.follower();

    // Must come before the key and transposition captions, which read the transposition member it
    // sets rather than the config.
    updateOffsets (config);
    updateModeCaptions (config);
    updateTopRowLabels (*state);

    targetTunerButton->setVisible (playType == tonePlayStrings);

    // Without a follower the button keeps its present state. The step has to precede
    // updateDroneToggles, which takes the button's state as its test for the microphone.
    if (follower != nullptr)
        micButton->setToggleState (follower->isAnalyzeOutput(), juce::dontSendNotification);

    updateTemperamentCaption (config, state->temperamentStore);
    updateKeyAndReferenceLabels (config);
    updateTranspositionCaptions (config);

    // Each of the two flags keeps its own lock: the grid play type uses grid_scroll_lock, and all
    // other play types share piano_scroll_lock.
    scrollLockButton->setToggleState (playType == tonePlayGrid ? config.grid_scroll_lock : config.piano_scroll_lock,
                                      juce::dontSendNotification);
    // Corrects the value in the config itself, not a copy: 7 becomes 3 and -1 becomes 0, so later
    // readers find 0 to 3.
    config.piano_key_width_mode = juce::jlimit (0, 3, config.piano_key_width_mode);
    liveStatsButton->setToggleState (config.grid_stats_mode, juce::dontSendNotification);

    updateInstrumentLabel (*state);
    updateRecordingStatus();
    updateDroneToggles (config);
    updateSustainToggles (config, context.toneSlots());
    updateStatsBoxVisibility (config);

    exerciseCreatorButton->setToggleState (exercisePanel != nullptr && exercisePanel->isVisible(), juce::dontSendNotification);
    // The wheel gets the page's octave before it is asked to rewrite its note names, so the names
    // are built with the new value.
    toneWheel->octave = octave;
    toneWheel->updateNoteNameLabels();
    updateStringTuning();
    updateQuickTransposeButtons();
}

// Sets the two members that later steps use in place of the raw config values, which lets one play
// type ignore the user's transposition without changing the setting.
void ToneGenPage::updateOffsets (const ZVConfig& config)
{
    // The string tuner names the sounding pitch: no transposition and no notation shift.
    if (playType == tonePlayStrings)
    {
        keyOffset = 0;
        transposition = 0;
    }
    else
    {
        transposition = config.transpose_note;
        keyOffset = config.getNotationShift (false);
    }
}

// Turns two stored numbers into the family and range captions. With damp_mode 2 and
// skill_mode_voice 1 the labels read "Voice" and "Fine". A value outside its table gives an empty
// caption instead of a read past the array.
void ToneGenPage::updateModeCaptions (const ZVConfig& config)
{
    const juce::String family = juce::isPositiveAndBelow (config.damp_mode, 3) ? juce::translate (familyNames[config.damp_mode]) : juce::String();
    // The families remember their ranges separately, so the field to read depends on damp_mode: 0
    // takes skill_mode, 2 takes the voice field, and any other value takes the string field.
    const int range = config.damp_mode == 0 ? config.skill_mode : (config.damp_mode == 2 ? config.skill_mode_voice : config.skill_mode_string);
    const juce::String rangeText = juce::isPositiveAndBelow (range, 4) ? juce::translate (rangeNames[range]) : juce::String();
    skillLabel->setText (family, juce::dontSendNotification);
    rangeLabel->setText (rangeText, juce::dontSendNotification);
    modeButton->setTitle (juce::translate ("Mode and Range") + " " + family + " " + rangeText);
}

void ToneGenPage::updateTopRowLabels (const AppState& state)
{
    const auto& config = state.config;
    auto* bridge = state.actionBridge;

    if (isFullPage)
    {
        temperamentButton->setToggleState (config.use_custom_temperament, juce::dontSendNotification);
        // With no bridge or no metronome the toggle keeps its last state, as there is nothing to
        // ask.
        if (bridge != nullptr && state.metronome != nullptr)
            metronomeToggleButton->setToggleState (bridge->isMetronomeRunning(), juce::dontSendNotification);
    }

    // Rounds to the nearest whole beat before printing, so 119.6 reads "120 BPM" rather than being
    // cut to 119.
    const auto tempoText = juce::String::formatted ("%d ", (int) std::nearbyint ((float) config.tempo)) + juce::translate ("BPM");
    tempoLabel->setText (tempoText, juce::dontSendNotification);
    if (isFullPage)
        metronomeToggleButton->setTitle (juce::translate ("Metronome") + tempoText);

    auto* store = state.temperamentStore;
    juce::String temperamentName = juce::translate ("Equal");
    // isFullPage is tested first because the button is null on other pages. The toggle state was
    // set from the config at the top of this method, so the name matches the current setting. In
    // all other cases the caption stays "Equal".
    if (isFullPage && temperamentButton->getToggleState() && store != nullptr)
        temperamentName = juce::translate (store->getCurrentTemperamentName().toRawUTF8());
    temperamentLabel->setText (temperamentName, juce::dontSendNotification);
    if (isFullPage)
        temperamentButton->setTitle (juce::translate ("Temperament Toggle") + " " + temperamentName + " " + juce::translate ("Temperament"));
}

// Shows the extra readouts for an alternative temperament: the hint on picking a key and the
// offset against equal temperament. With equal temperament both are hidden and the key caption is
// dimmed to half.
void ToneGenPage::updateTemperamentCaption (const ZVConfig& config, const TemperamentStore* store)
{
    if (config.use_custom_temperament)
    {
        // Without a store the name saved in the config stands in for it.
        const auto name = store != nullptr ? store->getCurrentTemperamentName() : juce::String (config.custom_temperament);
        topTemperamentLabel->setText (name + " " + juce::translate ("Temperament"), juce::dontSendNotification);
        topTemperamentLabel->setColour (juce::Label::textColourId, juce::Colour::fromFloatRGBA (1.0f, 0.6f, 0.3f, 1.0f));
        topInfoLabel->setVisible (true);
        equalCentsOffsetLabel->setVisible (true);
        keyNoteLabel->setAlpha (1.0f);
    }
    else
    {
        topTemperamentLabel->setText (juce::translate ("Equal Temperament"), juce::dontSendNotification);
        topTemperamentLabel->setColour (juce::Label::textColourId, juce::Colour (0xffcccccc));
        topInfoLabel->setVisible (false);
        equalCentsOffsetLabel->setVisible (false);
        keyNoteLabel->setAlpha (0.5f);
    }
}

void ToneGenPage::updateKeyAndReferenceLabels (const ZVConfig& config)
{
    // The key is shown from the player's side, with the transposition taken off: key_note 2 with a
    // transposition of 2 asks for the name of note 0. For strings the transposition is 0, so the
    // key appears as stored.
    keyNoteLabel->setText (juce::translate ("Key:") + " " + QuorAudio::getEnglishNoteName ((int) config.key_note - transposition,
                                                                          config.key_note_sharp ? 2 : 1),
                           juce::dontSendNotification);
    octaveButtonNumLabel->setText (juce::String::formatted ("%d", octave), juce::dontSendNotification);
    // One decimal is printed, so 440 reads "A = 440.0Hz".
    aRefLabel->setText (juce::String::formatted ("A = %4.1fHz", config.reference_freq), juce::dontSendNotification);
}

// Writes the transposition in the chosen notation: types 15 and 16 use key degree labels, the
// others note names. A transposition of -3 becomes pitch class 9 for the name, while the brackets
// keep the signed number, "(-3)".
void ToneGenPage::updateTranspositionCaptions (const ZVConfig& config)
{
    const int t = pitchClass (transposition);
    if (config.notation_type == 15)
    {
        const auto text = juce::translate ("Shruti") + ": " + QuorAudio::getKeyDegreeLabel (t);
        transposeLabel->setText (text, juce::dontSendNotification);
        transposeInfoLabel->setText (text, juce::dontSendNotification);
    }
    else if (config.notation_type == 16)
    {
        transposeLabel->setText (QuorAudio::getKeyDegreeLabel (t), juce::dontSendNotification);
        transposeInfoLabel->setText (QuorAudio::getKeyDegreeLabel (t), juce::dontSendNotification);
    }
    else
    {
        const auto name = QuorAudio::getEnglishNoteName (t, 0);
        transposeLabel->setText (name + " (" + (transposition >= 1 ? "+" : "") + juce::String (transposition) + ")",
                                 juce::dontSendNotification);
        transposeInfoLabel->setText (juce::translate ("Transpose") + ": " + name, juce::dontSendNotification);
    }

    // Compares the pitch class, not the raw value, so a shift of exactly an octave, 12 or -12,
    // counts as untransposed and keeps the normal colour.
    const auto transposedColour = readoutColours[t != 0 ? 5 : 4];
    transposeLabel->setColour (juce::Label::textColourId, transposedColour);
    transposeInfoLabel->setColour (juce::Label::textColourId, transposedColour);
    // The frequency is rounded first: 440.3 still gets the normal colour, although the label
    // prints the decimal, while 441 gets the other one.
    aRefLabel->setColour (juce::Label::textColourId, readoutColours[std::nearbyint (config.reference_freq) == 440.0 ? 4 : 5]);
}

// Shows the current patch name, looked up as a translation key. With no patch the name is empty.
// The button title is built from the label's text, so the label has to be set first.
void ToneGenPage::updateInstrumentLabel (const AppState& state)
{
    auto* patch = state.currentPatch;
    const juce::String patchName = patch != nullptr ? juce::String::fromUTF8 (patch->name.c_str()) : juce::String();
    instrumentLabel->setText (juce::translate (patchName.toRawUTF8()), juce::dontSendNotification);
    chooseInstrumentButton->setTitle (juce::translate ("Choose Instrument") + " " + instrumentLabel->getText());
}

void ToneGenPage::updateDroneToggles (const ZVConfig& config)
{
    // The interval group: the drones follow the microphone.
    const bool mic = micButton->getToggleState();
    for (auto* c : std::initializer_list<juce::Component*> { intervalButtons[0].get(), intervalButtons[1].get(), intervalButtons[2].get(),
                                                              intervalInfoLabel.get(), holdFirstButton.get(),
                                                              recommendedImage.get(), recommendedLabel.get() })
        c->setVisible (mic);

    for (int i = 0; i < 3; ++i)
        ReferenceDroneButtons::refresh (context, *intervalButtons[(size_t) i], i);

    keyFollowButton->setToggleState (config.listen_key_follow, juce::dontSendNotification);
    // Two conditions apply: the microphone must be on and an alternative temperament in use, since
    // the key has no effect on equal temperament.
    keyFollowButton->setVisible (mic && config.use_custom_temperament);
    vibratoButton->setToggleState (config.autovib_enabled, juce::dontSendNotification);
    vibratoButton->setVisible (playType == tonePlayWheel && isFullPage);
}

// Brings the two sustain buttons in line with the tone slots, which hold the real state. Missing
// slots count as sustain off.
void ToneGenPage::updateSustainToggles (const ZVConfig& config, const ToneSlotEngine* slots)
{
    const bool sustain = slots != nullptr && slots->isSustainOn();
    sustainButton->setToggleState (sustain, juce::dontSendNotification);
    susButton->setToggleState (sustain, juce::dontSendNotification);
    chordHoldButton->setVisible (playType == tonePlayKeyboard && sustain);
    // The stored mode is read the other way round from what one may expect: 0 means that the
    // button is on.
    chordHoldButton->setToggleState (config.piano_sustain_mode == 0, juce::dontSendNotification);
    // The caption turns nearly black while sustain is on, because the button's lit colour is pale
    // and light text would be hard to read on it.
    sustainStaticLabel->setColour (juce::Label::textColourId, juce::Colour (sustain ? 0xff0a0a0a : 0xffdddddd));
}

void ToneGenPage::updateStatsBoxVisibility (const ZVConfig& config)
{
    // With the keyboard play type the statistics need the tall layout; with other play types
    // either layout will do. The full page and the user's setting are required in both cases. The
    // streak group below follows the same pattern with its own setting.
    const bool stats = isFullPage && config.show_percent_intune && (tallLayout || playType != tonePlayKeyboard);
    pitchStatsBar->setVisible (stats);
    totalDurationLabel->setVisible (stats);
    tapStatsLabel->setVisible (stats);
    const bool streaks = isFullPage && config.show_time_streaks && (tallLayout || playType != tonePlayKeyboard);
    timeCounterLabel->setVisible (streaks);
    streakDaysLabel->setVisible (streaks);
    streakImage->setVisible (streaks);
}

void ToneGenPage::updateQuickTransposeButtons()
{
    // Indexed by pitch class, with 0 for C. The accidentals are written as UTF-8 bytes, so the
    // text has to go through String::fromUTF8 below.
    static const char* const names[] { "C", "D\xe2\x99\xad", "D", "E\xe2\x99\xad", "E", "F", "F\xe2\x99\xaf", "G",
                                       "A\xe2\x99\xad", "A", "B\xe2\x99\xad", "B" };
    const int t = context.config().transpose_note;

    for (size_t i = 0; i < quickTransposeButtons.size() && i < 4; ++i)
    {
        const int q = context.config().quick_transpose[i];
        // The button lights up for the same pitch class one octave away too. With t = -2 and q =
        // 10 the second test holds, as -2 + 12 = 10; with t = 10 and q = -2 the third does, as 10
        // - 12 = -2.
        const bool on = t == q || (t < 0 && q == t + 12) || (t >= 0 && q == t - 12);
        quickTransposeButtons[i]->setButtonText (juce::String::fromUTF8 (names[pitchClass (q + 60)]));
        quickTransposeButtons[i]->setToggleState (on, juce::dontSendNotification);
    }
}

// The index is limited to 0 to 3 before the lookup. The config is written first, then the page
// refreshes, and the broadcast comes last, so listeners find the new transposition in place.
void ToneGenPage::selectQuickTranspose (int index)
{
    auto* state = &context.shared();
    state->config.transpose_note = state->config.quick_transpose[(size_t) juce::jlimit (0, 3, index)];
    updateSettingsLabels();
    state->pitchSettingsBroadcaster.sendChangeMessage();
}

// Recording is a static query, but naming its source needs the bridge; without one the label is
// hidden. When hidden it keeps its old text, which is rewritten before it is shown again.
void ToneGenPage::updateRecordingStatus()
{
    auto* bridge = context.controller();

    if (bridge != nullptr && ActionBridge::isRecording())
    {
        recordingInfoLabel->setText (juce::translate (bridge->isRecordingInternalSound() ? "Recording Internal Sounds" : "Recording from Mic"),
                                     juce::dontSendNotification);
        recordingInfoLabel->setVisible (true);
    }
    else
    {
        recordingInfoLabel->setVisible (false);
    }
}

//==============================================================================
juce::String ToneGenPage::formatTimeText (double seconds)
{
    // Negative times count as zero, and fractions of a second are dropped. For 3725 seconds h is
    // 1, m is 62 % 60 = 2 and s is 5, which gives "1h2m5s".
    const float x = (float) juce::jmax (0.0, seconds);
    const int h = (int) (x / 3600.0f);
    const int m = ((int) (x / 60.0f)) % 60;
    const int s = (int) std::fmod (x, 60.0f);

    if (h >= 1)
        return juce::String::formatted ("%dh%dm%ds", h, m, s);
    // Under a minute just the seconds are printed: 59.9 gives "59s", and 60 gives "1m0s".
    if (m < 1)
        return juce::String::formatted ("%ds", s);
    return juce::String::formatted ("%dm%ds", m, s);
}

juce::String ToneGenPage::sessionText (double elapsed, double plannedDuration, bool timedEvent)
{
    // A timed event without a planned length has nothing to count down, so it falls through to the
    // plain elapsed time. With 100 s planned and 70 s gone the text ends in " (-30s)".
    if (timedEvent && plannedDuration > 0.0)
    {
        // A timed event run past its planned length shows no time left rather than "--5s"; the
        // countdown reads whole seconds up (a 4 s event starts at 4 and reads 1 in its last second).
        const double remaining = std::ceil (juce::jmax (0.0, plannedDuration - elapsed));
        return PracticeSessionClerk::formatElapsedTime (elapsed, false, false) + " (-" + formatTimeText (remaining) + ")";
    }

    return formatTimeText (elapsed);
}

void ToneGenPage::updateSessionTimeLabel()
{
    auto* bridge = context.controller();
    auto* session = context.practice();
    const double t = juce::Time::getMillisecondCounter() / 1000.0;

    // Limits the work to about twice a second: after an update at 10.0 a call at 10.3 returns at
    // once. A session start of 0 means that no session is running, and the label is left as it is.
    if (bridge == nullptr || session == nullptr || t <= sessionLabelUpdatedAt + 0.5 || session->getSessionStart() == 0.0)
        return;

    juce::String text;
    if (bridge->isTimedEventRunning())
    {
        text = sessionText (juce::jmax (0.0, bridge->getTimedEventElapsed()), bridge->getTimedEventDuration(), true);
    }
    else
    {
        // The session start is compared with the wall clock in seconds, whereas the rate limit
        // above uses the millisecond counter. The two clocks have different zero points and must
        // not be mixed.
        text = sessionText (juce::Time::getCurrentTime().toMilliseconds() / 1000.0 - session->getSessionStart(), 0.0, false);
    }

    // The goal is checked just while the page is on screen, and before the streak days are read
    // below, so the label shows the count as it stands after the check.
    if (isShowing())
        session->checkDailyGoal();

    timeCounterLabel->setText (text, juce::dontSendNotification);
    streakDaysLabel->setText (juce::String (session->getStreakDays()) + " " + juce::translate ("d"), juce::dontSendNotification);
    // Stamped at the end of a completed update; the early return leaves it alone, so the next call
    // can try again without waiting.
    sessionLabelUpdatedAt = t;
}
