// Opening the generated year of heavy practice after a clean close and after a kill left the
// file marked open (the full check). openYear opens it as the program does at launch (the
// worker opens it; timed until a query answers); openYearDirect as tools and tests do.

#include "BenchSupport.h"

#include "StatsYearData.h"

#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsManager.h"

#include <chrono>
#include <thread>

namespace
{
juce::File prepareYear()
{
    // A copy of its own: the opens add the daily note sums and leave the marker, and the other
    // benchmarks' files stay as they expect them.
    const auto year = StatsYearData::copyForDaySums();
    const auto copy = year.getSiblingFile ("year-open.db");

    if (! copy.existsAsFile() || copy.getLastModificationTime() < year.getLastModificationTime())
    {
        copy.deleteFile();
        year.copyFileTo (copy);
    }

    // A direct store builds the daily note sums at once, so the timed opens find them built.
    StatsDatabaseCheck::openMarkerFor (copy.getFullPathName().toStdString()).deleteFile();

    {
        StatsManager store (StatsManager::Threading::direct);
        store.setDatabaseFile (copy.getFullPathName().toStdString());
    }

    return copy;
}

bool answers (StatsManager& store)
{
    SessionTotals totals;
    return store.getSessionTotalsForRange (StatsYearData::dayStart (0), StatsYearData::dayStart (1), totals);
}

// Opens the year once per iteration, after a clean close or (range 0 set) as a killed program
// leaves it, marked open.
template <typename OpenOnce>
void timeOpens (benchmark::State& state, OpenOnce&& openOnce)
{
    const bool afterKill = state.range (0) != 0;
    const auto path = prepareYear().getFullPathName().toStdString();
    const auto marker = StatsDatabaseCheck::openMarkerFor (path);

    for (auto _ : state)
    {
        if (afterKill)
            marker.create();

        openOnce (state, path);
    }

    state.SetLabel (afterKill ? "after a kill" : "after a clean close");
}

void openYear (benchmark::State& state)
{
    timeOpens (state, [] (benchmark::State& s, const std::string& path)
    {
        StatsManager store;
        const auto start = std::chrono::steady_clock::now();
        store.setDatabaseFile (path);

        while (! answers (store))
            std::this_thread::yield();

        s.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    });
}

// A write just after the open, while the worker reads the whole file for its check: the check
// gives way to it instead of holding it back for its length.
void writeRightAfterOpening (benchmark::State& state)
{
    const auto path = prepareYear().getFullPathName().toStdString();

    for (auto _ : state)
    {
        StatsManager store;
        store.setDatabaseFile (path);

        while (! answers (store))
            std::this_thread::yield();

        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        TimedEventRecord event;
        event.start_timestamp = StatsYearData::yearStart();
        event.end_timestamp = StatsYearData::yearStart() + 60.0;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (store.saveTimedEvent (event));
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }
}

void openYearDirect (benchmark::State& state)
{
    timeOpens (state, [] (benchmark::State&, const std::string& path)
    {
        StatsManager store (StatsManager::Threading::direct);
        store.setDatabaseFile (path);
        benchmark::DoNotOptimize (store.isDatabaseOpen());
    });
}
}

BENCHMARK (openYear)->ArgName ("afterKill")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (writeRightAfterOpening)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (5);
BENCHMARK (openYearDirect)->ArgName ("afterKill")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseRealTime();
