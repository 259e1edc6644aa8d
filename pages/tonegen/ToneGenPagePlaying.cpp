/*
 * Drives the tone page while it is played: one part turns the tuner's reading into texts, colours
 * and pitch markers, the other turns octave buttons, name taps and keyboard notes into tones.
 * updateReadouts runs a display pass and sends a present pitch through ToneReadout::compute to
 * showHeardNote, an absent one to showNoSignal. signalShown and readoutsLit remember what the
 * labels show, so colours are repainted on a change rather than on each pass. Tones go through the
 * slot engine, which may be null, and keyboardSyncGuard keeps the lighting of a key from starting
 * another tone.
 */
#include "pages/tonegen/ToneGenPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ToneSlotEngine.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/synth/PatchConfig.h"
#include "pages/common/TunerReadout.h"
#include "pages/tonegen/CustomPianoKeyboardWrapper.h"
#include "pages/tonegen/KeyStringGrid.h"
#include "pages/tonegen/ToneGridView.h"
#include "pages/tonegen/ToneWheel.h"

#include <cmath>

//==============================================================================
float ToneReadout::currentInTuneLimit (const ZVConfig& config)
{
    // The limit of the mode the user plays in, at that mode's own range index.
    switch (config.damp_mode)
    {
        case 1:  return config.stringInTuneLimits[(size_t) ZVConfig::clampSkillLevel (config.skill_mode_string)];
        case 2:  return config.voiceInTuneLimits[(size_t) ZVConfig::clampSkillLevel (config.skill_mode_voice)];
        default: return config.windInTuneLimits[(size_t) ZVConfig::clampSkillLevel (config.skill_mode)];
    }
}

// nC supplies the note name and the hertz, while nA replaces it for the cents when
// use_slow_response is set. k shifts the displayed name alone: with k = 2 and nC = 62.1 the
// readout names note 60, yet the cents are measured from 62 and come to +10 without a temperament.
ToneReadout ToneReadout::compute (double nC, double nA, bool stable, bool steady, int k,
                                  const ZVConfig& config, const TemperamentStore* store)
{
    ToneReadout r;
    r.stable = stable;
    r.steady = steady;
    r.shownNote = (int) std::nearbyint (nC - k);
    // Note 69 sounds at reference_freq and twelve notes double it: with a reference of 440, note
    // 57 gives 220 Hz.
    r.hertz = config.reference_freq * std::pow (2.0, (nC - 69.0) / 12.0);
    r.inTuneLimit = currentInTuneLimit (config);

    const bool tempered = config.use_custom_temperament && store != nullptr;
    // Rounding comes first, so a temperament moves the target but does not change which semitone
    // the note is measured against.
    const auto target = [&] (double note)
    {
        const float nearest = (float) std::nearbyint (note);
        return tempered ? (double) store->getTemperedNote (nearest, config.key_note) : (double) nearest;
    };

    r.cents = (float) (config.use_slow_response ? (nA - target (nA)) * 100.0 : (nC - target (nC)) * 100.0);
    // The comparison is strict: with a limit of 10, a reading of exactly 10 cents is out of tune.
    r.inTune = std::abs (r.cents) < r.inTuneLimit;

    const int n = r.shownNote;
    r.noteName = QuorAudio::getNoteName (n, false, QuorAudio::getCurrentNamingSystem(), 0);
    r.accidental = QuorAudio::getNoteAccidental (n);
    r.octave = juce::String::formatted ("%d", n / 12 - 1);
    r.hertzText = juce::String::formatted ("%5.1f Hz", r.hertz);
    r.centsText = TunerReadout::formatCents (r.cents, config.show_tenth_cent);

    // Uses the same smoother as r.cents but skips the temperament, so the two texts differ when
    // the tempered note lies off the equal semitone.
    const double m = config.use_slow_response ? nA : nC;
    const float e = (float) ((m - std::nearbyint (m)) * 100.0);
    r.equalCentsText = config.show_tenth_cent ? juce::String::formatted ("%+5.1f cET", (double) e)
                                              : juce::String::formatted ("%+4d cET", (int) std::nearbyint (e));
    return r;
}

//==============================================================================
float ToneGenPage::toWrittenNote (float note, const ZVConfig& config)
{
    return note - (float) config.getNotationShift (false);
}

