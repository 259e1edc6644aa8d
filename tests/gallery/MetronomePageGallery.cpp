// The metronome page: advanced and simple, portrait and landscape, running with a lit beat,
// and with each of its call-outs open (meter, subdivision, options, sound, count-in, keypad).

#include "Gallery.h"

#include "app/AppState.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetronomePage.h"

#include <functional>

namespace
{
    /** An engine and a rhythm vocabulary for the page to read (the gallery starts no device). */
    void provideEngine()
    {
        static QuorAudio::Metronome metronome;
        static QuorAudio::RhythmVocabulary vocabulary;
        auto* state = AppState::getInstance();
        state->metronome = &metronome;
        state->rhythmVocabulary = &vocabulary;
        metronome.setTempo (120.0);
    }

    /** A page of the size under the settings, made to show, then changed by after. */
    std::unique_ptr<juce::Component> page (int w, int h, std::function<void (ZVConfig&)> setup,
                                           std::function<void (MetronomePage&)> after = {})
    {
        provideEngine();
        auto* state = AppState::getInstance();
        const ZVConfig saved = state->config;
        if (setup)
            setup (state->config);

        auto p = std::make_unique<MetronomePage>();
        p->setSize (w, h);
        p->setVisible (true);
        p->updateFromState (true);
        p->resized();
        if (after)
            after (*p);

        // The call-outs open modal; a picture needs none of that.
        if (auto* modal = juce::Component::getCurrentlyModalComponent())
            modal->exitModalState (0);

        state->config = saved;
        return p;
    }

    void plain (ZVConfig&) {}

    /** A group of three named presets playing in sequence, the first at 110 %. */
    void presetSequence (ZVConfig& c)
    {
        auto& g = c.getCurrentMetronomePresetGroup();
        g.name = "Etude";
        g.presets.clear();
        const char* names[] { "Verse", "Bridge", "Coda" };
        const int meters[] { 203, 202, 201 };
        for (int i = 0; i < 3; ++i)
        {
            QuorAudio::MetronomePreset preset (meters[i], 104);
            preset.name = names[i];
            preset.updateTotals();
            g.presets.push_back (preset);
        }
        g.presets[0].tempo_adjust_ratio = 1.1;
        g.updatePresetNumbering();
        c.presetAutoAdvance = true;
    }
    void simple (ZVConfig& c) { c.use_basic_met = true; }
}

ZV_GALLERY_FAMILY (metronomepage)
{
    family.add ("advanced-portrait", 420, 700, [] { return page (420, 700, plain); });
    family.add ("advanced-landscape", 860, 480, [] { return page (860, 480, plain); });
    family.add ("simple-portrait", 420, 700, [] { return page (420, 700, simple); });
    family.add ("simple-landscape", 860, 480, [] { return page (860, 480, simple); });
    family.add ("running-beat-2-of-6-8", 420, 700, [] {
        return page (420, 700, [] (ZVConfig& c) { c.metro_meter_code = 301; c.metro_subdiv_code = 400; c.mainBeatMask &= ~std::uint64_t { 4 }; },
                     [] (MetronomePage& p) { p.getBeatGrid().setPadHighlight (true, 1, false); });
    });
    family.add ("preset-sequence-portrait", 420, 700, [] { return page (420, 700, presetSequence); });
    family.add ("preset-sequence-landscape", 860, 480, [] { return page (860, 480, presetSequence); });
    family.add ("preset-mode-menu", 420, 700, [] {
        return page (420, 700, presetSequence, [] (MetronomePage& p) {
            p.showPresetOptions (p.getMeterButton());
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        });
    });
    family.add ("panel-portrait", 420, 420, [] {
        return page (420, 420, plain, [] (MetronomePage& p) { p.setPanelLayout (true); p.resized(); });
    });

    // The tempo pop-ups as a long press on "+" leaves them, with the mode row above.
    for (int mode : { 1, 2 })
    {
        family.add (mode == 1 ? "tempo-wheel-open" : "tempo-slider-open", 420, 700, [mode] {
            return page (420, 700, [mode] (ZVConfig& c) { c.tempo_popup_mode = mode; }, [mode] (MetronomePage& p) {
                AppState::getInstance()->config.tempo_popup_mode = mode;
                p.resized();
                (mode == 1 ? (juce::Component&) p.getTempoWheel() : (juce::Component&) p.getTempoSlider()).setVisible (true);
                p.getTempoWheel().tempo = 120.0;
                p.getTempoSlider().setTempo (120.0);
                p.getPopupModeButton (mode).setToggleState (true, juce::dontSendNotification);
                p.getModeRow().setVisible (true);
                p.getModeRow().toFront (false);
            });
        });
    }

    struct Open { const char* name; std::function<void (MetronomePage&)> open; };
    const Open callOuts[] {
        { "meter-chooser",  [] (MetronomePage& p) { p.getMeterButton().triggerClick(); } },
        { "subdivision",    [] (MetronomePage& p) { p.getSubdivisionButton().triggerClick(); } },
        { "options",        [] (MetronomePage& p) { p.showMetronomeOptions(); } },
        { "sound",          [] (MetronomePage& p) { p.showSoundOptions(); } },
        { "count-in",       [] (MetronomePage& p) { p.showCountInOptions(); } },
        { "visual-flash",   [] (MetronomePage& p) { p.showVisualFlashChooser(); } },
        { "tap-options",    [] (MetronomePage& p) { p.showTapTempoOptions (true); } },
    };

    for (const auto& c : callOuts)
    {
        auto open = c.open;
        family.add (juce::String ("open-") + c.name + "-portrait", 420, 700, [open] {
            return page (420, 700, plain, [open] (MetronomePage& p) { open (p); juce::MessageManager::getInstance()->runDispatchLoopUntil (20); });
        });
        family.add (juce::String ("open-") + c.name + "-landscape", 860, 480, [open] {
            return page (860, 480, plain, [open] (MetronomePage& p) { open (p); juce::MessageManager::getInstance()->runDispatchLoopUntil (20); });
        });
    }
}
