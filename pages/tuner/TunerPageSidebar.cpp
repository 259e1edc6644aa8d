// The tuner page's own record/play sidebar, opened by a swipe from the left edge when the
// application shell does not show its sidebar on every page.

#include "pages/tuner/TunerPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ToneSlotEngine.h"
#include "audio/sound/synth/PatchConfig.h"

#include <cmath>

// The configuration is the source of truth: callers write recordingSidebarState first and then
// call this. The page's own sidebar stays closed while the setting for a permanent one is on.
void TunerPage::updateRecordSidebarVisibility()
{
    const auto& config = context.shared().config;
    setSidebarShown (! config.recordingSidebarAlwaysOn && config.recordingSidebarState != 0);
}

// The early return spares a new layout when nothing changes. Closing also hides playRecView, but
// opening does not bring it back.
void TunerPage::setSidebarShown (bool shouldBeShown)
{
    if (shouldBeShown == sidebarShown)
        return;

    sidebarShown = shouldBeShown;

    if (sidebarShown)
        recordSidebar.updateButtonStates();
    else
        playRecView.setVisible (false);

    recordSidebar.setVisible (sidebarShown);
    // Last, so that the layout sees the new sidebarShown.
    resized();
}

void TunerPage::recordPlayStateChanged (RecordPlaySidebar*)
{
    // A running recording keeps the sidebar open, so that it can be stopped.
    if (ActionBridge::isRecording())
        return;

    context.shared().config.recordingSidebarState = 0;
    updateRecordSidebarVisibility();
}

void TunerPage::showFilesRequested (RecordPlaySidebar*)
{
    if (onShowFilesRequested)
        onShowFilesRequested();
}

//==============================================================================
void TunerPage::mouseDown (const juce::MouseEvent& event)
{
    // The first matching area wins. Presses on the practice and transposition areas only set a
    // flag, and mouseUp() acts if the release is in the same area; the pitch wheel sounds at once.
    auto* state = &context.shared();
    const auto& config = state->config;
    auto* slots = context.toneSlots();
    // The press may have landed on a child component, while the areas are in page coordinates.
    const auto e = event.getEventRelativeTo (this);
    const auto p = e.position;
    const bool free = juce::Component::getCurrentlyModalComponent() == nullptr;
    // Nothing is hit while a modal component is open, nor in an area without a size.
    const auto hits = [&] (const juce::Rectangle<float>& area) { return free && ! area.isEmpty() && area.contains (p); };

    if (config.show_time_streaks && hits (practiceArea))
    {
        practicePressed = true;
    }
    else if (hits (transpositionArea))
    {
        transposePressed = true;
    }
    else if (hits (pitchWheelArea))
    {
        if (slots != nullptr && ! slots->isSustainOn() && lastPitch > 0.0f)
        {
            // The note last heard, moved by octaves into the instrument's range.
            int n = (int) std::nearbyint (lastPitch);
            float lowest = 0.0f, highest = 127.0f;

            if (auto* patch = state->currentPatch)
            {
                lowest = patch->min_pitch;
                // At least an octave of range, so that octave steps can land inside it. With
                // limits of 40 and 45, note 46 would drop to 34 and miss; with 52 as the upper
                // limit it stays.
                highest = juce::jmax (patch->min_pitch + 12.0f, patch->max_pitch);
            }

            // The guard bounds the loop: 20 steps cover 240 semitones, more than the whole range
            // of 0 to 127.
            for (int guard = 0; (float) n < lowest && guard < 20; ++guard)
                n += 12;

            for (int guard = 0; (float) n > highest && guard < 20; ++guard)
                n -= 12;

            // Note 60 gives octave 4.
            octave = n / 12 - 1;
            optionView.getToneWheel().octave = octave;
            optionView.getOctaveLabel().setText (juce::String (octave), juce::dontSendNotification);
            slots->startTone ((float) n, 1.0f, 0, false, 29, false);
            tonePlaying = true;
            optionView.toneWheelTouchBegan();
        }
        else if (slots != nullptr && slots->isSustainOn())
        {
            slots->setSustain (false);
            touchStartTime = 0.0;
            lastTouchTime = 0.0;
        }
    }
    else
    {
        // The swipe may begin up to 80 pixels right of the temperament button's left edge: with
        // the button at 200, anywhere left of 280.
        const int edge = showHeaderControls ? temperamentButton.getX() + 80 : 0;
        swipeTracking = ! config.recordingSidebarAlwaysOn && showHeaderControls && e.x < edge && free;
        const bool onButton = event.eventComponent == &pitchRefButton || event.eventComponent == &tunerModeButton;

        // A swipe that starts on one of the two buttons is still tracked, but the hint does not
        // peek out, as the press may be a plain click.
        if (swipeTracking && ! sidebarShown && ! onButton)
        {
            recHintLabel.setVisible (true);
            recHintLabel.toFront (false);
            juce::Desktop::getInstance().getAnimator().animateComponent (&recHintLabel, recHintPeekBounds, 1.0f, 300, false, 1.0, 1.0);
        }
    }

    mouseDownTime = juce::Time::getMillisecondCounter();
}

