// Writing tuning groups through the ring and the worker, and what the producer pays.

#include "BenchSupport.h"

#include "app/stats/StatsManager.h"

#include <algorithm>
#include <chrono>

namespace
{
// The folder lies in the system's temporary directory and outlives the run; createDirectory also
// succeeds when the folder is already there.
juce::File benchFolder()
{
    auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zv_stats_bench");
    dir.createDirectory();
    return dir;
}

// The last note starts at start + 38 and lasts 1.5 s, so all 20 notes end within the group's 40 s.
// The three tuning ratios add up to 1.
TuneGroupRecord groupOf20Notes (double start)
{
    TuneGroupRecord record;
    record.duration = 40.0f;
    record.active_duration = 32.0f;
    record.in_tune_ratio = 0.6f;
    record.out_tune_ratio = 0.3f;
    record.far_out_tune_ratio = 0.1f;

    for (int i = 0; i < 20; ++i)
    {
        TuneNoteEntry note;
        note.note = 55 + i;
        note.avg_offset = 0.05f;
        note.avg_abs_offset = 0.08f;
        note.duration = 1.5f;
        note.stdev = 0.01f;
        note.timestamp = start + 2.0 * i;
        note.in_tune_ratio = 0.6f;
        note.out_tune_ratio = 0.3f;
        note.far_out_tune_ratio = 0.1f;
        record.notes.push_back (note);
    }

    return record;
}

/** Each iteration fills the ring with 32 groups of 20 notes from the producer's side and
    waits until the worker has committed them, one transaction per group. */
void writeTuningGroups (benchmark::State& state)
{
    const auto file = benchFolder().getChildFile ("write.db");
    // Goes before the store opens the file: rows left by an earlier run would make the inserts
    // work on a larger database.
    file.deleteFile();
    StatsManager store;
    store.setDatabaseFile (file.getFullPathName().toStdString());
    auto group = groupOf20Notes (1.7e9);

    double longestPushNs = 0.0, totalPushNs = 0.0;
    std::int64_t pushes = 0;

    for (auto _ : state)
    {
        for (int i = 0; i < 32; ++i)
        {
            // Copied before the clock is read, so the push times leave out the cost of duplicating
            // 20 notes.
            auto copy = group;
            const auto t0 = std::chrono::steady_clock::now();
            store.handlePitchStats (copy);
            const double ns = (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - t0).count();
            longestPushNs = std::max (longestPushNs, ns);
            totalPushNs += ns;
            ++pushes;
        }

        // Waiting inside the timed loop makes the iteration time cover the writing as well as the
        // pushes, and lets the ring empty before the next 32 groups.
        store.waitUntilWritten (60000);
    }

    // Counts groups pushed, so it equals the rate written only while "dropped" is 0. 100
    // iterations in 2 s give 3200 / 2 = 1600 per second.
    state.counters["groups_per_s"] = benchmark::Counter ((double) state.iterations() * 32.0, benchmark::Counter::kIsRate);
    state.counters["push_mean_ns"] = totalPushNs / (double) std::max<std::int64_t> (1, pushes);
    state.counters["push_max_ns"] = longestPushNs;
    state.counters["dropped"] = (double) store.getDroppedRecordCount();
}
} // namespace

// The writing happens on the worker thread, so the CPU time of the benchmark thread would miss
// most of it; wall-clock time is used instead.
BENCHMARK (writeTuningGroups)->UseRealTime()->Unit (benchmark::kMillisecond)->MinTime (2.0);
