// One paint of the scrolling display with a full trace (every point a pitch, a note change
// every 60 points, vibrato so that every point enters the path): the note staff (grand staff)
// and the pitch plot, 1000 x 400 at scale 1 and 2. The counter "allocs" is the heap
// allocations of one paint (message thread; the paint reuses its paths).

#include "gallery/LiveTunerFeed.h"
#include "support/AllocationGuard.h"

#include "app/AppState.h"
#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
    void fillFullTrace (AudioLiveScrollingDisplay& display)
    {
        const float tune[] = { 48, 55, 60, 61, 64.2f, 67, 72.35f, 76, 71, 69.8f, 65, 62, 57, 52, 59, 66, 74 };
        for (int j = 0; j < AudioLiveScrollingDisplay::ringSize; ++j)
        {
            const float note = tune[(size_t) (j / 60) % std::size (tune)];
            display.pitchRing[(size_t) j] = note + 0.04f * std::sin ((float) j * 0.35f);
            display.waveRing[(size_t) j] = 0.4f + 0.2f * std::sin ((float) j * 1.7f);
            display.timbreRing[(size_t) j] = 1.0f + 0.2f * (float) (j % 17);
        }
        display.writeIndex = 0;
    }

    void BM_ScrollingDisplayPaint (benchmark::State& state, bool staff)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        auto& config = AppState::getInstance()->config;
        const auto saved = config;
        config.clef_mode = 0;
        config.damp_mode = 2;
        {
            livetuner::LiveFeed feed;
            AudioLiveScrollingDisplay display;
            if (staff)
                display.setStaffMode();
            display.showWaveform = true;
            display.setSize (1000, 400);
            fillFullTrace (display);

            const int scale = (int) state.range (0);
            juce::Image image (juce::Image::RGB, 1000 * scale, 400 * scale, true, juce::SoftwareImageType());
            std::int64_t allocations = 0;

            for (auto _ : state)
            {
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale ((float) scale));
                zvtest::AllocationGuard guard;
                display.paintEntireComponent (g, false);
                allocations = guard.allocations();
                benchmark::ClobberMemory();
            }
            state.counters["allocs"] = (double) allocations;
        }
        config = saved;
    }

    void BM_NoteStaffPaint (benchmark::State& state)  { BM_ScrollingDisplayPaint (state, true); }
    void BM_PitchPlotPaint (benchmark::State& state)  { BM_ScrollingDisplayPaint (state, false); }
}

BENCHMARK (BM_NoteStaffPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PitchPlotPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
