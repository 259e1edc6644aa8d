#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The activity spinner: an image turning at a fixed rate while work runs in the background.
    The angle follows the clock, so a late timer does not slow the turn down.
*/
class ShellImageSpinner final : public juce::ImageComponent,
                                private juce::Timer
{
public:
    ShellImageSpinner();

    /** Starts turning from angle 0 at -20 revolutions per minute and shows the spinner, or
        stops and hides it. */
    void setSpinning (bool on);

    /** One animation step at the given millisecond counter value. */
    void advanceTo (juce::uint32 nowMs);

    float getAngle() const noexcept { return angle; }

    float rpm = -20.0f;

private:
    void timerCallback() override;

    float angle = 0.0f;
    juce::uint32 lastTickMs = 0;
};
