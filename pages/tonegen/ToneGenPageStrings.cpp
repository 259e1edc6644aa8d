/*
 * Plays tones from the string pads, and lays out and colours the pads for the selected tuning. A
 * press, drag or release starts or stops a slot of the tone engine and keeps a matching record in
 * padTones, which ties slot, pad, touch and press time together. A release after more than a
 * second puts the pad into heldPads, and restrikeHeldPads plays those again through padPressed
 * with a null event. showStringPadStates marks the pads that updateStringTuning has laid out.
 */
#include "pages/tonegen/ToneGenPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ToneSlotEngine.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/SynthEngine.h"
#include "pages/tonegen/KeyStringGrid.h"

#include <cmath>

namespace
{
    // The controller's stop-all and stop-by-note reach the first 16 slots: the pads stay there.
    constexpr int padVoiceLimit = 16;

    // Counts from an arbitrary start, so the values serve for differences such as the length of a
    // press, not as clock time.
    double nowSeconds()  { return juce::Time::getMillisecondCounter() / 1000.0; }

    QuorAudio::StringTuning* selectedTuning (const ViewContext& context)
    {
        auto* store = context.temperamentStore();
        if (store == nullptr)
            return nullptr;
        const auto& config = context.config();
        return store->getStringTuning (config.selected_tuning_group, config.selected_tuning_group_item);
    }
}

float ToneGenPage::padNote (int pad) const
{
    if (auto* t = selectedTuning (context))
        if (juce::isPositiveAndBelow (pad, t->notes.size()))
            return t->notes[pad];
    // Without a tuning entry the pads rise in semitones from 60, so pad 3 plays 63.
    return (float) pad + 60.0f;
}

void ToneGenPage::stopPadTone (size_t index)
{
    // Copied because erase destroys the record and moves the later ones down. For the same reason,
    // callers that go on looping walk padTones from the end.
    const auto tone = padTones[index];
    padTones.erase (padTones.begin() + (std::ptrdiff_t) index);
    keyStringGrid->setPadHighlighted (false, tone.pad);

    // heldPads is left to the caller, which lets a re-strike stop and restart a pad that stays
    // latched.
    if (auto* slots = context.toneSlots())
        if (slots->getToneSlot (tone.slot).active)
            slots->stopToneSlot (tone.slot, false);
}

void ToneGenPage::padPressed (KeyStringGrid*, int pad, const juce::MouseEvent* e)
{
    auto* slots = context.toneSlots();
    if (slots == nullptr)
        return;

    // Records of slots that another control took over or stopped are dropped first.
    padTones.erase (std::remove_if (padTones.begin(), padTones.end(),
                                    [slots] (const PadTone& t) { return ! slots->getToneSlot (t.slot).active; }),
                    padTones.end());

    const float note = padNote (pad);
    const int touch = e != nullptr ? e->source.getIndex() : -1;
    // A first finger silences the strings left sounding, while further fingers add to them. A null
    // event gives touch -1, so a re-strike is not exclusive and spares the other pads.
    const bool exclusive = activeTouches.isEmpty() && touch >= 0;
    bool wasSounding = false;

    for (size_t i = padTones.size(); i-- > 0;)
    {
        if (padTones[i].pad == pad)
        {
            // A finger on a sounding pad switches it off, latch included. On a re-strike the old
            // tone is stopped too, but wasSounding stays false and a new tone starts.
            if (touch >= 0)
            {
                wasSounding = true;
                lastPadStartTime = 0.0;
                heldPads.removeValue (pad);
            }
            stopPadTone (i);
        }
        else if (exclusive)
        {
            stopPadTone (i);
        }
    }

    // Forgetting the latches keeps restrikeHeldPads from bringing back the tones just stopped.
    if (exclusive)
        heldPads.clear();

    if (! (wasSounding && touch >= 0))
    {
        storeToneOctave (note);
        const int slot = slots->startTone (note, 1.0f, -1, false, padVoiceLimit, false);
        if (slot < 0)
            return;

        slots->setToneSlotOwner (slot, touch);
        padTones.push_back ({ slot, pad, touch, nowSeconds() });
        keyStringGrid->setPadHighlighted (true, pad);
        lastPadStartTime = nowSeconds();
    }

    // Counted even when the press silenced its pad: while that finger rests, the next one is not
    // exclusive.
    if (touch >= 0)
        activeTouches.add (touch);
}

