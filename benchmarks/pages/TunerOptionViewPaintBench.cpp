// One paint of the visual tuner as the page's 50 ms tick repaints it: the whole option view
// (target style, a note moving about the target) and the target face on its own.

#include "pages/tuner/TargetSmiley.h"
#include "pages/tuner/TunerOptionView.h"

#include "PaintLoop.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    // The first argument is the width and the second the tuner style. The height is three quarters
    // of the width, so 400 gives 400 x 300 and 800 gives 800 x 600.
    void BM_TunerOptionViewTick (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        // Declared before the view, which is given its address, so that it outlives the view.
        TunerOptionViewManager manager;
        TunerOptionView view (ViewContext::program(), &manager, 0);
        view.setTunerStyle ((int) state.range (1), true);
        view.setSize ((int) state.range (0), (int) state.range (0) * 3 / 4);
        view.updateFromSettings();
        view.getTargetView().setIdle (false);
        view.getTunerBar().setIdle (false);
        view.getTunerBar().setNote (69);

        zvbench::paintLoop (state, view, [] (TunerOptionView& v, int i)
        {
            // Sweeps from -10 to +10 cents in steps of 0.5 over 41 frames, then jumps back: i = 0
            // gives -10, i = 20 gives 0, i = 40 gives 10 and i = 41 gives -10 again. The target,
            // bar and label all get this same value.
            const float cents = (float) ((i % 41) - 20) * 0.5f;
            v.getTargetView().setPitchOffset (cents, 0.3f);
            v.getTunerBar().setPitchOffset (cents);
            v.getCentsOffsetLabel().setText (juce::String (cents, 1), juce::dontSendNotification);
        });
    }
    BENCHMARK (BM_TunerOptionViewTick)->Args ({ 400, 1 })->Args ({ 800, 1 })->Args ({ 400, 2 })->Unit (benchmark::kMicrosecond);

    void BM_TargetSmileyPaint (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        TargetSmiley face { ViewContext::program() };
        face.setSize (200, 200);
        face.setFaceSize (160.0f);

        zvbench::paintLoop (state, face, [] (TargetSmiley& f, int i)
        {
            f.setCents (1.0f);
            // Odd frames get 0.8 and even ones 0.2, so the smile differs from one frame to the
            // next while the cents stay at 1.
            f.setSmileAmount ((i & 1) ? 0.8f : 0.2f);
        });
    }
    BENCHMARK (BM_TargetSmileyPaint)->Unit (benchmark::kMicrosecond);
}
