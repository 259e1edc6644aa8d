/*
 * Runs the store's queries over an open database and checks that one event survives being saved
 * and loaded. The query results are dropped, since the rows may hold anything and only a crash or
 * hang counts. The event is the one place where values are compared, because there the written
 * values are known.
 */
#pragma once

#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"

#include <cstdlib>

/** What the statistics fuzzers share: every reader of the store, run as the statistics page
    runs them, over whatever database the store has open. */
namespace zvfuzz
{

inline void readEveryStatistic (StatsManager& store)
{
    // Each pair is a start and an end time: an empty range at zero, a span of 3e8 between them,
    // and the whole range the calendar accepts.
    const double ranges[][2] = { { 0.0, 0.0 },
                                 { 1.6e9, 1.9e9 },
                                 { StatsCalendar::earliestTime, StatsCalendar::latestTime } };

    for (const auto& range : ranges)
    {
        NoteStatsResult notes;
        store.getNoteStatsForRange (range[0], range[1], notes, 0.0f);
        TuneHistorySummary tune;
        store.getTuneSummaryForRange (range[0], range[1], tune);
        ToneHistorySummary tone;
        store.getToneSummaryForRange (range[0], range[1], tone);
        SessionTotals sessions;
        store.getSessionTotalsForRange (range[0], range[1], sessions);
        MetronomeTotals metronome;
        store.getMetronomeTotalsForRange (range[0], range[1], metronome);
        RecordingTotals recordings;
        store.getRecordingTotalsForRange (range[0], range[1], recordings);
        std::vector<TimedEventRecord> events;
        store.getTimedEventsForRange (range[0], range[1], events);
    }

    SessionTotals last, before;
    store.getLastActiveDayTotals (last);
    store.getSessionBefore (1.9e9, before);
    // Uses the timestamp found by the call before, so the order of these two matters.
    store.getStartedSessionRow (before.timestamp, before);

    TimedEventRecord first;
    store.getTimedEvent (1, first);

    StreakSpan span, latest, longest;
    store.updateStreaks (span);
    store.getLatestStreak (latest);
    store.getLongestStreak (longest);
    store.recalculateStreaks();
}

/** An event the store writes reads back as written. */
inline void checkTimedEventRoundTrip (StatsManager& store)
{
    TimedEventRecord event;
    // Whole numbers of this size are exact in a double, so the exact comparisons below are fair.
    event.start_timestamp = 1.7e9;
    event.end_timestamp = 1.7e9 + 600.0;
    event.name = "manual";
    // The two escaped bytes are the UTF-8 form of one accented letter, so text beyond ASCII is
    // covered too.
    event.description = "Scales \xc3\xa9tude";
    event.target_duration = 600.0;
    event.event_type = "timer";

    const auto id = store.saveTimedEvent (event);
    // No id means the event was not saved, which an arbitrary database may cause, so there is
    // nothing to compare.
    if (id <= 0)
        return;

    TimedEventRecord back;
    if (! store.getTimedEvent (id, back))
        std::abort();

    if (back.start_timestamp != event.start_timestamp || back.end_timestamp != event.end_timestamp
        || back.name != event.name || back.description != event.description
        || back.target_duration != event.target_duration || back.event_type != event.event_type)
        std::abort();
}

} // namespace zvfuzz
