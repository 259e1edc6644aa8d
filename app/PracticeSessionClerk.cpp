// The practice session: its sessions row, page times, today's total and the daily goal.
#include "app/PracticeSessionClerk.h"
#include "app/AppState.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"
#include "audio/pitch/PitchFunctions.h"

#include <cmath>

PracticeSessionClerk::PracticeSessionClerk (AppState& state, Host hostToUse)
    : appState (state), host (std::move (hostToUse))
{
    dailyGoalMessages.add (TRANS ("Keep on practicing. You met today's goal!"));
    dailyGoalMessages.add (TRANS ("You met today's goal! Now back to practicing!"));
    dailyGoalMessages.add (TRANS ("Keep it going. Today's goal met!"));
}

PracticeSessionClerk::~PracticeSessionClerk()
{
    followStore (nullptr);
}

void PracticeSessionClerk::schedulePracticeSessionStart()
{
    if (sessionTimingHeld)
        return;

    if (host.startSessionTimer != nullptr)
        host.startSessionTimer (400);
}

namespace
{
/** What a new session shows of the sessions stored before it, read on the store's worker. */
struct EarlierFigures
{
    bool hasTotal = false, hasStreak = false, hasToday = false;
    double total = 0.0, today = 0.0;
    int streakDays = 0;

    /** Read once the session's own row is written: the streak counts it; the totals leave it
        out (the open session is counted by its clock, and a commit that came in meanwhile
        must not count twice). */
    void read (StatsManager& stats, double sessionStart)
    {
        // The session's row, found as the store finds it when it writes the session.
        SessionTotals own;
        const bool hasOwn = stats.getStartedSessionRow (sessionStart, own);
        const double ownSeconds = hasOwn ? own.duration : 0.0;

        SessionTotals all;
        if ((hasTotal = stats.getSessionTotalsForRange (0.0, 0.0, all)))
            total = all.duration - ownSeconds;

        StreakSpan span;
        if ((hasStreak = stats.updateStreaks (span)))
            streakDays = span.day_count > 0 ? (int) span.day_count : 1;

        const double dayStart = StatsCalendar::localMidnight (sessionStart) + 0.001;
        SessionTotals day;
        if ((hasToday = stats.getSessionTotalsForRange (dayStart, dayStart + 86400.0, day)))
            today = day.duration - (hasOwn && own.timestamp >= std::floor (dayStart) ? ownSeconds : 0.0);
    }
};
} // namespace

void PracticeSessionClerk::startPracticeSession()
{
    sessionStart = StatsCalendar::now();
    sessionClockStart = QuorAudio::currentTimeSeconds();
    lastPageSwitch = sessionClockStart;
    pageTotals = {};

    // Until the store answers the session counts as the first: no earlier time.
    todayBeforeSession = earlierToday;
    earlierTotal = 0.0;
    earlierToday = 0.0;
    ++sessionFiguresAsked;
    figuresAwaitingStore = 0;

    // The new session's row is written at once, as a row of its own: a session that started
    // moments before (a quit and a restart) keeps its row.
    writeSessionRecord (true);
    sessionStartCopy = sessionStart;

    sessionFiguresPending = appState.statsManager != nullptr;

    if (appState.statsManager == nullptr)
    {
        earlierToday = todayBeforeSession;
        return;
    }

    askForEarlierFigures (true);
}

void PracticeSessionClerk::askForEarlierFigures (bool afterOwnRow)
{
    auto* stats = appState.statsManager;
    const auto asked = sessionFiguresAsked;

    // Applied on the message thread, and only to the session that asked.
    auto apply = [this, alive = std::weak_ptr<int> (lifeToken), asked] (const EarlierFigures& figures)
    {
        if (alive.lock() == nullptr || sessionFiguresAsked != asked)
            return;

        // No file was open (the store opens and checks it on its worker): the next open reads
        // again, and the daily goal waits for today's earlier time until then.
        if (! figures.hasStreak)
            figuresAwaitingStore = asked;

        sessionFiguresPending = ! (figures.hasStreak || figures.hasTotal || figures.hasToday);

        if (figures.hasTotal)
            earlierTotal = figures.total;

        earlierToday = figures.hasToday ? figures.today : todayBeforeSession;

        if (figures.hasStreak)
            streakDays = figures.streakDays;
    };

    auto read = [stats, apply, afterOwnRow, start = sessionStart.load()]
    {
        // Off the worker, the session's own row (queued while no file was open) goes in
        // first, so the streak counts it.
        if (! afterOwnRow)
            (void) stats->waitUntilWritten (5000);

        EarlierFigures figures;
        figures.read (*stats, start);

        if (juce::MessageManager::existsAndIsCurrentThread())
            apply (figures);
        else
            juce::MessageManager::callAsync ([apply, figures] { apply (figures); });
    };

    // The reads wait for the store's lock and the database off the message thread, never here.
    auto* pool = host.jobPool != nullptr ? host.jobPool() : nullptr;

    if (afterOwnRow || pool == nullptr)
        stats->whenWritten (std::move (read));
    else
        pool->addJob (std::move (read));
}

void PracticeSessionClerk::followStore (StatsManager* store)
{
    if (followedStore == store)
        return;

    if (followedStore != nullptr)
        followedStore->getOpenedBroadcaster().removeChangeListener (this);

    followedStore = store;

    if (followedStore != nullptr)
        followedStore->getOpenedBroadcaster().addChangeListener (this);
}

void PracticeSessionClerk::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The store has opened a file: the open session's figures that found none are read now.
    if (figuresAwaitingStore == 0 || figuresAwaitingStore != sessionFiguresAsked
        || appState.statsManager == nullptr || appState.statsManager != followedStore)
        return;

    figuresAwaitingStore = 0;
    askForEarlierFigures (false);
}