int ToneGenPage::octaveOf (float note) noexcept
{
    // Truncation works toward zero: 60 gives -1 + 5 = 4, while 59 gives -4.9, cut to -4, and so 3.
    // Notes from -11 to 11 all land in octave -1.
    return -1 - (int) std::trunc (note / -12.0f);
}

void ToneGenPage::applyReadoutColour (juce::Colour colour, bool mainOnly)
{
    for (auto* l : { centsOffsetLabel.get(), noteNameLabel.get(), sharpFlatLabel.get(), octaveNumLabel.get() })
        l->setColour (juce::Label::textColourId, colour);

    // An in-tune change recolours the note and its cents; waking and idling pass false and
    // recolour these three labels too.
    if (! mainOnly)
        for (auto* l : { centsStaticLabel.get(), hertzLabel.get(), equalCentsOffsetLabel.get() })
            l->setColour (juce::Label::textColourId, colour);
}

void ToneGenPage::updateReadouts()
{
    auto* state = &context.shared();
    auto* tuner = state->liveTuner;
    if (tuner == nullptr)
        return;

    registerListeners();

    auto& config = state->config;
    const auto fields = TunerFields::read (*tuner);
    const bool showTuner = playType != tonePlayKeyboard || config.show_keyboard_tuner;
    const bool showCents = config.show_cents_display && (playType != tonePlayKeyboard || config.show_keyboard_cents);
    const bool showName = config.show_notename_display;
    // Two flags are easy to mix up here: present decides whether a note is shown at all and enters
    // compute as its stable argument, while fields.stable enters as steady and later gates the
    // pitch markers.
    const bool stable = fields.present;

    showReadoutChildren (showTuner, showCents, showName);

    // The main smoother is the instrument mode's; the slow one answers "use_slow_response".
    // Without a pitch nothing shows the readout, so its texts are not made.
    if (stable)
        showHeardNote (ToneReadout::compute (fields.mediumNote, fields.slowNote, stable, fields.stable, keyOffset, config,
                                             state->temperamentStore),
                       fields, config, showTuner, showCents, showName);
    else
        showNoSignal (fields);

    if (config.show_time_streaks)
        updateSessionTimeLabel();

    if (auto* bridge = state->actionBridge)
    {
        bridge->followDroneSequencerKey();
        if (ActionBridge::isRecording())
            updateRecordingStatus();
    }
}

void ToneGenPage::showReadoutChildren (bool showTuner, bool showCents, bool showName)
{
    // Outside wheel mode the target view, the static cents label and the name labels keep the
    // visibility they already have.
    if (playType == tonePlayWheel)
        pitchTargetView->setVisible (showTuner);

    centsOffsetLabel->setVisible (showCents);
    if (playType == tonePlayWheel)
        centsStaticLabel->setVisible (showCents);

    if (playType == tonePlayWheel)
        for (auto* l : { noteNameLabel.get(), octaveNumLabel.get(), sharpFlatLabel.get() })
            l->setVisible (showName);
}

void ToneGenPage::showHeardNote (const ToneReadout& r, const TunerFields& fields, const ZVConfig& config,
                                 bool showTuner, bool showCents, bool showName)
{
    // Waking has to come before the colour update. In the reverse order an in-tune start would set
    // readoutsLit first, wakeReadouts would skip its repaint, and the hertz label would stay in
    // the idle colour.
    if (! signalShown)
        wakeReadouts (fields);

    setReadoutTexts (r, config, showCents, showName);
    // Must run before showStringPadStates, which reads readoutsLit to choose a pad's in-tune
    // state.
    updateInTuneColour (r.inTune, fields);

    if (fields.stable && showTuner)
        showDetectedPitch (r, fields);

    // On every pass, not only when the whole semitone changes: a note that drifts out of
    // tune within its semitone must take the box's green away with the readouts'.
    if (playType == tonePlayStrings)
        showStringPadStates (fields.mediumNote - keyOffset);

    // The rate is checked here because updateInTuneStats divides by it.
    if (config.show_percent_intune && fields.sampleRate > 0.0)
        updateInTuneStats (fields);
}

