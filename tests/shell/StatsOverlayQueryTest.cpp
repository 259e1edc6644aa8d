// The statistics overlays of the real program read the store on the job thread: while a query
// waits the window goes on, and the figures show once they come back.
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/SessionPage.h"
#include "pages/stats/StatsPage.h"
#include "pages/stats/StreaksOnboardView.h"
#include "shell/MainComponent.h"
#include "shell/ZorventaTunerApplication.h"

#include "ShellTestSupport.h"
#include "support/Heartbeat.h"
#include "support/PumpUntil.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

namespace
{

bool hasRow (const StatsSummaryList& summary, const juce::String& caption)
{
    for (auto& row : summary.getRows())
        if (row.caption == caption)
            return true;

    return false;
}

/** Holds the pool's one thread until released; it posts a marker once it runs, after the
    deliveries of the jobs before it. */
struct PoolHold
{
    explicit PoolHold (juce::ThreadPool& pool)
    {
        pool.addJob (std::function<juce::ThreadPoolJob::JobStatus()> ([gate = gate, started = started]
        {
            juce::MessageManager::callAsync ([started] { *started = true; });
            gate->wait (-1);
            return juce::ThreadPoolJob::jobHasFinished;
        }));
    }

    ~PoolHold() { gate->signal(); }

    std::shared_ptr<juce::WaitableEvent> gate = std::make_shared<juce::WaitableEvent>();
    std::shared_ptr<bool> started = std::make_shared<bool> (false);
};

double wallClock() { return (double) juce::Time::currentTimeMillis() * 0.001; }

std::int64_t storeTimedEvent (double start, double end, double target)
{
    TimedEventRecord event;
    event.start_timestamp = start;
    event.end_timestamp = end;
    event.target_duration = target;
    event.name = event.event_type = "manual";
    return AppState::getInstance()->statsManager->saveTimedEvent (event);
}
} // namespace

TEST (StatsOverlayQueries, RunBesideTheWindowAndTheirFiguresArrive)
{
    shelltest::useScratchHome (zvtest::testScratch(), "overlay-home");
    std::unique_ptr<ZorventaTunerApplication> app;
    auto* main = shelltest::startProgram (app);
    ASSERT_NE (main, nullptr);
    auto* bridge = AppState::getInstance()->actionBridge;
    ASSERT_NE (bridge->getThreadPool(), nullptr);
    ASSERT_TRUE (zvtest::pumpUntil ([] { return AppState::getInstance()->statsManager->isDatabaseOpen(); }, 20000));

    struct Case
    {
        const char* what;
        std::function<StatsOverlayFrame*()> show;
        const char* storedRow;   // a row only the store's figures give
    };
    const Case cases[] = {
        { "the statistics", [main] { main->showStatsPage (true, false); return (StatsOverlayFrame*) main->getStatsPage(); }, "Sessions" },
        { "the streaks",    [main] { main->showStreaksOnboarding (true, false, false); return (StatsOverlayFrame*) main->getStreaksPanel(); },
                            "Longest streak" },
        { "a session",      [main] { main->showSessionPage ({ wallClock() - 60.0, wallClock() }, false, 0);
                                     return (StatsOverlayFrame*) &main->getSessionPage()->getSessionView(); }, "Metronome" },
        { "a timed event",  [main] { const auto id = storeTimedEvent (wallClock() - 120.0, wallClock() - 30.0, 60.0);
                                     main->showSessionPage ({}, false, id);
                                     return (StatsOverlayFrame*) &main->getSessionPage()->getSessionView(); }, "Started" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        // The job thread is held while the overlay asks: a query on the message thread would
        // have its figures in before the window goes on.
        juce::WaitableEvent gate;
        bridge->getThreadPool()->addJob (std::function<juce::ThreadPoolJob::JobStatus()> ([&gate]
        {
            gate.wait (-1);
            return juce::ThreadPoolJob::jobHasFinished;
        }));

        auto* overlay = c.show();
        ASSERT_NE (overlay, nullptr);
        EXPECT_FALSE (hasRow (overlay->getSummary(), c.storedRow)) << "read on the message thread";

        zvtest::Heartbeat heartbeat;
        heartbeat.startTimer (5);
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return heartbeat.beats >= 3; }, 20000));
        gate.signal();

        EXPECT_TRUE (zvtest::pumpUntil ([&] { return hasRow (overlay->getSummary(), c.storedRow); }, 20000));
    }

    app->shutdown();
    app = nullptr;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

TEST (StatsOverlayQueries, AReloadOfTheSessionOverlayOutrunsTheOneBeforeIt)
{
    shelltest::useScratchHome (zvtest::testScratch(), "overlay-order-home");
    std::unique_ptr<ZorventaTunerApplication> app;
    auto* main = shelltest::startProgram (app);
    ASSERT_NE (main, nullptr);
    auto* pool = AppState::getInstance()->actionBridge->getThreadPool();
    ASSERT_NE (pool, nullptr);
    ASSERT_TRUE (zvtest::pumpUntil ([] { return AppState::getInstance()->statsManager->isDatabaseOpen(); }, 20000));
    const auto id = storeTimedEvent (wallClock() - 120.0, wallClock() - 30.0, 60.0);
    ASSERT_GE (id, 1);

    {
        // The timed event is asked for, then the live session: the event's rows come back
        // first, while the session's query still waits behind the second hold.
        auto first = std::make_unique<PoolHold> (*pool);
        main->showSessionPage ({}, false, id);
        auto& view = main->getSessionPage()->getSessionView();
        EXPECT_EQ (view.getSummary().getTitle(), "Timed Event");
        EXPECT_TRUE (view.getSummary().getRows().isEmpty()) << "read on the message thread";

        PoolHold second (*pool);
        main->showSessionPage ({ wallClock() - 60.0, wallClock() }, true, 0);
        first = nullptr;
        ASSERT_TRUE (zvtest::pumpUntil ([&] { return *second.started; }, 20000));

        EXPECT_EQ (view.getSummary().getTitle(), "Current Session");
        EXPECT_FALSE (hasRow (view.getSummary(), "Target")) << "the older reload's rows were shown";
        EXPECT_TRUE (view.getSummary().getRows().isEmpty());
    }

    auto& view = main->getSessionPage()->getSessionView();
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return hasRow (view.getSummary(), "Metronome"); }, 20000));
    EXPECT_EQ (view.getSummary().getTitle(), "Current Session");
    EXPECT_EQ (view.getSummary().getRows()[0].caption, "Started");
    EXPECT_EQ (view.getSummary().getRows()[1].caption, "Duration");
    EXPECT_FALSE (hasRow (view.getSummary(), "Target"));

    app->shutdown();
    app = nullptr;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
