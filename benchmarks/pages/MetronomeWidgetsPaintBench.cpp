// One paint of the beat flasher (during a flash, as each new beat repaints it) and of the
// tempo wheel and slider (as each drag step repaints them) at their usual sizes.

#include "pages/metronome/TempoFlasher.h"
#include "pages/metronome/TempoSliderView.h"
#include "pages/metronome/TempoWheelView.h"

#include "PaintLoop.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    void BM_TempoFlasherFlash (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        TempoFlasher flasher { ViewContext::program() };
        flasher.setSize ((int) state.range (0), 6);
        TempoFlasher::Inputs in;
        in.visualBeat = in.deviceRunning = in.metronomeExists = in.running = true;
        in.tempo = 120.0;
        in.remainingBarFraction = 0.7;
        // A single tick before the loop puts the flasher in the state that every timed paint then
        // draws.
        flasher.tick (in, 10);

        // The step between paints is empty, so no further tick reaches the flasher and the loop
        // changes none of its inputs.
        zvbench::paintLoop (state, flasher, [] (TempoFlasher&, int) {});
    }
    BENCHMARK (BM_TempoFlasherFlash)->Arg (400)->Arg (1200)->Unit (benchmark::kMicrosecond);

    void BM_TempoWheelDragStep (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        TempoWheelView wheel;
        const int side = (int) state.range (0);
        wheel.setSize (side, side);
        wheel.tempo = 120.0;
        // The second argument picks the mode: { 300, 1 } turns it on, { 300, 0 } leaves it off.
        // The percentage below is set either way.
        wheel.adjustMode = state.range (1) != 0;
        wheel.adjustPercent = 12.0;

        zvbench::paintLoop (state, wheel, [] (TempoWheelView& w, int i)
        {
            // Rotation grows by 0.01 per index without wrapping, while the mask keeps the tempo
            // within 100 to 163: index 63 gives 163 and index 64 is back at 100. Neighbouring
            // indices therefore differ in both values.
            w.rotation = i * 0.01;
            w.tempo = 100.0 + (i & 63);
        });
    }
    BENCHMARK (BM_TempoWheelDragStep)->Args ({ 300, 0 })->Args ({ 300, 1 })->Args ({ 500, 0 })->Unit (benchmark::kMicrosecond);

    void BM_TempoSliderDragStep (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        TempoSliderView slider;
        slider.setSize (400, 80);
        slider.showValueText = true;
        slider.adjustMode = state.range (0) != 0;

        // The mask cycles the tempo through 60 to 187, so index 127 gives 187 and index 128 starts
        // again at 60.
        zvbench::paintLoop (state, slider, [] (TempoSliderView& s, int i) { s.tempo = 60.0 + (i & 127); });
    }
    BENCHMARK (BM_TempoSliderDragStep)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
}
