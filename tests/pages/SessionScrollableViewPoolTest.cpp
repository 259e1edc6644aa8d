// The session content view's loads on the controller's real job pool: the view shows and
// paints while the heavy year is read, a forced reload asked meanwhile follows the load, and a
// view deleted while its load runs leaves the load to finish on its own.

#include "PageTestWindow.h"
#include "PoolGate.h"
#include "SessionStoreFixture.h"
#include "app/StartupTestSupport.h"
#include "pages/stats/SessionScrollableView.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

namespace
{
using pagetest::PoolGate;
using pagetest::SessionStore;
using pagetest::pump;
using pagetest::pumpUntil;

constexpr int waitMs = 120000;

class SessionScrollableViewPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        run = std::make_unique<apptest::ProgramRun> (home.bases);
        ASSERT_TRUE (run->startAndWaitForEngine());
        ASSERT_NE (run->bridge.getThreadPool(), nullptr);
        run->state.actionBridge = &run->bridge;
        const auto folder = zvtest::testScratch().getChildFile ("session-view-pool");
        folder.deleteRecursively();
        session = std::make_unique<SessionStore> (folder, true);
        ownStore = run->state.statsManager;
        run->state.statsManager = session->store.get();
    }

    void TearDown() override
    {
        view.reset();

        if (run != nullptr)
        {
            // The pool's jobs end before the store they read goes.
            (void) run->bridge.getThreadPool()->removeAllJobs (true, -1);
            pump (30);
            run->state.statsManager = ownStore;
            run->state.actionBridge = nullptr;
        }

        run.reset();
        session.reset();
    }

    juce::ThreadPool& pool()  { return *run->bridge.getThreadPool(); }

    SessionScrollableView& makeYearView()
    {
        view = std::make_unique<SessionScrollableView> (ViewContext (run->state),
                                                        SessionTimeRange { StatsYearData::yearStart(), StatsYearData::dayStart (StatsYearData::days) },
                                                        &eventId, false, [this] { ++clockCalls; return 0.0; });
        view->setSize (600, 1200);
        return *view;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    juce::File root = [] { auto f = zvtest::testScratch().getChildFile ("session-view-pool-home"); f.deleteRecursively(); return f; }();
    apptest::ScratchHome home { root, root.getChildFile ("bin") };
    std::unique_ptr<apptest::ProgramRun> run;
    std::unique_ptr<SessionStore> session;
    StatsManager* ownStore = nullptr;
    std::unique_ptr<SessionScrollableView> view;
    std::int64_t eventId = 0;
    int clockCalls = 0;
};

TEST_F (SessionScrollableViewPoolTest, TheViewPaintsWhileTheYearLoadsAndAForcedReloadFollows)
{
    PoolGate gate (pool());
    auto& shown = makeYearView();

    // Queued behind the gate: the view is there, paints and takes reloads at once.
    ASSERT_TRUE (shown.isLoading());
    const auto snapshot = shown.createComponentSnapshot (shown.getLocalBounds());
    EXPECT_TRUE (snapshot.isValid());
    EXPECT_TRUE (shown.getDisplayedData().noteStats.entries.empty());

    shown.reloadData (false);
    shown.reloadData (true);
    shown.reloadData (true);
    gate.release();

    ASSERT_TRUE (pumpUntil ([&] { return clockCalls == 2 && ! shown.isLoading(); }, waitMs));
    pump (30);
    EXPECT_EQ (clockCalls, 2);
    EXPECT_FALSE (shown.getDisplayedData().noteStats.entries.empty());
    // The year, the session and the one the controller started.
    EXPECT_GE (shown.getDisplayedData().sessionTotals.session_count, StatsYearData::days * StatsYearData::sessionsPerDay + 1);
}

TEST_F (SessionScrollableViewPoolTest, AViewDeletedDuringItsLoadLeavesItsFiguresUnused)
{
    // Deleted while queued, just after the job has started, and later in the read.
    for (int delayMs : { -1, 0, 5, 50 })
    {
        SCOPED_TRACE (delayMs);
        std::unique_ptr<PoolGate> gate;

        if (delayMs < 0)
            gate = std::make_unique<PoolGate> (pool());

        makeYearView();
        ASSERT_TRUE (view->isLoading());
        gate.reset();

        if (delayMs > 0)
            juce::Thread::sleep (delayMs);   // lets the job go further; nothing is timed

        view.reset();

        ASSERT_TRUE (pumpUntil ([&] { return pool().getNumJobs() == 0; }, waitMs));
        pump (30);   // the delivery finds the view gone
    }

    // A view made afterwards loads as usual.
    auto& shown = makeYearView();
    ASSERT_TRUE (pumpUntil ([&] { return ! shown.isLoading(); }, waitMs));
    EXPECT_FALSE (shown.getDisplayedData().noteStats.entries.empty());
}

} // namespace
