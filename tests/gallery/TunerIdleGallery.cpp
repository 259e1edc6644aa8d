// The tuner views without a pitch and the string tuner in a narrow window: a fresh tuner page
// in silence, the pitch wheel after a tone has stopped, and the guitar strings at 400 x 700
// after the window was wider (in English and German), each fed by the real tuner.

#include "Gallery.h"
#include "pages/TunerPageFeed.h"
#include "shell/MainComponent.h"
#include "shell/UiTranslation.h"
#include "pages/tonegen/ToneGenPage.h"

#include <functional>

namespace
{
    /** The built-in string tunings, read once from the source tree. */
    TemperamentStore& tuningStore()
    {
        static TemperamentStore store;
        if (store.getNumTuningGroups() == 0)
        {
            store.setResourcesFolder (juce::File (ZV_SOURCE_DIR).getChildFile ("resources/content"));
            store.loadStringTunings();
        }
        return store;
    }

    /** A tuner page that heard the tones in turn (0 Hz: silence; none: a fresh page). */
    std::unique_ptr<juce::Component> tunerPage (int w, int h, std::initializer_list<double> tones)
    {
        auto page = std::make_unique<TunerPage> (ViewContext::program(), true);
        page->setSize (w, h);
        page->setVisible (true);
        for (auto hz : tones)
            tunerfeed::play (*page, tunerfeed::tone (hz, 2.0));
        return page;
    }

    /** The guitar tuning chosen, the tuning store installed while fn runs. */
    template <typename Fn>
    auto withGuitar (Fn&& fn)
    {
        auto* state = AppState::getInstance();
        const ZVConfig saved = state->config;
        auto* savedStore = state->temperamentStore;
        state->temperamentStore = &tuningStore();
        state->config.selected_tuning_group = 2;
        state->config.selected_tuning_group_item = 0;
        auto result = fn();
        state->config = saved;
        state->temperamentStore = savedStore;
        return result;
    }

    /** The string tuner laid out wide first, then given 400 x 700, hearing a flat E4. */
    std::unique_ptr<juce::Component> stringTuner400()
    {
        return withGuitar ([]
        {
            auto page = std::make_unique<ToneGenPage> (ViewContext::program(), tonePlayStrings, true, true);
            page->setSize (1200, 800);
            page->setVisible (true);
            page->updateSettingsLabels();
            page->updateStringTuning();
            page->setSize (400, 700);
            auto* p = page.get();
            tunerfeed::feedLiveTuner (tunerfeed::tone (329.628 * std::pow (2.0, -7.9 / 1200.0), 2.0), [p] { p->updateReadouts(); });
            return std::unique_ptr<juce::Component> (std::move (page));
        });
    }

    /** The main window in a language, on the string tuner, shrunk to 400 x 700 from wider. */
    std::function<std::unique_ptr<juce::Component>()> stringTunerWindow (const char* code)
    {
        return [code]
        {
            return withGuitar ([code]
            {
                auto& config = AppState::getInstance()->config;
                config.language_override = code;
                auto main = std::make_unique<MainComponent>();
                main->setSize (1200, 800);
                main->switchToStringTuner();
                main->selectTab (0);
                if (auto* page = main->getStringTunerPage())
                    page->updateStringTuning();
                main->setSize (400, 700);
                config.language_override.clear();
                loadUiTranslation ("en");
                return std::unique_ptr<juce::Component> (std::move (main));
            });
        };
    }
}

ZV_GALLERY_FAMILY (tuneridle)
{
    family.add ("fresh-tuner-silence-portrait", 420, 720, [] { return tunerPage (420, 720, { 0.0 }); });
    family.add ("fresh-tuner-silence-landscape", 900, 520, [] { return tunerPage (900, 520, { 0.0 }); });
    family.add ("wheel-after-tone-stopped-portrait", 420, 720, [] { return tunerPage (420, 720, { 440.0, 0.0 }); });
    family.add ("wheel-after-tone-stopped-landscape", 900, 520, [] { return tunerPage (900, 520, { 440.0, 0.0 }); });
    family.add ("string-tuner-400x700-flat-e4", 400, 700, stringTuner400);
    family.add ("string-tuner-window-400x700", 400, 700, stringTunerWindow ("en"));
    family.add ("string-tuner-window-400x700-german", 400, 700, stringTunerWindow ("de"));
}
