#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class QuorDrawableButton;
class DurationChooser;

/** The practice timer's panel. Idle, it shows a title, a duration chooser and the buttons
    "Start Timer Only" and "Start Met + Timer"; running, the elapsed and remaining time in large
    digits, and the buttons become "Cancel" and "Cancel + Stop". Each change of look is a 250 ms
    fade.

    The panel keeps no timer: its owner starts and stops the practice timer through the
    callbacks and feeds it the running state, the total and the elapsed time.
*/
class TimerDisplayView : public juce::Component
{
public:
    TimerDisplayView();
    ~TimerDisplayView() override;

    /** A start button was pressed while idle (true: "Start Met + Timer"). */
    std::function<void (bool withMetronome)> onStart;
    /** A cancel button was pressed while running (true: "Cancel + Stop"). */
    std::function<void (bool stopMetronome)> onCancel;
    /** The user picked a new duration (seconds). */
    std::function<void (double seconds)> onDurationChanged;

    /** Changes the look when the running state changes. */
    void setRunning (bool isRunning);
    bool isRunning() const noexcept { return running; }
    /** The metronome's stopped state as the owner last saw it. */
    void setStopped (bool isStopped);
    void setTotalDuration (double seconds);
    double getTotalDuration() const noexcept { return totalSeconds; }
    /** Owners call it while running; the labels change at whole seconds. */
    void setElapsed (double seconds);
    void setTitleText (const juce::String& text);

    /** Fades the children between the idle and the running look. */
    void updateControls();
    /** The title's visibility and the two time texts. */
    void updateTimeLabels();

    /** "mm:ss" under an hour, else "h:mm:ss". */
    static juce::String formatTime (int wholeSeconds);

    void resized() override;
    void paint (juce::Graphics&) override {}

    /** A start button also closes the enclosing call-out box. */
    bool dismissAfterStart = false;

    juce::Label& getTitleLabel() noexcept { return *titleLabel; }
    juce::Label& getElapsedLabel() noexcept { return *elapsedLabel; }
    juce::Label& getRemainingLabel() noexcept { return *remainingLabel; }
    juce::Button& getStartTimerOnlyButton() noexcept;
    juce::Button& getStartMetAndTimerButton() noexcept;
    DurationChooser& getDurationChooser() noexcept { return *durationChooser; }
    bool isCompact() const noexcept { return compact; }

private:
    void buttonPressed (bool flag);

    std::unique_ptr<juce::Label> titleLabel, elapsedLabel, remainingLabel, elapsedCaption, remainingCaption;
    std::unique_ptr<QuorDrawableButton> startMetAndTimerButton, startTimerOnlyButton;
    std::unique_ptr<DurationChooser> durationChooser;

    double elapsedSeconds = 0.0, totalSeconds = 0.0;
    bool running = false, stopped = true;
    int elapsedWholeSeconds = 0, remainingWholeSeconds = 0;
    bool compact = false, tall = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimerDisplayView)
};

/** Closes the call-out box around component after the current event has been handled (its
    content may be the caller); nothing without such a box. */
void dismissEnclosingCallOutBox (juce::Component* component);
