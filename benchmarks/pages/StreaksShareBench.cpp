// The practice-streaks panel over the generated heavy year, at 20:00 of its last day:
//   BM_StreaksPanelQuery    the panel's query on this thread (today, the last earlier day with
//                           practice and the two streaks), as its job runs it on the pool;
//   BM_StreaksSharePicture  the share picture: a share-mode panel filled at once and rendered
//                           at 1200 x 1200, then written as a JPEG into the temporary folder
//                           (removed again, untimed). Needs a display (run under xvfb-run).

#include "StatsYearData.h"

#include "app/AppState.h"
#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/StreaksOnboardView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

namespace
{
StatsManager& yearStore()
{
    static StatsManager* store = []
    {
        setenv ("TZ", "UTC", 1);
        tzset();
        juce::MessageManager::getInstance();
        const auto file = StatsYearData::copyForDaySums();
        StatsDatabaseCheck::openMarkerFor (file.getFullPathName().toStdString()).deleteFile();
        auto* s = new StatsManager (StatsManager::Threading::direct);
        s->setDatabaseFile (file.getFullPathName().toStdString());
        return s;
    }();
    return *store;
}

double lastEvening()
{
    return StatsYearData::localTime (StatsYearData::days - 1, 20 * 3600);
}

void BM_StreaksPanelQuery (benchmark::State& state)
{
    auto& store = yearStore();
    const double now = lastEvening();

    for (auto _ : state)
    {
        bool open = false;
        const auto data = StreaksOnboardView::runQuery (store, now, &open);
        benchmark::DoNotOptimize (data);

        if (! open)
        {
            state.SkipWithError ("the year's store is not open");
            break;
        }
    }
}

void BM_StreaksSharePicture (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto& store = yearStore();
    AppState record;
    record.statsManager = &store;
    record.config.daily_goal_minutes_new = 60;
    const ViewContext context (record);
    const double now = lastEvening();
    juce::int64 bytes = 0;

    for (auto _ : state)
    {
        const auto file = StreaksOnboardView::writeSharePicture (StreaksOnboardView::renderSharePicture (context, [now] { return now; }));

        state.PauseTiming();
        if (file == juce::File())
        {
            state.SkipWithError ("the picture was not written");
            break;
        }
        bytes = file.getSize();
        file.deleteFile();
        state.ResumeTiming();
    }

    state.counters["jpeg_kB"] = (double) bytes / 1024.0;
}
} // namespace

BENCHMARK (BM_StreaksPanelQuery)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_StreaksSharePicture)->Unit (benchmark::kMillisecond)->UseRealTime();
