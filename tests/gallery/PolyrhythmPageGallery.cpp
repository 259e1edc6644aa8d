// The polyrhythm page: both sections off and on, meter B by name with lit beats, and with its
// subdivision list, meter chooser and voice B's sound options open.

#include "Gallery.h"

#include "app/AppState.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "pages/metronome/MetroPolyrhythmConfigView.h"
#include "resources/EmbeddedResources.h"

#include <functional>

namespace
{
    // Builds pictures of the polyrhythm page from settings written into the one AppState every
    // page shares. Each shot passes through polyPage, which saves the config, lets the setup step
    // edit it, builds and lays out the view, runs the optional step that scrolls, lights pads or
    // opens a pop-up, and then puts the config back. The order matters: the view must take in the
    // edited settings before they are restored.
    std::unique_ptr<juce::Component> polyPage (int w, int h, std::function<void (ZVConfig&)> setup,
                                               std::function<void (MetroPolyrhythmConfigView&)> after = {})
    {
        // The pictures as the program carries them.
        static QuorAudio::RhythmVocabulary vocabulary ([] (const char* name, int& size) -> const void*
        {
            // Maps a file name to a resource symbol, so "a.png" is looked up as "a_png"; the
            // lookup fills in size.
            return EmbeddedResources::getNamedResource (juce::String (name).replaceCharacter ('.', '_').toRawUTF8(), size);
        });
        auto* state = AppState::getInstance();
        // The pointer stays set after the shot, which works because the vocabulary is static.
        state->rhythmVocabulary = &vocabulary;
        const ZVConfig saved = state->config;
        if (setup)
            setup (state->config);

        auto p = std::make_unique<MetroPolyrhythmConfigView> (ViewContext::program());
        p->setSize (w, h);
        p->setVisible (true);
        p->updateFromSettings();
        // setSize laid the view out before the settings were read, and the same size again would
        // not trigger a second layout.
        p->resized();
        if (after)
            after (*p);

        // The pop-ups open modal; a picture needs none of that.
        if (auto* modal = juce::Component::getCurrentlyModalComponent())
            modal->exitModalState (0);

        // Restored only after the extra step, so pop-ups opened there still see the shot's
        // settings.
        state->config = saved;
        return p;
    }

    /** A library that lists the click sets by name (a picture plays nothing). */
    void provideClickSetNames()
    {
        // Static, because AppState keeps a bare pointer to it.
        static QuorAudio::SampleSetManager sets;
        sets.sampleSetNamesByCategory["Metronome"] = { "Beep", "Claves", "Cowbell", "Default Click", "Digital",
                                                       "Hi-Hat", "Rimshot", "Sine Ping", "Woodblock" };
        AppState::getInstance()->sampleSetManager = &sets;
    }

    void bothOn (ZVConfig& c)
    {
        c.polybeat_enabled = true;
        c.polysubdiv_enabled = true;
        // The 64-bit complement of 2 sets every bit except bit 1; the accent mask 1 | 4 sets bits
        // 0 and 2.
        c.polybeatmask = ~std::uint64_t { 2 };
        c.polyaccentmask = 1 | 4;
    }
}

ZV_GALLERY_FAMILY (polyrhythmpage)
{
    // The empty setup changes nothing, so this shot relies on the shared config having both
    // sections off.
    family.add ("both-off", 360, 220, [] { return polyPage (360, 220, [] (ZVConfig&) {}); });
    family.add ("both-on", 360, 711, [] { return polyPage (360, 711, bothOn); });
    family.add ("both-on-scrolled", 360, 420, [] {
        // Scrolls after the layout, since a viewport limits the position to the size of its
        // content.
        return polyPage (360, 420, bothOn, [] (MetroPolyrhythmConfigView& p) { p.getViewport().setViewPosition (0, 200); });
    });
    family.add ("meter-by-name-lit", 360, 587, [] {
        return polyPage (360, 587, [] (ZVConfig& c) {
            c.polybeat_enabled = true;
            c.polymeter_by_count = false;
            c.metro_meter_code = QuorAudio::RhythmVocabulary::meterCodeWithBeatCount (7, 301);
            c.polymetercode = 202;
            c.polybeat_mix_mode = 1;
        }, [] (MetroPolyrhythmConfigView& p) {
            p.getBeatGrid (false).setPadHighlight (true, 2, false);
            p.getBeatGrid (true).setPadHighlight (true, 1, false);
        });
    });
    family.add ("open-subdivision-list", 360, 720, [] {
        return polyPage (360, 720, [] (ZVConfig& c) { c.polysubdiv_enabled = true; }, [] (MetroPolyrhythmConfigView& p) {
            p.showSubdivisionList (true);
            // Delivers queued messages for 20 ms before polyPage ends the modal state.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        });
    });
    family.add ("open-sound-options-b", 360, 720, [] {
        provideClickSetNames();
        return polyPage (360, 720, [] (ZVConfig& c) {
            bothOn (c);
            c.getCurrentMetronomePresetGroup().polySamplesetName = "Cowbell";
        }, [] (MetroPolyrhythmConfigView& p) {
            p.showSoundOptions (true, false);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            AppState::getInstance()->sampleSetManager = nullptr;   // the rows are built
        });
    });
    family.add ("open-meter-chooser", 360, 720, [] {
        return polyPage (360, 720, [] (ZVConfig& c) { bothOn (c); c.polymeter_by_count = false; }, [] (MetroPolyrhythmConfigView& p) {
            p.showMeterChooser (true);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        });
    });
}
