// The tuner page's choosers and editors: transposition (concert and a B-flat tenor sax),
// the temperament list and page in browsing and selection mode, the editor on a user and a
// factory temperament with a refused name, the string tunings and the tuner type.

#include "Gallery.h"

#include "app/AppState.h"
#include "audio/pitch/TemperamentStore.h"
#include "pages/common/StringTuningChooser.h"
#include "pages/tuner/TemperamentChooserEditor.h"
#include "pages/common/TransposeChooser.h"
#include "pages/tuner/TunerTypeChooser.h"

#include <functional>

namespace
{
    // Returns the one store shared by the pictures here. The first call fills it and later calls
    // return it as it stands, so the user temperaments are added once, and a change made to the
    // store for one picture is still there for the next.
    TemperamentStore& choosersStore()
    {
        static TemperamentStore store;
        static bool filled = false;

        if (! filled)
        {
            filled = true;
            juce::Array<float> o;
            // Twelve offsets, zero except at index 4 and index 7. Both user temperaments get this
            // same array and differ only in their names.
            for (int i = 0; i < 12; ++i)
                o.add (i == 4 ? -0.136863f : i == 7 ? 0.0195f : 0.0f);
            store.addUserTemperament ("My Quartet Just", "MQJ", o);
            store.addUserTemperament ("Organ 1780", "Org", o);
            // The resources folder is set before the string tunings are loaded. It is built from
            // the source directory known at compile time, not from the working directory.
            store.setResourcesFolder (juce::File (ZV_SOURCE_DIR).getChildFile ("resources/content"));
            store.loadStringTunings();
        }

        return store;
    }

    /** Builds under temporary settings and the gallery's store; both are restored after. */
    std::unique_ptr<juce::Component> withSettings (std::function<void (ZVConfig&)> setup,
                                                   std::function<std::unique_ptr<juce::Component>()> make)
    {
        auto* state = AppState::getInstance();
        // The settings are saved as a full copy, the store only as a pointer. The order matters:
        // setup changes the live settings, make builds the component under them, and then both are
        // put back. The component outlives the temporary settings, so whatever it has to take from
        // them must be read inside make.
        const ZVConfig saved = state->config;
        auto* savedStore = state->temperamentStore;
        state->temperamentStore = &choosersStore();
        setup (state->config);
        auto c = make();
        state->config = saved;
        state->temperamentStore = savedStore;
        return c;
    }

    std::unique_ptr<juce::Component> transposeChooser (int semitones, int octaves)
    {
        // The values travel through the settings: the first lambda writes them, and the second
        // captures nothing and lets the chooser read them in updateFromSettings. The tenor sax
        // picture, for example, passes -2 semitones and -1 octave as two separate fields.
        return withSettings ([=] (ZVConfig& c) { c.transpose_note = semitones; c.transposeoctave = octaves; c.reference_freq = 442.0; },
                             [] {
                                 auto t = std::make_unique<TransposeChooser> (ViewContext::program());
                                 t->setSize (300, 360);
                                 t->updateFromSettings();
                                 t->updateSelections (true);
                                 return std::unique_ptr<juce::Component> (std::move (t));
                             });
    }

    // The then function gets the finished, visible page while the temporary settings and store are
    // still in place, so it can open the editor or select rows under them.
    std::unique_ptr<juce::Component> temperamentPage (std::function<void (TemperamentChooserEditor&)> then)
    {
        return withSettings ([] (ZVConfig& c) { c.custom_temperament = "Meantone 1/4 Comma"; },
                             [then] {
                                 // Selects in the store the same temperament that the setup named
                                 // in the settings, before the page is constructed.
                                 choosersStore().selectTemperament ("Meantone 1/4 Comma");
                                 auto p = std::make_unique<TemperamentChooserEditor> (ViewContext::program(), true);
                                 p->setSize (360, 480);
                                 // An empty handler takes the page's messages, so that none is put
                                 // up while the picture is made, as when a name is refused.
                                 p->showMessage = [] (const juce::String&) {};
                                 // JUCE notifies a component only when its visibility changes.
                                 // Hiding it first makes the next call a real change, whatever
                                 // state the constructor left.
                                 p->setVisible (false);
                                 p->setVisible (true);
                                 then (*p);
                                 return std::unique_ptr<juce::Component> (std::move (p));
                             });
    }
}

ZV_GALLERY_FAMILY (tunerchoosers)
{
    family.add ("transpose-concert", 300, 360, [] { return transposeChooser (0, 0); });
    family.add ("transpose-tenor-sax", 300, 360, [] { return transposeChooser (-2, -1); });

    family.add ("temperament-page", 360, 480, [] { return temperamentPage ([] (TemperamentChooserEditor&) {}); });
    family.add ("temperament-selecting", 360, 480, [] {
        return temperamentPage ([] (TemperamentChooserEditor& p) { p.setSelectionMode (true); p.selectAll(); });
    });
    family.add ("temperament-editor-user", 360, 480, [] {
        return temperamentPage ([] (TemperamentChooserEditor& p) { p.showEditor ("My Quartet Just", false); });
    });
    family.add ("temperament-editor-factory", 360, 480, [] {
        return temperamentPage ([] (TemperamentChooserEditor& p) { p.showEditor ("Werckmeister III", false); });
    });
    family.add ("temperament-editor-refused-name", 360, 480, [] {
        return temperamentPage ([] (TemperamentChooserEditor& p)
        {
            p.showEditor ("Organ 1780", false);
            // This name already belongs to the other user temperament in the store, so committing
            // it for "Organ 1780" leads to the refusal shown.
            p.getEditorView()->getNameField().setText ("My Quartet Just");
            p.getEditorView()->commit();
        });
    });

    family.add ("string-tunings", 300, 400, [] {
        // The setup changes no settings; the wrapper is used for the store, which holds the loaded
        // tunings. The message loop runs inside make, so posted updates are handled before the
        // previous store is put back.
        return withSettings ([] (ZVConfig&) {}, [] {
            auto s = std::make_unique<StringTuningChooser> (ViewContext::program());
            s->setSize (300, 400);
            s->selectTuning (0, 0);
            // The tree lays its rows out on a posted update.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            return std::unique_ptr<juce::Component> (std::move (s));
        });
    });

    family.add ("tuner-type", 165, 92, [] {
        auto t = std::make_unique<TunerTypeChooser>();
        t->setCurrentIndex (0);
        return t;
    });
}
