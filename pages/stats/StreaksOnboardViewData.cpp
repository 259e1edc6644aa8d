/*
 * Gathers the panel's figures, turns them into texts and handles the two settings chosen here.
 * startQuery takes the time and the session start on the message thread, then runs runQuery on the
 * pool or in place and stores the result in the Link block under its lock. refreshFromData copies
 * that block and rewrites the labels, buttons and circle. Today's time is kept in two parts, the
 * stored seconds without the running session and the session's own time, which is added afresh at
 * each display. The choosers report to itemChosen, which changes the setting and refreshes without
 * a new query.
 */
#include "pages/stats/StreaksOnboardView.h"

#include "app/PracticeSessionClerk.h"
#include "app/ZVConfig.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/StatsGoalKind.h"

#include <cmath>

namespace
{
    /** Today's stored practice without the running session's own row: the clerk writes that
        row at the session's start and every 30 s, and the panel adds the running session's
        time itself. */
    double storedSecondsWithoutRunningRow (StatsManager& store, const StreaksPanelData& data,
                                           double now, double sessionStart)
    {
        // With 1500 s stored today, 600 s of them in the running session's row, 900 s remain. The
        // panel then adds the session's live time, say 615 s, and shows 1515 s; without the
        // subtraction the ten minutes would count twice.
        double stored = data.today.duration;

        if (sessionStart > 0.0)
        {
            // The same start of day as in runQuery. The two must agree, or a row could be
            // subtracted that the totals never held.
            const double todayStart = StatsCalendar::localMidnight (now) + 0.001;
            SessionTotals row;

            // Only a row that lies in today's range was counted in today's totals.
            if (store.getStartedSessionRow (sessionStart, row) && row.timestamp >= todayStart && row.timestamp <= now)
                stored -= row.duration;
        }

        // The row is read after the totals and may have grown in between: totals of 30 s and a row
        // of 60 s would give -30 s.
        return juce::jmax (0.0, stored);
    }
}

//==============================================================================
void StreaksOnboardView::setSessionStartSource (std::function<double()> source)
{
    sessionStartSource = std::move (source);
}

void StreaksOnboardView::startQuery (bool async)
{
    auto* store = context.statsManager();

    // Without a store nothing is read and no refresh follows, so the labels keep their texts.
    if (store == nullptr)
        return;

    // Taken here, on the message thread: the job never reads the panel.
    const double queryTime = now();
    // Read together with the query time, so the row that is taken out belongs to the session
    // running at that moment. The job holds the store by plain pointer, so the store has to
    // outlive it.
    const double sessionStart = runningSessionStart();
    auto shared = link;

    auto query = [store, shared, queryTime, sessionStart]
    {
        // The store is read before the lock is taken, so the panel never waits for the database
        // when it copies the figures.
        auto result = runQuery (*store, queryTime);
        const double stored = storedSecondsWithoutRunningRow (*store, result, queryTime, sessionStart);

        const std::lock_guard<std::mutex> guard (shared->lock);

        if (shared->alive)
        {
            shared->data = result;
            shared->todayStoredSeconds = stored;
        }
    };

    auto* pool = async ? context.threadPool() : nullptr;

    if (pool == nullptr)
    {
        query();

        // Even without a pool the refresh is posted, not called, so an asynchronous caller sees
        // the labels change later in either case. A synchronous caller has to call refreshFromData
        // itself.
        if (async)
        {
            juce::Component::SafePointer<StreaksOnboardView> safe (this);
            juce::MessageManager::callAsync ([safe] { if (auto* panel = safe.getComponent()) panel->refreshFromData(); });
        }

        return;
    }

    // Made on the message thread and looked into only there, inside callAsync. It protects the
    // label refresh, while the alive flag protects the storing of data on the pool thread.
    juce::Component::SafePointer<StreaksOnboardView> safe (this);

    pool->addJob (std::function<juce::ThreadPoolJob::JobStatus()> ([query = std::move (query), safe]
    {
        query();
        juce::MessageManager::callAsync ([safe] { if (auto* panel = safe.getComponent()) panel->refreshFromData(); });
        return juce::ThreadPoolJob::jobHasFinished;
    }));
}

