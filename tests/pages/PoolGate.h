#pragma once

// Holds a job pool's one thread until released, so that a job queued meanwhile waits.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <memory>

namespace pagetest
{

class PoolGate
{
public:
    explicit PoolGate (juce::ThreadPool& pool)
    {
        // The events belong to the job too: a gate deleted right after its release must not
        // free them under the pool thread that is still coming out of its wait.
        pool.addJob (std::function<juce::ThreadPoolJob::JobStatus()> ([events = events]
        {
            events->entered.signal();
            events->open.wait (-1);
            return juce::ThreadPoolJob::jobHasFinished;
        }));
        EXPECT_TRUE (events->entered.wait (20000));
    }

    ~PoolGate()  { release(); }
    void release()  { events->open.signal(); }

private:
    struct Events
    {
        juce::WaitableEvent entered, open;
    };

    std::shared_ptr<Events> events = std::make_shared<Events>();
};

} // namespace pagetest
