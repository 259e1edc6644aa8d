/*
 * Rotates the picture from a timer, taking each step from the time really elapsed, so late ticks
 * do not slow it down.
 */
#include "ImageSpinner.h"

void ImageSpinner::setSpinning (bool on, float revolutionsPerMinute)
{
    if (on)
    {
        rpm = revolutionsPerMinute;
        angle = 0.0f;
        lastTimeMs = juce::Time::getMillisecondCounter();
        startTimer (33);
    }
    else
    {
        stopTimer();
    }
}

void ImageSpinner::step (std::uint32_t nowMs)
{
    // Unsigned difference: a wrap of the counter does not make a jump.
    const std::uint32_t elapsed = nowMs - lastTimeMs;
    // At 60 rpm, 500 ms adds half a turn, or pi.
    angle += (float) ((double) elapsed / 60000.0 * rpm * juce::MathConstants<double>::twoPi);
    const auto b = getBounds();
    // The pivot is in the parent's coordinates, where a component's transform applies.
    setTransform (juce::AffineTransform::rotation (angle, (float) (b.getX() + b.getWidth() / 2),
                                                   (float) (b.getY() + b.getHeight() / 2)));
    repaint();
    lastTimeMs = nowMs;
}

void ImageSpinner::timerCallback()
{
    step (juce::Time::getMillisecondCounter());
}
