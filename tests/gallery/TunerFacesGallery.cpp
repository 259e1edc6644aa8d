// The tuner faces fed by the real tuner engine: each generated input (a steady A4, a tone
// 8 cents sharp, a slow glide, silence) runs through the tuner, and every face is given the
// tuner's results at each 50 ms tick, as a page would; the picture shows the last tick.

#include "Gallery.h"
#include "LiveTunerHarness.h"

#include "app/AppState.h"

#include <map>

namespace
{
    // Runs the tuner on a case at most once and keeps the readings for the faces that share it.
    // The settings in force at the first request for a case decide its readings; later changes to
    // the settings do not alter them.
    const std::vector<livetuner::Reading>& readingsFor (livetuner::Case c)
    {
        static std::map<livetuner::Case, std::vector<livetuner::Reading>> cache;
        auto found = cache.find (c);

        if (found == cache.end())
            found = cache.emplace (c, livetuner::run (livetuner::makeInput (c), AppState::getInstance()->config)).first;

        // Returning a reference is sound because the map is static and std::map does not move its
        // entries when others are added.
        return found->second;
    }

    /** A face of the given size that has been through every tick of a case. */
    template <typename Face, typename Setup>
    std::unique_ptr<juce::Component> fed (livetuner::Case c, int w, int h, Setup setup)
    {
        // Size and setup come before the first reading, so that the whole series is taken under
        // the same range settings. The readings are then pushed one straight after another,
        // without waiting 50 ms between them.
        auto face = std::make_unique<Face> (ViewContext::program());
        face->setSize (w, h);
        setup (*face);

        for (auto& reading : readingsFor (c))
            livetuner::push (*face, reading);

        return face;
    }

    // Copies the range, damping and timbre settings from AppState into the view once; a later
    // change to the settings does not reach it through here. Onsets are switched on in addition,
    // which the bar's setup has no counterpart for.
    void setupTarget (PitchTargetView& view)
    {
        auto& config = AppState::getInstance()->config;
        view.applyRangeSettings (config, config.damp_mode);
        view.timbreLimit = config.timbre_limit;
        view.showOnsets = true;
    }

    void setupBar (PitchTunerBar& bar)
    {
        auto& config = AppState::getInstance()->config;
        bar.applyRangeSettings (config, config.damp_mode);
        bar.timbreLimit = config.timbre_limit;
    }

    /** A statistics circle on a faint outline of its area, so that a circle with nothing to
        show (no statistics yet) still shows where it is. */
    struct OutlinedCircle : juce::Component
    {
        OutlinedCircle()  { addAndMakeVisible (circle); }

        void resized() override  { circle.setBounds (getLocalBounds()); }

        void paint (juce::Graphics& g) override
        {
            // The diameter is 2 pixels less than the shorter side, 118 for a 120 by 120 picture.
            // That leaves 1 pixel on each side, enough for the outer half of the 1 pixel line.
            // JUCE paints a parent before its children, so the circle is drawn over this outline.
            const float d = (float) juce::jmin (getWidth(), getHeight()) - 2.0f;
            g.setColour (juce::Colours::white.withAlpha (0.15f));
            g.drawEllipse (getLocalBounds().toFloat().withSizeKeepingCentre (d, d), 1.0f);
        }

        PitchStatsCircle circle;
    };

    /** A statistics bar with a margin around it, as it sits under a tuner. */
    struct InsetBar : juce::Component
    {
        InsetBar()  { addAndMakeVisible (bar); }
        // Takes 10 pixels off the left and right and 4 off the top and bottom: a 320 by 32 holder
        // leaves the bar 300 by 24.
        void resized() override  { bar.setBounds (getLocalBounds().reduced (10, 4)); }
        PitchStatsBar bar;
    };

    // Stands in for a tone engine, so that the bar can be pressed without a sound. Starting a tone
    // reports slot 3 whatever the arguments, and stopping does nothing.
    struct SilentTarget final : ToneSlotTarget
    {
        int startTone (float, float, int, bool, int, bool) override  { return 3; }
        void stopToneSlot (int, bool) override {}
    };
}

