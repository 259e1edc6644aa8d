#pragma once

#include <juce_events/juce_events.h>

#include <functional>

class StatsManager;

/** Runs statistics queries off the message thread: a query waits for the store's lock and the
    database on the controller's job pool, so the window never does, and what it read comes
    back as a delivery run on the message thread.
*/
class StatsQueryRunner
{
public:
    /** Runs on the message thread with what a query read. It may run after whoever asked has
        gone, so it guards what it touches itself (a SafePointer). */
    using Delivery = std::function<void()>;

    /** Reads from the store on the job thread and returns the delivery (or none). */
    using Query = std::function<Delivery (StatsManager&)>;

    /** Runs query with the store on the pool and posts the delivery it returns. Without a pool
        (before start-up, or a view on its own) both run at once on the calling thread; without
        a store nothing runs and false is returned. The pool's jobs must end before the store
        goes, as the controller's do. */
    static bool ask (juce::ThreadPool* pool, StatsManager* store, Query query);
};
