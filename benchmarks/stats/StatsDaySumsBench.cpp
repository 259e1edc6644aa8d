// The first start after the upgrade: the worker builds the daily note sums of the generated
// year while the message thread goes on asking the store for the day's sessions. Reports how
// long the build takes and how long such a call waits at most for the store lock meanwhile.

#include "BenchSupport.h"

#include "StatsYearData.h"

#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsManager.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;

double msSince (Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - t0).count();
}

/** A copy of the year as a build without the sums left it. */
juce::File copyWithoutDaySums()
{
    const auto year = StatsYearData::file();
    const auto copy = year.getSiblingFile ("year-before-daysums.db");
    copy.deleteFile();
    year.copyFileTo (copy);
    StatsDatabaseCheck::openMarkerFor (copy.getFullPathName().toStdString()).deleteFile();

    SqliteConnection c;
    c.open (copy.getFullPathName().toStdString());
    c.exec ("DROP TABLE IF EXISTS note_day_sums; DROP TABLE IF EXISTS note_day_sums_state;");
    c.close();

    // On disk before the store opens it: its first commit would otherwise write out the whole copy.
    const int fd = ::open (copy.getFullPathName().toRawUTF8(), O_RDONLY);
    ::fsync (fd);
    ::close (fd);
    return copy;
}

bool sumsAreComplete (SqliteConnection& probe)
{
    SqliteStatement s;
    return s.prepare (probe.get(), "SELECT COUNT(*) FROM note_day_sums_state WHERE groupid = (SELECT MAX(id) FROM tunegroup_history);") == SQLITE_OK
           && s.step() == SQLITE_ROW && s.columnInt (0) == 1;
}

/** The longest a call for the latest day's sessions took over calls, a millisecond apart. */
struct WaitWatch
{
    double longestMs = 0.0;
    int calls = 0;

    bool call (StatsManager& store)
    {
        const double start = StatsYearData::dayStart (StatsYearData::days - 1);
        SessionTotals totals;
        const auto t0 = Clock::now();
        const bool answered = store.getSessionTotalsForRange (start, StatsYearData::dayStart (StatsYearData::days), totals);
        longestMs = std::max (longestMs, msSince (t0));
        ++calls;
        juce::Thread::sleep (1);
        return answered;
    }
};

void buildDaySumsOnTheWorker (benchmark::State& state)
{
    double answeredMs = 0.0, completeMs = 0.0;
    WaitWatch during, after;

    for (auto _ : state)
    {
        state.PauseTiming();
        const auto path = copyWithoutDaySums().getFullPathName().toStdString();
        state.ResumeTiming();

        // From the open on: the quick check runs outside the store lock, the build inside it.
        StatsManager store;
        const auto t0 = Clock::now();
        store.setDatabaseFile (path);

        while (! during.call (store)) {}

        answeredMs = msSince (t0);
        SqliteConnection probe;
        probe.open (path);

        for (int i = 0; ! (i % 20 == 0 && sumsAreComplete (probe)); ++i)
            during.call (store);

        completeMs = msSince (t0);

        for (int i = 0; i < 200; ++i)
            after.call (store);
    }

    state.counters["first_answer_ms"] = answeredMs;
    state.counters["sums_complete_ms"] = completeMs;
    state.counters["longest_wait_during_ms"] = during.longestMs;
    state.counters["calls_during"] = during.calls;
    state.counters["longest_wait_after_ms"] = after.longestMs;
}
}

BENCHMARK (buildDaySumsOnTheWorker)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
