// Opening the generated year of heavy practice as the program does at launch: after a clean
// close (the quick check) and after a kill left the file marked open (the full check).

#include "BenchSupport.h"

#include "StatsYearData.h"

#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsManager.h"

namespace
{
void openYear (benchmark::State& state)
{
    const auto path = StatsYearData::file().getFullPathName().toStdString();
    const auto marker = StatsDatabaseCheck::openMarkerFor (path);
    const bool afterKill = state.range (0) != 0;

    // The read benchmarks never close their store, so they leave the marker behind.
    if (! afterKill)
        marker.deleteFile();

    for (auto _ : state)
    {
        if (afterKill)
            marker.create();   // as a killed program leaves it

        StatsManager store (StatsManager::Threading::direct);
        store.setDatabaseFile (path);
        benchmark::DoNotOptimize (store.isDatabaseOpen());
    }

    state.SetLabel (afterKill ? "after a kill" : "after a clean close");
}
}

BENCHMARK (openYear)->ArgName ("afterKill")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseRealTime();
