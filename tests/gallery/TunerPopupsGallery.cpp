// The numeric keypad and the tuner's settings panels, alone and in their call-out boxes.

#include "Gallery.h"

#include "app/AppState.h"
#include "widgets/ModeRangeView.h"
#include "widgets/NumericEntryView.h"
#include "widgets/PitchStatsOptionsView.h"

namespace
{
    /** A value that outlives every keypad the gallery builds. */
    juce::Value& galleryValue()
    {
        // Built on the first call and then shared, so a number written through one keypad would
        // still be there for the next.
        static juce::Value value { juce::var (120.0) };
        return value;
    }

    /** A host with a target button and a framework call-out box pointing at it. */
    struct CallOutScene : juce::Component
    {
        // The scene takes ownership of the content but builds no box yet; that waits for
        // resized(), when the target has its bounds.
        explicit CallOutScene (std::unique_ptr<juce::Component> c) : content (std::move (c))
        {
            addAndMakeVisible (target);
        }

        void resized() override
        {
            // The button is centred vertically: in a scene 360 high its top is at 360 / 2 - 15 =
            // 165.
            target.setBounds (20, getHeight() / 2 - 15, 90, 30);
            // The box only refers to the content, and with a parent given it adds itself to this
            // scene. Each resize builds a new box around the same content.
            box = std::make_unique<juce::CallOutBox> (*content, target.getBounds(), this);
            box->updatePosition (target.getBounds(), getLocalBounds());
        }

        void paint (juce::Graphics& g) override  { g.fillAll (juce::Colour (0xff202020)); }

        juce::TextButton target { "120" };
        // Declared before the box so that the box, which holds a reference to the content, is
        // destroyed first.
        std::unique_ptr<juce::Component> content;
        std::unique_ptr<juce::CallOutBox> box;
    };

    std::unique_ptr<NumericEntryView> makeKeypad (bool negative, bool decimal, const juce::String& typed)
    {
        auto keypad = std::make_unique<NumericEntryView> (ViewContext::program(), galleryValue(), negative, true, decimal);
        keypad->appendText (typed);
        return keypad;
    }

    // Writes the mode and just the two fields belonging to it. For example, setMode (1, 1, 0) sets
    // damp_mode to 1, skill_mode_string to 1 and string_damp_mode to 0; the wind and voice fields
    // keep their values. Modes other than 0 and 1 go to the voice fields.
    void setMode (int mode, int range, int damping)
    {
        auto& cfg = AppState::getInstance()->config;
        cfg.damp_mode = mode;
        (mode == 0 ? cfg.skill_mode : mode == 1 ? cfg.skill_mode_string : cfg.skill_mode_voice) = range;
        (mode == 0 ? cfg.wind_damp_mode : mode == 1 ? cfg.string_damp_mode : cfg.voice_damp_mode) = damping;
    }
}

ZV_GALLERY_FAMILY (keypad)
{
    family.add ("placeholder", 280, 284, [] { return makeKeypad (true, true, {}); });
    family.add ("typed", 280, 284, [] { return makeKeypad (true, true, "-12.5"); });
    family.add ("whole-positive-only", 280, 284, [] { return makeKeypad (false, false, "96"); });
    family.add ("small-window", 180, 224, [] { return makeKeypad (false, true, {}); });
    family.add ("in-call-out", 460, 360, []
    {
        auto keypad = makeKeypad (false, true, "132");
        // A call-out box takes its size from its content, so the keypad needs its size before the
        // scene is laid out.
        keypad->setSize (280, 284);
        return std::make_unique<CallOutScene> (std::move (keypad));
    });
}

ZV_GALLERY_FAMILY (tunerpanels)
{
    struct Mode { const char* name; int mode, range, damping; };
    const Mode modes[] { { "mode-wind-medium-normal", 0, 0, 1 }, { "mode-strings-fine-slow", 1, 1, 0 },
                         { "mode-voice-wide-fast", 2, 3, 2 } };

    for (const auto& m : modes)
        family.add (m.name, 280, 340, [m]
        {
            setMode (m.mode, m.range, m.damping);
            auto view = std::make_unique<ModeRangeView> (ViewContext::program());
            // The configuration is shared by the whole program, so mode 0 is put back before the
            // view is returned. The view can therefore show its own mode only through what it read
            // while being constructed.
            setMode (0, 0, 1);
            return view;
        });

    for (bool fast : { true, false })
        family.add (fast ? "pitch-stats-fast" : "pitch-stats-slow", 256, 200, [fast]
        {
            // The same pattern as above: set the flag, build the view, then put true back for
            // whatever is built next.
            AppState::getInstance()->config.pitch_stats_fast_reset = fast;
            auto view = std::make_unique<PitchStatsOptionsView> (ViewContext::program());
            AppState::getInstance()->config.pitch_stats_fast_reset = true;
            return view;
        }, {}, juce::Colour (0xff2a2a2a));

    family.add ("pitch-stats-in-call-out", 420, 280, []
    {
        auto view = std::make_unique<PitchStatsOptionsView> (ViewContext::program());
        view->setSize (256, 200);
        return std::make_unique<CallOutScene> (std::move (view));
    });
}
