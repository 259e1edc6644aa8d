#include "StatsOverviewPageDataModel.h"

#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"

#include <algorithm>
#include <tuple>
#include <utility>

StatsOverviewPageDataModel::StatsOverviewPageDataModel (StatsManager& storeToUse, SessionStartSource sessionStartSource, Clock clockToUse)
    : cancelFlag (std::make_shared<std::atomic<bool>> (false)),
      store (storeToUse),
      sessionStart (std::move (sessionStartSource)),
      clock (std::move (clockToUse))
{
    store.getOpenedBroadcaster().addChangeListener (this);
}

StatsOverviewPageDataModel::~StatsOverviewPageDataModel()
{
    cancelFlag->exchange (true);
    store.getOpenedBroadcaster().removeChangeListener (this);
    listeners.clear();

    // The pool's own destructor gives a running job 5 s and then kills its thread, which
    // would leave the store's lock held for good: wait for the job however long it takes.
    jobPool.removeAllJobs (true, -1);
}

void StatsOverviewPageDataModel::addListener (Listener* listener)
{
    if (std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back (listener);
}

void StatsOverviewPageDataModel::removeListener (Listener* listener)
{
    listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
}

void StatsOverviewPageDataModel::callListeners (const std::function<void (Listener&)>& call)
{
    // A listener may remove itself or others meanwhile: walk a copy, skipping the removed.
    const auto registered = listeners;

    for (auto* listener : registered)
        if (std::find (listeners.begin(), listeners.end(), listener) != listeners.end())
            call (*listener);
}

double StatsOverviewPageDataModel::currentTime() const
{
    return clock ? clock() : StatsCalendar::now();
}

void StatsOverviewPageDataModel::requestData (const DateRange& range, bool showBusy)
{
    if (pendingRanges.count (range) != 0)
        return;

    if (auto cached = cache.find (range); cached != cache.end())
    {
        juce::MessageManager::callAsync ([this, flag = cancelFlag, data = cached->second]
        {
            if (! flag->load())
                callListeners ([&] (Listener& l) { l.dataReady (data); });
        });
        return;
    }

    pendingRanges.insert (range);

    if (showBusy && busyCount++ == 0)
        callListeners ([] (Listener& l) { l.loadingStateChanged (true); });

    startJob (range, showBusy);
}

void StatsOverviewPageDataModel::startJob (const DateRange& range, bool showBusy)
{
    jobPool.addJob ([this, range, showBusy, flag = cancelFlag, opensAtStart = opensHeard]
    {
        if (flag->load())
            return;

        bool complete = true;
        const double start = sessionStart ? sessionStart() : 0.0;
        auto data = loadData (store, range, start, currentTime(), complete);

        juce::MessageManager::callAsync ([this, range, showBusy, complete, opensAtStart, flag, data = std::move (data)]() mutable
        {
            if (! flag->load())
                handleLoadedData (range, std::move (data), showBusy, complete, opensAtStart);
        });
    });
}

StatsOverviewPageDataModel::Data StatsOverviewPageDataModel::loadData (StatsManager& store, const DateRange& range,
                                                                       double sessionStart, double now, bool& complete)
{
    Data data;
    data.range = range;
    std::tie (data.range_start, data.range_end) = range.toTimeSpan();
    const double a = data.range_start, b = data.range_end;

    // The aggregate queries answer whenever a file is open, so any false one means none was.
    store.getLatestStreak (data.current_streak);
    complete = store.getSessionTotalsForRange (a, b, data.sessions);
    complete = store.getTuneSummaryForRange (a, b, data.tuning) && complete;
    complete = store.getMetronomeTotalsForRange (a, b, data.metronome) && complete;
    complete = store.getToneSummaryForRange (a, b, data.tones) && complete;
    complete = store.getRecordingTotalsForRange (a, b, data.recordings) && complete;
    complete = store.getTimedEventsForRange (a, b, data.timed_events) && complete;

    const bool sessionRuns = sessionStart > 0.0;

    if (sessionRuns && a <= sessionStart && sessionStart < b)
        store.getTuneSummaryForRange (sessionStart, now, data.live_tuning);

    // Nothing stored yet today while a session runs: its time since today's midnight (a
    // session may have begun yesterday) stands in for today's one session. Only ranges that
    // start today: longer ones show what is stored.
    if (sessionRuns && data.sessions.session_count == 0 && range.isValid()
        && range.first == StatsCalendar::localDate (now))
    {
        const double live = std::max (0.0, now - std::max (sessionStart, StatsCalendar::localMidnight (now)));
        data.sessions.session_count = 1;
        data.sessions.duration = live;
        data.live_session_seconds = live;
    }

    for (auto& event : data.timed_events)
        store.getTuneSummaryForRange (event.start_timestamp, event.end_timestamp, event.tuning);

    return data;
}

void StatsOverviewPageDataModel::handleLoadedData (const DateRange& range, Data data, bool showBusy,
                                                   bool complete, std::uint64_t opensAtStart)
{
    if (! complete)
    {
        // Gathered without an open file: not an answer. Hold the request until the store
        // reports its file open, or run it again at once when it did meanwhile.
        if (opensHeard != opensAtStart)
            startJob (range, showBusy);
        else
            heldRanges[range] = showBusy;

        return;
    }

    cache.emplace (range, data);   // an entry made meanwhile stays
    pendingRanges.erase (range);

    if (showBusy && --busyCount == 0)
        callListeners ([] (Listener& l) { l.loadingStateChanged (false); });

    callListeners ([&] (Listener& l) { l.dataReady (data); });
}

void StatsOverviewPageDataModel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    ++opensHeard;
    auto held = std::exchange (heldRanges, {});

    for (const auto& [range, showBusy] : held)
        startJob (range, showBusy);
}

void StatsOverviewPageDataModel::invalidateToday()
{
    cache.erase (DateRange::day (StatsCalendar::localDate (currentTime())));
}

bool StatsOverviewPageDataModel::getCachedData (const DateRange& range, Data& out) const
{
    const auto cached = cache.find (range);

    if (cached == cache.end())
        return false;

    out = cached->second;
    return true;
}
