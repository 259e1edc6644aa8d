// The polyrhythm page's live work: one highlight step, and one paint of the meter section's
// beat grids as a beat change repaints them (both sections on, a pad lit in each grid).

#include "app/AppState.h"
#include "pages/metronome/MetroPolyrhythmConfigView.h"
#include "pages/metronome/PolyBeatHighlight.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    void BM_PolyBeatHighlightTick (benchmark::State& state)
    {
        // The highlight lives outside the loop, so whatever it remembers from one tick is there
        // for the next.
        PolyBeatHighlight h;
        PolyBeatHighlight::Input in;
        in.countA = 4;
        in.countB = 3;
        in.running = in.polyOn = true;
        in.latencyBeats = 0.3;
        double t = 0.0;
        for (auto _ : state)
        {
            t += 0.05;
            // Position A wraps at 4, its beat count, and B is scaled by 3/4 so that it wraps at 3
            // in the same step: A at 2.0 puts B at 1.5. One cycle takes about 80 ticks.
            in.posA = std::fmod (t, 4.0);
            in.posB = in.posA * 0.75;
            benchmark::DoNotOptimize (h.tick (in));
        }
    }
    BENCHMARK (BM_PolyBeatHighlightTick);

    void BM_PolyGridsRelightAndPaint (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        auto* app = AppState::getInstance();
        // The configuration belongs to the shared AppState, so a copy is kept here and put back
        // after the loop. Both sections are switched on before the page is built and updated from
        // it.
        const auto saved = app->config;
        app->config.polybeat_enabled = true;
        app->config.polysubdiv_enabled = true;
        MetroPolyrhythmConfigView page { ViewContext::program() };
        page.setSize (360, 711);
        page.updateFromSettings();
        auto& a = page.getBeatGrid (false);
        auto& b = page.getBeatGrid (true);
        juce::Image image (juce::Image::ARGB, a.getWidth(), a.getHeight() * 2, true);
        int i = 0;
        for (auto _ : state)
        {
            // The pads lit by the previous pass are cleared before the index moves on, which
            // leaves one lit pad per grid. With i at 3, A goes from pad 3 to 0 and B from pad 0 to
            // 1.
            a.setPadHighlight (false, i % 4, false);
            b.setPadHighlight (false, i % 3, false);
            ++i;
            a.setPadHighlight (true, i % 4, false);
            b.setPadHighlight (true, i % 3, false);
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            a.paintEntireComponent (g, true);
            // B is drawn below A, in the lower half of the image. The Graphics is new in each
            // pass, so this offset doesn't add up.
            g.setOrigin (0, a.getHeight());
            b.paintEntireComponent (g, true);
            benchmark::ClobberMemory();
        }
        app->config = saved;
    }
    BENCHMARK (BM_PolyGridsRelightAndPaint);
}
