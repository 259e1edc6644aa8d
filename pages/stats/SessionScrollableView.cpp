#include "pages/stats/SessionScrollableView.h"

#include "app/AppState.h"
#include "app/StatsQueryRunner.h"
#include "app/stats/StatsManager.h"

#include <memory>

/** What a reload read from the store, and what it asked for. */
struct SessionScrollableView::Found
{
    bool live = false, eventMode = false, haveSpan = false, hasMetronome = false;
    SessionTimeRange span;
    double target = 0.0, metronomeSeconds = 0.0;

    /** Reads the event (if one is asked for) and the metronome time of the span; without a
        store only what the range itself says. */
    void read (StatsManager* stats, std::int64_t eventId)
    {
        const bool hasStats = stats != nullptr && stats->isDatabaseOpen();

        if (eventMode)
        {
            TimedEventRecord event;
            haveSpan = hasStats && eventId >= 1 && stats->getTimedEvent (eventId, event);

            if (haveSpan)
            {
                span = { event.start_timestamp, event.end_timestamp };
                target = event.target_duration;
            }
        }

        MetronomeTotals metronome;

        if (haveSpan && hasStats && stats->getMetronomeTotalsForRange (span.start, span.end, metronome))
        {
            hasMetronome = true;
            metronomeSeconds = metronome.total_duration;
        }
    }
};

SessionScrollableView::SessionScrollableView (ViewContext viewContext, SessionTimeRange r, std::int64_t id, bool live)
    : range (r), shownRange (r), liveSession (live), timedEventId (id), context (viewContext)
{
}

void SessionScrollableView::reloadData (bool force)
{
    if (! force && loadedRange.start == range.start && loadedRange.end == range.end && loadedEventId == timedEventId)
        return;

    loadedRange = range;
    loadedEventId = timedEventId;
    shownRange = range;

    auto found = std::make_shared<Found>();
    found->live = liveSession;
    found->eventMode = ! liveSession && (timedEventId >= 1 || range.end <= range.start);
    found->haveSpan = range.end > range.start;
    found->span = range;

    // The title at once, the rows when the store has been read; an earlier reload still on
    // its way must not show its rows over this one's.
    getSummary().setRows (found->eventMode ? TRANS ("Timed Event") : (liveSession ? TRANS ("Current Session") : TRANS ("Session")), {});
    summaryChanged();

    const auto asked = ++reloadsAsked;
    const auto eventId = timedEventId;
    const bool queried = StatsQueryRunner::ask (context.threadPool(), context.statsManager(),
                                                [view = juce::Component::SafePointer<SessionScrollableView> (this), found, eventId, asked]
                                                (StatsManager& stats)
    {
        found->read (&stats, eventId);

        return StatsQueryRunner::Delivery ([view, found, asked]
        {
            if (view != nullptr && view->reloadsAsked == asked)
                view->showFound (*found);
        });
    });

    if (! queried)
    {
        found->read (nullptr, eventId);
        showFound (*found);
    }
}

void SessionScrollableView::showFound (const Found& found)
{
    juce::Array<StatsSummaryList::Row> rows;
    juce::String title = found.live ? TRANS ("Current Session") : TRANS ("Session");

    if (found.eventMode)
    {
        title = TRANS ("Timed Event");

        if (found.haveSpan)
        {
            shownRange = found.span;

            if (found.target > 0.0)
                rows.add ({ TRANS ("Target"), formatStatsDuration (found.target) });
        }
        else
        {
            rows.add ({ TRANS ("No timed event stored"), {} });
        }
    }

    if (found.haveSpan)
    {
        const auto started = juce::Time ((juce::int64) (found.span.start * 1000.0));
        rows.insert (0, { TRANS ("Started"), started.toString (true, true, false, true) });
        rows.insert (1, { TRANS ("Duration"), formatStatsDuration (found.span.end - found.span.start) });

        if (found.hasMetronome)
            rows.add ({ TRANS ("Metronome"), formatStatsDuration (found.metronomeSeconds) });
    }

    getSummary().setRows (title, rows);
    summaryChanged();
}
