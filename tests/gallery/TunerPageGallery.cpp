// The tuner page in the states a musician meets first, each fed by the real tuner engine
// with a generated tone: in tune, sharp, a low string, another concert pitch, a B-flat
// instrument, a historical temperament, silence and the bar face; portrait and landscape.

#include "Gallery.h"
#include "pages/TunerPageFeed.h"

#include <functional>

namespace
{
    TemperamentStore& galleryTemperaments()
    {
        static TemperamentStore store;
        return store;
    }

    /** A page built and fed under the given settings; the configuration is restored after. */
    std::unique_ptr<juce::Component> fedPage (int w, int h, double hz, std::function<void (ZVConfig&)> setup,
                                              bool header = true, std::function<void (TunerPage&)> prepare = {})
    {
        auto* state = AppState::getInstance();
        const ZVConfig saved = state->config;
        auto* savedStore = state->temperamentStore;
        state->temperamentStore = &galleryTemperaments();
        setup (state->config);

        auto page = std::make_unique<TunerPage> (ViewContext::program(), header);
        page->setSize (w, h);
        page->setVisible (true);

        if (prepare)
            prepare (*page);

        tunerfeed::play (*page, tunerfeed::tone (hz));

        state->config = saved;
        state->temperamentStore = savedStore;
        return page;
    }

    void equal (ZVConfig&) {}
}

ZV_GALLERY_FAMILY (tunerpage)
{
    struct State { const char* name; double hz; std::function<void (ZVConfig&)> setup; };
    const State states[] {
        { "a4-in-tune",   440.0,  equal },
        { "a4-sharp-23",  446.0,  equal },
        { "e2-low-string", 82.41, equal },
        { "reference-442", 442.0, [] (ZVConfig& c) { c.reference_freq = 442.0; } },
        { "b-flat-instrument", 440.0, [] (ZVConfig& c) { c.transpose_note = -2; } },
        { "meantone", 440.0, [] (ZVConfig& c)
            {
                galleryTemperaments().selectTemperament ("Meantone 1/4 Comma");
                c.use_custom_temperament = true;
                c.key_note = 60.0f;
            } },
        { "silence", 0.0, equal },
        { "bar-style", 446.0, [] (ZVConfig& c) { c.tuner_page_tuner_style = 2; } },
    };

    for (const auto& s : states)
    {
        family.add (juce::String (s.name) + "-portrait", 420, 720, [s] { return fedPage (420, 720, s.hz, s.setup); });
        family.add (juce::String (s.name) + "-landscape", 900, 520, [s] { return fedPage (900, 520, s.hz, s.setup); });
    }

    // Pages large enough for the quick-transpose buttons, one of them in force.
    const auto quick = [] (ZVConfig& c) { c.transpose_note = -2; c.tempo = 96.0; };
    family.add ("quick-transpose-portrait", 640, 840, [quick] { return fedPage (640, 840, 440.0, quick); });
    family.add ("quick-transpose-landscape", 960, 640, [quick] { return fedPage (960, 640, 440.0, quick); });

    // The page's own record/play sidebar, opened from the left edge.
    const auto sidebar = [] (ZVConfig& c) { c.recordingSidebarAlwaysOn = false; c.recordingSidebarState = 1; };
    family.add ("sidebar-open-portrait", 420, 720, [sidebar] { return fedPage (420, 720, 440.0, sidebar); });
    family.add ("sidebar-open-landscape", 900, 520, [sidebar] { return fedPage (900, 520, 440.0, sidebar); });

    // The reference-tone row (intervals, hold first, key follow with a temperament).
    const auto referenceTones = [] (TunerPage& p) { p.getPitchRefButton().setToggleState (true, juce::sendNotificationSync); };
    const auto tempered = [] (ZVConfig& c)
    {
        galleryTemperaments().selectTemperament ("Werckmeister III");
        c.use_custom_temperament = true;
    };
    family.add ("reference-tones-portrait", 420, 720, [=] { return fedPage (420, 720, 440.0, tempered, true, referenceTones); });
    family.add ("reference-tones-landscape", 900, 520, [=] { return fedPage (900, 520, 440.0, tempered, true, referenceTones); });

    // A split pane: no metronome or temperament button, no statistics.
    family.add ("pane-portrait", 360, 560, [] { return fedPage (360, 560, 446.0, equal, false); });
    family.add ("pane-landscape", 640, 360, [] { return fedPage (640, 360, 446.0, equal, false); });
    family.add ("square-500", 500, 500, [] { return fedPage (500, 500, 440.0, equal); });
}