void ToneGenPage::wakeReadouts (const TunerFields& fields)
{
    signalShown = true;
    if (! readoutsLit)
    {
        lastInTuneNote = (float) fields.mediumNote;
        applyReadoutColour (readoutColours[1], false);
    }
    pitchTargetView->setIdle (false);
    pitchTunerBar->setIdle (false);
}

void ToneGenPage::setReadoutTexts (const ToneReadout& r, const ZVConfig& config, bool showCents, bool showName)
{
    if (showName)
    {
        noteNameLabel->setText (r.noteName, juce::dontSendNotification);
        sharpFlatLabel->setText (r.accidental, juce::dontSendNotification);
        octaveNumLabel->setText (r.octave, juce::dontSendNotification);
    }

    hertzLabel->setText (r.hertzText, juce::dontSendNotification);

    if (showCents)
    {
        centsOffsetLabel->setText (r.centsText, juce::dontSendNotification);
        if (config.use_custom_temperament)
            equalCentsOffsetLabel->setText (r.equalCentsText, juce::dontSendNotification);
    }
}

// Acts on a change of state alone. lastInTuneNote is written in both directions, so it holds the
// note heard at the latest change, in tune or not, and noteNamePressed builds its tap tone from
// it.
void ToneGenPage::updateInTuneColour (bool inTune, const TunerFields& fields)
{
    if (inTune && ! readoutsLit)
    {
        lastInTuneNote = (float) fields.mediumNote;
        applyReadoutColour (readoutColours[0], true);
        readoutsLit = true;
    }
    else if (! inTune && readoutsLit)
    {
        lastInTuneNote = (float) fields.mediumNote;
        applyReadoutColour (readoutColours[1], true);
        readoutsLit = false;
    }
}

void ToneGenPage::showDetectedPitch (const ToneReadout& r, const TunerFields& fields)
{
    if (playType == tonePlayWheel)
    {
        // The cents may come from the slow smoother while shownNote comes from the medium one: at
        // 60.45 and 60.6 the name is already 61 but the cents still read +45.
        pitchTargetView->setPitchOffset (r.cents, fields.level);
        toneWheel->setDetectedPitch (r.shownNote, r.cents);
        toneWheel->setDetectedPitchShown (true);
    }
    else
    {
        pitchTunerBar->setNote (r.shownNote);
        pitchTunerBar->setPitchOffset (r.cents);
    }
}

void ToneGenPage::updateInTuneStats (const TunerFields& fields)
{
    // Length of the group in seconds: 48000 samples at 48000 Hz make 1.0, enough to pass the 0.8
    // needed for the ratios to appear.
    const double w = fields.groupSamples / fields.sampleRate;
    if (w > 0.8)
    {
        pitchStatsBar->setRatios (fields.groupInTune, fields.groupNear, fields.groupFar);
        pitchStatsBar->updateSegments();
        totalDurationLabel->setText (juce::String::formatted ("%2d ", (int) std::nearbyint (w)) + juce::translate ("sec"),
                                     juce::dontSendNotification);
        // The label's alpha doubles as the display state: 1 while the ratios show, 0 with the tap
        // hint, 0.5 as left by idleReadouts. Testing for less than 1 restores full strength after
        // a silence as well as after the hint.
        if (totalDurationLabel->getAlpha() < 1.0f)
        {
            pitchStatsBar->setAlpha (0.9f);
            totalDurationLabel->setAlpha (1.0f);
            tapStatsLabel->setAlpha (0.0f);
            pitchStatsBar->setShowPercentages (true);
        }
    }
    else if (totalDurationLabel->getAlpha() > 0.0f)
    {
        pitchStatsBar->setAlpha (0.6f);
        totalDurationLabel->setAlpha (0.0f);
        tapStatsLabel->setAlpha (0.8f);
        pitchStatsBar->setShowPercentages (false);
    }
}

void ToneGenPage::showNoSignal (const TunerFields& fields)
{
    // wakeReadouts skips its repaint while readoutsLit is set, so the flag has to be cleared
    // before the next note arrives.
    if (readoutsLit)
    {
        lastInTuneNote = (float) fields.mediumNote;
        applyReadoutColour (readoutColours[1], true);
        readoutsLit = false;
    }

    // Idling runs once per silence, since it clears signalShown and later passes without a pitch
    // stop here.
    if (signalShown)
        idleReadouts();
}

