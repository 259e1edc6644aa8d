// The Sound page in each play type, wide and tall, with a tone heard on the input (fed by the
// real tuner engine) so that its readouts show what a musician sees while playing.

#include "Gallery.h"
#include "pages/TunerPageFeed.h"
#include "pages/tonegen/ToneGenPage.h"

namespace
{
    /** A page of the play type with an A3 heard for two seconds. */
    std::unique_ptr<juce::Component> tonePage (int type, int w, int h, double hz)
    {
        auto* state = AppState::getInstance();
        const ZVConfig saved = state->config;
        auto page = std::make_unique<ToneGenPage> (type, true, true);
        page->setSize (w, h);
        page->setVisible (true);
        page->updateSettingsLabels();
        page->resized();

        auto tuner = tunerfeed::makeTuner (state->config, state->temperamentStore);
        state->liveTuner = tuner.get();
        const auto input = tunerfeed::tone (hz, 2.0);
        int nextTick = tunerfeed::tickFrames;
        zvtest::RenderSpec spec;
        spec.sampleRate = tunerfeed::sampleRate;
        spec.blocks = zvtest::BlockSizes::regular (480);
        zvtest::OfflineAudioRig::render (*tuner, input, input.getNumSamples(), spec, [&] (int first, int)
        {
            tuner->processWaitingInput();
            if (first >= nextTick)
            {
                page->updateReadouts();
                nextTick += tunerfeed::tickFrames;
            }
        });
        tuner->processWaitingInput();
        page->updateReadouts();
        state->liveTuner = nullptr;
        state->config = saved;
        return page;
    }
}

ZV_GALLERY_FAMILY (tonegenpage)
{
    const char* const names[] { "pitch-wheel", "string-tuner", "keyboard", "pitch-grid" };

    for (int type = 0; type < 4; ++type)
    {
        family.add (juce::String (names[type]) + "-tall", 420, 720, [type] { return tonePage (type, 420, 720, 220.0); });
        family.add (juce::String (names[type]) + "-wide", 900, 520, [type] { return tonePage (type, 900, 520, 223.0); });
    }

    family.add ("pitch-wheel-silence-tall", 420, 720, [] { return tonePage (0, 420, 720, 0.0); });
}
