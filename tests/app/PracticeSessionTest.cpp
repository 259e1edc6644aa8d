// The practice session's row in a real statistics database, page times, today's total, the
// daily goal, the streaks-page rule and the elapsed-time texts.

#include "AppTestSupport.h"
#include "app/ActionBridge.h"
#include "app/PracticeSessionClerk.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/stats/StatsManager.h"
#include "support/Heartbeat.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
double wallClock() { return (double) juce::Time::currentTimeMillis() * 0.001; }

void pause (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }

// Each TEST_P below runs twice, once with a store that writes directly and once with one that has
// a worker thread. Expectations have to hold for both, so figures are waited for by pumping
// messages and not assumed to be there.
class PracticeSessionTest : public ::testing::TestWithParam<StatsManager::Threading>
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    AppState app;
    // The bridge refers to app and is declared after it. The store comes last and so is destroyed
    // first, while the bridge still lives.
    ActionBridge bridge { app };
    std::unique_ptr<StatsManager> stats;

    void SetUp() override
    {
        stats = std::make_unique<StatsManager> (GetParam());
        stats->setDatabaseFile (apptest::freshFolder().getChildFile (".stats.db").getFullPathName().toStdString());
        app.statsManager = stats.get();
        // With a worker the file opens in the background, and the tests need it open before their
        // first write or read.
        if (GetParam() == StatsManager::Threading::workerThread)
            waitUntilOpen();
    }

    // Runs before the members are destroyed, so neither app nor the bridge can reach the store
    // once it is gone.
    void TearDown() override { app.statsManager = nullptr; }

    void waitUntilOpen()
    {
        for (int i = 0; i < 200 && ! stats->isDatabaseOpen(); ++i)
            pause (10);
        ASSERT_TRUE (stats->isDatabaseOpen());
    }

    // Queued writes are waited for first, so the totals include what the test has just done. The
    // range 0.0 to 0.0 takes in every stored session, whatever its day.
    SessionTotals sessions()
    {
        (void) stats->waitUntilWritten (2000);
        SessionTotals totals;
        EXPECT_TRUE (stats->getSessionTotalsForRange (0.0, 0.0, totals));
        return totals;
    }

    /** A session of the given length at the start of today (local time); false too close to
        midnight for one. */
    bool storeEarlierToday (double seconds)
    {
        const auto now = juce::Time::getCurrentTime();
        const juce::Time midnight (now.getYear(), now.getMonth(), now.getDayOfMonth(), 0, 0, 0, 0, true);
        // The record is dated 00:00:05, so with 30 s gone since midnight it lies at least 25 s in
        // the past. Closer to midnight it could lie in the future, and the day could change during
        // the test.
        if (wallClock() - (double) midnight.toMilliseconds() * 0.001 < 30.0)
            return false;

        SessionRecord earlier;
        earlier.timestamp = (double) midnight.toMilliseconds() * 0.001 + 5.0;
        earlier.duration = seconds;
        stats->addSession (earlier);
        (void) stats->waitUntilWritten (2000);
        return true;
    }
};

/** Holds the store's worker in a follow-up until released; once it runs (after the
    follow-ups before it have posted what they read) it posts a marker. */
struct WorkerHold
{
    explicit WorkerHold (StatsManager& stats)
    {
        // The lambda holds its own copies of both pointers, so gate and flag stay alive even if
        // the worker reaches it after this object is gone.
        stats.whenWritten ([gate = gate, started = started]
        {
            // Posted before the wait and through the message queue: the flag is written on the
            // message thread, after the messages that earlier follow-ups posted. Seeing it set
            // means those have been delivered.
            juce::MessageManager::callAsync ([started] { *started = true; });
            // Waits without a time limit, so the worker is stuck until the destructor signals.
            gate->wait (-1);
        });
    }

    // A signal given before the worker gets to its wait is not lost, since the event stays
    // signalled until a wait takes it.
    ~WorkerHold() { gate->signal(); }

    std::shared_ptr<juce::WaitableEvent> gate = std::make_shared<juce::WaitableEvent>();
    std::shared_ptr<bool> started = std::make_shared<bool> (false);
};
} // namespace

