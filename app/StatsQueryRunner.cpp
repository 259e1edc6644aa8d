/*
 * Splits a statistics request into a read and a delivery, so that only the read occupies the
 * pool's thread.
 */
#include "app/StatsQueryRunner.h"

bool StatsQueryRunner::ask (juce::ThreadPool* pool, StatsManager* store, Query query)
{
    if (store == nullptr || query == nullptr)
        return false;

    if (pool == nullptr)
    {
        if (auto deliver = query (*store))
            deliver();

        return true;
    }

    // The explicit function type selects the addJob overload that takes a job status.
    pool->addJob (std::function<juce::ThreadPoolJob::JobStatus()> ([store, query = std::move (query)]
    {
        if (auto deliver = query (*store))
            juce::MessageManager::callAsync (std::move (deliver));

        return juce::ThreadPoolJob::jobHasFinished;
    }));

    return true;
}
