#include "pages/stats/SessionScrollableView.h"

#include "app/AppState.h"
#include "app/stats/StatsManager.h"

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

    auto* stats = context.statsManager();
    const bool hasStats = stats != nullptr && stats->isDatabaseOpen();
    juce::Array<StatsSummaryList::Row> rows;
    juce::String title = liveSession ? TRANS ("Current Session") : TRANS ("Session");
    bool haveSpan = shownRange.end > shownRange.start;

    if (! liveSession && (timedEventId >= 1 || range.end <= range.start))
    {
        title = TRANS ("Timed Event");
        TimedEventRecord event;
        haveSpan = hasStats && timedEventId >= 1 && stats->getTimedEvent (timedEventId, event);

        if (haveSpan)
        {
            shownRange = { event.start_timestamp, event.end_timestamp };

            if (event.target_duration > 0.0)
                rows.add ({ TRANS ("Target"), formatStatsDuration (event.target_duration) });
        }
        else
        {
            rows.add ({ TRANS ("No timed event stored"), {} });
        }
    }

    if (haveSpan)
    {
        const auto started = juce::Time ((juce::int64) (shownRange.start * 1000.0));
        rows.insert (0, { TRANS ("Started"), started.toString (true, true, false, true) });
        rows.insert (1, { TRANS ("Duration"), formatStatsDuration (shownRange.end - shownRange.start) });

        MetronomeTotals metronome;

        if (hasStats && stats->getMetronomeTotalsForRange (shownRange.start, shownRange.end, metronome))
            rows.add ({ TRANS ("Metronome"), formatStatsDuration (metronome.total_duration) });
    }

    getSummary().setRows (title, rows);
    summaryChanged();
}