TEST_P (PracticeSessionTest, EveryWriteOfASessionLandsInItsOneRow)
{
    // Page 3 is booked as metronome time and page 0, set further down, as tuner time.
    app.config.last_used_page = 3;
    bridge.startPracticeSession();
    EXPECT_GT (bridge.getSessionStart(), 0.0);
    // The row is there as soon as the session starts; the later writes have to update it and not
    // add another.
    EXPECT_EQ (sessions().session_count, 1);
    EXPECT_TRUE (zvtest::pumpUntil ([this] { return bridge.getStreakDays() >= 1; }, 20000));

    pause (150);
    bridge.endPracticeSession();
    pause (100);
    // The page changes after the 100 ms have passed, yet they are expected as tuner time: a write
    // books the time since the last one to the page that is current when it happens.
    app.config.last_used_page = 0;
    bridge.setAppSuspended (true);   // everything stopped: written again

    const auto totals = sessions();
    EXPECT_EQ (totals.session_count, 1);
    // The two pauses, 0.15 s and 0.1 s. Time spent pumping above can only add to it.
    EXPECT_GE (totals.duration, 0.25);
    EXPECT_GE (totals.metro_page_duration, 0.15);
    EXPECT_GE (totals.tuner_page_duration, 0.09);
    EXPECT_EQ (totals.sound_page_duration, 0.0);
}

// A quit and a restart (or a suspend and a resume) moments apart: the new session's rows never
// take over the earlier session's, though both start within seconds of each other.
TEST_P (PracticeSessionTest, ASessionStartedMomentsAfterAnotherKeepsTheEarlierRow)
{
    bridge.startPracticeSession();
    pause (200);
    bridge.endPracticeSession();
    const auto first = sessions();
    ASSERT_EQ (first.session_count, 1);
    ASSERT_GE (first.duration, 0.15);

    bridge.startPracticeSession();
    pause (100);
    bridge.endPracticeSession();
    bridge.endPracticeSession();   // closed twice: still its one row

    const auto both = sessions();
    EXPECT_EQ (both.session_count, 2);
    // The second session lasts at least 0.1 s, half of which is asked for. Had it taken over the
    // first row, the count would be 1 and the duration would have shrunk.
    EXPECT_GE (both.duration, first.duration + 0.05) << "the earlier session's time was overwritten";
}

TEST_P (PracticeSessionTest, TodayAddsEarlierSessionsOfTheDay)
{
    // A session of 100 s at the start of today (local time).
    const auto now = juce::Time::getCurrentTime();
    const juce::Time midnight (now.getYear(), now.getMonth(), now.getDayOfMonth(), 0, 0, 0, 0, true);
    if (wallClock() - (double) midnight.toMilliseconds() * 0.001 < 30.0)
        GTEST_SKIP() << "too close to midnight";

    SessionRecord earlier;
    earlier.timestamp = (double) midnight.toMilliseconds() * 0.001 + 5.0;
    earlier.duration = 100.0;
    stats->addSession (earlier);
    (void) stats->waitUntilWritten (2000);

    // With no session open, today's figure stays at zero although 100 s are stored; starting a
    // session is what fetches them.
    EXPECT_EQ (bridge.getTodayPracticeSeconds(), 0.0);
    bridge.startPracticeSession();
    EXPECT_TRUE (zvtest::pumpUntil ([this] { return bridge.getTodayPracticeSeconds() >= 100.0; }, 20000));
    // The 5 s are room for the open session's own time; counting the earlier one twice would give
    // 200.
    EXPECT_LT (bridge.getTodayPracticeSeconds(), 105.0);
    EXPECT_EQ (sessions().session_count, 2);   // the earlier one is not taken over
}

