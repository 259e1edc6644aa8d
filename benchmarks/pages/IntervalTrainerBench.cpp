// The interval trainer's paint: one paint of the view at 1000 x 400 with the cells in view
// (a dozen sung notes, the strip scrolled to the newest), at scale 1 and 2.

#include "pages/analysis/IntervalTrainerView.h"

#include "tests/gallery/LiveTunerFeed.h"
#include "tests/gallery/SungNotes.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_IntervalTrainerPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto scale = (float) state.range (0);

    IntervalTrainerView view;
    view.setSize (1000, 400);
    {
        livetuner::LiveFeed feed;
        for (double note : { 67.0, 60.0, 64.0, 60.0, 59.0, 62.0, 65.0, 69.0, 67.0, 72.0, 71.0, 60.0 })
        {
            feed.feed (sungnotes::sing ({ note }));
            view.pollNoteEvents();
        }
    }

    juce::Image image (juce::Image::ARGB, juce::roundToInt (1000 * scale), juce::roundToInt (400 * scale), true,
                       juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        view.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }

    state.counters["cells"] = (double) view.getStrip().getNumCells();
}
} // namespace

BENCHMARK (BM_IntervalTrainerPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
