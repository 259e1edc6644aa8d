// Local-time conversions run at once on the statistics worker, the controller's jobs and the
// message thread. Each thread must get the answers one thread alone gets. The test keeps the
// zone the process was started with (no TZ of its own), so that in the sanitizer build it
// meets the time-zone handling the programs run with.
#include "app/stats/StatsCalendar.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace
{
    struct Conversions
    {
        double midnight = 0.0, previousMidnight = 0.0;
        int days = 0;
        long offset = 0;
        juce::int64 juceLocal = 0;
        int juceOffset = 0;

        bool operator== (const Conversions&) const = default;
    };

    Conversions convert (double seconds)
    {
        const auto day = StatsCalendar::localDate (seconds);
        const juce::Time local ((int) day.year(), (int) day.month() - 1, (int) day.day(), 12, 30);

        return { StatsCalendar::localMidnight (seconds), StatsCalendar::previousLocalMidnight (seconds),
                 StatsCalendar::dayCount (seconds - 40 * 86400.0, seconds), StatsCalendar::utcOffsetSeconds (seconds),
                 local.toMilliseconds(), juce::Time ((juce::int64) (seconds * 1000.0)).getUTCOffsetSeconds() };
    }
}

TEST (StatsCalendar, ConvertsTheSameOnSeveralThreadsAtOnce)
{
    // Around daylight-saving changes in many zones, a leap day and the ends of the calendar.
    const std::array<double, 8> times { 1774746000.0, 1792890000.0, 1709208000.0, 1735689599.0,
                                        0.0, 951782400.0, StatsCalendar::earliestTime, StatsCalendar::latestTime };
    std::vector<Conversions> expected;

    for (auto t : times)
        expected.push_back (convert (t));

    std::atomic<int> mismatches { 0 };
    std::atomic<bool> go { false };
    std::vector<std::thread> threads;

    for (int i = 0; i < 4; ++i)
        threads.emplace_back ([&]
        {
            while (! go.load())
                std::this_thread::yield();

            for (int round = 0; round < 200; ++round)
                for (std::size_t k = 0; k < times.size(); ++k)
                    if (! (convert (times[k]) == expected[k]))
                        ++mismatches;
        });

    go = true;

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (mismatches.load(), 0);
}
