// The tone generator's controls: the pitch wheel with notes held, the pitch grid in six and
// twelve columns with statistics circles, the piano with a tuning mark, the string pads in
// sections, the choosers open and the option pages.

#include "Gallery.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/PatchConfigManager.h"
#include "pages/tonegen/CustomPianoKeyboardWrapper.h"
#include "pages/tonegen/InstrumentChooser.h"
#include "pages/tonegen/IntervalChooser.h"
#include "pages/tonegen/KeyStringGrid.h"
#include "pages/tonegen/KeyTemperamentNavView.h"
#include "pages/tonegen/KeyboardOptionsViewNav.h"
#include "pages/tonegen/ToneGridView.h"
#include "pages/tonegen/TonePlayTypeChooser.h"
#include "pages/tonegen/ToneWheel.h"
#include "pages/tonegen/VibratoOptionsViewNav.h"
#include "widgets/QuorCallOutBox.h"
#include "widgets/QuorTextButton.h"

namespace
{
    /** A component with an engine controller of its own behind AppState while it exists,
        so that the controls show sounding tones. */
    struct WithController : juce::Component
    {
        // As a base class this is constructed before the members of the scenes derived from it and
        // destroyed after them. The wheel or grid therefore finds this bridge in AppState from its
        // own constructor to its destructor.
        WithController() : bridge (*AppState::getInstance())
        {
            // The old pointer is kept before it is overwritten. If several of these scenes exist
            // at once, they have to be destroyed in the reverse order of their creation, or
            // AppState ends up with the wrong bridge.
            previous = AppState::getInstance()->actionBridge;
            AppState::getInstance()->actionBridge = &bridge;
        }

        ~WithController() override
        {
            // Tones stop while the bridge is still installed. The member itself is destroyed only
            // after this body, so AppState no longer points to it by then.
            bridge.stopAllTones();
            AppState::getInstance()->actionBridge = previous;
        }

        void resized() override
        {
            // Each child gets the full area, which suits the derived scenes because they add a
            // single child; a second one would cover the first.
            for (auto* c : getChildren())
                c->setBounds (getLocalBounds());
        }

        ActionBridge bridge;
        ActionBridge* previous = nullptr;
    };

    struct WheelScene : WithController
    {
        WheelScene()
        {
            addAndMakeVisible (wheel);
            wheel.updateNoteNameLabels();
            // The notes 60 and 64 are started on the scene's own bridge, so the base destructor is
            // what ends them. The detected pitch below is set directly on the wheel, with no tuner
            // involved.
            bridge.startTone (60.0f, 1.0f, -1, false, 8, false);
            bridge.startTone (64.0f, 1.0f, -1, false, 8, false);
            wheel.setDetectedPitch (69, 3.0f);
            wheel.setDetectedPitchShown (true);
        }

        ToneWheel wheel { ViewContext::program() };
    };

    struct GridScene : WithController
    {
        explicit GridScene (bool twelve)
        {
            addAndMakeVisible (view);
            // Columns and note range are settled first, because the circles below are found
            // through the grid's own lookup from note to pad index.
            view.getGrid().setTwelveColumns (twelve);
            view.setNoteRange (36, 96);
            view.setStatsMode (true);

            // Circles as a finished query leaves them.
            for (int note = 48; note <= 72; note += 2)
            {
                auto& circle = view.getCircle (view.getGrid().findPadIndexForNote (note));
                // Gives the circles varied but repeatable values. Note 48: 48 * 7 = 336, the last
                // digit 6 gives 0.6, and the remaining 0.4 splits into 0.28 and 0.12. Note 50
                // gives 0.0, 0.7 and 0.3. The three shares add up to 1 for any note.
                const float inTune = (float) ((note * 7) % 10) / 10.0f;
                circle.setHidden (false);
                circle.setValues (inTune, (1.0f - inTune) * 0.7f, (1.0f - inTune) * 0.3f, 0.0f, 0.0f, note % 3, 2);
            }

            bridge.startTone (67.0f, 1.0f, -1, false, 16, false);
            // The refresh follows startTone, so that the pads are updated with the tone already
            // started.
            view.getGrid().updatePads();
        }

        void resized() override
        {
            // The base call sizes the view first; only then are the pad's bounds read, so the
            // scroll position comes from the current layout. It brings the top of the pad for note
            // 72, the highest note with a circle, to the top of the view.
            WithController::resized();
            view.setViewPosition (0, view.getGrid().getPadBounds (view.getGrid().findPadForNote (72)).getY());
        }

        ToneGridView view { ViewContext::program() };
    };