void PracticeSessionClerk::endPracticeSession()
{
    writeSessionRecord (false);
}

void PracticeSessionClerk::writeSessionRecord (bool opening)
{
    if (sessionStart <= 0.0)
        return;

    updatePageTime();
    const double now = StatsCalendar::now();
    const auto& config = appState.config;

    SessionRecord record;
    record.timestamp = sessionStart;
    record.duration = QuorAudio::currentTimeSeconds() - sessionClockStart;
    record.tuner_page_duration = pageTotals[0];
    record.sound_page_duration = pageTotals[1];
    record.analysis_page_duration = pageTotals[2];
    record.metro_page_duration = pageTotals[3];
    record.recent_page = config.last_used_page;
    record.offset_utc_hours = StatsCalendar::utcOffsetHours (StatsCalendar::now());
    record.id = -1;
    // The store finds the session's row when it writes the record, after the session's
    // earlier writes: nothing here waits for them.
    record.joinsStartedRow = ! opening;

    if (auto* stats = appState.statsManager)
    {
        stats->addSession (record);
        sessionSavedTime = now;
    }
}

void PracticeSessionClerk::commitPracticeSession()
{
    // Only while a database is open: records would pile up in the store's queue meanwhile.
    auto* stats = appState.statsManager;

    if (sessionStart > 0.0 && stats != nullptr && stats->isDatabaseOpen())
        endPracticeSession();
}

void PracticeSessionClerk::updatePageTime()
{
    const double now = QuorAudio::currentTimeSeconds();
    const int page = appState.config.last_used_page;

    if (lastPageSwitch > 0.0 && page >= 0 && page < 4)
        pageTotals[(size_t) page] += now - lastPageSwitch;

    lastPageSwitch = now;
}

void PracticeSessionClerk::clearBackgroundSession()
{
    sessionTimingHeld = false;
}

double PracticeSessionClerk::getTodayPracticeSeconds() const
{
    return earlierToday + (sessionClockStart > 0.0 ? QuorAudio::currentTimeSeconds() - sessionClockStart : 0.0);
}

double PracticeSessionClerk::getTotalPracticeSeconds()
{
    if (sessionClockStart > 0.0)
        return earlierTotal + QuorAudio::currentTimeSeconds() - sessionClockStart;

    SessionTotals all;
    return appState.statsManager != nullptr && appState.statsManager->getSessionTotalsForRange (0.0, 0.0, all) ? all.duration : 0.0;
}

double PracticeSessionClerk::getSessionMetronomeSeconds()
{
    MetronomeTotals totals;

    if (appState.statsManager == nullptr
        || ! appState.statsManager->getMetronomeTotalsForRange (sessionStart, StatsCalendar::now(), totals))
        return 0.0;

    return totals.total_duration + (host.openMetronomeRunSeconds != nullptr ? host.openMetronomeRunSeconds() : 0.0);
}

void PracticeSessionClerk::checkDailyGoal()
{
    // Today's earlier time is still on its way: the goal is judged once it is in.
    if (sessionFiguresPending)
        return;

    const double today = getTodayPracticeSeconds();

    if (streaksOnboardingShowing != nullptr && streaksOnboardingShowing())
        return;

    const double goal = appState.config.daily_goal_minutes_new * 60.0;

    if (goal > 0.0 && today >= goal && previousTodayTotal > 0.0 && previousTodayTotal < goal
        && dailyGoalMessages.size() > 0 && host.showBubbleMessage != nullptr)
        host.showBubbleMessage (dailyGoalMessages[juce::Random::getSystemRandom().nextInt (dailyGoalMessages.size())], 7000, 160);

    previousTodayTotal = today;
}

bool PracticeSessionClerk::maybeShowStreaksPage (ZVConfig& config, double now)
{
    if (config.first_launch_time == 0.0)
        config.first_launch_time = now;

    const bool never = config.last_streaks_shown_time == 0.0;
    const int mode = config.show_streaks_mode;
    bool show = false;

    if (mode == 1)
        show = true;
    else if (mode == 2 || mode == 3)
        show = never || now > StatsCalendar::midnightOf (StatsCalendar::localDate (config.last_streaks_shown_time)
                                                   + boost::gregorian::days (mode == 2 ? 1 : 7));
    else if (mode != 0)
        show = never;

    if (mode != 1 && now - config.first_launch_time < 86400.0)
        show = false;

    if (show)
        config.last_streaks_shown_time = now;

    return show;
}

juce::String PracticeSessionClerk::formatElapsedTime (double seconds, bool clockStyle, bool tenths)
{
    const int hours = (int) (seconds / 3600.0);
    const int minutes = ((int) (seconds / 60.0)) % 60;
    const float s = std::fmod ((float) seconds, 60.0f);
    const int whole = (int) s;

    if (hours >= 1)
        return clockStyle ? juce::String::formatted ("%d:%02d:%02d", hours, minutes, whole)
                          : juce::String::formatted ("%dh%dm%ds", hours, minutes, whole);
    if (minutes >= 1)
        return clockStyle ? juce::String::formatted ("%02d:%02d", minutes, whole)
                          : juce::String::formatted ("%dm%ds", minutes, whole);
    if (! tenths || s > 3.0f)
        return clockStyle ? juce::String::formatted ("%02d:%02d", minutes, whole)
                          : juce::String::formatted ("%ds", whole);
    return clockStyle ? juce::String::formatted ("%02d:%02.1f", minutes, (double) s)
                      : juce::String::formatted ("%.1fs", (double) s);
}
