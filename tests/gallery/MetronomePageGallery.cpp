// The metronome page: advanced and simple, portrait and landscape, running with a lit beat,
// and with each of its call-outs open (meter, subdivision, options, sound, count-in, keypad,
// tempo adjustment), the presets hint, the countdown of a practice timer just started, and the
// options and sound pages on their own.

#include "Gallery.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "pages/metronome/MetronomePage.h"

#include <functional>
#include <utility>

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

        auto p = std::make_unique<MetronomePage> (ViewContext::program());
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

    /** The page beside an engine controller of its own, whose practice timer of 4 s has just
        started: the counter reads the whole 4 s left. */
    struct CountdownScene : juce::Component
    {
        CountdownScene() : bridge (*AppState::getInstance())
        {
            provideEngine();
            previous = std::exchange (AppState::getInstance()->actionBridge, &bridge);
            bridge.startPracticeSession();
            bridge.startTimedEvent (4.0);
            page = std::make_unique<MetronomePage> (ViewContext::program());
            addAndMakeVisible (*page);
            page->updateFromState (true);
            page->updateTimeCounter();
        }

        ~CountdownScene() override
        {
            page = nullptr;
            bridge.cancelTimedEvent();
            AppState::getInstance()->actionBridge = previous;
        }

        void resized() override { page->setBounds (getLocalBounds()); }

        ActionBridge bridge;
        ActionBridge* previous = nullptr;
        std::unique_ptr<MetronomePage> page;
    };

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

    /** A library of four click sets and two voices, described in a scratch folder that goes
        when the gallery ends (the pages list names; nothing is played). */
    struct GallerySounds
    {
        GallerySounds()
        {
            folder.createDirectory();
            auto describe = [this] (const char* name, const char* category)
            {
                folder.getChildFile (juce::String (name) + ".wrak").replaceWithText (
                    juce::String ("<SampleSet name=\"") + name + "\"><Info name=\"" + name + "\" category=\"" + category
                    + "\"/><Samples/></SampleSet>");
            };
            for (auto* name : { "Beep", "Claves", "Cowbell", "Woodblock" })
                describe (name, "Metronome");
            for (auto* name : { "Female", "Male" })
                describe (name, "MetronomeCount");
            manager.addSampleSetFolder (folder.getFullPathName().toStdString());
        }
        ~GallerySounds() { folder.deleteRecursively(); }

        const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getChildFile ("zv-gallery-metronome-sounds");
        QuorAudio::SampleSetManager manager;
    };

    /** An options page built under the settings, which are then put back. */
    std::unique_ptr<juce::Component> optionsPage (std::function<void (ZVConfig&)> setup,
                                                  std::function<std::unique_ptr<juce::Component>()> make)
    {
        provideEngine();
        static GallerySounds sounds;
        auto* state = AppState::getInstance();
        state->sampleSetManager = &sounds.manager;
        const ZVConfig saved = state->config;
        if (setup)
            setup (state->config);
        auto view = make();
        view->setVisible (true);
        state->config = saved;
        state->sampleSetManager = nullptr;
        return view;
    }

    void randomInOrder (ZVConfig& c)
    {
        auto& g = c.getCurrentMetronomePresetGroup();
        g.random_sound = true;
        g.random_sound_in_order = true;
        g.random_sound_everybar = true;
        g.randomSampleSets = { "Woodblock", "Beep" };
        g.metro_use_count = true;
        g.metro_count_level = -6.0f;
    }
}

ZV_GALLERY_FAMILY (metronomepage)
{
    family.add ("advanced-portrait", 420, 700, [] { return page (420, 700, plain); });
    family.add ("advanced-landscape", 860, 480, [] { return page (860, 480, plain); });
    family.add ("simple-portrait", 420, 700, [] { return page (420, 700, simple); });
    family.add ("simple-landscape", 860, 480, [] { return page (860, 480, simple); });
    family.add ("practice-timer-countdown", 420, 700, [] {
        auto scene = std::make_unique<CountdownScene>();
        scene->setSize (420, 700);
        return std::unique_ptr<juce::Component> (std::move (scene));
    });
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
            // The hints fade in over 300 ms; picture them faded in, the same every time.
            juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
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

    // Preset sequence mode: the tempo adjustment panel at its button, and the presets hint in
    // the caption's place.
    family.add ("open-tempo-adjustment-portrait", 420, 700, [] {
        return page (420, 700, presetSequence, [] (MetronomePage& p) {
            p.showTempoAdjustment();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            // The hints fade in over 300 ms; picture them faded in, the same every time.
            juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
        });
    });
    family.add ("preset-hint-portrait", 420, 700, [] {
        return page (420, 700, presetSequence, [] (MetronomePage& p) {
            p.showPresetHint();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (400);
        });
    });

    // The option pages on their own.
    family.add ("main-options-page", 300, 760, [] {
        return optionsPage ([] (ZVConfig& c) { c.avsync_offset = 0.02; c.getCurrentMetronomePresetGroup().do_countin = true; },
                            [] { return std::make_unique<MetronomeOptionsView> (ViewContext::program(), MetronomeOptionsView::mainPage); });
    });
    family.add ("count-in-page", 300, 780, [] {
        return optionsPage ([] (ZVConfig& c) {
                                auto& g = c.getCurrentMetronomePresetGroup();
                                g.do_countin = true;
                                g.countIn.unit = 1;
                                g.countIn.beatcount = 6;
                                g.countIn.beatmask = 0b101111;
                                g.countIn.accentmask = 0b000001;
                                g.countIn.voicemask = 0b111110;
                                g.countIn.voiceValues = { 0, 0, 0, 0, 501, 502 };
                            },
                            [] { return std::make_unique<MetronomeOptionsView> (ViewContext::program(), MetronomeOptionsView::countInPage); });
    });
    family.add ("sound-page-random-in-order", 300, 760, [] {
        return optionsPage (randomInOrder, [] { return std::make_unique<MetronomeOptionsView> (ViewContext::program(), MetronomeOptionsView::soundPage); });
    });
    family.add ("sound-page-single", 300, 760, [] {
        return optionsPage (plain, [] { return std::make_unique<MetronomeOptionsView> (ViewContext::program(), MetronomeOptionsView::soundPage); });
    });
    family.add ("sound-page-polyrhythm", 300, 400, [] {
        return optionsPage ([] (ZVConfig& c) { c.getCurrentMetronomePresetGroup().poly_random_sound = true;
                                               c.getCurrentMetronomePresetGroup().randomSampleSets = { "Claves" }; },
                            [] { auto page = std::make_unique<MetronomeSoundOptionsPage> (ViewContext::program(), true);
                                 page->setSize (300, juce::jmax (400, page->getContentHeight()));
                                 return page; });
    });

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
