// A caller waiting for the queued records sleeps until the worker has written them: it is
// woken once they are, and otherwise only at its time-out.

#include "StatsTestSupport.h"

#include <sys/resource.h>

#include <chrono>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

/** Times the calling thread gave up the processor of its own accord (slept, waited). */
long voluntarySwitchesOfThisThread()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

struct WaitOutcome
{
    bool written = false;
    std::chrono::milliseconds took { 0 };
    long wakes = 0;
};

WaitOutcome waitOnThisThread (StatsManager& store, int timeoutMs)
{
    const auto switchesBefore = voluntarySwitchesOfThisThread();
    const auto start = Clock::now();
    WaitOutcome outcome;
    outcome.written = store.waitUntilWritten (timeoutMs);
    outcome.took = std::chrono::duration_cast<std::chrono::milliseconds> (Clock::now() - start);
    outcome.wakes = voluntarySwitchesOfThisThread() - switchesBefore;
    return outcome;
}
} // namespace

TEST (StatsWait, WithoutADatabaseTheWaiterSleepsUntilItsTimeOutAndReportsTheRecordsUnwritten)
{
    StatsManager store;
    auto group = makeTuneGroup (1.0e9, 4);
    store.handlePitchStats (group);

    const auto outcome = waitOnThisThread (store, 400);

    EXPECT_FALSE (outcome.written);
    EXPECT_GE (outcome.took.count(), 400);
    // A loop polling the rings would wake hundreds of times in 400 ms.
    EXPECT_LT (outcome.wakes, 20);
    EXPECT_EQ (store.getWrittenGroupCount(), 0);
}

TEST (StatsWait, AWaiterReturnsAsSoonAsTheWorkerHasWrittenWhatWasQueued)
{
    const auto file = makeScratchFolder().getChildFile (".stats.db");
    StatsManager store;

    for (int i = 0; i < 10; ++i)
    {
        auto group = makeTuneGroup (1.0e9 + i * 60, 5);
        store.handlePitchStats (group);
    }

    WaitOutcome outcome;
    std::thread waiter ([&] { outcome = waitOnThisThread (store, 60000); });

    // The records can drain only once a file is open.
    store.setDatabaseFile (file.getFullPathName().toStdString());
    waiter.join();

    EXPECT_TRUE (outcome.written);
    EXPECT_LT (outcome.took.count(), 20000);
    EXPECT_EQ (store.getWrittenGroupCount(), 10);

    // Nothing queued: it returns at once.
    const auto idle = waitOnThisThread (store, 60000);
    EXPECT_TRUE (idle.written);
    EXPECT_LT (idle.took.count(), 1000);
}
