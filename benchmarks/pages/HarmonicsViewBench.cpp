// One paint of the harmonics plot at 1000 x 400, at scale 1 and 2, fed a C4 with sixteen
// harmonics through the real live tuner: every bar, the statistics overlays, the marker and
// the labels are drawn.

#include "pages/analysis/HarmonicsView.h"

#include "gallery/LiveTunerFeed.h"
#include "gallery/PlotSignals.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

void BM_HarmonicsViewPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    livetuner::LiveFeed feed;
    feed.feed (plotsignals::harmonicTone (261.6255653005986, feed.getRate(), 3.0));
    if (feed.getTuner().getHarmonicCount() != 16)
    {
        state.SkipWithError ("the tuner did not hear sixteen harmonics");
        return;
    }

    HarmonicsView view;
    view.setSize (1000, 400);
    const auto scale = (float) state.range (0);
    juce::Image image (juce::Image::ARGB, (int) (1000 * scale), (int) (400 * scale), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        view.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
} // namespace

// The scale of the picture.
BENCHMARK (BM_HarmonicsViewPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
