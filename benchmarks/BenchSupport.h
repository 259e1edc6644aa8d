#pragma once

#include <benchmark/benchmark.h>

namespace zvbench
{

/** Reports "rtf", the real-time factor: seconds of audio processed per second of CPU time.
    Call once at the end of a benchmark with the frames one iteration processes. */
inline void reportRealTimeFactor (benchmark::State& state, double framesPerIteration, double sampleRate)
{
    const double audioSeconds = framesPerIteration * static_cast<double> (state.iterations()) / sampleRate;
    state.counters["rtf"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}

} // namespace zvbench
