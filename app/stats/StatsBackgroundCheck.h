#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>
#include <string>

struct sqlite3;

/** The quick check of a file the store has open, run on the store's worker: on a read-only
    connection of its own (so it never holds the store lock) and given up at once when
    interrupt() is called, because the read lock it holds for its length keeps every write of
    the store waiting.
*/
class StatsBackgroundCheck
{
public:
    enum class Outcome
    {
        nothingFound,   ///< sound, or not to be judged (locked by another copy, not readable)
        damaged,
        interrupted     ///< given up: to be run again
    };

    /** Blocks for the length of the check; problem receives why a damaged file is. Comes back
        interrupted at once when stop is already set. */
    Outcome run (const std::string& path, const std::atomic<bool>& stop, juce::String& problem);

    /** From any thread: gives up the running check (or the next one to start before run
        sees stop). Cheap when none runs. */
    void interrupt();

private:
    bool startRunning (sqlite3* connection, const std::atomic<bool>& stop);
    bool finishRunning();

    std::mutex mutex;
    sqlite3* running = nullptr;   // under mutex
    bool interrupted = false;     // under mutex
};