void ToneGenPage::padDragged (KeyStringGrid*, int fromPad, int toPad, const juce::MouseEvent* e)
{
    auto* slots = context.toneSlots();
    if (slots == nullptr)
        return;

    const int touch = e != nullptr ? e->source.getIndex() : -1;
    bool targetSounding = false;

    // Dragging from A over a sounding B to C ends A and B in the first step and starts C in the
    // second, because a new tone does not depend on finding one under fromPad.
    for (size_t i = padTones.size(); i-- > 0;)
    {
        if (padTones[i].touch == touch && padTones[i].pad == fromPad)
        {
            heldPads.removeValue (fromPad);
            stopPadTone (i);
        }
        else if (padTones[i].pad == toPad)
        {
            heldPads.removeValue (toPad);
            targetSounding = true;
            stopPadTone (i);
        }
    }

    // A drag onto a sounding string silences it.
    if (targetSounding)
        return;

    const float note = padNote (toPad);
    storeToneOctave (note);
    const int slot = slots->startTone (note, 1.0f, -1, false, padVoiceLimit, false);
    if (slot < 0)
        return;

    slots->setToneSlotOwner (slot, touch);
    padTones.push_back ({ slot, toPad, touch, nowSeconds() });
    keyStringGrid->setPadHighlighted (true, toPad);
}

void ToneGenPage::padReleased (KeyStringGrid*, int pad, const juce::MouseEvent* e)
{
    auto* slots = context.toneSlots();
    const int touch = e != nullptr ? e->source.getIndex() : -1;
    bool latched = false;

    // Only this pad's own tone for this touch: a slot that the wheel or a freed slot shares an
    // owner number with is never touched.
    for (size_t i = 0; i < padTones.size(); ++i)
    {
        auto& tone = padTones[i];
        if (tone.touch != touch || tone.pad != pad)
            continue;

        // Pressed at 10.0 and released at 11.2, the tone is latched and goes on; released at 10.6,
        // it stops. Touch -1 detaches record and slot from the finger, so a later release with the
        // same touch number no longer matches.
        if (nowSeconds() > tone.pressTime + 1.0)
        {
            heldPads.add (pad);
            latched = true;
            tone.touch = -1;
            if (slots != nullptr)
                slots->setToneSlotOwner (tone.slot, -1);
        }
        else
        {
            stopPadTone (i);
            lastPadStartTime = 0.0;
        }
        // The loop has to end here: stopPadTone erased the record that tone refers to.
        break;
    }

    if (touch >= 0)
        activeTouches.removeValue (touch);

    // Starting a running timer restarts its interval, so a newly latched pad gets the full
    // padRestrikeSeconds before the next re-strike.
    if (latched)
        startTimer (playTimer, (int) (padRestrikeSeconds * 1000.0));
}

void ToneGenPage::allPadsOff()
{
    // Ends tones started by other controls as well, not just those of the pads.
    if (auto* slots = context.toneSlots())
        slots->stopAllTones();
    padTones.clear();
    heldPads.clear();
    stopTimer (playTimer);
}

void ToneGenPage::restrikeHeldPads()
{
    auto* synth = context.synthEngine();
    if (synth != nullptr && synth->isLoadedInstrumentLooping())
        return;   // a looping sound needs no re-strike

    // The copy keeps the loop independent of what padPressed does to heldPads. With a null event
    // it removes nothing, so the pads stay latched for the next round.
    const auto pads = heldPads;
    for (auto pad : pads)
        padPressed (keyStringGrid.get(), pad, nullptr);
}