ZV_GALLERY_FAMILY (tunerfaces)
{
    using livetuner::Case;

    // Four pictures for each of the four inputs, sixteen in all. The lambdas capture c by value,
    // and the readings are made only when a picture is first built.
    for (auto c : { Case::steadyA4, Case::sharp8Cents, Case::slowGlide, Case::silence })
    {
        const juce::String name (livetuner::caseName (c));
        family.add ("target-" + name, 260, 260, [c] { return fed<PitchTargetView> (c, 260, 260, setupTarget); });
        family.add ("bar-" + name, 420, 64, [c] { return fed<PitchTunerBar> (c, 420, 64, setupBar); });
        family.add ("statsbar-" + name, 320, 32, [c]() -> std::unique_ptr<juce::Component>
        {
            auto holder = std::make_unique<InsetBar>();
            holder->setSize (320, 32);

            // The readings go to the bar inside the holder; the holder itself only supplies the
            // margin.
            for (auto& reading : readingsFor (c))
                livetuner::push (holder->bar, reading);

            return holder;
        });
        family.add ("statscircle-" + name, 120, 120, [c]() -> std::unique_ptr<juce::Component>
        {
            auto holder = std::make_unique<OutlinedCircle>();
            holder->setSize (120, 120);

            for (auto& reading : readingsFor (c))
                livetuner::push (holder->circle, reading);

            return holder;
        });
    }

    // States the generated inputs do not reach.
    family.add ("target-far-flat-with-level", 260, 260, []
    {
        auto view = std::make_unique<PitchTargetView> (ViewContext::program());
        view->setSize (260, 260);
        view->setTimbre (3.0f, 0.6f);
        view->setIdle (false);
        view->setPitchOffset (-26.0f, 0.8f);
        return view;
    });
    family.add ("target-in-tune-wide-smile", 260, 260, []
    {
        auto view = std::make_unique<PitchTargetView> (ViewContext::program());
        view->setSize (260, 260);
        view->setTimbre (5.0f, 0.0f);
        // Set directly instead of being built up over a series of readings.
        view->inTuneProgress = 0.8f;
        view->setIdle (false);
        view->setPitchOffset (1.0f, 0.4f);
        return view;
    });
    family.add ("bar-sounding-sustained", 420, 64, []
    {
        // Static because the bar keeps a pointer to it and is still in use after this lambda has
        // returned.
        static SilentTarget silent;
        auto bar = std::make_unique<PitchTunerBar> (ViewContext::program());
        bar->toneTarget = &silent;
        bar->setSize (420, 64);
        setupBar (*bar);
        bar->setNote (61);
        bar->setIdle (false);
        bar->setPitchOffset (-12.0f);
        bar->setSecondaryPitchOffset (-4.0f, 0.0f, 2.0f);
        const auto now = juce::Time::getCurrentTime();
        // The press and the current position are the same point, with one click and no drag, so
        // this one event can serve for both mouseDown and mouseUp.
        const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), { 200.0f, 30.0f },
                                      juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      bar.get(), bar.get(), now, { 200.0f, 30.0f }, now, 1, false);
        // A long press is played through without waiting. The bar reads this counter as its clock:
        // the press is at 0, the counter then jumps by longPressDelayMs, and the timer callback is
        // called by hand at exactly that moment. The release comes only afterwards, so it ends a
        // long press and not a short one.
        juce::int64 clockMs = 0;
        bar->clock = [&clockMs] { return clockMs; };
        bar->mouseDown (press);
        clockMs += bar->longPressDelayMs;
        bar->timerCallback (bar->longPressTimerId);
        bar->mouseUp (press);
        // The earlier clock refers to the local clockMs, which ends with this lambda. It must be
        // replaced before the bar is returned, or the next reading of the clock would use a dead
        // variable.
        bar->clock = [] { return (juce::int64) 0; };
        return bar;
    });
    family.add ("statscircle-upper-heavy", 120, 120, []
    {
        auto circle = std::make_unique<PitchStatsCircle>();
        circle->setSize (120, 120);
        // The three shares in use add up to 1: 0.4 + 0.35 + 0.25.
        circle->setValues (0.4f, 0.35f, 0.25f, 0.0f, 0.0f, 30, 10);
        return circle;
    });
    family.add ("statsbar-mixed", 320, 32, []
    {
        auto holder = std::make_unique<InsetBar>();
        holder->setSize (320, 32);
        // Set by hand, again adding up to 1: 0.55 + 0.3 + 0.15.
        holder->bar.setRatios (0.55f, 0.3f, 0.15f);
        return holder;
    });
}
