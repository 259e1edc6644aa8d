// The scrolling display: its audio intake per 256-sample block on a live display (no heap
// allocation allowed), and one paint of the waveform and pitch plot at 1000 x 400, at scale
// 1 and 2, after a fed tone.

#include "pages/analysis/AudioLiveScrollingDisplay.h"
#include "support/AllocationGuard.h"
#include "tests/gallery/LiveTunerFeed.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

/** seconds of a tone with three partials. */
juce::AudioBuffer<float> tone (double hz, double seconds)
{
    juce::AudioBuffer<float> b (1, (int) (seconds * rate));
    for (int i = 0; i < b.getNumSamples(); ++i)
    {
        const double phase = juce::MathConstants<double>::twoPi * hz * i / rate;
        b.setSample (0, i, (float) (0.2 * (std::sin (phase) + 0.5 * std::sin (2.0 * phase) + 0.25 * std::sin (3.0 * phase))));
    }
    return b;
}

void BM_ScrollingDisplayIntake (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    livetuner::LiveFeed feed (rate);
    AudioLiveScrollingDisplay display;
    display.setSize (1000, 400);
    display.setTimeSpan ((float) state.range (0) / 1000.0f);
    display.setActive (true);

    const auto signal = tone (440.0, 2.0);
    feed.feed (signal, { &display });

    juce::AudioBuffer<float> out (2, block);
    const int blocks = signal.getNumSamples() / block;
    std::int64_t allocations = 0;
    int i = 0;

    std::int64_t locks = 0;

    for (auto _ : state)
    {
        const float* in[] = { signal.getReadPointer (0, (i++ % blocks) * block) };
        const zvtest::AllocationGuard guard;
        display.audioDeviceIOCallbackWithContext (in, 1, out.getArrayOfWritePointers(), 2, block, {});
        allocations += guard.allocations();
        locks += guard.lockWaits();
        benchmark::ClobberMemory();
    }

    if (allocations != 0 || locks != 0)
        state.SkipWithError ("the intake allocated or locked");

    state.counters["samples_per_point"] = display.getSamplesPerPoint();
}

void BM_ScrollingDisplayPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    livetuner::LiveFeed feed (rate);
    AudioLiveScrollingDisplay display;
    display.setSize (1000, 400);
    display.setActive (true);
    feed.feed (tone (330.0, 8.0), { &display });
    display.resolvePendingPoints();
    display.setActive (false);

    const auto scale = (float) state.range (0);
    juce::Image image (juce::Image::ARGB, (int) (1000 * scale), (int) (400 * scale), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        display.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
} // namespace

// The time span in ms: the default 10 s (peak mode) and 0.1 s (sum mode, a point every 6 samples).
BENCHMARK (BM_ScrollingDisplayIntake)->Arg (10000)->Arg (100)->Unit (benchmark::kNanosecond);
// The scale.
BENCHMARK (BM_ScrollingDisplayPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
