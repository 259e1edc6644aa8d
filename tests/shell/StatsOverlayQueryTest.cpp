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

/** One tuning group of a single A4 that started at the given time, written before it returns. */
void storeTuningGroup (double start)
{
    TuneGroupRecord group;
    group.duration = 20.0f;
    group.active_duration = 15.0f;
    group.in_tune_ratio = 0.6f;
    group.out_tune_ratio = 0.3f;
    group.far_out_tune_ratio = 0.1f;
    TuneNoteEntry entry;
    entry.note = 69;
    entry.duration = 15.0f;
    entry.timestamp = start;
    entry.in_tune_ratio = 0.6f;
    entry.out_tune_ratio = 0.3f;
    entry.far_out_tune_ratio = 0.1f;
    group.notes.push_back (entry);
    auto* store = AppState::getInstance()->statsManager;
    store->handlePitchStats (group);
    EXPECT_TRUE (store->waitUntilWritten (5000));
}

/** What the session page shows has been read from the store. */
const SessionViewData& shownData (MainComponent& main)
{
    return main.getSessionPage()->getContentView().getDisplayedData();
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
        std::function<void()> show;
        std::function<bool()> stored;   // what only the store's figures give
    };
    const Case cases[] = {
        { "the statistics", [main] { main->showStatsPage (true, false); },
                            [main] { return hasRow (main->getStatsPage()->getSummary(), "Sessions"); } },
        { "the streaks",    [main] { main->showStreaksOnboarding (true, false, false); },
                            [main] { return main->getStreaksPanel()->getLabel (StreaksOnboardView::Item::bestValue).getText().isNotEmpty(); } },
        { "a session",      [main] { storeTuningGroup (wallClock() - 30.0);
                                     main->showSessionPage ({ wallClock() - 60.0, wallClock() }, false, 0); },
                            [main] { return shownData (*main).tuning.group_count >= 1; } },
        { "a timed event",  [main] { const auto id = storeTimedEvent (wallClock() - 120.0, wallClock() - 30.0, 60.0);
                                     main->showSessionPage ({}, false, id); },
                            [main] { return shownData (*main).timedEvent.id == main->getSessionPage()->getEventId(); } },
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

        c.show();
        EXPECT_FALSE (c.stored()) << "read on the message thread";

        zvtest::Heartbeat heartbeat;
        heartbeat.startTimer (5);
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return heartbeat.beats >= 3; }, 20000));
        gate.signal();

        EXPECT_TRUE (zvtest::pumpUntil (c.stored, 20000));
    }

    app->shutdown();
    app = nullptr;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

TEST (StatsOverlayQueries, ASessionPageAskedForDuringALoadShowsWhatWasAskedLast)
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
        // The timed event is asked for, then the live session while the event's load still
        // waits behind the hold: the session's load is not lost.
        PoolHold hold (*pool);
        main->showSessionPage ({}, false, id);
        auto& view = main->getSessionPage()->getContentView();
        EXPECT_TRUE (view.isLoading());
        EXPECT_NE (view.getDisplayedData().timedEvent.id, id) << "read on the message thread";

        main->showSessionPage ({ wallClock() - 60.0, wallClock() }, true, 0);
        EXPECT_TRUE (view.isLive());
        EXPECT_EQ (main->getSessionPage()->getEventId(), 0);
    }

    auto* page = main->getSessionPage();
    auto& view = page->getContentView();
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return ! view.isLoading(); }, 20000));
    EXPECT_NE (view.getDisplayedData().timedEvent.id, id) << "the older load was shown last";
    EXPECT_FALSE (view.getTextBox().isVisible());
    EXPECT_TRUE (view.isLive());
    EXPECT_NEAR (view.getQueryRange().end, wallClock(), 30.0) << "the live range, not the event's span";
    EXPECT_NEAR (view.getQueryRange().start, wallClock() - 60.0, 30.0);

    app->shutdown();
    app = nullptr;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
