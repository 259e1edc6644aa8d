/*
 * Turns an image by elapsed time: a timer asks for steps, and each step adds the angle for the
 * milliseconds since the last one.
 */
#include "app/shell/ShellImageSpinner.h"

ShellImageSpinner::ShellImageSpinner() : juce::ImageComponent ("activitySpinner")
{
    setComponentID ("activitySpinner");
}

void ShellImageSpinner::setSpinning (bool on)
{
    if (! on)
    {
        stopTimer();
        setVisible (false);
        return;
    }

    rpm = -20.0f;
    angle = 0.0f;
    lastTickMs = juce::Time::getMillisecondCounter();
    startTimer (33);
    setVisible (true);
}

void ShellImageSpinner::advanceTo (juce::uint32 nowMs)
{
    // At -20 rpm, 750 ms adds a quarter turn, about -1.57 radians. The unsigned subtraction stays
    // correct when the millisecond counter wraps round.
    angle += (float) (nowMs - lastTickMs) / 60000.0f * rpm * 2.0f * juce::MathConstants<float>::pi;
    const auto b = getBounds();
    // The pivot is the centre in parent coordinates; getBounds ignores the transform, so it does
    // not drift.
    setTransform (juce::AffineTransform::rotation (angle, (float) (b.getX() + b.getWidth() / 2),
                                                   (float) (b.getY() + b.getHeight() / 2)));
    repaint();
    lastTickMs = nowMs;
}

void ShellImageSpinner::timerCallback()
{
    advanceTo (juce::Time::getMillisecondCounter());
}
