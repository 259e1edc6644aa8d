#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class DurationChooser;
class QuorDrawableButton;

/** Closes the call-out box around a component: posts a message that dismisses the nearest
    enclosing juce::CallOutBox, if it still exists when the message arrives, so that the click
    handler asking for it returns before the box and its content go. Nothing without one. */
void dismissEnclosingCallOutBox (juce::Component* component);

/** The practice timer panel. Idle: a title, a duration chooser and "Start Timer Only" /
    "Start Met + Timer"; running: elapsed and remaining time in large digits with captions, and
    the buttons read "Cancel" / "Cancel + Stop". Every change between the two fades in 250 ms.

    It keeps no timer: the owner starts and stops the practice timer through the callbacks and
    feeds the running state, the total and the elapsed time.
*/
class TimerDisplayView : public juce::Component
{
public:
    TimerDisplayView();
    ~TimerDisplayView() override;

    std::function<void (bool withMetronome)> onStart;
    std::function<void (bool alsoStopMetronome)> onCancel;
    std::function<void (double seconds)> onDurationChanged;

    void setRunning (bool isRunning);
    void setStopped (bool metronomeStopped);
    void setTotalDuration (double seconds);
    /** Owners call it only while running; the labels change at whole seconds. */
    void setElapsed (double seconds);
    void setTitleText (const juce::String& text);

    void updateControls();
    void updateTimeLabels();

    /** A start button also closes the enclosing call-out box. */
    bool dismissAfterStart = false;

    bool isRunning() const noexcept   { return running; }
    bool isCompact() const noexcept   { return compact; }
    bool isTall() const noexcept      { return tall; }
    double getTotalSeconds() const noexcept { return totalSeconds; }

    /** "%02d:%02d" under an hour, else "%d:%02d:%02d". */
    static juce::String formatTime (int wholeSeconds);

    void paint (juce::Graphics&) override {}
    void resized() override;

    std::unique_ptr<juce::Label> titleLabel, elapsedLabel, remainingLabel, elapsedCaption, remainingCaption;
    std::unique_ptr<QuorDrawableButton> startMetAndTimerButton, startTimerOnlyButton;
    std::unique_ptr<DurationChooser> durationChooser;

private:
    void startOrCancel (bool flag);
    void adoptChooserDuration();

    double elapsedSeconds = 0.0, totalSeconds = 0.0;
    bool running = false, stopped = true;
    int elapsedWholeSeconds = 0, remainingWholeSeconds = 0;
    bool compact = false, tall = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimerDisplayView)
};