TEST_P (PracticeSessionTest, TheTotalCountsTheOpenSessionAsTodayDoes)
{
    // 100 s at the start of today and 60 s two days before; the open session's row is
    // committed part-way, as the periodic commit leaves it.
    const auto now = juce::Time::getCurrentTime();
    const juce::Time midnight (now.getYear(), now.getMonth(), now.getDayOfMonth(), 0, 0, 0, 0, true);
    if (wallClock() - (double) midnight.toMilliseconds() * 0.001 < 30.0)
        GTEST_SKIP() << "too close to midnight";

    // Offsets from local midnight: 5 s after it is today, 172800 s before it is two days back.
    // Together the two records hold 160 s.
    for (auto [offset, seconds] : { std::pair { 5.0, 100.0 }, std::pair { -2 * 86400.0, 60.0 } })
    {
        SessionRecord earlier;
        earlier.timestamp = (double) midnight.toMilliseconds() * 0.001 + offset;
        earlier.duration = seconds;
        stats->addSession (earlier);
    }
    (void) stats->waitUntilWritten (2000);
    EXPECT_NEAR (bridge.getTotalPracticeSeconds(), 160.0, 0.01) << "no session open: what is stored";

    bridge.startPracticeSession();
    ASSERT_TRUE (zvtest::pumpUntil ([this] { return bridge.getTodayPracticeSeconds() >= 100.0; }, 20000));
    pause (300);
    // Commits about 0.3 s of the open session. The pause that follows adds another 0.3 s that is
    // not stored yet, so the total must combine the row and the running time without overlap.
    bridge.commitPracticeSession();
    pause (300);

    const double today = bridge.getTodayPracticeSeconds(), total = bridge.getTotalPracticeSeconds();
    // 100 s stored plus two pauses of 0.3 s give 100.6, less 0.05 s of tolerance.
    EXPECT_GE (today, 100.55);
    // Were the committed 0.3 s counted a second time in the total, the difference would be about
    // 60.3 and miss the tolerance.
    EXPECT_NEAR (total - today, 60.0, 0.05) << "the days before today, and nothing counted twice";
    // About 160.3 s are stored against a total of about 160.6 s. This shows that the total was not
    // simply read from the store.
    EXPECT_LT (sessions().duration, total - 0.2) << "the stored rows lag behind the open session";
}

TEST_P (PracticeSessionTest, DailyGoalIsAnnouncedOnceWhenReached)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Time midnight (now.getYear(), now.getMonth(), now.getDayOfMonth(), 0, 0, 0, 0, true);
    if (wallClock() - (double) midnight.toMilliseconds() * 0.001 < 30.0)
        GTEST_SKIP() << "too close to midnight";

    SessionRecord earlier;
    earlier.timestamp = (double) midnight.toMilliseconds() * 0.001 + 5.0;
    // 0.3 s short of the one-minute goal set below, so the open session has to carry today's time
    // across it.
    earlier.duration = 59.7;
    stats->addSession (earlier);
    (void) stats->waitUntilWritten (2000);

    juce::StringArray shown;
    bridge.bubbleMessageHandler = [&shown] (const juce::String& text, int ms, int width)
    {
        EXPECT_EQ (ms, 7000);
        EXPECT_EQ (width, 160);
        shown.add (text);
    };

    bool onboarding = false;
    // Captured by reference, so the test can switch the onboarding on and off between two checks.
    bridge.getPracticeSession().streaksOnboardingShowing = [&onboarding] { return onboarding; };

    app.config.daily_goal_minutes_new = 0;
    bridge.startPracticeSession();
    ASSERT_TRUE (zvtest::pumpUntil ([this] { return bridge.getTodayPracticeSeconds() >= 59.7; }, 20000));
    bridge.checkDailyGoal();         // 59.7 s: below any goal, and no goal is set
    EXPECT_TRUE (shown.isEmpty());

    app.config.daily_goal_minutes_new = 1;
    onboarding = true;
    // 59.7 s and 0.4 s make 60.1 s, just over the goal of one minute.
    pause (400);
    bridge.checkDailyGoal();         // reached, but held back while the onboarding shows
    EXPECT_TRUE (shown.isEmpty());

    onboarding = false;
    // The check held back above must not have marked the goal as announced, or this one would show
    // nothing.
    bridge.checkDailyGoal();         // announced
    bridge.checkDailyGoal();         // already announced
    ASSERT_EQ (shown.size(), 1);
    // Which of the texts is shown is left open; it has to be one from the clerk's list.
    EXPECT_TRUE (bridge.getPracticeSession().dailyGoalMessages.contains (shown[0]));
}