StreaksPanelData StreaksOnboardView::runQuery (StatsManager& store, double now, bool* storeWasOpen)
{
    if (storeWasOpen != nullptr)
        *storeWasOpen = store.isDatabaseOpen();

    // Every field a query cannot fill stays as in a new record.
    StreaksPanelData result;
    const double midnight = StatsCalendar::localMidnight (now);

    // Read before today's totals, because the times of this day may become the range below. Each
    // read fills a local record that is copied only on success, so a failed one leaves nothing
    // half-filled in the result.
    SessionTotals lastDay;
    if (store.getLastActiveDayTotals (lastDay))
        result.previous_day = lastDay;

    double start = midnight + 0.001, end = now;
    SessionTotals today;

    if (store.getSessionTotalsForRange (start, end, today))
    {
        result.today = today;

        // Today holds no more than the running session: the circle shows the last day instead.
        if (today.session_count <= 1)
        {
            // Also taken when today has no session at all. The range now runs from the first to
            // the last moment of the previous practice day, and tones, metronome and recordings
            // are read over it; result.today still holds today's totals. If those totals cannot be
            // read, the range stays midnight to now.
            start = result.previous_day.first_time;
            end = result.previous_day.end_time;
        }
    }

    ToneHistorySummary tones;
    if (store.getToneSummaryForRange (start, end, tones))
        result.tones = tones;

    MetronomeTotals metronome;
    if (store.getMetronomeTotalsForRange (start, end, metronome))
        result.metronome = metronome;

    RecordingTotals recordings;
    if (store.getRecordingTotalsForRange (start, end, recordings))
        result.recordings = recordings;

    StreakSpan streak;
    if (store.getLatestStreak (streak))
        result.current_streak = streak;

    StreakSpan longest;
    if (store.getLongestStreak (longest))
        result.longest_streak = longest;

    result.range_start = start;
    result.range_end = end;
    return result;
}

//==============================================================================
void StreaksOnboardView::refreshFromData()
{
    // One reading of the clock serves the date, the time, the greeting and the day count, so they
    // cannot fall on different sides of midnight.
    const double t = now();
    const double midnight = StatsCalendar::localMidnight (t);
    const double dayStart = midnight + 0.001;
    const auto localNow = juce::Time ((juce::int64) std::llround (t * 1000.0));

    auto& config = context.config();
    // No language set counts as English, as does any code that starts with "en".
    const bool english = config.activeLanguage.empty() || juce::String (config.activeLanguage).startsWith ("en");

    dateLabel.setText (formatRefreshDate (localNow, english), juce::dontSendNotification);
    timeLabel.setText (formatRefreshTime (localNow, english), juce::dontSendNotification);
    greetingLabel.setText (greetingForHour (localNow.getHours()), juce::dontSendNotification);

    // Only the copying happens under the lock. todayStoredSeconds is kept in the panel as well, so
    // the timer can update today's time without locking.
    StreaksPanelData shown;
    {
        const std::lock_guard<std::mutex> guard (link->lock);
        shown = link->data;
        todayStoredSeconds = link->todayStoredSeconds;
    }

    // A negative count leaves the label's text as it was, while zero is a real result and reads "0
    // Days".
    if (shown.longest_streak.day_count >= 0)
        bestValueLabel.setText (streakDaysText (shown.longest_streak.day_count), juce::dontSendNotification);
    if (shown.current_streak.day_count >= 0)
        currentValueLabel.setText (streakDaysText (shown.current_streak.day_count), juce::dontSendNotification);

    const double goalSeconds = config.daily_goal_minutes_new * 60.0;
    bool lastDayGoalMet = false;
    const auto& lastDay = shown.previous_day;

    if (lastDay.session_count > 0)
    {
        lastDayGoalMet = lastDay.duration >= goalSeconds;
        lastTimeLabel.setText (formatPracticeTime (lastDay.duration), juce::dontSendNotification);
        lastTimeLabel.setColour (juce::Label::textColourId, lastDayGoalMet ? goalMetColour : goalNotMetColour);

        // A time within the first day of 1970 stands for an unknown day. The labels are then
        // hidden by their alpha, because their visibility belongs to setShareMode.
        const bool known = lastDay.first_time > 86400.0;

        if (known)
        {
            // Counts started days back from midnight. Practice that ended at 18:00 yesterday gives
            // 0.25, rounded up to 1; at 18:00 the day before it gives 1.25, so 2. An end after
            // midnight gives 0 or less, which daysAgoText shows as "Yesterday".
            const int days = (int) std::ceil ((dayStart - lastDay.end_time) / 86400.0);
            daysAgoLabel.setText (daysAgoText (days), juce::dontSendNotification);
        }

        daysAgoLabel.setAlpha (known ? 1.0f : 0.0f);
        lastTimeLabel.setAlpha (known ? 1.0f : 0.0f);
    }

    // Any practice today (stored, or the session running) is measured against the goal.
    bool praisedToday = false;

    if (shown.today.session_count > 0 || runningSessionStart() > 0.0)
    {
        // In share mode the goal counts as not met, so this step gives the picture the plain
        // colour and no praise for today.
        const bool met = ! shareMode && todayPracticeSeconds() >= goalSeconds;
        todayTimeLabel.setColour (juce::Label::textColourId, met ? goalMetColour : goalNotMetColour);

        if (met && ! todayPraiseTexts.isEmpty())
        {
            // Drawn anew at each refresh, so the phrase may change when new figures arrive or a
            // setting is chosen.
            encouragementLabel.setText (todayPraiseTexts[random.nextInt (todayPraiseTexts.size())], juce::dontSendNotification);
            praisedToday = true;
        }
    }

    // Praise for today goes before praise for the last day. With neither, the empty text clears a
    // phrase left from an earlier refresh.
    if (! praisedToday)
        encouragementLabel.setText (lastDayGoalMet && ! lastDayPraiseTexts.isEmpty()
                                        ? lastDayPraiseTexts[random.nextInt (lastDayPraiseTexts.size())]
                                        : juce::String(),
                                    juce::dontSendNotification);

    showModeButton.setButtonText (showModeName (config.show_streaks_mode));
    goalButton.setButtonText (config.daily_goal_minutes_new == 0
                                  ? juce::translate ("None")
                                  : juce::String (config.daily_goal_minutes_new) + " " + juce::translate ("min"));

    // Has to follow the copy above, since it builds on the new todayStoredSeconds.
    updateTodayTimeLabel();

    StatsPeriodSummary summary;
    summary.range_start = shown.range_start;
    summary.range_end = shown.range_end;
    summary.sessions = shown.today;
    summary.metronome = shown.metronome;
    summary.tones = shown.tones;
    summary.recordings = shown.recordings;
    circle.setData (summary);
}

