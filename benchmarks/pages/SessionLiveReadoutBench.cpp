// The session view's live read-out on its 30 ms timer: one tick from a tuner holding a note,
// then one paint of the live children (pitch bar, cents, statistics bar, seconds). Either the
// same note every tick, or two tuners a few cents apart in turn, so that the bar moves.

#include "pages/TunerPageFeed.h"
#include "pages/stats/SessionScrollableView.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{
    /** A tuner that has heard three seconds of a steady tone, analysed on this thread. */
    std::unique_ptr<QuorAudio::AudioTuner> heldTuner (const AppState& app, double hz)
    {
        auto tuner = tunerfeed::makeTuner (app.config, app.temperamentStore);
        tunerfeed::feedBlocks (*tuner, tunerfeed::tone (hz), [] (int) {});
        tuner->processWaitingInput();
        return tuner;
    }

    void BM_SessionLiveReadout (benchmark::State& state, bool moving)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        AppState app;
        TemperamentStore temperaments;
        app.temperamentStore = &temperaments;
        const std::array<std::unique_ptr<QuorAudio::AudioTuner>, 2> tuners { heldTuner (app, 446.0), heldTuner (app, 438.0) };
        app.liveTuner = tuners[0].get();
        const std::int64_t eventId = 0;

        {
            SessionScrollableView view (ViewContext (app), { 1.0e9, 1.0e9 + 60.0 }, &eventId, true, [] { return 1.0e9 + 60.0; });
            view.setLive (true);
            view.setSize ((int) state.range (0), 900);
            view.updateLayout (view.getWidth());
            view.updateLiveReadout();

            juce::Component* const children[] { &view.getLivePitchBar(), &view.getLiveCentsLabel(), &view.getLiveStatsBar(),
                                                &view.getLiveSecondsLabel() };
            std::vector<juce::Image> images;

            for (auto* c : children)
            {
                if (c->getWidth() <= 0 || c->getHeight() <= 0)
                {
                    state.SkipWithError ("the live read-out was not laid out");
                    return;
                }

                images.emplace_back (juce::Image::ARGB, c->getWidth(), c->getHeight(), true);
            }

            int i = 0;

            for (auto _ : state)
            {
                app.liveTuner = tuners[moving ? (size_t) (i++ & 1) : 0].get();
                view.updateLiveReadout();

                for (size_t k = 0; k < images.size(); ++k)
                {
                    juce::Graphics g (images[k]);
                    g.fillAll (juce::Colours::black);
                    children[k]->paintEntireComponent (g, true);
                }

                benchmark::ClobberMemory();
            }
        }

        app.liveTuner = nullptr;
        app.temperamentStore = nullptr;
    }

    void BM_SessionLiveReadoutSteadyNote (benchmark::State& state)  { BM_SessionLiveReadout (state, false); }
    void BM_SessionLiveReadoutMovingNote (benchmark::State& state)  { BM_SessionLiveReadout (state, true); }
}

BENCHMARK (BM_SessionLiveReadoutSteadyNote)->Arg (600)->Arg (1200)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_SessionLiveReadoutMovingNote)->Arg (600)->Arg (1200)->Unit (benchmark::kMicrosecond);
