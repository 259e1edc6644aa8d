// The metronome page's own widgets: tempo wheel and slider, the beat flasher.

#include "Gallery.h"

#include "app/AppState.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "pages/metronome/MetTypeChooser.h"
#include "pages/metronome/MetroPresetsViewComponent.h"
#include "pages/metronome/TapTempoOptionsViewNav.h"
#include "pages/metronome/TempoFlasher.h"
#include "pages/metronome/TempoSliderView.h"
#include "pages/metronome/TempoWheelView.h"
#include "pages/metronome/TimerDisplayView.h"

namespace
{
    // Registers a family of named pictures of metronome widgets, each with a pixel size and a
    // factory that builds the component in the state to be shown. Small factories set fields or
    // call setters and hand the finished component over. Two local structs serve widgets that need
    // more around them: one puts a preset group into the shared AppState and restores the old
    // configuration when destroyed, the other feeds a flasher one set of made-up inputs. Since
    // StripShot changes shared state for as long as it lives, its order of construction and
    // destruction matters.
    std::unique_ptr<juce::Component> makeWheel (double tempo, bool adjust, double percent, double rotation)
    {
        auto wheel = std::make_unique<TempoWheelView>();
        wheel->tempo = tempo;
        wheel->adjustMode = adjust;
        wheel->adjustPercent = percent;
        wheel->rotation = rotation;
        return wheel;
    }

    std::unique_ptr<juce::Component> makeSlider (double tempo, bool adjust, double percent)
    {
        auto slider = std::make_unique<TempoSliderView>();
        slider->showValueText = true;
        slider->tempo = tempo;
        slider->adjustMode = adjust;
        slider->adjustPercent = percent;
        return slider;
    }

    std::unique_ptr<juce::Component> makeRunningTimer()
    {
        auto timer = std::make_unique<TimerDisplayView>();
        timer->setTotalDuration (600.0);
        timer->setRunning (true);
        // Ends animations still under way and moves their components to the final positions, so
        // the picture never catches a layout halfway. The animator is shared by the whole desktop,
        // so other components' animations end too.
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
        // Just under a minute, where truncating and rounding read differently: 0:59 against 1:00.
        timer->setElapsed (59.9);
        return timer;
    }

    /** Shows a preset strip over a group of five presets, with the configuration it needs
        for the shot put back when the shot is done. */
    struct StripShot final : public juce::Component
    {
        StripShot (bool twoRows, bool autoAdvance, int rangeStart, int rangeEnd)
        {
            auto* state = AppState::getInstance();
            // Copies the whole configuration before the first change to it. Two shots alive
            // together must be destroyed in reverse order, or the later one puts back the earlier
            // one's settings.
            saved = state->config;
            // Static because AppState keeps a plain pointer to it: it outlives each shot and is
            // built once, on first use.
            static QuorAudio::RhythmVocabulary vocabulary;
            if (state->rhythmVocabulary == nullptr)
            {
                state->rhythmVocabulary = &vocabulary;
                ownsVocabulary = true;
            }

            QuorAudio::MetronomePresetGroup group;
            group.name = "Etudes";
            // Drops whatever a new group starts with, so it holds exactly the five presets made
            // below.
            group.presets.clear();
            const char* names[] = { "Warm-up", "", "Scales", "", "Sprint" };
            const double tempos[] = { 72.0, 96.0, 108.0, 120.0, 152.0 };
            for (int i = 0; i < 5; ++i)
            {
                QuorAudio::MetronomePreset p (i == 2 ? 302 : 203, 104);
                p.name = names[i];
                p.usetempo = true;
                // Here and in the next line front() relies on a new preset having at least one
                // entry in each map.
                p.tempoMap.front().tempo = tempos[i];
                p.meterMap.front().barcount = 2 + i;
                // The limit of 125 seconds is stored in each preset but switched on for the last
                // one alone.
                p.usetimelimit = i == 4;
                p.timelimit = 125.0;
                // Runs once the fields above are final. The push that follows stores a copy, so a
                // later change to p would not reach the group.
                p.updateTotals();
                group.presets.push_back (p);
            }
            group.rangeStart = rangeStart;
            group.rangeEnd = rangeEnd;
            group.currentPreset = 1;
            group.updatePresetNumbering();
            // The group is copied in and replaces all others, so it must be complete by now, and 0
            // is the one valid group index.
            state->config.metronomeGroups = { group };
            state->config.current_met_group = 0;
            state->config.use_basic_met = false;
            state->config.presetAutoAdvance = autoAdvance;

            strip = makeMetroPresetsViewComponent (ViewContext::program(), nullptr);
            strip->setTwoRowLayout (twoRows);
            addAndMakeVisible (*strip);
            strip->rebuildPresetButtons();
            strip->updateGroupDisplay();
            // Done after the rebuild, so the progress lands on a button that stays. Index 1 is
            // also the group's current preset.
            if (autoAdvance)
                strip->presetButtons[1]->setProgress (0.4);
        }

