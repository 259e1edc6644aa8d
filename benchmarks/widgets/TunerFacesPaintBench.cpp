// One paint of each tuner face at its usual size into an image, in a live state (a pitch held,
// onsets, level and timbre shown), as a page's 50 ms timer repaints them.

#include "app/AppState.h"
#include "widgets/PitchStatsBar.h"
#include "widgets/PitchStatsCircle.h"
#include "widgets/PitchTargetView.h"
#include "widgets/PitchTunerBar.h"

#include "PaintLoop.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    void BM_PitchTargetView (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        const auto side = (int) state.range (0);
        {
            PitchTargetView view { ViewContext::program() };
            view.setSize (side, side);
            view.applyRangeSettings (AppState::getInstance()->config, 0);
            view.showOnsets = true;
            view.setIdle (false);
            view.setTimbre (3.0f, 0.5f);
            view.setSecondaryPitchOffset (14.0f, 0.0f, 2.0f);
            const float offset = state.range (1) / 10.0f;

            zvbench::paintLoop (state, view, [offset] (PitchTargetView& v, int i)
            {
                const bool odd = (i & 1) != 0;
                v.setPitchOffset (odd ? offset : -offset, odd ? 0.6f : 0.5f);
            });
        }
        AppState::deleteInstance();
    }

    void BM_PitchTunerBar (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        {
            PitchTunerBar bar { ViewContext::program() };
            bar.toneTarget = nullptr;
            bar.setSize ((int) state.range (0), 60);
            bar.applyRangeSettings (AppState::getInstance()->config, 0);
            bar.setNote (69);
            bar.setIdle (false);
            bar.setSecondaryPitchOffset (6.0f, 0.0f, 2.0f);

            zvbench::paintLoop (state, bar, [] (PitchTunerBar& b, int i)
            {
                const bool odd = (i & 1) != 0;
                b.setPitchOffset (odd ? 8.0f : -3.0f);
                b.updateLayout();
            });
        }
        AppState::deleteInstance();
    }

    void BM_PitchStatsBar (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        PitchStatsBar bar;
        bar.setSize (300, 24);

        zvbench::paintLoop (state, bar, [] (PitchStatsBar& b, int i)
        {
            const bool odd = (i & 1) != 0;
            b.setRatios (odd ? 0.6f : 0.5f, 0.3f, odd ? 0.1f : 0.2f);
        });
    }

    void BM_PitchStatsCircle (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        PitchStatsCircle circle;
        const auto side = (int) state.range (0);
        circle.setSize (side, side);

        zvbench::paintLoop (state, circle, [] (PitchStatsCircle& c, int i)
        {
            const bool odd = (i & 1) != 0;
            c.setValues (odd ? 0.5f : 0.45f, 0.3f, 0.2f, 0.0f, 0.0f, odd ? 30 : 25, 10);
        });
    }
}

// Side of the target in pixels and the offset in tenths of a cent: in tune (a dot with a face),
// out of tune (half rings), far (thick ring and thinking face).
BENCHMARK (BM_PitchTargetView)->Args ({ 260, 10 })->Args ({ 260, 120 })->Args ({ 260, 300 })->Args ({ 500, 120 })
    ->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PitchTunerBar)->Arg (400)->Arg (800)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PitchStatsBar)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PitchStatsCircle)->Arg (40)->Arg (120)->Unit (benchmark::kMicrosecond);
