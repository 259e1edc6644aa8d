// The metronome page's own widgets: tempo wheel and slider, the beat flasher.

#include "Gallery.h"

#include "pages/metronome/MetTypeChooser.h"
#include "pages/metronome/TapTempoOptionsViewNav.h"
#include "pages/metronome/TempoFlasher.h"
#include "pages/metronome/TempoSliderView.h"
#include "pages/metronome/TempoWheelView.h"
#include "pages/metronome/TimerDisplayView.h"

namespace
{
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
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
        timer->setElapsed (59.9);
        return timer;
    }

    /** The flasher as a page lays it across its header: a thin strip over the background. */
    struct FlasherStrip final : public juce::Component
    {
        explicit FlasherStrip (double remainingBarFraction)
        {
            addAndMakeVisible (flasher);
            TempoFlasher::Inputs in;
            in.visualBeat = in.deviceRunning = in.metronomeExists = in.running = true;
            in.tempo = 120.0;
            in.remainingBarFraction = remainingBarFraction;
            flasher.tick (in, 10);
        }

        void resized() override { flasher.setBounds (getLocalBounds().withSizeKeepingCentre (getWidth(), 6)); }

        TempoFlasher flasher;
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
    family.add ("tap-tempo-options", 300, 480, [] { return std::make_unique<TapTempoOptionsViewNav>(); });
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
        chooser->getListBox().selectRow (1);
        return chooser;
    });
}
