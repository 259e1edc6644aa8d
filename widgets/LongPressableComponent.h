#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A component base that tells a press held for longPressDelayMs (a long press) from a shorter
    one (a tap) and reports each through a virtual operation.

    Presses are timed on the monotonic millisecond clock, so changing the system time during a
    press does not change its length. Subclasses that override mouseDown or mouseUp call these
    first.
*/
class LongPressableComponent : public juce::MultiTimer,
                               public virtual juce::Component
{
public:
    LongPressableComponent() = default;
    ~LongPressableComponent() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void timerCallback (int timerID) override;

    /** The press has lasted the long-press time (called once per press). */
    virtual void longPressed() {}

    /** The press ended before the long-press time. */
    virtual void tapped() {}

    bool pressed = false;             ///< a press is in progress
    bool longPressFired = false;      ///< the current press has been reported as long
    juce::int64 pressTimeMs = 0;      ///< when the current press began, on the clock below
    int longPressDelayMs = 1000;      ///< how long a press must last to count as long
    int longPressTimerId = 1;         ///< the multi-timer id used for the check

    /** Milliseconds of a monotonic clock; tests replace it. */
    std::function<juce::int64()> clock = [] { return (juce::int64) juce::Time::getMillisecondCounterHiRes(); };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LongPressableComponent)
};
