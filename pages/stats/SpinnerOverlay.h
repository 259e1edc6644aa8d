#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The translucent busy overlay that the statistics views lay over themselves while their
    queries run: a faint black veil with the look-and-feel's spinning wait animation in white,
    40 pixels square, in the middle.

    The owner sizes it to cover itself and shows or hides it. It repaints every 16 ms while
    visible and runs no timer while hidden (as it starts). Message thread only.
*/
class SpinnerOverlay : public juce::Component,
                       private juce::Timer
{
public:
    SpinnerOverlay();
    ~SpinnerOverlay() override;

    /** True while the 16 ms repaints run. */
    bool isAnimating() const noexcept  { return isTimerRunning(); }

    void paint (juce::Graphics&) override;
    void visibilityChanged() override;

private:
    void timerCallback() override;
    void updateTimer();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpinnerOverlay)
};
