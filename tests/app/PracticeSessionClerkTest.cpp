// The practice session on its own, without the controller: its owner is a test's Host and the
// store a real statistics database.

#include "AppTestSupport.h"
#include "app/AppState.h"
#include "app/PracticeSessionClerk.h"
#include "app/stats/StatsManager.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Seconds since 1970, the unit the session timestamps are stored in.
double wallClock() { return (double) juce::Time::currentTimeMillis() * 0.001; }

void pause (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }
} // namespace

TEST (PracticeSessionClerkTest, ASessionOpenedThroughItsHostIsStoredAndCounted)
{
    juce::ScopedJuceInitialiser_GUI gui;
    AppState app;
    StatsManager stats;
    stats.setDatabaseFile (apptest::freshFolder().getChildFile (".stats.db").getFullPathName().toStdString());
    app.statsManager = &stats;
    // The store opens its file in the background; this polls for at most 200 times 10 ms, or 2 s.
    for (int i = 0; i < 200 && ! stats.isDatabaseOpen(); ++i)
        pause (10);
    ASSERT_TRUE (stats.isDatabaseOpen());

    // Two days before: another day, so it counts in the total but not in today's time.
    SessionRecord earlier;
    earlier.timestamp = wallClock() - 2 * 86400.0;
    earlier.duration = 60.0;
    stats.addSession (earlier);
    (void) stats.waitUntilWritten (2000);

    std::vector<int> timerDelays;
    // The host stands in for the owner: it reports 2.5 s of metronome and notes the delays asked
    // for without starting a timer. Nothing therefore starts the session by itself, and the test
    // does so by hand below.
    PracticeSessionClerk clerk (app, { {}, [] { return 2.5; }, [&timerDelays] (int ms) { timerDelays.push_back (ms); } });

    clerk.sessionTimingHeld = true;
    clerk.schedulePracticeSessionStart();
    EXPECT_TRUE (timerDelays.empty()) << "held: no session is scheduled";
    clerk.sessionTimingHeld = false;
    clerk.schedulePracticeSessionStart();
    EXPECT_EQ (timerDelays, std::vector<int> { 400 });

    // Page 2 is the one whose time lands in analysis_page_duration.
    app.config.last_used_page = 2;
    clerk.startPracticeSession();
    EXPECT_GT (clerk.getSessionStart(), 0.0);
    // The stored figures arrive later through the message loop, which has to be pumped for them.
    ASSERT_TRUE (zvtest::pumpUntil ([&clerk] { return clerk.getTotalPracticeSeconds() >= 60.0; }, 20000))
        << "the earlier session's figures never came back from the store";
    EXPECT_GE (clerk.getStreakDays(), 1);

    pause (150);
    clerk.endPracticeSession();
    (void) stats.waitUntilWritten (2000);

    SessionTotals stored;
    ASSERT_TRUE (stats.getSessionTotalsForRange (0.0, 0.0, stored));
    EXPECT_EQ (stored.session_count, 2);
    // 60 s stored earlier plus the pause of 0.15 s, less 0.01 s of tolerance.
    EXPECT_GE (stored.duration, 60.14);
    EXPECT_GE (stored.analysis_page_duration, 0.14);
    EXPECT_EQ (stored.tuner_page_duration, 0.0);

    EXPECT_GE (clerk.getPageTotal (2), 0.14);
    EXPECT_EQ (clerk.getPageTotal (4), 0.0);
    EXPECT_LT (clerk.getTodayPracticeSeconds(), 30.0) << "the session two days before counted as today's";
    EXPECT_NEAR (clerk.getTotalPracticeSeconds() - clerk.getTodayPracticeSeconds(), 60.0, 0.05);
    EXPECT_NEAR (clerk.getSessionMetronomeSeconds(), 2.5, 1.0e-9) << "the host's open run, no stored runs";

    // Locals go in reverse order, so stats is destroyed before app; the pointer is cleared first
    // so that app does not keep a dangling one.
    app.statsManager = nullptr;
}
