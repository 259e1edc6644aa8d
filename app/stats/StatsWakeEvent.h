#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

/** An auto-reset event: signal() sets the flag and wakes every waiter; wait() blocks until
    the flag is set and clears it. The mutex is held only for the flag, never for work. */
class StatsWakeEvent
{
public:
    void signal()
    {
        {
            std::lock_guard<std::mutex> lock (mutex);
            signalled = true;
        }
        condition.notify_all();
    }

    /** Waits until signalled or until timeoutMs have passed (a negative time-out waits for
        ever); true when it was signalled. */
    bool wait (int timeoutMs = -1)
    {
        std::unique_lock<std::mutex> lock (mutex);

        if (timeoutMs < 0)
            condition.wait (lock, [this] { return signalled; });
        else
            condition.wait_for (lock, std::chrono::milliseconds (timeoutMs), [this] { return signalled; });

        const bool was = signalled;
        signalled = false;
        return was;
    }

private:
    std::mutex mutex;
    std::condition_variable condition;
    bool signalled = false;
};
