#pragma once

#include "app/stats/DateRange.h"
#include "app/stats/StatsRecords.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class StatsManager;

/** Gathers the figures of the statistics overview and calendar, one range of local days at a
    time, on a worker thread of its own, and keeps each answer for as long as it lives.

    Every public function runs on the message thread, and listeners are called there, always
    later than the request that caused the call (a cached answer too). The store's queries
    run on the model's single worker, one range after another in the order asked for.

    While the store has no database open (it opens its file on its own worker, seconds after
    start for a big file), a request is held: it stays pending, and busy when asked so, and
    its job runs again once the store reports its file open. A range is therefore only ever
    answered, and cached, with the figures of an open database.

    Destroying the model waits, without a time-out, for a query that is running (so the
    store's lock is never left held by a killed thread) and delivers nothing afterwards.
*/
class StatsOverviewPageDataModel : private juce::ChangeListener
{
public:
    /** Everything the overview shows for one range. */
    using Data = StatsPeriodSummary;

    /** Receives the model's news on the message thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** True when a request made with showBusy starts a busy series, false when the last
            busy request of the series has been answered. */
        virtual void loadingStateChanged (bool isLoading)  { juce::ignoreUnused (isLoading); }

        /** The figures of data.range. */
        virtual void dataReady (const Data& data)          { juce::ignoreUnused (data); }
    };

    /** Reads the start of the running practice session (seconds since 1970, 0 while none
        runs); in the program PracticeSessionClerk::getSessionStart, through the page's
        ViewContext::practice(). Called on the model's worker thread, so it must be a
        lock-free read. */
    using SessionStartSource = std::function<double()>;

    /** The wall clock in seconds since 1970; called on the worker and the message thread. */
    using Clock = std::function<double()>;

    /** The store must outlive the model. */
    StatsOverviewPageDataModel (StatsManager& store, SessionStartSource sessionStart, Clock clock = {});

    /** Waits for a running job, drops the queued ones and discards every answer still on its
        way to the message thread. */
    ~StatsOverviewPageDataModel() override;

    /** A listener removes itself before it is destroyed. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Asks for the figures of range; they arrive later through dataReady. A range asked for
        again while its job is pending adds nothing (its answer reaches every listener); a
        cached range is answered from the cache, also asynchronously, and leaves the busy
        state alone. showBusy makes a new request count towards the busy state. */
    void requestData (const DateRange& range, bool showBusy);

    /** Copies the cached figures of range into out; false, leaving out alone, when range is
        not cached. Neither queues nor notifies. */
    bool getCachedData (const DateRange& range, Data& out) const;

    /** Forgets the cached figures of today (the local day now), so that the next request for
        it gathers them afresh; other ranges and a pending job are not affected. */
    void invalidateToday();

private:
    /** Lives as long as the last job or posted answer that holds it: true once the model is
        gone, so that an answer arriving afterwards is dropped. */
    using CancelFlag = std::shared_ptr<std::atomic<bool>>;

    /** The body of a job (worker thread): the figures of range at now, with the running
        session's start (0 while none runs). complete turns false when a query found no
        open database. */
    static Data loadData (StatsManager& store, const DateRange& range, double sessionStart, double now, bool& complete);

    void startJob (const DateRange& range, bool showBusy);
    void handleLoadedData (const DateRange& range, Data data, bool showBusy, bool complete, std::uint64_t opensAtStart);
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void callListeners (const std::function<void (Listener&)>& call);
    double currentTime() const;

    juce::ThreadPool jobPool { 1 };   // first, so that it goes last
    CancelFlag cancelFlag;
    StatsManager& store;
    SessionStartSource sessionStart;
    Clock clock;

    std::set<DateRange> pendingRanges;        // queued or held, not answered yet
    std::map<DateRange, bool> heldRanges;     // answered while no file was open, with showBusy
    std::map<DateRange, Data> cache;
    int busyCount = 0;                        // busy requests not answered yet
    std::uint64_t opensHeard = 0;             // open messages of the store heard so far
    std::vector<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE (StatsOverviewPageDataModel)
};