void ToneGenPage::idleReadouts()
{
    signalShown = false;
    applyReadoutColour (readoutColours[6], false);
    pitchTargetView->setIdle (true);
    pitchTunerBar->setIdle (true);
    pitchTunerBar->updateLayout();
    toneWheel->setDetectedPitchShown (false);

    // A lastStringNote of -1 means the pads are already clear.
    if (playType == tonePlayStrings && lastStringNote != -1)
    {
        for (int i = 0; i < keyStringGrid->getNumPads(); ++i)
            keyStringGrid->setPadState (0, i);
        lastStringNote = -1;
    }

    if (totalDurationLabel->getAlpha() > 0.0f)
    {
        // The last ratios stay at half strength until the next group of samples decides between
        // the full display and the hint.
        totalDurationLabel->setAlpha (0.5f);
        pitchStatsBar->setAlpha (0.5f);
        tapStatsLabel->setAlpha (0.0f);
    }
}

//==============================================================================
void ToneGenPage::storeToneOctave (float note)
{
    auto& config = context.config();
    // Octaves are counted from the key note, not from C. With key 2 and no notation shift, note 60
    // becomes 58 and is stored as octave 3, while 62 becomes 60 and is stored as octave 4.
    const float x = note - (std::fmod (config.key_note, 12.0f) - (float) config.getNotationShift (false));
    config.tone_octave = octaveOf (x);
}

void ToneGenPage::changeOctave (int delta)
{
    if (playType == tonePlayKeyboard)
    {
        // Scrolling leaves tone_octave alone; a played key stores it through storeToneOctave.
        pianoKeyboard->setLowestVisibleKey (pianoKeyboard->getLowestVisibleKey() + 12 * delta);
        return;
    }

    const int next = octave + delta;
    if (next < 0 || next > 8)
        return;

    // The page, the config and the wheel each hold the octave and must move together. A step
    // outside 0 to 8 was dropped above and changes none of them.
    octave = next;
    context.config().tone_octave = octave;
    toneWheel->octave = octave;
    updateSettingsLabels();
}

void ToneGenPage::toneWheelOctaveChanged (int newOctave)
{
    octave = newOctave;
    context.config().tone_octave = newOctave;
    updateSettingsLabels();
}

void ToneGenPage::buttonStateChanged (juce::Button* b)
{
    if (b != octaveDownButton.get() && b != octaveUpButton.get())
        return;

    if (b->getState() == juce::Button::buttonDown)
    {
        if (octaveShiftDueMs == 0)
        {
            // Zero means that no shift is pending, so a deadline that wraps round to 0 is raised
            // to 1. A pending deadline is not replaced, so the 750 ms run from the first press
            // notification.
            octaveShiftDueMs = juce::jmax (1u, juce::Time::getMillisecondCounter() + 750);
            octaveShiftUpward = b == octaveUpButton.get();
        }
        if (sustainButton->getToggleState())
            octaveHoldLabel->setVisible (true);
    }
    else
    {
        // Any state other than down cancels the shift, so a click shorter than 750 ms leaves the
        // sounding tones where they are.
        octaveShiftDueMs = 0;
        octaveHoldLabel->setVisible (false);
    }
}

void ToneGenPage::shiftHeldOctaveIfDue()
{
    if (octaveShiftDueMs == 0 || juce::Time::getMillisecondCounter() < octaveShiftDueMs)
        return;

    if (auto* slots = context.toneSlots())
        slots->shiftAllTones (octaveShiftUpward ? 12.0f : -12.0f);
    // Cleared so that one hold moves the tones by one octave instead of again on the next call.
    octaveShiftDueMs = 0;
}

void ToneGenPage::stopTapTone()
{
    auto* slots = context.toneSlots();
    // Slot 0 is the number noteNamePressed hands to startTone. Under sustain the tone rings on,
    // but tapToneActive is cleared all the same.
    if (slots != nullptr && ! slots->isSustainOn())
        slots->stopToneSlot (0, false);
    tapToneActive = false;
}

