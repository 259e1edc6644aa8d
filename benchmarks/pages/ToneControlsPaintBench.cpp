// One paint of the pitch wheel and of the pitch grid at their usual sizes, with tones
// sounding and (wheel) the detected pitch moving, as the tone page's 50 ms readout timer
// repaints them.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "pages/tonegen/ToneGridView.h"
#include "pages/tonegen/ToneWheel.h"

#include "PaintLoop.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    /** An engine controller behind AppState for the life of the object. */
    struct Controller
    {
        Controller()  { AppState::getInstance()->actionBridge = &bridge; }
        ~Controller() { bridge.stopAllTones(); AppState::getInstance()->actionBridge = nullptr; }
        ActionBridge bridge { *AppState::getInstance() };
    };

    void BM_ToneWheel (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        {
            Controller controller;
            ToneWheel wheel { ViewContext::program() };
            const int side = (int) state.range (0);
            wheel.setSize (side, side);
            wheel.updateNoteNameLabels();

            for (int i = 0; i < state.range (1); ++i)
                controller.bridge.startTone (60.0f + 4.0f * (float) i, 1.0f, -1, false, 8, false);

            wheel.setDetectedPitchShown (true);
            zvbench::paintLoop (state, wheel, [] (ToneWheel& w, int i) { w.setDetectedPitch (69, (i & 1) != 0 ? 3.0f : 8.0f); });
        }
    }

    void BM_ToneGrid (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        {
            Controller controller;
            ToneGridView view { ViewContext::program() };
            view.setSize ((int) state.range (0), 480);
            view.setNoteRange (36, 96);
            view.setStatsMode (state.range (1) != 0);

            for (int note = 36; note <= 96; note += 2)
            {
                auto& circle = view.getCircle (view.getGrid().findPadIndexForNote (note));
                circle.setHidden (false);
                circle.setValues (0.6f, 0.3f, 0.1f, 0.0f, 0.0f, 2, 1);
            }

            controller.bridge.startTone (60.0f, 1.0f, -1, false, 16, false);
            auto& grid = view.getGrid();
            const int pad = grid.findPadForNote (64);

            zvbench::paintLoop (state, view, [&grid, pad] (ToneGridView&, int i)
            {
                const bool odd = (i & 1) != 0;
                grid.setPadHighlight (odd, pad, false);
                grid.repaint();
            });
        }
    }
}

// Wheel side in pixels, tones sounding.
BENCHMARK (BM_ToneWheel)->Args ({ 320, 1 })->Args ({ 638, 3 })->Unit (benchmark::kMicrosecond);
// View width (6 or 12 columns), statistics circles shown.
BENCHMARK (BM_ToneGrid)->Args ({ 320, 0 })->Args ({ 320, 1 })->Args ({ 640, 1 })->Unit (benchmark::kMicrosecond);
