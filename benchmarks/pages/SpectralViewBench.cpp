// The spectrum view: one paint at 1000 x 400 at scale 1 and 2, reading the live tuner after a
// 220 Hz sawtooth, with the heap allocations of a paint counted.

#include "pages/analysis/SpectralView.h"

#include "support/AllocationGuard.h"
#include "tests/gallery/LiveTunerFeed.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
juce::AudioBuffer<float> sawtooth (double hz, double rate, double seconds)
{
    const int frames = (int) (seconds * rate);
    const int harmonicCount = (int) (10000.0 / hz);
    juce::AudioBuffer<float> b (1, frames);

    for (int i = 0; i < frames; ++i)
    {
        const double phase = juce::MathConstants<double>::twoPi * hz * i / rate;
        double v = 0.0;
        for (int k = 1; k <= harmonicCount; ++k)
            v += std::sin (k * phase) / k;
        b.setSample (0, i, (float) (0.3 * v));
    }

    return b;
}

void BM_SpectralViewPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    livetuner::LiveFeed feed;
    feed.feed (sawtooth (220.0, feed.getRate(), 1.5));

    SpectralView view;
    view.setSize (1000, 400);
    const auto scale = (float) state.range (0);
    juce::Image image (juce::Image::ARGB, (int) (1000 * scale), (int) (400 * scale), true, juce::SoftwareImageType());

    auto paintOnce = [&]
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        view.paintEntireComponent (g, true);
    };

    paintOnce();   // the path's storage and the fonts are in place from here on
    double allocations = 0.0;

    for (auto _ : state)
    {
        zvtest::AllocationGuard guard;
        paintOnce();
        allocations += (double) guard.allocations();
        benchmark::ClobberMemory();
    }

    state.counters["allocations_per_paint"] = allocations / (double) state.iterations();
    state.counters["curve_points"] = view.getNumCurvePoints();
}
} // namespace

// The scale of the paint.
BENCHMARK (BM_SpectralViewPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