void ToneGenPage::noteNamePressed (juce::Point<int> p)
{
    if (! noteNameLabel->isVisible() || ! noteNameLabel->getBounds().contains (p))
        return;

    auto* state = &context.shared();
    auto* slots = context.toneSlots();
    if (slots == nullptr)
        return;

    // With sustain on, a tap switches it off and starts no tone.
    if (slots->isSustainOn())
    {
        slots->setSustain (false);
        updateSettingsLabels();
        return;
    }

    if (lastInTuneNote <= 0.0f)
        return;

    // A tap sounds two semitones above the heard note, folded into the instrument's range.
    float n = std::nearbyint (lastInTuneNote) + 2.0f;
    // A heard 69.2 gives 69 + 2 = 71, and a patch that ends at 64 brings it down to 59. The
    // downward loop runs last, so in a range narrower than an octave the upper limit wins and n
    // may end below min_pitch. The guards stop each loop after twelve octaves.
    if (auto* patch = state->currentPatch)
    {
        for (int guard = 0; n < patch->min_pitch && guard < 12; ++guard) n += 12.0f;
        for (int guard = 0; n > patch->max_pitch && guard < 12; ++guard) n -= 12.0f;
    }

    slots->startTone (n, 1.0f, 0, false, 29, false);
    tapToneActive = true;
    tapToneStartMs = juce::Time::currentTimeMillis();
}

//==============================================================================
void ToneGenPage::handleNoteOn (juce::MidiKeyboardState* source, int, int note, float velocity)
{
    auto* state = &context.shared();
    auto* slots = context.toneSlots();
    if (slots == nullptr)
        return;

    if (source == keyboardState.get())
    {
        // juce calls listeners from inside noteOn, so lighting a key further down re-enters this
        // method; the guard returns before that echo can start a tone.
        if (keyboardSyncGuard)
            return;

        // Has to precede startTone, or it would stop the new tone as well.
        if (slots->isSustainOn() && slots->countActiveToneNotes() == 0 && state->config.piano_sustain_mode == 0)
            slots->stopAllTones();

        storeToneOctave ((float) note);
        const int slot = slots->startTone ((float) note, 1.0f, -1, false, 16, false);
        // Owner 1 marks a key still held; handleNoteOff replaces it with -1 when sustain keeps the
        // tone. A negative slot means that nothing started.
        if (slot >= 0)
            slots->setToneSlotOwner (slot, 1);
        return;
    }

    // A note that reached the controller (MIDI input): light the same written key here.
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
        return;

    // Undoing the transposition can push a note past either end, so it is clamped to the 0 to 127
    // range of MIDI keys.
    const int written = juce::jlimit (0, 127, (int) slots->untransposeNote ((float) note));
    keyboardSyncGuard = true;
    keyboardState->noteOn (1, written, velocity);
    keyboardSyncGuard = false;
}

void ToneGenPage::handleNoteOff (juce::MidiKeyboardState* source, int, int note, float velocity)
{
    auto* slots = context.toneSlots();
    if (slots == nullptr)
        return;

    if (source == keyboardState.get())
    {
        if (keyboardSyncGuard)
            return;

        if (! slots->isSustainOn())
        {
            slots->stopToneForNote (note, false);
            return;
        }

        bool any = false;
        // One note can sound in several slots, so all are scanned; each match loses its owner but
        // goes on sounding.
        for (int i = 0; i < ToneSlotEngine::numToneSlots; ++i)
            if (slots->getToneSlot (i).requestedNote == note && slots->getToneSlot (i).active)
            {
                slots->setToneSlotOwner (i, -1);
                any = true;
            }

        // The key is already up in keyboardState by now, so it has to be pressed again. The guard
        // keeps handleNoteOn from adding a second tone, and a key without a matching slot stays
        // up.
        if (any)
        {
            // The key stays down on screen while its tone is sustained.
            keyboardSyncGuard = true;
            keyboardState->noteOn (1, note, velocity);
            keyboardSyncGuard = false;
        }
        return;
    }

    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
        return;

    if (sustainButton->getToggleState() != slots->isSustainOn())
        updateSettingsLabels();

    const int written = juce::jlimit (0, 127, (int) slots->untransposeNote ((float) note));
    keyboardSyncGuard = true;
    // Without the guard this call would re-enter through the on-screen branch and act on the
    // tones.
    keyboardState->noteOff (1, written, velocity);
    keyboardSyncGuard = false;
}
