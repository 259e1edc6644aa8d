// One-shot delayed calls owned by their object: run once after their delay, never after the
// owner has gone, and free to schedule more from inside a call.
#include "widgets/DelayedCalls.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}
} // namespace

TEST (DelayedCalls, RunOnceAfterTheirDelayAndNeverOnceTheOwnerHasGone)
{
    juce::ScopedJuceInitialiser_GUI gui;
    int early = 0, late = 0, chained = 0;

    auto calls = std::make_unique<DelayedCalls>();
    calls->callAfter (30, [&] { ++early; });
    calls->callAfter (400, [&] { ++late; });
    calls->callAfter (30, [&]
    {
        // A call may add another, which reuses nothing of the running one.
        calls->callAfter (30, [&] { ++chained; });
    });
    EXPECT_EQ (calls->getNumWaiting(), 3);

    pump (200);
    EXPECT_EQ (early, 1);
    EXPECT_EQ (chained, 1);
    EXPECT_EQ (late, 0);
    EXPECT_EQ (calls->getNumWaiting(), 1);

    calls = nullptr;   // the owner goes with a call still waiting
    pump (500);
    EXPECT_EQ (late, 0);
    EXPECT_EQ (early, 1) << "each call runs once";
}

TEST (DelayedCalls, CancelAllDropsWhatWaitsAndLaterCallsStillRun)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DelayedCalls calls;
    int ran = 0;

    calls.callAfter (50, [&] { ++ran; });
    calls.cancelAll();
    EXPECT_EQ (calls.getNumWaiting(), 0);
    calls.callAfter (20, [&] { ran += 10; });
    pump (200);
    EXPECT_EQ (ran, 10);
}