    struct PianoScene : juce::Component
    {
        // The held key comes from the keyboard state and not from a sounding tone, which is why
        // this scene needs no controller behind AppState. The tuning mark is likewise set by hand,
        // on note 64 at 12 cents.
        PianoScene()
        {
            addAndMakeVisible (wrapper);
            state.noteOn (1, 62, 1.0f);
            wrapper.keyboard.setTransposeOffset (2);
            wrapper.keyboard.setShowTuner (true);
            wrapper.keyboard.setTunerNote (64);
            wrapper.keyboard.setTunerCents (12.0f);
        }

        void resized() override { wrapper.setBounds (getLocalBounds()); }

        // Must stay declared before wrapper, which is constructed with it. Members are destroyed
        // in reverse order, so the state also outlives the keyboard that uses it.
        juce::MidiKeyboardState state;
        CustomPianoKeyboardWrapper wrapper { ViewContext::program(), state, juce::KeyboardComponentBase::horizontalKeyboard };
    };

    std::unique_ptr<juce::Component> makePads (bool sections)
    {
        struct Pads : juce::Component
        {
            Pads (bool withSections)
            {
                addAndMakeVisible (grid);
                // The count has to match the section sizes below: 6 + 4 = 10 pads with sections,
                // or 6 pads in a single section.
                const int count = withSections ? 10 : 6;
                grid.setNumPads (count);
                grid.setSectionCount (withSections ? 2 : 1);
                if (withSections)
                {
                    grid.setSectionSize (6, 0);
                    grid.setSectionSize (4, 1);
                    grid.setSectionName ("Guitar", 0);
                    grid.setSectionName ("Bass", 1);
                }
                // The pads are built once their number and sections are known; labels, images and
                // states are then given by pad index.
                grid.rebuildPads (true);
                const char* names[] { "E2", "A2", "D3", "G3", "B3", "E4", "E1", "A1", "D2", "G2" };
                const int codes[] { 6, 5, 4, 3, 2, 1, 10, 9, 8, 7 };
                // Both tables hold ten entries, and count picks how many are used. Without
                // sections the loop stops after the first six, the same ones that form the
                // "Guitar" section otherwise, so a larger count would need longer tables.
                for (int i = 0; i < count; ++i)
                {
                    grid.setPadLabel (names[i], i);
                    grid.setPadImage (codes[i], i);
                }
                grid.setPadState (1, withSections ? 7 : 1);
                grid.setPadState (4, withSections ? 8 : 2);
                grid.setPadState (5, withSections ? 9 : 4);
                // With sections the highlighted pad is index 6, "E1", the first of the second
                // section; without them it is index 0, "E2".
                grid.setPadHighlighted (true, withSections ? 6 : 0);
            }

            void resized() override
            {
                grid.setBounds (getLocalBounds());
                grid.rebuildPads (false);
            }

            KeyStringGrid grid;
        };
        return std::make_unique<Pads> (sections);
    }

    /** A chooser open in a call-out box over the button that asked for it. */
    struct CallOutScene : juce::Component
    {
        CallOutScene (std::unique_ptr<juce::Component> c, int w, int h)
            : content (std::move (c))
        {
            // The size is fixed here and the opener is placed from it: for 300 by 260 it sits at x
            // 100, y 220, and ends 4 pixels above the bottom edge. Its bounds must be set before
            // the box is built, as they are passed to the box as the area to point at, in this
            // component's coordinates.
            setSize (w, h);
            opener.setBounds (w / 2 - 50, h - 40, 100, 36);
            addAndMakeVisible (opener);
            box = std::make_unique<QuorCallOutBox> (*content, opener.getBounds(), this, nullptr);
        }

        // The box was built around *content, so it has to go first. Declaring box after content
        // gives the same order; the reset makes it explicit.
        ~CallOutScene() override { box.reset(); }

        QuorTextButton opener { "Open" };
        std::unique_ptr<juce::Component> content;
        std::unique_ptr<QuorCallOutBox> box;
    };

    struct VocabularyScene : CallOutScene
    {
        // Static because it runs as an argument to the base constructor, before any part of this
        // object exists. The vocabulary is put into AppState before the chooser is built and its
        // list refreshed.
        static std::unique_ptr<juce::Component> makeChooser (QuorAudio::RhythmVocabulary& vocabulary)
        {
            AppState::getInstance()->rhythmVocabulary = &vocabulary;
            auto chooser = std::make_unique<IntervalChooser> (ViewContext::program());
            chooser->refreshIntervalList();
            chooser->setSize (70, 250);
            chooser->setCurrentInterval (7);
            return chooser;
        }

