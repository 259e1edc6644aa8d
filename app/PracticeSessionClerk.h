#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class AppState;
class StatsManager;
class ZVConfig;

/** The practice session: the row the statistics store keeps of the time the program is in
    use, the time spent on each page, today's and the all-time practice totals, the streak
    and the daily goal.

    It reaches the configuration and the statistics store through AppState; what it needs of
    the rest of the controller it asks through Host.

    Threads: every function runs on the message thread, but for getSessionStart and
    getSessionSavedTime, which any thread may call. The figures a new session reads of the
    sessions stored before it are read on the store's worker, which hands them back to the
    message thread (MessageManager::callAsync) before they are applied. When the store had no
    file open then, they are read again on the host's job pool once it has opened one.
*/
class PracticeSessionClerk : private juce::ChangeListener
{
public:
    /** What the clerk asks of its owner; each may be empty. All are called on the message thread. */
    struct Host
    {
        /** Shows a short message to the user: the daily goal was met. */
        std::function<void (const juce::String& text, int milliseconds, int width)> showBubbleMessage;
        /** Seconds of the metronome run still going (not stored yet); 0 when none runs. */
        std::function<double()> openMetronomeRunSeconds;
        /** Calls startPracticeSession once, the given time later. */
        std::function<void (int milliseconds)> startSessionTimer;
        /** The pool that reads the figures again once the store has opened its file (its jobs
            must be done before the store goes); null or empty: the store's worker reads them. */
        std::function<juce::ThreadPool*()> jobPool;
    };

    /** The practice session of the controller state.actionBridge, or null without one (message
        thread): for the views that show the session's figures and need nothing else of the
        controller. Defined with the controller, which owns the clerk. */
    static PracticeSessionClerk* ofController (const AppState& state);

    /** Works on the given state; opens no session until asked. */
    PracticeSessionClerk (AppState& state, Host host);

    /** Stops hearing the store it follows, if any. */
    ~PracticeSessionClerk() override;

    /** Hears when store (null: none) has opened a database file, instead of the store heard
        before: the open session's figures that found no file open are then read again.
        Call with null before the followed store goes. */
    void followStore (StatsManager* store);

    //==============================================================================
    // The session's row (message thread)

    /** Opens the session now: writes its row, then, on the store's worker once the row is
        written, updates the streak and reads what was practised earlier today and before.
        Until those figures arrive (on the message thread) the earlier time counts as none,
        and the daily goal is not checked; figures read for an earlier session are dropped.
        When the store had no file open yet (it opens and checks it on its worker), the
        followed store's next open reads them again, on the host's job pool; the daily goal
        waits for them meanwhile. */
    void startPracticeSession();

    /** startPracticeSession 400 ms later, unless session timing is held. */
    void schedulePracticeSessionStart();

    /** Writes the open session's time so far into its row. */
    void endPracticeSession();

    /** Stores the open practice session's time so far in its row (the controller's 30 s
        timer), so a program that does not end by quitting keeps its practice time; only
        while the store has a database open. */
    void commitPracticeSession();

    /** Sound no longer goes on in the background: sessions may open again. */
    void clearBackgroundSession();

    /** Adds the time since the last page switch to the page in use (last_used_page 0-3). */
    void updatePageTime();

    //==============================================================================
    // Figures (message thread)

    /** Seconds practised today: earlier sessions plus the open one. */
    double getTodayPracticeSeconds() const;

    /** Seconds practised in all: every earlier session plus the open one (whose stored row
        holds only its time up to the last commit); the stored total while none is open. */
    double getTotalPracticeSeconds();

    /** The session's metronome seconds: stored runs since the session start plus the open run. */
    double getSessionMetronomeSeconds();

    /** Seconds of the metronome run still going (not stored yet); 0 when none runs. */
    double getOpenMetronomeRunSeconds() const { return host.openMetronomeRunSeconds ? host.openMetronomeRunSeconds() : 0.0; }

    /** The open session's start in wall-clock seconds since 1970 (millisecond resolution);
        0 before the first session. Any thread. */
    double getSessionStart() const noexcept { return sessionStart.load (std::memory_order_acquire); }

    /** The wall-clock time (seconds since 1970) at which the open session's record was last
        handed to the store; 0 before the first write. The stored session holds the time up
        to here: a live total adds now minus this. Any thread. */
    double getSessionSavedTime() const noexcept { return sessionSavedTime.load (std::memory_order_acquire); }

    double getPageTotal (int page) const noexcept { return page >= 0 && page < 4 ? pageTotals[(size_t) page] : 0.0; }
    int getStreakDays() const noexcept { return streakDays; }

    //==============================================================================
    // Daily goal and streaks (message thread)

    /** Shows one of the daily-goal messages when today's practice has just reached the goal. */
    void checkDailyGoal();

    /** While set, checkDailyGoal does nothing (the streaks onboarding is shown). */
    std::function<bool()> streaksOnboardingShowing;

    /** While set, start-up does not open the practice session (sound goes on in the background). */
    bool sessionTimingHeld = false;

    /** The three daily-goal messages, translated. */
    juce::StringArray dailyGoalMessages;

    /** Whether the streaks page is due at start-up (now: wall-clock seconds) by
        show_streaks_mode, updating first_launch_time and, when due, last_streaks_shown_time. */
    static bool maybeShowStreaksPage (ZVConfig& config, double now);

    /** "1h2m5s", "1m5s", "5s" or "2.5s"; in clock style "1:02:05", "01:05", "00:05", "00:2.5". */
    static juce::String formatElapsedTime (double seconds, bool clockStyle, bool tenths);

private:
    /** Writes the open session's record: opening, into a row of its own; else into the row
        its opening write made (or one started within 10 s of it, when that write was lost). */
    void writeSessionRecord (bool opening);

    /** Reads the open session's earlier figures: on the store's worker once its row is
        written (asked by startPracticeSession), else as a job of the host's pool. */
    void askForEarlierFigures (bool afterOwnRow);

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    AppState& appState;
    Host host;
    StatsManager* followedStore = nullptr;

    // Written on the message thread, read by the statistics jobs on their threads.
    std::atomic<double> sessionStart { 0.0 }, sessionSavedTime { 0.0 };
    double sessionClockStart = 0.0;
    int streakDays = 0;
    double earlierTotal = 0.0;   // the stored sessions before the open one
    double earlierToday = 0.0, previousTodayTotal = 0.0, sessionStartCopy = 0.0, lastPageSwitch = 0.0;
    double todayBeforeSession = 0.0;   // earlierToday when the session opened, kept while its figures fail
    std::uint64_t sessionFiguresAsked = 0;   // counts the sessions that asked for their earlier figures
    std::uint64_t figuresAwaitingStore = 0;  // the session whose figures found no file open, 0: none
    bool sessionFiguresPending = false;
    std::array<double, 4> pageTotals {};

    /** Expires with the clerk: figures handed back by the store's worker check it. */
    std::shared_ptr<int> lifeToken = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE (PracticeSessionClerk)
};