void StreaksOnboardView::updateTodayTimeLabel()
{
    todayTimeLabel.setText (formatPracticeTime (todayPracticeSeconds()), juce::dontSendNotification);
}

StreaksPanelData StreaksOnboardView::getData() const
{
    const std::lock_guard<std::mutex> guard (link->lock);
    return link->data;
}

// Adds the running session to the stored seconds at the moment of the call, so the result grows
// between queries.
double StreaksOnboardView::todayPracticeSeconds() const
{
    double seconds = todayStoredSeconds;
    const double start = runningSessionStart();

    // Only the running session's part since midnight belongs to today.
    if (start > 0.0)
    {
        const double t = now();
        // A session begun at 23:50 adds 600 s at 00:10, not 1200 s, because its start is moved up
        // to midnight. The outer limit keeps a start later than now from taking time away.
        seconds += juce::jmax (0.0, t - juce::jmax (start, StatsCalendar::localMidnight (t)));
    }

    return juce::jmax (0.0, seconds);
}

//==============================================================================
juce::String StreaksOnboardView::greetingForHour (int hour)
{
    if (hour >= 2 && hour < 12)   return juce::translate ("Good Morning!");
    if (hour >= 12 && hour < 17)  return juce::translate ("Good Afternoon!");
    if (hour >= 17 && hour < 22)  return juce::translate ("Good Evening!");
    // Reached from 22:00 to 1:59, the hours on both sides of midnight that the ranges above leave
    // out.
    return juce::translate ("Hello, Night Owl!");
}

juce::String StreaksOnboardView::daysAgoText (int days)
{
    if (days <= 1)
        return juce::translate ("Yesterday");

    // The number goes in as text: a translation is never read as a format.
    return juce::translate ("%d Days Ago").replace ("%d", juce::String (days));
}

juce::String StreaksOnboardView::streakDaysText (int days)
{
    // Only 1 takes the singular, so zero reads "0 Days". The two units are separate translation
    // keys.
    return juce::String (days) + " " + juce::translate (days == 1 ? "Day" : "Days");
}

juce::String StreaksOnboardView::formatRefreshDate (juce::Time time, bool english)
{
    if (english)
        return time.formatted ("%b %d, %Y");

    auto text = time.formatted ("%d %b %Y");
    // Turns "05 Mar 2024" into "5 Mar 2024" and leaves "15 Mar 2024" alone. The English form keeps
    // its zero, since the day does not come first there.
    return text.startsWithChar ('0') ? text.substring (1) : text;
}