TEST_P (PracticeSessionTest, SuspendWithSoundHoldsTheSessionTiming)
{
    // False stands for a suspend during which sound goes on: the timing is held until the
    // background session is cleared.
    bridge.setAppSuspended (false);
    EXPECT_TRUE (bridge.getPracticeSession().sessionTimingHeld);
    bridge.clearBackgroundSession();
    EXPECT_FALSE (bridge.getPracticeSession().sessionTimingHeld);

    bridge.setAppSuspended (true);   // no session open: nothing written
    EXPECT_EQ (sessions().session_count, 0);
}

TEST_P (PracticeSessionTest, TheWindowGoesOnWhileTheStoreIsHeldAndTheFiguresFollow)
{
    if (GetParam() == StatsManager::Threading::direct)
        GTEST_SKIP() << "a direct store has no worker to hold";
    if (! storeEarlierToday (100.0))
        GTEST_SKIP() << "too close to midnight";

    juce::StringArray shown;
    bridge.bubbleMessageHandler = [&shown] (const juce::String& text, int, int) { shown.add (text); };
    app.config.daily_goal_minutes_new = 1;

    {
        // Taken before the session starts, so the session's reads queue up behind it and their
        // figures cannot arrive inside this block.
        WorkerHold hold (*stats);
        bridge.startPracticeSession();

        // Read on the message thread, the figures would be in by now.
        EXPECT_LT (bridge.getTodayPracticeSeconds(), 100.0) << "as if nothing came before";
        EXPECT_LT (bridge.getTotalPracticeSeconds(), 100.0);
        EXPECT_EQ (bridge.getStreakDays(), 0);

        // A 5 ms timer on the message thread. Three beats show that the thread still runs and is
        // not waiting for the held worker.
        zvtest::Heartbeat heartbeat;
        heartbeat.startTimer (5);
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return heartbeat.beats >= 3; }, 20000));
        bridge.checkDailyGoal();   // not judged on a today without its earlier time
    }

    // The hold ended with its block, which lets the worker read on; its figures come in while
    // messages are pumped.
    EXPECT_TRUE (zvtest::pumpUntil ([this] { return bridge.getStreakDays() >= 1; }, 20000));
    EXPECT_GE (bridge.getTodayPracticeSeconds(), 100.0);
    EXPECT_LT (bridge.getTodayPracticeSeconds(), 105.0);
    // What is stored lies within today, so total and today must agree.
    EXPECT_NEAR (bridge.getTotalPracticeSeconds() - bridge.getTodayPracticeSeconds(), 0.0, 0.01) << "no earlier day";

    bridge.checkDailyGoal();   // 100 s of a 60 s goal were in before the session: nothing new
    EXPECT_TRUE (shown.isEmpty());
}

// The worker's queue holds, in order: the first hold, the first session's reads, the second hold
// and the second session's reads. Letting go of the holds one at a time delivers the outdated
// figures on their own, and the bridge has to drop them.
TEST_P (PracticeSessionTest, FiguresReadForAnEarlierSessionAreNotTakenByANewerOne)
{
    if (GetParam() == StatsManager::Threading::direct)
        GTEST_SKIP() << "a direct store has no worker to hold";
    if (! storeEarlierToday (100.0))
        GTEST_SKIP() << "too close to midnight";

    {
        // On the heap so that it can be released inside the block while the second hold stays in
        // place.
        auto first = std::make_unique<WorkerHold> (*stats);
        bridge.startPracticeSession();
        WorkerHold second (*stats);
        bridge.startPracticeSession();

        // The first session's figures come back while the newer one's still wait.
        first = nullptr;
        // This marker is posted after the first session's figures, so once it is seen they have
        // arrived and been either taken or dropped. Without the wait the next checks could pass
        // merely for being early.
        ASSERT_TRUE (zvtest::pumpUntil ([&] { return *second.started; }, 20000));
        EXPECT_LT (bridge.getTodayPracticeSeconds(), 100.0) << "the earlier session's figures were taken";
        EXPECT_EQ (bridge.getStreakDays(), 0);
    }

    // The second hold is gone with its block, and now the newer session's own figures must be
    // accepted.
    EXPECT_TRUE (zvtest::pumpUntil ([this] { return bridge.getStreakDays() >= 1; }, 20000));
    EXPECT_GE (bridge.getTodayPracticeSeconds(), 100.0);
    EXPECT_LT (bridge.getTodayPracticeSeconds(), 105.0);
    EXPECT_NEAR (bridge.getTotalPracticeSeconds() - bridge.getTodayPracticeSeconds(), 0.0, 0.01) << "no earlier day";
}

