#include "BenchSupport.h"

#include "audio/pitch/TemperamentStore.h"

#include <atomic>
#include <thread>

namespace
{
constexpr int hopFrames = 512;       // the tuner analyses one hop of input per temperament read
constexpr double sampleRate = 48000.0;

// One analysed hop: take the published selection and temper the detected note.
void BM_TemperedTargetPerHop (benchmark::State& state)
{
    TemperamentStore store;
    store.selectTemperament ("Werckmeister III");
    float note = 40.0f;

    for (auto _ : state)
    {
        const auto snapshot = store.getSnapshot();
        benchmark::DoNotOptimize (snapshot->getTemperedNote (note, -1.0f));
        note = note < 90.0f ? note + 0.37f : 40.0f;
    }

    zvbench::reportRealTimeFactor (state, hopFrames, sampleRate);
}
BENCHMARK (BM_TemperedTargetPerHop);

// The same while the message thread keeps changing the selection.
void BM_TemperedTargetPerHopWhileEditing (benchmark::State& state)
{
    TemperamentStore store;
    std::atomic<bool> stop { false };
    std::thread editor ([&]
    {
        for (int i = 0; ! stop.load (std::memory_order_relaxed); ++i)
        {
            store.selectTemperament (i % 2 == 0 ? "Vallotti" : "Just / Pure");
            std::this_thread::yield();
        }
    });

    float note = 40.0f;
    for (auto _ : state)
    {
        const auto snapshot = store.getSnapshot();
        benchmark::DoNotOptimize (snapshot->getTemperedNote (note, 2.0f));
        note = note < 90.0f ? note + 0.37f : 40.0f;
    }

    stop = true;
    editor.join();
    zvbench::reportRealTimeFactor (state, hopFrames, sampleRate);
}
BENCHMARK (BM_TemperedTargetPerHopWhileEditing);
} // namespace
