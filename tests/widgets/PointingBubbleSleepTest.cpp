// A message bubble does not poll while it shows: it sleeps until a mouse press reaches the
// program, and is gone right after it, or until its time is up.
#include "widgets/PointingBubble.h"

#include "support/PumpUntil.h"

#include <gtest/gtest.h>

namespace
{
constexpr int deadlineMs = 10000;

// The framework keeps the bubble's poll a private base; the test looks at it as that base.
const juce::Timer& pollOf (const juce::BubbleMessageComponent& bubble) { return (const juce::Timer&) bubble; }

// The desktop looks at the mouse ten times a second while anyone listens to every mouse event.
bool desktopPollsTheMouse() { return ((const juce::Timer&) juce::Desktop::getInstance()).isTimerRunning(); }

struct BubbleOnScreen
{
    BubbleOnScreen()
    {
        window.setBounds (100, 100, 400, 300);
        window.addToDesktop (0);
        window.setVisible (true);
        window.addAndMakeVisible (target);
        target.setBounds (150, 200, 60, 30);
        window.addChildComponent (bubble);
    }

    ~BubbleOnScreen() { window.removeFromDesktop(); }

    /** A press and release through the window's peer, at a point away from the bubble. */
    void click()
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);

        for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 juce::ModifierKeys() })
        {
            eventTime += 50;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 20.0f, 280.0f }, mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    eventTime);
        }
    }

    juce::Component window, target;
    PointingBubble bubble;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
} // namespace

TEST (PointingBubbleSleep, ABubbleWakesOnlyForAClickOrAtItsEnd)
{
    juce::ScopedJuceInitialiser_GUI gui;

    // The wake-up that is set: none, or one at the end of the bubble's time.
    struct Case { const char* name; int durationMs; bool pointsAtControl; };
    const Case cases[] {
        { "at a control, until a click", 0, true },
        { "at an area, until a click", 0, false },
        { "at a control, for a while", 20000, true },
        { "at an area, for a while", 20000, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BubbleOnScreen screen;
        const auto message = PointingBubble::messageText ("a message", juce::Colours::white);

        if (c.pointsAtControl)
            screen.bubble.showPointingAt (screen.target, message, c.durationMs, true);
        else
            screen.bubble.showPointingAt ([] { return juce::Rectangle<int> (100, 0, 200, 2); }, message, c.durationMs, true);

        ASSERT_TRUE (screen.bubble.isShowing());
        EXPECT_EQ (pollOf (screen.bubble).isTimerRunning(), c.durationMs > 0);
        EXPECT_TRUE (desktopPollsTheMouse()) << "it listens for a press anywhere";
        if (c.durationMs > 0)
        {
            EXPECT_GT (pollOf (screen.bubble).getTimerInterval(), c.durationMs - 1000) << "one look, at the end";
        }

        // Either way a click ends it.
        screen.click();
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return ! screen.bubble.isVisible(); }, deadlineMs));
        EXPECT_FALSE (pollOf (screen.bubble).isTimerRunning()) << "nothing polls after the bubble is gone";
        EXPECT_FALSE (desktopPollsTheMouse());
    }
}

TEST (PointingBubbleSleep, ABubbleWithoutAClickEndsWhenItsTimeIsUp)
{
    juce::ScopedJuceInitialiser_GUI gui;
    BubbleOnScreen screen;
    const auto shownAt = juce::Time::getMillisecondCounter();
    screen.bubble.showPointingAt (screen.target, PointingBubble::messageText ("a message", juce::Colours::white), 300, true);

    EXPECT_TRUE (zvtest::pumpUntil ([&] { return ! screen.bubble.isVisible(); }, deadlineMs));
    EXPECT_GE (juce::Time::getMillisecondCounter() - shownAt, 300u);
    EXPECT_FALSE (pollOf (screen.bubble).isTimerRunning());
    EXPECT_FALSE (desktopPollsTheMouse());
}

TEST (PointingBubbleSleep, ABubbleWhoseControlLeavesTheScreenStopsPolling)
{
    juce::ScopedJuceInitialiser_GUI gui;
    BubbleOnScreen screen;
    screen.bubble.showPointingAt (screen.target, PointingBubble::messageText ("a message", juce::Colours::white), 20000, true);
    ASSERT_TRUE (pollOf (screen.bubble).isTimerRunning());

    screen.target.setVisible (false);
    EXPECT_FALSE (screen.bubble.isVisible());
    EXPECT_FALSE (pollOf (screen.bubble).isTimerRunning());
    EXPECT_FALSE (desktopPollsTheMouse());
}