INSTANTIATE_TEST_SUITE_P (Stores, PracticeSessionTest,
                          ::testing::Values (StatsManager::Threading::direct, StatsManager::Threading::workerThread),
                          [] (const auto& info) { return info.param == StatsManager::Threading::direct ? "direct" : "worker"; });

TEST (ElapsedTime, TextsOfThePages)
{
    // clock picks 1:02:05 over 1h2m5s; tenths asks for a decimal, which appears at 2.46 s but no
    // longer at 3.5 s. Tenths are rounded, so 2.46 gives 2.5, while whole seconds are cut off:
    // 2.46 gives 2 and 3.5 gives 3.
    struct Case { double seconds; bool clock, tenths; const char* text; };
    const Case cases[] {
        { 3725.0, false, false, "1h2m5s" },  { 3725.0, true, false, "1:02:05" },
        { 65.4, false, true, "1m5s" },       { 65.4, true, true, "01:05" },
        { 2.46, false, true, "2.5s" },       { 2.46, true, true, "00:2.5" },
        { 3.5, false, true, "3s" },          { 3.5, true, true, "00:03" },
        { 2.46, false, false, "2s" },        { 0.0, true, false, "00:00" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PracticeSessionClerk::formatElapsedTime (c.seconds, c.clock, c.tenths), juce::String (c.text))
            << c.seconds << " " << c.clock << " " << c.tenths;
}

TEST (StreaksPage, ShownByItsMode)
{
    // Fixed local times handed in as now, so the outcome does not depend on the day the test runs.
    const juce::Time today (2026, 5, 10, 12, 0, 0, 0, true);
    const double now = (double) today.toMilliseconds() * 0.001;
    // Only 12 hours and a minute before now, yet it counts as yesterday: the daily mode goes by
    // calendar days and not by 24 hours passed.
    const double lateYesterday = (double) juce::Time (2026, 5, 9, 23, 59, 0, 0, true).toMilliseconds() * 0.001;
    const double earlierToday = (double) juce::Time (2026, 5, 10, 0, 30, 0, 0, true).toMilliseconds() * 0.001;
    const double sixDaysAgo = now - 6 * 86400.0;
    const double longAgo = now - 100 * 86400.0;

    // lastShown and firstLaunch are in seconds, and 0.0 as lastShown means never shown. Mode 1
    // shows at every launch, 0 never, 2 daily and 3 weekly; another number shows the page once.
    struct Case { const char* name; int mode; double lastShown, firstLaunch; bool shown; };
    const Case cases[] {
        { "every launch", 1, earlierToday, now, true },
        { "never mode", 0, 0.0, longAgo, false },
        { "daily, shown yesterday", 2, lateYesterday, longAgo, true },
        { "daily, shown today", 2, earlierToday, longAgo, false },
        { "daily, first day of use", 2, 0.0, now - 3600.0, false },
        { "daily, never shown", 2, 0.0, longAgo, true },
        { "weekly, six days ago", 3, sixDaysAgo, longAgo, false },
        { "weekly, eight days ago", 3, now - 8 * 86400.0, longAgo, true },
        { "other mode, shown before", 7, sixDaysAgo, longAgo, false },
        { "other mode, never shown", 7, 0.0, longAgo, true },
    };

    for (const auto& c : cases)
    {
        ZVConfig config;
        config.show_streaks_mode = c.mode;
        config.last_streaks_shown_time = c.lastShown;
        config.first_launch_time = c.firstLaunch;
        EXPECT_EQ (PracticeSessionClerk::maybeShowStreaksPage (config, now), c.shown) << c.name;
        // Showing the page stamps it with now, which is what stops a second showing the same day.
        // When it is not shown, the old time must stay, or a weekly page would keep being put off.
        EXPECT_EQ (config.last_streaks_shown_time, c.shown ? now : c.lastShown) << c.name;
    }

    ZVConfig first;
    // A first launch time of zero means none is known yet, and the call fills in now.
    first.first_launch_time = 0.0;
    (void) PracticeSessionClerk::maybeShowStreaksPage (first, now);
    EXPECT_EQ (first.first_launch_time, now);
}

// A last-shown time the calendar cannot name, read from a real ".config.xml" by the settings
// store, decides like any other time instead of aborting at start.
TEST (StreaksPage, ALastShownTimeBeyondTheCalendarIsReadAndDecided)
{
    const double now = (double) juce::Time (2026, 5, 10, 12, 0, 0, 0, true).toMilliseconds() * 0.001;
    const auto fixture = juce::File (ZV_TEST_DATA_DIR).getChildFile ("default_config.xml").loadFileAsString();
    // The replacements below change nothing if the text is not found, so a changed fixture has to
    // fail here and not pass with the wrong values.
    ASSERT_TRUE (fixture.contains ("last_streaks_shown_time=\"0.0\""));

    // Seconds again: 1e12 lies over 31000 years ahead and 1e300 does not fit a 64-bit count of
    // milliseconds. A time far ahead counts as shown already, one far back as long ago.
    struct Case { const char* stored; bool shown; };
    const Case cases[] { { "1e12", false }, { "1e300", false }, { "-1e12", true }, { "-1e300", true } };

    for (const int mode : { 2, 3 })
        for (const auto& c : cases)
        {
            const auto folder = apptest::freshFolder();
            // The first launch goes to 1000 s after 1970. Left at zero it would be filled in with
            // now, and the rule for the first day of use could decide in place of the last-shown
            // time.
            const auto text = fixture.replace ("last_streaks_shown_time=\"0.0\"", "last_streaks_shown_time=\"" + juce::String (c.stored) + "\"")
                                  .replace ("show_streaks_mode=\"2\"", "show_streaks_mode=\"" + juce::String (mode) + "\"")
                                  .replace ("first_launch_time=\"0.0\"", "first_launch_time=\"1000.0\"");
            ASSERT_TRUE (folder.getChildFile (SettingsStore::configFileName).replaceWithText (text));

            AppState state;
            ASSERT_TRUE (SettingsStore (folder).loadConfig (state)) << c.stored;
            // Both sides come from the same text, so they can be compared exactly; it shows that
            // the store passes the odd value on without clamping it.
            ASSERT_EQ (state.config.last_streaks_shown_time, juce::String (c.stored).getDoubleValue()) << c.stored;
            ASSERT_EQ (state.config.show_streaks_mode, mode);
            EXPECT_EQ (PracticeSessionClerk::maybeShowStreaksPage (state.config, now), c.shown) << c.stored << ", mode " << mode;
        }
}

TEST (PracticeSessionBeforeTheDatabaseOpens, EveryWriteStillLandsInTheSessionsOneRow)
{
    // The store opens its file late (a slow check at start-up): the session's writes wait in
    // its queue, and none of them may start a row of its own.
    juce::ScopedJuceInitialiser_GUI gui;
    AppState app;
    ActionBridge bridge { app };
    StatsManager stats;
    // The session gets a store that has no file yet, so the start and both ends below are queued
    // before a database exists.
    app.statsManager = &stats;

    app.config.last_used_page = 3;
    bridge.startPracticeSession();
    pause (20);
    bridge.endPracticeSession();
    pause (20);
    bridge.endPracticeSession();

    const auto file = apptest::freshFolder().getChildFile (".stats.db");
    stats.setDatabaseFile (file.getFullPathName().toStdString());
    // Up to 20 s for the file to open. The wait after it is asserted because the totals mean
    // nothing until the queue has been written.
    for (int i = 0; i < 2000 && ! stats.isDatabaseOpen(); ++i)
        pause (10);
    ASSERT_TRUE (stats.waitUntilWritten (20000));

    SessionTotals totals;
    ASSERT_TRUE (stats.getSessionTotalsForRange (0.0, 0.0, totals));
    EXPECT_EQ (totals.session_count, 1);
    // Two pauses of 20 ms give 0.04 s, so more than 0.03 shows that the second end also reached
    // the row.
    EXPECT_GT (totals.metro_page_duration, 0.03);
    app.statsManager = nullptr;
}
