// The streak update a practice session's start runs over the generated year of heavy practice
// when no streak is stored yet (a first run on an imported or older file): every session start
// is read to find the pauses.

#include "BenchSupport.h"

#include "StatsYearData.h"

#include "app/stats/SqliteConnection.h"
#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsManager.h"

namespace
{
juce::File streakYear()
{
    const auto year = StatsYearData::copyForDaySums();
    const auto copy = year.getSiblingFile ("year-streaks.db");

    if (! copy.existsAsFile() || copy.getLastModificationTime() < year.getLastModificationTime())
    {
        copy.deleteFile();
        year.copyFileTo (copy);
    }

    StatsDatabaseCheck::openMarkerFor (copy.getFullPathName().toStdString()).deleteFile();
    return copy;
}

void updateStreaksOfTheYear (benchmark::State& state)
{
    const auto file = streakYear();
    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (file.getFullPathName().toStdString());
    SqliteConnection clearing;
    clearing.open (file.getFullPathName().toStdString());

    for (auto _ : state)
    {
        state.PauseTiming();
        clearing.exec ("DELETE FROM streaks;");
        state.ResumeTiming();

        StreakSpan span;
        const bool updated = store.updateStreaks (span);
        benchmark::DoNotOptimize (updated);

        if (! updated || span.day_count < StatsYearData::days)
            state.SkipWithError ("the year is not one streak");
    }
}
} // namespace

BENCHMARK (updateStreaksOfTheYear)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