juce::String StreaksOnboardView::formatRefreshTime (juce::Time time, bool english)
{
    if (! english)
        return time.formatted ("%H:%M");

    auto text = time.formatted ("%I:%M %p");
    // The 12-hour clock runs from 01 to 12, so there is at most one zero to drop: "09:05 PM"
    // becomes "9:05 PM". The 24-hour form above keeps "09:05".
    return text.startsWithChar ('0') ? text.substring (1) : text;
}

juce::String StreaksOnboardView::formatPracticeTime (double seconds)
{
    return PracticeSessionClerk::formatElapsedTime (seconds, false, true);
}

juce::String StreaksOnboardView::showModeName (int mode)
{
    switch (mode)
    {
        case 0:   return juce::translate ("Never");
        case 1:   return juce::translate ("Every Launch");
        case 2:   return juce::translate ("Once a Day");
        case 3:   return juce::translate ("Once a Week");
        // An unknown mode in the settings leaves the button without text.
        default:  return {};
    }
}

//==============================================================================
void StreaksOnboardView::showGoalChooser()
{
    // The row number times the step is the goal in minutes: row 0 is no goal, row 6 is 30 minutes
    // and row 30 is 150. itemChosen multiplies by the same 5, so change both together.
    constexpr int stepCount = 30, step = 5;

    juce::Array<GenericItemChooserItem> rows;
    rows.add (GenericItemChooserItem (juce::translate ("No Goal")));

    for (int i = 1; i <= stepCount; ++i)
        rows.add (GenericItemChooserItem (StatsGoalKind::formatGoal (StatsGoalKind::Daily, i * step, false)));

    // A goal beyond the last row (a hand-edited setting) marks no row.
    const int row = context.config().daily_goal_minutes_new / step;
    // The division rounds down, so a goal of 32 minutes marks the row for 30. A goal of 155 gives
    // 31, one past the last row, and marks none.
    const int selected = row >= 0 && row < rows.size() ? row : -1;
    const int maxHeight = (int) (getHeight() * 0.75);

    launchChooser (rows, goalButton, goalChooserIdent, selected, juce::jmax (0, maxHeight));
}

void StreaksOnboardView::showShowModeChooser()
{
    juce::Array<GenericItemChooserItem> rows;

    // "Never" is put last, so the row is not the mode number. The selection below and itemChosen
    // both have to follow this order.
    for (int mode : { 1, 2, 3, 0 })
        rows.add (GenericItemChooserItem (showModeName (mode)));

    const int mode = context.config().show_streaks_mode;
    // Mode 1 and any unknown value mark the first row.
    const int selected = mode == 2 ? 1 : mode == 3 ? 2 : mode == 0 ? 3 : 0;

    launchChooser (rows, showModeButton, showModeChooserIdent, selected, 0);
}

void StreaksOnboardView::launchChooser (const juce::Array<GenericItemChooserItem>& rows, juce::Component& button,
                                        int ident, int selected, int maxHeight)
{
    auto* top = getTopLevelComponent();
    // The button's bounds are relative to this panel, its parent, and are converted to the
    // top-level component that holds the call-out. chooserBox turns null by itself when the box is
    // deleted.
    chooserBox = GenericItemChooser::launchPopupChooser (context, rows, top->getLocalArea (this, button.getBounds()), top,
                                                         this, ident, selected, maxHeight);
}

// Searches the direct children of the call-out and gives null once the box has gone. The
// destructor relies on it to find a chooser that still has the panel as its listener.
GenericItemChooser* StreaksOnboardView::getOpenChooser() const
{
    if (auto* box = chooserBox.getComponent())
        for (auto* child : box->getChildren())
            if (auto* chooser = dynamic_cast<GenericItemChooser*> (child))
                return chooser;

    return nullptr;
}

void StreaksOnboardView::itemChosen (GenericItemChooser* chooser, int row)
{
    if (chooser == nullptr)
        return;

    // Read before the box is dismissed, so the chooser is not needed after that.
    const int ident = chooser->getIdent();

    if (ident != goalChooserIdent && ident != showModeChooserIdent)
        return;

    if (auto* box = chooser->findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();

    auto& config = context.config();

    if (ident == goalChooserIdent)
        config.daily_goal_minutes_new = row * 5;
    else
        config.show_streaks_mode = row >= 0 && row <= 2 ? row + 1 : 0;

    // The goal is no part of the query, so the figures already held are enough to renew the
    // colours, the praise and the button texts.
    refreshFromData();
}
