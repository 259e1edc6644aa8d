// The overlays of the main window: the statistics, session and streaks overlays, the
// practice-timer panel idle and counting down, the messages at a timed event's end and of files
// that could not be written, the count-in overlay and the pitch-stretch options page.

#include "Gallery.h"

#include "app/AppState.h"
#include "app/FileExchange.h"
#include "app/SaveProblemNotice.h"
#include "shell/MainComponent.h"
#include "pages/metronome/CountInView.h"
#include "pages/metronome/TimerDisplayView.h"
#include "pages/recording/PitchStretchView.h"

namespace
{
void finishAnimations()
{
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
}

std::function<std::unique_ptr<juce::Component>()> mainWith (std::function<void (MainComponent&)> show)
{
    return [show]
    {
        auto main = std::make_unique<MainComponent>();
        main->setSize (400, 600);
        main->selectTab (0);
        show (*main);
        finishAnimations();
        return std::unique_ptr<juce::Component> (std::move (main));
    };
}

/** The panel on the call-out's dark background, as it shows in the program. */
struct OnCallOutBackground final : juce::Component
{
    explicit OnCallOutBackground (std::unique_ptr<juce::Component> c) : content (std::move (c))
    {
        addAndMakeVisible (*content);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1e2328)); }
    void resized() override { content->setBounds (getLocalBounds()); }
    std::unique_ptr<juce::Component> content;
};

std::function<std::unique_ptr<juce::Component>()> timerPanel (bool running, double total, double elapsed)
{
    return [=]
    {
        auto view = std::make_unique<TimerDisplayView>();
        view->setTitleText (TRANS ("Practice Timer"));
        view->setSize (320, 225);
        view->setTotalDuration (total);
        view->updateControls();
        view->setRunning (running);
        view->setElapsed (elapsed);
        finishAnimations();
        view->updateTimeLabels();
        return std::make_unique<OnCallOutBackground> (std::move (view));
    };
}
} // namespace

ZV_GALLERY_FAMILY (overlays)
{
    family.add ("stats-overlay", 400, 600, mainWith ([] (MainComponent& main) { main.showStatsPage (true, false); }));
    family.add ("session-overlay", 400, 600, mainWith ([] (MainComponent& main)
    {
        // A fixed span, so the shot does not change from run to run.
        const double start = 1798790400.0;
        main.showSessionPage ({ start, start + 754.0 }, true, 0);
    }));
    family.add ("streaks-panel", 400, 600, mainWith ([] (MainComponent& main) { main.showStreaksOnboarding (true, false, true); }));

    family.add ("timer-idle", 320, 225, timerPanel (false, 300.0, 0.0));
    family.add ("timer-running", 320, 225, timerPanel (true, 300.0, 75.4));
    family.add ("timer-compact", 320, 140, [] { auto p = timerPanel (true, 3725.0, 61.0)(); p->setSize (320, 140); return p; });

    family.add ("timed-event-finished", 400, 600, mainWith ([] (MainComponent& main)
    {
        main.showBubbleMessage (TRANS ("Timed event finished"), 5000, nullptr, 160);
    }));

    // As the controller shows them: a save that failed, a share that could not be written.
    family.add ("settings-not-saved", 400, 600, mainWith ([] (MainComponent& main)
    {
        main.showBubbleMessage (SaveProblemNotice::settingsMessage (juce::File ("/home/user/.config/Zorventa"),
                                                                    { ".config.xml", ".qxprefs" }),
                                15000, nullptr, 300);
    }));

    family.add ("export-not-written", 400, 600, mainWith ([] (MainComponent& main)
    {
        main.showBubbleMessage (FileExchange::shareWriteFailedMessage(), 6000, nullptr, 240);
    }));

    family.add ("count-in", 150, 150, []
    {
        auto view = std::make_unique<CountInView> (ViewContext::program());
        view->setSize (150, 150);
        CountInView::CountInState s;
        s.wanted = true;
        s.beat = 3;
        s.bars = 1;
        s.voiceCodes = { 1, 2, 3, 4 };
        view->updateCountIn (s);
        return view;
    });

    family.add ("pitch-stretch", 256, 300, []
    {
        std::unique_ptr<PitchStretchViewNav> nav;
        makeUniquePitchStretchViewNav (ViewContext::program(), nav);
        nav->setSize (256, 300);
        return std::make_unique<OnCallOutBackground> (std::move (nav));
    });
}