        ~StripShot() override
        {
            // The strip goes first, while the configuration and vocabulary it was built over are
            // still in place.
            strip.reset();
            auto* state = AppState::getInstance();
            state->config = saved;
            if (ownsVocabulary)
                state->rhythmVocabulary = nullptr;
        }

        // There is no null check, so the constructor must not set a size before the strip exists.
        void resized() override { strip->setBounds (getLocalBounds()); }

        ZVConfig saved;
        // True if this shot installed the vocabulary; one that was already there is left alone by
        // the destructor.
        bool ownsVocabulary = false;
        std::unique_ptr<MetroPresetsViewComponent> strip;
    };

    /** The flasher as a page lays it across its header: a thin strip over the background. */
    struct FlasherStrip final : public juce::Component
    {
        explicit FlasherStrip (double remainingBarFraction)
        {
            addAndMakeVisible (flasher);
            TempoFlasher::Inputs in;
            in.visualBeat = in.deviceRunning = in.metronomeExists = in.running = true;
            in.tempo = 120.0;
            // At 1.0 the whole bar is still ahead, which is the accent shot; 0.7 lies inside the
            // bar and gives the plain beat.
            in.remainingBarFraction = remainingBarFraction;
            flasher.tick (in, 10);
        }

        // Full width, 6 pixels high and centred: in a 400 by 20 shot the strip starts at y = 7.
        void resized() override { flasher.setBounds (getLocalBounds().withSizeKeepingCentre (getWidth(), 6)); }

        TempoFlasher flasher { ViewContext::program() };
    };

    std::unique_ptr<juce::Component> makeFlasher (double remainingBarFraction)
    {
        return std::make_unique<FlasherStrip> (remainingBarFraction);
    }
}

ZV_GALLERY_FAMILY (metronomewidgets)
{
    family.add ("wheel-tempo", 300, 300, [] { return makeWheel (120.0, false, 0.0, 0.0); });
    family.add ("wheel-turned", 300, 300, [] { return makeWheel (147.0, false, 0.0, 0.7); });
    family.add ("wheel-adjust", 300, 300, [] { return makeWheel (120.0, true, 25.0, 1.2); });
    family.add ("wheel-small", 120, 120, [] { return makeWheel (88.0, false, 0.0, 0.2); });
    // makeSlider takes no orientation; the horizontal and vertical shots get theirs from the width
    // and height given here.
    family.add ("slider-horizontal", 400, 70, [] { return makeSlider (120.0, false, 0.0); });
    family.add ("slider-horizontal-adjust", 400, 70, [] { return makeSlider (120.0, true, -20.0); });
    family.add ("slider-vertical", 80, 360, [] { return makeSlider (200.0, false, 0.0); });
    family.add ("slider-vertical-adjust", 80, 360, [] { return makeSlider (90.0, true, 50.0); });
    family.add ("flasher-accent", 400, 20, [] { return makeFlasher (1.0); });
    family.add ("flasher-beat", 400, 20, [] { return makeFlasher (0.7); });
    family.add ("timer-idle", 320, 300, []
    {
        auto timer = std::make_unique<TimerDisplayView>();
        timer->setTitleText (juce::translate ("Practice Timer"));
        timer->setTotalDuration (600.0);
        return timer;
    });
    family.add ("timer-running", 320, 300, [] { return makeRunningTimer(); });
    family.add ("timer-running-compact", 320, 140, [] { return makeRunningTimer(); });
    family.add ("strip-two-rows", 640, 100, [] { return std::make_unique<StripShot> (true, false, -1, -1); });
    // The range runs from 1 to 3, so the current preset, 1, stands at its start. The other strips
    // pass -1 for both ends.
    family.add ("strip-two-rows-advancing-range", 640, 100, [] { return std::make_unique<StripShot> (true, true, 1, 3); });
    family.add ("strip-single-row", 900, 46, [] { return std::make_unique<StripShot> (false, true, -1, -1); });
    family.add ("tap-tempo-options", 300, 480, [] { return std::make_unique<TapTempoOptionsViewNav> (ViewContext::program()); });
    family.add ("met-type-simple", 165, 92, []
    {
        auto chooser = std::make_unique<MetTypeChooser>();
        chooser->setCurrentRow (0);
        return chooser;
    });
    family.add ("met-type-advanced-selected", 165, 92, []
    {
        auto chooser = std::make_unique<MetTypeChooser>();
        chooser->setCurrentRow (1);
        // Sets the list box's own selection besides the current row, so both states fall on row 1.
        chooser->getListBox().selectRow (1);
        return chooser;
    });
}
