// The statistics overlays of the real program read the store on the job thread: while a query
// waits the window goes on, and the figures show once they come back.
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/stats/StatsManager.h"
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
