// The practice timer's panel: its time texts, its two layouts and its buttons.

#include "pages/metronome/TimerDisplayView.h"
#include "widgets/DurationChooser.h"

#include <gtest/gtest.h>

namespace
{
class TimerDisplayViewTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

TEST_F (TimerDisplayViewTest, TimeTextsFollowElapsedAndTotal)
{
    TimerDisplayView view;
    view.setSize (320, 225);
    view.setRunning (true);

    const struct { double total, elapsed; const char* elapsedText; const char* remainingText; } cases[] = {
        { 600.0, 59.9, "00:59", "09:01" },
        { 7200.0, 3725.0, "1:02:05", "57:55" },
        { 10.0, 12.5, "00:12", "--:--" },    // beyond the total
        { 0.0, 0.4, "00:00", "00:00" },
    };

    for (auto& c : cases)
    {
        view.setTotalDuration (c.total);
        view.setElapsed (c.elapsed + 1000.0);   // moves the whole seconds, so the texts are written
        view.setElapsed (c.elapsed);
        EXPECT_EQ (view.getElapsedLabel().getText(), c.elapsedText) << c.elapsed;
        EXPECT_EQ (view.getRemainingLabel().getText(), c.remainingText) << c.elapsed;
    }

    // Labels 40 pixels wide or less show nothing.
    view.setSize (50, 225);
    view.setElapsed (5.0);
    EXPECT_TRUE (view.getElapsedLabel().getText().isEmpty());
    EXPECT_TRUE (view.getRemainingLabel().getText().isEmpty());
}

TEST_F (TimerDisplayViewTest, CompactPanelHidesTheTitleAndPutsTheTimesSideBySide)
{
    TimerDisplayView view;
    view.setSize (320, 140);
    EXPECT_TRUE (view.isCompact());
    EXPECT_FALSE (view.getTitleLabel().isVisible());
    EXPECT_EQ (view.getElapsedLabel().getY(), view.getRemainingLabel().getY());
    EXPECT_LT (view.getElapsedLabel().getRight(), view.getRemainingLabel().getX());
    EXPECT_EQ (view.getStartTimerOnlyButton().getHeight(), 40 - 8);

    view.setSize (320, 225);
    EXPECT_FALSE (view.isCompact());
    EXPECT_TRUE (view.getTitleLabel().isVisible());
    EXPECT_LT (view.getElapsedLabel().getBottom(), view.getRemainingLabel().getBottom());
    EXPECT_EQ (view.getStartTimerOnlyButton().getHeight(), 48 - 8);

    view.setSize (320, 320);
    EXPECT_EQ (view.getStartTimerOnlyButton().getHeight(), 68 - 8);
}

TEST_F (TimerDisplayViewTest, ButtonsStartWhileIdleAndCancelWhileRunning)
{
    TimerDisplayView view;
    view.setSize (320, 225);
    juce::StringArray calls;
    view.onStart = [&] (bool met) { calls.add (met ? "start met" : "start"); };
    view.onCancel = [&] (bool stop) { calls.add (stop ? "cancel stop" : "cancel"); };
    view.onDurationChanged = [&] (double s) { calls.add ("length " + juce::String (s)); };

    view.getStartTimerOnlyButton().triggerClick();
    view.getStartMetAndTimerButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    view.setRunning (true);
    EXPECT_EQ (view.getStartTimerOnlyButton().getButtonText(), "Cancel");
    EXPECT_EQ (view.getStartMetAndTimerButton().getButtonText(), "Cancel + Stop");
    view.getStartTimerOnlyButton().triggerClick();
    view.getStartMetAndTimerButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    view.setRunning (false);
    EXPECT_EQ (view.getStartTimerOnlyButton().getButtonText(), "Start Timer Only");

    // A click in the chooser reports the chosen length; setting it from code does not.
    view.setTotalDuration (125.0);
    EXPECT_EQ (view.getDurationChooser().getDuration(), 125.0);
    view.getDurationChooser().updateFromLists();

    EXPECT_EQ (calls, (juce::StringArray { "start", "start met", "cancel", "cancel stop", "length 125" }));
    EXPECT_EQ (view.getTotalDuration(), 125.0);
}
