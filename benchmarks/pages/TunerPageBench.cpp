// The tuner page's live work on its 50 ms timer: one readout tick from a tuner holding a
// note, and one paint of the whole page (labels and face) in that state.

#include "pages/TunerPageFeed.h"

#include <benchmark/benchmark.h>


namespace
{
    /** A tuner that has heard three seconds of a steady tone, analysed on this thread. */
    std::unique_ptr<QuorAudio::AudioTuner> heldTuner (double hz)
    {
        auto* app = AppState::getInstance();
        auto tuner = tunerfeed::makeTuner (app->config, app->temperamentStore);
        const auto input = tunerfeed::tone (hz);
        zvtest::RenderSpec spec;
        spec.sampleRate = tunerfeed::sampleRate;
        spec.blocks = zvtest::BlockSizes::regular (480);
        zvtest::OfflineAudioRig::render (*tuner, input, input.getNumSamples(), spec,
                                         [&] (int, int) { tuner->processWaitingInput(); });
        tuner->processWaitingInput();
        return tuner;
    }

    void BM_TunerPage (benchmark::State& state, bool paint)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        auto* app = AppState::getInstance();
        TemperamentStore store;
        app->temperamentStore = &store;
        auto tuner = heldTuner (446.0);
        app->liveTuner = tuner.get();
        {
            TunerPage page (ViewContext::program(), true);
            page.setSize ((int) state.range (0), (int) state.range (1));
            page.setVisible (true);
            page.updateReadouts();
            juce::Image image (juce::Image::RGB, page.getWidth(), page.getHeight(), true);

            for (auto _ : state)
            {
                page.updateReadouts();

                if (paint)
                {
                    juce::Graphics g (image);
                    page.paintEntireComponent (g, true);
                }

                benchmark::ClobberMemory();
            }
        }
        app->liveTuner = nullptr;
        app->temperamentStore = nullptr;
    }

    void BM_TunerPageReadoutTick (benchmark::State& state)  { BM_TunerPage (state, false); }
    void BM_TunerPageTickAndPaint (benchmark::State& state) { BM_TunerPage (state, true); }
}

BENCHMARK (BM_TunerPageReadoutTick)->Args ({ 480, 800 })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_TunerPageTickAndPaint)->Args ({ 480, 800 })->Args ({ 1024, 640 })->Unit (benchmark::kMicrosecond);