        static QuorAudio::RhythmVocabulary& vocabulary()
        {
            // A function-local static, created on the first call and kept until the program ends,
            // so the bare pointer in AppState cannot outlive it while a scene is open.
            static QuorAudio::RhythmVocabulary v;
            return v;
        }

        VocabularyScene() : CallOutScene (makeChooser (vocabulary()), 240, 340) {}
        // This body runs before the base class destroys the box and the chooser, so the pointer is
        // already null when they go.
        ~VocabularyScene() override { AppState::getInstance()->rhythmVocabulary = nullptr; }
    };

    struct InstrumentScene : CallOutScene
    {
        static std::unique_ptr<juce::Component> makeChooser()
        {
            // Both objects are static because AppState keeps only their addresses after this
            // function returns. Building the scene again assigns the same lists to the same keys,
            // so entries do not pile up.
            static QuorAudio::PatchConfigManager manager;
            static QuorAudio::PatchConfig current ("Clarinet Full Range");
            // The families and instruments the program ships: more than the pop-up shows at once.
            manager.categoryOrderLists["Keyboard"] = { { 0, "Piano" }, { 1, "Organ" } };
            manager.categoryOrderLists["Woodwind"] = { { 0, "Flute" }, { 1, "Bass Flute" }, { 2, "Oboe" },
                                                       { 3, "Clarinet Full Range" }, { 4, "Bassoon" }, { 5, "Alto Saxophone" } };
            manager.categoryOrderLists["Brass"] = { { 0, "French Horn" }, { 1, "Trumpet" }, { 2, "Trombone" }, { 3, "Tuba" } };
            manager.categoryOrderLists["Strings"] = { { 0, "Violin" }, { 1, "Viola" }, { 2, "Cello" }, { 3, "Double Bass" },
                                                      { 4, "String Ensemble" } };
            manager.categoryOrderLists["Other"] = { { 0, "Choir" }, { 1, "Sine Tone" } };
            auto* state = AppState::getInstance();
            state->patchConfigManager = &manager;
            state->currentPatch = &current;
            auto chooser = std::make_unique<InstrumentChooser> (ViewContext::program());
            chooser->setSize (280, 340);
            // Comes after the manager and the current patch have been put into AppState and the
            // lists are filled.
            chooser->refreshInstrumentList();
            return chooser;
        }

        InstrumentScene() : CallOutScene (makeChooser(), 360, 440) {}

        ~InstrumentScene() override
        {
            AppState::getInstance()->patchConfigManager = nullptr;
            AppState::getInstance()->currentPatch = nullptr;
        }
    };

    // Takes the component over, gives it a size and hands it back, so that a page needing no scene
    // around it can be registered in one expression.
    std::unique_ptr<juce::Component> sized (std::unique_ptr<juce::Component> c, int w, int h)
    {
        c->setSize (w, h);
        return c;
    }
}

ZV_GALLERY_FAMILY (tonecontrols)
{
    family.add ("wheel-notes-held", 420, 420, [] { return std::make_unique<WheelScene>(); });
    family.add ("grid-6-columns-circles", 320, 480, [] { return std::make_unique<GridScene> (false); });
    family.add ("grid-12-columns-circles", 640, 480, [] { return std::make_unique<GridScene> (true); });
    family.add ("piano-tuning-mark", 800, 200, [] { return std::make_unique<PianoScene>(); });
    family.add ("string-pads", 420, 240, [] { return makePads (false); });
    family.add ("string-pads-sections", 420, 260, [] { return makePads (true); });

    family.add ("play-type-chooser-open", 300, 260, []
    {
        // The chooser is handed over to the scene, which owns it from then on; the row is
        // therefore chosen before the move, after which this pointer is empty.
        auto chooser = std::make_unique<TonePlayTypeChooser>();
        chooser->setCurrentRow (1);
        return std::make_unique<CallOutScene> (std::move (chooser), 300, 260);
    });
    family.add ("interval-chooser-open", 240, 340, [] { return std::make_unique<VocabularyScene>(); });
    family.add ("instrument-chooser-open", 360, 440, [] { return std::make_unique<InstrumentScene>(); });

    family.add ("key-temperament", 300, 500, [] { return sized (makeKeyTemperamentNavView (ViewContext::program()), 300, 500); });
    family.add ("vibrato-options", 300, 300, [] { return sized (std::make_unique<VibratoOptionsViewNav> (ViewContext::program()), 300, 300); });
    family.add ("keyboard-options", 300, 240, [] { return sized (std::make_unique<KeyboardOptionsViewNav> (ViewContext::program()), 300, 240); });
}
