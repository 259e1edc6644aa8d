// The statistics overview's data model over a generated year of heavy practice: from
// requestData to dataReady on the message thread, with a fresh model (and so an empty cache)
// each time. Arg 0 is today, 1 the month to today, 2 the year to today.

#include "StatsYearData.h"
#include "pages/stats/StatsOverviewPageDataModel.h"

#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsManager.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace juce
{
// The message loop's own wait: it sleeps in poll until a message arrives, as the program's
// loop does. runDispatchLoopUntil naps a millisecond between looks instead, which would add
// up to a millisecond to every figure.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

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

struct Answer : StatsOverviewPageDataModel::Listener
{
    void dataReady (const StatsOverviewPageDataModel::Data& data) override
    {
        arrived = true;
        benchmark::DoNotOptimize (data.sessions.session_count);
    }

    bool arrived = false;
};

DateRange rangeEndingOn (boost::gregorian::date last, int which)
{
    switch (which)
    {
        case 0:  return DateRange::day (last);
        case 1:  return { firstDayOfMonth (last), last };
        default: return { boost::gregorian::date (last.year(), 1, 1), last };
    }
}

void requestOnce (benchmark::State& state, boost::gregorian::date last)
{
    auto& store = yearStore();
    const auto range = rangeEndingOn (last, (int) state.range (0));
    state.SetLabel (range.toString());

    for (auto _ : state)
    {
        state.PauseTiming();
        auto model = std::make_unique<StatsOverviewPageDataModel> (store, [] { return 0.0; });
        Answer answer;
        model->addListener (&answer);
        state.ResumeTiming();

        model->requestData (range, true);

        while (! answer.arrived)
            juce::dispatchNextMessageOnSystemQueue (false);

        state.PauseTiming();
        model->removeListener (&answer);
        model.reset();
        state.ResumeTiming();
    }
}

void BM_StatsDataModelRequest (benchmark::State& state)
{
    yearStore();
    requestOnce (state, StatsCalendar::localDate (StatsCalendar::now()));
}

/** The same ranges ending on the generated year's last day, wherever today lies. */
void BM_StatsDataModelRequestYearEnd (benchmark::State& state)
{
    yearStore();
    requestOnce (state, StatsCalendar::localDate (StatsYearData::yearStart() + (StatsYearData::days - 1) * 86400.0));
}

void ranges (benchmark::internal::Benchmark* b)
{
    b->ArgName ("day_month_year")->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond)->UseRealTime();
}
} // namespace

BENCHMARK (BM_StatsDataModelRequest)->Apply (ranges);
BENCHMARK (BM_StatsDataModelRequestYearEnd)->Apply (ranges);
