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

    if (clock() - pressTimeMs >= longPressDelayMs)
    {
        longPressFired = true;
        stopTimer (longPressTimerId);
        longPressed();
    }
}
