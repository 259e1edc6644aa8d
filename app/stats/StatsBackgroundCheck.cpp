#include "app/stats/StatsBackgroundCheck.h"

#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsDatabaseCheck.h"

#include <sqlite3.h>

namespace
{
    /** PRAGMA quick_check; a file locked by another copy is not judged. */
    StatsBackgroundCheck::Outcome readPages (SqliteConnection& connection, juce::String& problem)
    {
        SqliteStatement check;
        int rc = check.prepare (connection.get(), "PRAGMA quick_check;");

        if (rc == SQLITE_OK)
            rc = check.step();

        if (rc == SQLITE_ROW && check.columnText (0) != "ok")
            problem = "it is damaged (" + juce::String (check.columnText (0)) + ")";
        else if (rc != SQLITE_ROW && StatsDatabaseCheck::isDamage (rc))
            problem = "it is damaged";

        return problem.isNotEmpty() ? StatsBackgroundCheck::Outcome::damaged : StatsBackgroundCheck::Outcome::nothingFound;
    }
}

StatsBackgroundCheck::Outcome StatsBackgroundCheck::run (const std::string& path, const std::atomic<bool>& stop, juce::String& problem)
{
    SqliteConnection connection;

    if (connection.open (path, true) != SQLITE_OK)
        return Outcome::nothingFound;

    if (! startRunning (connection.get(), stop))
    {
        finishRunning();
        return Outcome::interrupted;
    }

    const auto outcome = readPages (connection, problem);

    // An interrupted check may still hand back a row: whatever it says is not a verdict.
    if (finishRunning())
    {
        problem.clear();
        return Outcome::interrupted;
    }

    return outcome;
}

void StatsBackgroundCheck::interrupt()
{
    const std::lock_guard<std::mutex> lock (mutex);
    interrupted = true;

    if (running != nullptr)
        sqlite3_interrupt (running);
}

bool StatsBackgroundCheck::startRunning (sqlite3* connection, const std::atomic<bool>& stop)
{
    const std::lock_guard<std::mutex> lock (mutex);
    running = connection;
    interrupted = false;

    // Read after the flag is cleared: a stop set before that is seen here, one set after it
    // is followed by an interrupt() that finds the connection.
    return ! stop.load();
}

bool StatsBackgroundCheck::finishRunning()
{
    const std::lock_guard<std::mutex> lock (mutex);
    running = nullptr;
    return interrupted;
}
