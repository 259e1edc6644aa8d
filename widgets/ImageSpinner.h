#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** A rotating activity picture (the owner sets the image): turns at a given speed in
    revolutions per minute, anticlockwise when negative, about 30 steps per second. */
class ImageSpinner : public juce::ImageComponent,
                     private juce::Timer
{
public:
    ImageSpinner() = default;
    ~ImageSpinner() override { stopTimer(); }

    /** Starts again from angle 0 at rpm, or stops (the last rotation stays). */
    void setSpinning (bool on, float rpm);
    bool isSpinning() const noexcept { return isTimerRunning(); }
    float getAngle() const noexcept { return angle; }

    /** One step: the angle grows by the time since the last step (millisecond counter). */
    void step (std::uint32_t nowMs);

private:
    void timerCallback() override;

    float rpm = 0.0f;
    float angle = 0.0f;
    std::uint32_t lastTimeMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageSpinner)
};