void ToneGenPage::updateStringTuning()
{
    if (! isShowing() && ! keyStringGrid->isVisible())
        return;

    if (playType != tonePlayStrings)
    {
        if (isFullPage && temperamentButton != nullptr)
            temperamentButton->setEnabled (true);
        return;
    }

    vibratoButton->setVisible (false);
    auto* t = selectedTuning (context);
    if (t == nullptr)
        return;

    // Counts come from the tuning files: keep them within what the grid can show.
    const int numPads = juce::jlimit (0, 64, t->notes.size());
    const int sections = juce::jlimit (0, KeyStringGrid::maxSections, t->segments.size());
    keyStringGrid->setNumPads (numPads);
    keyStringGrid->setSectionCount (sections);
    // Runs at least once, so a tuning without segments still sets section 0, with size 0. Negative
    // sizes also become 0.
    for (int i = 0; i < juce::jmax (1, sections); ++i)
    {
        keyStringGrid->setSectionSize (juce::jmax (0, i < t->segments.size() ? t->segments[i] : 0), i);
        keyStringGrid->setSectionName (t->getSegmentName (i), i);
    }
    keyStringGrid->rebuildPads (true);

    for (int i = 0; i < numPads; ++i)
    {
        const float note = t->notes.isEmpty() ? 60.0f : t->notes[i % t->notes.size()];
        keyStringGrid->setPadLabel (QuorAudio::getNoteNameWithOctave ((int) note, 0), i);
        keyStringGrid->setPadImage (i < t->sizes.size() ? t->sizes[i] : 3, i);
    }

    const auto text = t->category.isNotEmpty() ? t->category + " - " + t->name : t->name;
    tuningLabel->setText (text, juce::dontSendNotification);
    chooseStringTuningButton->setTitle (juce::translate ("Choose String Tuning") + " " + text);

    auto* state = &context.shared();
    auto& config = state->config;

    // A tuning brings its own instrument, unless the user picked one for the strings.
    if (t->instrument.isNotEmpty() && config.string_patchname.empty()
        && (state->currentPatch == nullptr || t->instrument != juce::String (state->currentPatch->name)))
    {
        // Without a bridge the name is not stored, so a later call can still load the instrument.
        if (auto* bridge = state->actionBridge)
        {
            // Stored first: the load announces itself, and the refresh it causes must not load again.
            config.string_patchname = t->instrument.toStdString();
            bridge->loadInstrument (t->instrument);
        }
    }

    auto* store = state->temperamentStore;
    if (store == nullptr)
        return;

    if (t->category == "Orchestral")
    {
        // Orchestral strings are tuned in pure fifths: chosen once per visit to the chooser,
        // so that the user can still pick another temperament afterwards.
        if (! orchestralTemperamentHandled && isShowing())
        {
            const juce::String stretched ("Stretched Perfect 5ths");
            store->selectTemperament (stretched);
            config.custom_temperament = stretched.toStdString();
            if (isFullPage && temperamentButton != nullptr)
                temperamentButton->setEnabled (true);
            state->pitchSettingsBroadcaster.sendChangeMessage();
            // Set once the choice was made on a showing page; a call while the page is hidden
            // leaves it to a later one.
            orchestralTemperamentHandled = true;
        }
    }
    else if (store->getCurrentTemperamentName() != juce::String (config.custom_temperament))
    {
        store->selectTemperament (juce::String (config.custom_temperament));
    }
}

void ToneGenPage::showStringPadStates (double h)
{
    auto* t = selectedTuning (context);
    if (t != nullptr && keyStringGrid->getNumPads() > 0)
    {
        int start = 0, count = keyStringGrid->getNumPads();
        if (t->segments.size() > 0)
        {
            // Segments of 4 and 6 pads with section 1 selected give start 4 and count 6. An index
            // outside the list leaves count at 0, and no pad changes.
            const int s = keyStringGrid->getSelectedSection();
            count = 0;
            if (juce::isPositiveAndBelow (s, t->segments.size()))
            {
                for (int i = 0; i < s; ++i)
                    start += juce::jmax (0, t->segments[i]);
                count = juce::jmax (0, t->segments[s]);
            }
        }
        // A start beyond the grid makes count negative, and both loops below then do nothing.
        count = juce::jmin (count, keyStringGrid->getNumPads() - start);

        const auto noteOf = [t] (int i) { return t->notes.isEmpty() ? 60 : (int) t->notes[i % t->notes.size()]; };
        // The strict comparison keeps the earlier pad on a tie: h = 61 between strings 60 and 62
        // picks the one at 60.
        int nearest = -1;
        for (int i = start; i < start + count; ++i)
            if (nearest < 0 || std::abs (noteOf (i) - h) < std::abs (noteOf (nearest) - h))
                nearest = i;

        const auto& config = context.config();
        // Turns cents into semitones, the unit of h: 20 becomes 0.2.
        const double limit = config.stringOutOfTuneLimits[(size_t) ZVConfig::clampSkillLevel (config.skill_mode_string)] / 100.0;

        for (int i = start; i < start + count; ++i)
        {
            // For a nearest string at 64 and a limit of 0.2, an unlit 64.1 gives 1, 64.5 gives 2,
            // 63.9 gives 3 and 63.5 gives 4. State 5 needs h to round to the string while the
            // readouts are lit. The section's other pads go back to 0.
            int state = 0;
            if (i == nearest)
            {
                const int p = noteOf (i);
                if (p == (int) std::nearbyint (h) && readoutsLit) state = 5;
                else if (h > p)                                state = h - p > limit ? 2 : 1;
                else                                           state = p - h > limit ? 4 : 3;
            }
            keyStringGrid->setPadState (state, i);
        }
    }

    // Any value but -1 tells idleReadouts that there may be pad states to clear.
    lastStringNote = (int) h;
}
