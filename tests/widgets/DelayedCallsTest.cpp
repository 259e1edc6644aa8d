// One-shot delayed calls owned by their object: run once after their delay, never after the
// owner has gone, and free to schedule more from inside a call.
#include "widgets/DelayedCalls.h"
#include "support/PumpUntil.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** Runs the message loop until the millisecond counter has passed the given time. */
void pumpPast (juce::uint32 time)
{
    zvtest::pumpUntil ([time] { return juce::Time::getMillisecondCounter() > time; }, 60000);
}
} // namespace

using zvtest::pumpUntil;

TEST (DelayedCalls, RunOnceAfterTheirDelayAndNeverOnceTheOwnerHasGone)
{
    juce::ScopedJuceInitialiser_GUI gui;
    int early = 0, late = 0, chained = 0;

    // The late call is far enough behind the others that a loaded machine still runs them first.
    const auto start = juce::Time::getMillisecondCounter();
    auto calls = std::make_unique<DelayedCalls>();
    calls->callAfter (30, [&] { ++early; });
    calls->callAfter (1500, [&] { ++late; });
    calls->callAfter (30, [&]
    {
        // A call may add another, which reuses nothing of the running one.
        calls->callAfter (30, [&] { ++chained; });
    });
    EXPECT_EQ (calls->getNumWaiting(), 3);

    pumpUntil ([&] { return early > 0 && chained > 0; });
    EXPECT_EQ (early, 1);
    EXPECT_EQ (chained, 1);
    EXPECT_EQ (late, 0);
    EXPECT_EQ (calls->getNumWaiting(), 1);

    calls = nullptr;   // the owner goes with a call still waiting
    pumpPast (start + 1700);
    EXPECT_EQ (late, 0);
    EXPECT_EQ (early, 1) << "each call runs once";
}

TEST (DelayedCalls, CancelAllDropsWhatWaitsAndLaterCallsStillRun)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DelayedCalls calls;
    int ran = 0;

    const auto start = juce::Time::getMillisecondCounter();
    calls.callAfter (50, [&] { ++ran; });
    calls.cancelAll();
    EXPECT_EQ (calls.getNumWaiting(), 0);
    calls.callAfter (20, [&] { ran += 10; });
    pumpUntil ([&] { return ran >= 10; });
    pumpPast (start + 150);   // past the dropped call's time
    EXPECT_EQ (ran, 10);
}
