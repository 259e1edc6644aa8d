// The spectrum view: one paint at 1000 x 400 at scale 1 and 2, reading the live tuner after a
// 220 Hz sawtooth, with the heap allocations of a paint counted.

#include "pages/analysis/SpectralView.h"

#include "support/AllocationGuard.h"
#include "tests/gallery/LiveTunerFeed.h"
#include "gallery/PlotSignals.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

void BM_SpectralViewPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    livetuner::LiveFeed feed;
    feed.feed (plotsignals::sawtooth (220.0, feed.getRate(), 1.5));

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
