// The range queries of the statistics pages over a generated year of heavy practice, for a
// day, a month and the whole year.

#include "BenchSupport.h"

#include "StatsYearData.h"

#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsManager.h"

#include <chrono>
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
        const auto file = StatsYearData::copyForDaySums();
        // The store is never closed, so an earlier run left the file marked open: the open
        // measured here is the one after a clean close.
        StatsDatabaseCheck::openMarkerFor (file.getFullPathName().toStdString()).deleteFile();
        auto* s = new StatsManager (StatsManager::Threading::direct);
        const auto t0 = std::chrono::steady_clock::now();
        s->setDatabaseFile (file.getFullPathName().toStdString());   // includes the quick check
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - t0).count();
        // The first open of a fresh copy includes building its daily note sums.
        std::fprintf (stderr, "Opening the year (%.0f MB) with its quick check took %lld ms\n",
                      (double) file.getSize() / 1.0e6, (long long) ms);
        return s;
    }();
    return *store;
}

// The pages show recent ranges most: the latest day and month of the year; the middle month
// is the worst case of the indexes, which read from a range's start to the latest row.
enum Range { day, month, year, middleMonth };

void rangeOf (Range range, double& start, double& end)
{
    // The last 31 days, and 30 days from the middle of the year.
    const auto from = [&start, &end] (int first, int count)
    {
        start = StatsYearData::dayStart (first);
        end = StatsYearData::dayStart (first + count);
    };

    switch (range)
    {
        case day:         from (StatsYearData::days - 1, 1); break;
        case month:       from (StatsYearData::days - 31, 31); break;
        case middleMonth: from (151, 30); break;
        case year:        from (0, StatsYearData::days); break;
    }
}

template <typename Query>
void runQuery (benchmark::State& state, Query query)
{
    auto& store = yearStore();
    double start = 0.0, end = 0.0;
    rangeOf ((Range) state.range (0), start, end);

    for (auto _ : state)
        benchmark::DoNotOptimize (query (store, start, end));
}

void noteStats (benchmark::State& state)
{
    runQuery (state, [] (StatsManager& s, double a, double b) { NoteStatsResult r; return s.getNoteStatsForRange (a, b, r, 0.0f); });
}

void tuneSummary (benchmark::State& state)
{
    runQuery (state, [] (StatsManager& s, double a, double b) { TuneHistorySummary r; return s.getTuneSummaryForRange (a, b, r); });
}

void toneSummary (benchmark::State& state)
{
    runQuery (state, [] (StatsManager& s, double a, double b) { ToneHistorySummary r; return s.getToneSummaryForRange (a, b, r); });
}

void sessionTotals (benchmark::State& state)
{
    runQuery (state, [] (StatsManager& s, double a, double b) { SessionTotals r; return s.getSessionTotalsForRange (a, b, r); });
}

void metronomeTotals (benchmark::State& state)
{
    runQuery (state, [] (StatsManager& s, double a, double b) { MetronomeTotals r; return s.getMetronomeTotalsForRange (a, b, r); });
}

void recordingTotals (benchmark::State& state)
{
    runQuery (state, [] (StatsManager& s, double a, double b) { RecordingTotals r; return s.getRecordingTotalsForRange (a, b, r); });
}

void timedEvents (benchmark::State& state)
{
    runQuery (state, [] (StatsManager& s, double a, double b) { std::vector<TimedEventRecord> r; return s.getTimedEventsForRange (a, b, r); });
}

/** What the overview's data job runs for a period: streak, sessions, tuning, metronome,
    tones, recordings, and the events with the tuning of each. */
void overviewPeriod (benchmark::State& state)
{
    runQuery (state, [] (StatsManager& s, double a, double b)
    {
        StatsPeriodSummary p;
        s.getLatestStreak (p.current_streak);
        s.getSessionTotalsForRange (a, b, p.sessions);
        s.getTuneSummaryForRange (a, b, p.tuning);
        s.getMetronomeTotalsForRange (a, b, p.metronome);
        s.getToneSummaryForRange (a, b, p.tones);
        s.getRecordingTotalsForRange (a, b, p.recordings);
        s.getTimedEventsForRange (a, b, p.timed_events);

        for (auto& e : p.timed_events)
            s.getTuneSummaryForRange (e.start_timestamp, e.end_timestamp, e.tuning);

        return p.sessions.session_count;
    });
}

void sessionBeforeAndLastDay (benchmark::State& state)
{
    auto& store = yearStore();

    for (auto _ : state)
    {
        SessionTotals before, last;
        benchmark::DoNotOptimize (store.getSessionBefore (StatsYearData::dayStart (200), before));
        benchmark::DoNotOptimize (store.getLastActiveDayTotals (last));
    }
}

void streaks (benchmark::State& state)
{
    auto& store = yearStore();

    for (auto _ : state)
    {
        StreakSpan span, longest;
        benchmark::DoNotOptimize (store.updateStreaks (span));
        benchmark::DoNotOptimize (store.getLongestStreak (longest));
    }
}

void ranges (benchmark::internal::Benchmark* b)
{
    b->ArgName ("day_month_year_midmonth")->Arg (day)->Arg (month)->Arg (year)->Arg (middleMonth)->Unit (benchmark::kMillisecond)->UseRealTime();
}
} // namespace

BENCHMARK (noteStats)->Apply (ranges);
BENCHMARK (tuneSummary)->Apply (ranges);
BENCHMARK (toneSummary)->Apply (ranges);
BENCHMARK (sessionTotals)->Apply (ranges);
BENCHMARK (metronomeTotals)->Apply (ranges);
BENCHMARK (recordingTotals)->Apply (ranges);
BENCHMARK (timedEvents)->Apply (ranges);
BENCHMARK (overviewPeriod)->Apply (ranges);
BENCHMARK (sessionBeforeAndLastDay)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (streaks)->Unit (benchmark::kMillisecond)->UseRealTime();
