// One paint of the harmonics plot at 1000 x 400, at scale 1 and 2, fed a C4 with sixteen
// harmonics through the real live tuner: every bar, the statistics overlays, the marker and
// the labels are drawn.

#include "pages/analysis/HarmonicsView.h"

#include "gallery/LiveTunerFeed.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
juce::AudioBuffer<float> harmonicTone (double f0, double rate, double seconds)
{
    juce::AudioBuffer<float> tone (1, (int) (rate * seconds));
    tone.clear();
    for (int h = 1; h <= 16; ++h)
    {
        const double w = juce::MathConstants<double>::twoPi * h * f0 / rate;
        for (int i = 0; i < tone.getNumSamples(); ++i)
            tone.getWritePointer (0)[i] += 0.3f / (float) h * (float) std::sin (w * i);
    }
    return tone;
}

void BM_HarmonicsViewPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    livetuner::LiveFeed feed;
    feed.feed (harmonicTone (261.6255653005986, feed.getRate(), 3.0));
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