void TunerPage::mouseDrag (const juce::MouseEvent& e)
{
    if (! swipeTracking)
        return;

    auto& config = context.shared().config;
    const int dx = juce::roundToInt ((float) e.getDistanceFromDragStartX());

    if (sidebarShown)
    {
        // A recording in progress keeps the sidebar open.
        if (dx < -30 && ! ActionBridge::isRecording())
        {
            // It takes more than 30 pixels to the left to close. Tracking then stops, so the same
            // drag cannot open the sidebar again.
            config.recordingSidebarState = 0;
            updateRecordSidebarVisibility();
            swipeTracking = false;
        }

        return;
    }

    if (dx > 3)
    {
        // The animation begun in mouseDown() would otherwise keep moving the hint away from the
        // finger.
        juce::Desktop::getInstance().getAnimator().cancelAnimation (&recHintLabel, false);
        recHintLabel.setBounds (recHintPeekBounds.translated (juce::jlimit (0, sidebarSwipeOpenDistance, dx), 0));
    }

    if (dx >= sidebarSwipeOpenDistance)
    {
        config.recordingSidebarState = 1;
        updateRecordSidebarVisibility();
        // The hint is put back here because mouseUp() does so only while swipeTracking is still
        // set.
        recHintLabel.setBounds (recHintRestBounds);
        recHintLabel.setVisible (false);
        swipeTracking = false;
    }
}

void TunerPage::mouseUp (const juce::MouseEvent& event)
{
    auto* slots = context.toneSlots();
    const auto e = event.getEventRelativeTo (this);

    if (transposePressed && transpositionArea.contains (e.position))
        showTransposeChooser (e.getPosition());

    if (practicePressed && practiceArea.contains (e.position) && e.getNumberOfClicks() == 1)
    {
        // A press of exactly practiceLongPressMs still counts as short.
        const bool longPress = juce::Time::getMillisecondCounter() - mouseDownTime > practiceLongPressMs;
        const auto& hook = longPress ? onShowPitchStatsOptions : onShowPracticeTimerMenu;

        if (hook)
            hook (statsBar);
    }

    if (tonePlaying)
    {
        optionView.toneWheelTouchEnded();

        // With sustain on, the tone goes on after the release; the next press on the wheel area
        // switches sustain off.
        if (slots != nullptr && ! slots->isSustainOn())
            slots->stopToneSlot (0, false);
    }

    if (swipeTracking)
    {
        juce::Desktop::getInstance().getAnimator().cancelAnimation (&recHintLabel, false);
        recHintLabel.setBounds (recHintRestBounds);
        recHintLabel.setVisible (false);
    }

    // Cleared on every release, wherever it happens, so no press carries over into the next one.
    practicePressed = transposePressed = tonePlaying = swipeTracking = false;
}
