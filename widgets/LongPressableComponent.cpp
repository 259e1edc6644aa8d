/*
 * Starts a timer on each press; either the timer reports a long press or the release reports a
 * tap, with longPressFired keeping it to one of them.
 */
#include "widgets/LongPressableComponent.h"

LongPressableComponent::~LongPressableComponent()
{
    stopTimer (longPressTimerId);
}

void LongPressableComponent::mouseDown (const juce::MouseEvent&)
{
    longPressFired = false;
    pressTimeMs = clock();
    pressed = true;
    startTimer (longPressTimerId, longPressDelayMs);
}

void LongPressableComponent::mouseUp (const juce::MouseEvent&)
{
    stopTimer (longPressTimerId);
    pressed = false;

    if (! longPressFired)
        tapped();
}

void LongPressableComponent::timerCallback (int timerID)
{
    if (timerID != longPressTimerId || ! pressed || longPressFired)
        return;

    const auto elapsed = clock() - pressTimeMs;

    // With a delay of 1000, a tick at 990 ms restarts the timer for the last 10.
    if (elapsed >= longPressDelayMs)
    {
        longPressFired = true;
        // The timer repeats until stopped.
        stopTimer (longPressTimerId);
        longPressed();
    }
    else
    {
        // Timers may come a little early: check again when the rest has passed, not a whole
        // delay later.
        startTimer (longPressTimerId, (int) juce::jmax ((juce::int64) 1, longPressDelayMs - elapsed));
    }
}
