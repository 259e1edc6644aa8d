// The real program on a private JACK server: what the tuner views show before the first tone
// and after a tone stops, and the string tuner's strings at the window sizes a user can give
// the main window, with tones played into the program's input.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "pages/tonegen/KeyStringGrid.h"
#include "pages/tonegen/StringPad.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TunerOptionView.h"
#include "pages/tuner/TunerPage.h"
#include "shell/CustomLayoutPane.h"
#include "shell/CustomLayoutView.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"

#include "ApplicationOnJackFixture.h"
#include "ShellTestSupport.h"
#include "support/TestSignals.h"

#include <cmath>
#include <functional>

using shelltest::pumpUntil;

namespace
{
/** The components of type Kind under root (root included) that pass the test. */
template <typename Kind, typename Test>
juce::Array<Kind*> componentsUnder (juce::Component& root, Test&& passes)
{
    juce::Array<Kind*> found;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        if (auto* kind = dynamic_cast<Kind*> (&c))
            if (passes (*kind))
                found.add (kind);
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (root);
    return found;
}

/** The readout labels of every tuner view showing under the component: note, octave, cents,
    frequency, equal-tempered cents and level. */
juce::Array<juce::Label*> showingReadouts (juce::Component& root)
{
    static const juce::StringArray ids { "noteNameLabel", "sharpFlatLabel", "octaveNumLabel", "centsOffsetLabel",
                                         "hertzLabel", "equalCentsOffsetLabel", "dblevellabel" };
    return componentsUnder<juce::Label> (root, [] (juce::Label& label)
    {
        return (ids.contains (label.getComponentID()) || ids.contains (label.getName())) && label.isShowing();
    });
}

juce::Array<CustomLayoutView::Pane*> panesOf (juce::Component& root)
{
    return componentsUnder<CustomLayoutView::Pane> (root, [] (CustomLayoutView::Pane&) { return true; });
}

class TunerViewsOnJack : public shelltest::ApplicationOnJack
{
protected:
    void SetUp() override
    {
        Launch launch;
        launch.homeName = "tuner-views-home";
        launch.ready = [] { auto* s = AppState::getInstance(); return s->liveTuner != nullptr && s->actionBridge != nullptr
                                                                     && s->actionBridge->isAudioDeviceRunning(); };
        launch.notReady = "the engine runs on the JACK device";
        startApplication (launch);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
        app->getMainWindow()->toFront (true);
    }

    void TearDown() override
    {
        input.close();
        shelltest::ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    /** Plays a looped tone into the program's input; 0 Hz leaves the input unconnected (digital silence). */
    void play (double hz)
    {
        input.close();
        if (hz <= 0.0)
            return;
        input.setPlayback (zvtest::TestSignals::loopedTone (hz), true);
        ASSERT_TRUE (input.open());
        ASSERT_TRUE (input.connect ("zvin:out", "Zorventa:in_1"));
    }

    void resizeWindow (int w, int h)
    {
        auto* window = app->getMainWindow();
        window->setSize (w, h);
        ASSERT_TRUE (pumpUntil ([&] { return window->getWidth() == w && window->getHeight() == h; }, 5000));
        shelltest::pump (100);   // the pages lay themselves out on the resize's messages
    }

    ToneGenPage& showStringTuner()
    {
        main->switchToStringTuner();
        main->getTabs().setCurrentTabIndex (MainComponent::tunerTab);
        auto* page = main->getStringTunerPage();
        EXPECT_NE (page, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return page != nullptr && page->isShowing(); }, 5000));
        return *page;
    }

    zvtest::JackTestClient input { "zvin" };
};
} // namespace

// A guitar tuning chosen on the string tuner, the window then given each size: every string
// lies inside the grid, the grid inside the window, each string wide enough to hit.
TEST_F (TunerViewsOnJack, EveryStringOfTheTuningIsOnScreenAtEveryWindowSize)
{
    resizeWindow (1400, 900);
    auto& page = showStringTuner();
    state->config.selected_tuning_group = 2;        // Guitar
    state->config.selected_tuning_group_item = 0;   // Standard, E2 to E4
    page.updateStringTuning();
    auto& grid = page.getStringPads();
    ASSERT_TRUE (pumpUntil ([&] { return grid.getNumPads() == 6; }, 3000)) << grid.getNumPads();

    struct Size { int w, h; };
    const Size sizes[] { { 400, 700 }, { 320, 320 }, { 360, 640 }, { 1400, 900 }, { 700, 400 }, { 400, 700 }, { 1024, 768 } };

    for (const auto& size : sizes)
    {
        resizeWindow (size.w, size.h);
        SCOPED_TRACE (juce::String (size.w) + " x " + juce::String (size.h));
        ASSERT_TRUE (page.isShowing());
        const auto window = app->getMainWindow()->getScreenBounds();
        const auto gridArea = grid.getScreenBounds();
        EXPECT_TRUE (window.contains (gridArea)) << gridArea.toString() << " in " << window.toString();

        for (int i = 0; i < grid.getNumPads(); ++i)
        {
            auto* pad = grid.getPad (i);
            ASSERT_NE (pad, nullptr);
            EXPECT_TRUE (pad->isShowing()) << "string " << i;
            EXPECT_TRUE (gridArea.contains (pad->getScreenBounds())) << "string " << i << " at " << pad->getScreenBounds().toString();
            EXPECT_GE (pad->getWidth(), 30) << "string " << i;
            EXPECT_GE (pad->getHeight(), 40) << "string " << i;
        }
    }

    // A detected E4 marks the top string, which is on screen.
    play (329.628);
    // (The pads may be made again meanwhile, so the grid is asked each time.)
    EXPECT_TRUE (pumpUntil ([&] { auto* e4 = grid.getPad (5); return e4 != nullptr && e4->getState() != 0; }, 5000))
        << "the heard string is not marked";
    ASSERT_NE (grid.getPad (5), nullptr);
    EXPECT_TRUE (app->getMainWindow()->getScreenBounds().contains (grid.getPad (5)->getScreenBounds()));
}

// The string's box and the bar's marker say "in tune" together. The tones alternate between
// in tune and a flat or sharp E4 that stays within E4's semitone, so the heard note never
// changes its whole semitone while it leaves and re-enters the in-tune range.
TEST_F (TunerViewsOnJack, TheStringBoxAndTheBarMarkerAgreeOnInTune)
{
    resizeWindow (400, 700);
    auto& page = showStringTuner();
    state->config.selected_tuning_group = 2;        // Guitar
    state->config.selected_tuning_group_item = 0;   // Standard, E2 to E4
    page.updateStringTuning();
    auto& grid = page.getStringPads();
    ASSERT_TRUE (pumpUntil ([&] { return grid.getNumPads() == 6; }, 3000)) << grid.getNumPads();
    auto& bar = page.getTunerBar();
    // The pads are made again when the instrument or the tuning loads, so each look asks
    // the grid for the pad.
    const auto e4State = [&] { auto* pad = grid.getPad (5); return pad != nullptr ? pad->getState() : -1; };

    const auto markerGreen = [&] { return bar.indicatorColour.getGreen() == 255 && bar.indicatorColour.getRed() == 0; };

    struct Heard { float cents; bool inTune; };
    const Heard heard[] { { -1.0f, true }, { -7.9f, false }, { 1.0f, true }, { 7.9f, false }, { -1.0f, true } };

    for (const auto& h : heard)
    {
        SCOPED_TRACE (juce::String ("E4 ") + juce::String (h.cents, 1) + " cents");
        play (329.628 * std::pow (2.0, h.cents / 1200.0));

        // The box follows the tuner's more smoothed note, so it can settle a moment after the
        // bar: both are waited for, and a box that disagrees with the marker for good fails.
        ASSERT_TRUE (pumpUntil ([&] { return std::abs (bar.pitchOffset - h.cents) < 1.5f && markerGreen() == h.inTune
                                             && e4State() > 0 && (e4State() == 5) == h.inTune; },
                                8000))
            << "the bar reads " << bar.pitchOffset << ", marker " << bar.indicatorColour.toDisplayString (true)
            << ", the E4 box's state " << e4State();
    }
}

// Before the first tone every tuner view of the program shows no reading: not on the Tuner
// tab, the string tuner, the Sound page or the Custom panes.
TEST_F (TunerViewsOnJack, FreshTunerViewsShowNoReadingInDigitalSilence)
{
    struct View { const char* name; int tab; bool strings; };
    const View views[] { { "target tuner", MainComponent::tunerTab, false }, { "string tuner", MainComponent::tunerTab, true },
                         { "Sound page", MainComponent::soundTab, false }, { "Custom panes", MainComponent::customTab, false } };

    for (const auto& v : views)
    {
        SCOPED_TRACE (v.name);
        if (v.tab == MainComponent::tunerTab)
            v.strings ? main->switchToStringTuner() : main->switchToTargetTuner();
        main->getTabs().setCurrentTabIndex (v.tab);
        if (v.tab == MainComponent::customTab)
        {
            // Three panes: the target tuner, the string tuner and the pitch wheel.
            auto* custom = main->getCustomLayoutView();
            ASSERT_NE (custom, nullptr);
            ASSERT_TRUE (pumpUntil ([&] { return custom->isShowing() && ! panesOf (*custom).isEmpty(); }, 5000));
            for (int display : { 1, 2, 3 })
            {
                auto panes = panesOf (*custom);
                if (display > 1)
                {
                    custom->splitPane (true, panes.getLast());
                    panes = panesOf (*custom);
                }
                panes.getLast()->setDisplay (display);
            }
        }

        ASSERT_TRUE (pumpUntil ([&] { return ! showingReadouts (*main).isEmpty(); }, 5000)) << "the view has readouts";
        // Silence for a second of the views' timers: none of them writes a reading.
        const auto aReading = [&]
        {
            for (auto* label : showingReadouts (*main))
                if (label->getText().isNotEmpty())
                    return true;
            return false;
        };
        EXPECT_FALSE (pumpUntil (aReading, 1000));
        for (auto* label : showingReadouts (*main))
            EXPECT_EQ (label->getText(), juce::String()) << label->getComponentID() << label->getName();
    }

    // A tone fills them.
    main->switchToTargetTuner();
    main->getTabs().setCurrentTabIndex (MainComponent::tunerTab);
    play (440.0);
    auto* page = main->getTunerPage();
    auto* note = dynamic_cast<juce::Label*> (page->findChildWithID ("noteNameLabel"));
    ASSERT_NE (note, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return note->getText() == "A"; }, 5000)) << note->getText();
    EXPECT_TRUE (pumpUntil ([&] { return page->getOptionView().getLevelLabel().getText().endsWith (" dB"); }, 3000));
}

// The pitch wheel keeps its note letters and dividers when a tone stops, as before the first
// one, and digital silence shows no level, then as before.
TEST_F (TunerViewsOnJack, AfterAToneStopsTheWheelAndTheLevelLookAsBeforeIt)
{
    resizeWindow (800, 700);
    main->switchToTargetTuner();
    main->getTabs().setCurrentTabIndex (MainComponent::tunerTab);
    auto* page = main->getTunerPage();
    ASSERT_TRUE (pumpUntil ([&] { return page->isShowing() && page->areReadoutsRunning(); }, 5000));
    auto& wheel = page->getOptionView().getToneWheel();
    auto& level = page->getOptionView().getLevelLabel();
    ASSERT_TRUE (page->isShowingIdle());
    ASSERT_TRUE (wheel.isShowing());
    const float restingAlpha = wheel.getAlpha();
    EXPECT_GE (restingAlpha, 0.5f) << "the letters show before a tone";
    EXPECT_EQ (level.getText(), juce::String());

    play (440.0);
    ASSERT_TRUE (pumpUntil ([&] { return ! page->isShowingIdle(); }, 5000));
    ASSERT_TRUE (pumpUntil ([&] { return level.getText().endsWith (" dB"); }, 3000)) << level.getText();
    EXPECT_GT (wheel.getAlpha(), 0.5f);
    EXPECT_GT (level.getText().getIntValue(), 50) << level.getText();

    play (0.0);
    ASSERT_TRUE (pumpUntil ([&] { return page->isShowingIdle(); }, 5000));
    EXPECT_TRUE (pumpUntil ([&] { return level.getText().isEmpty(); }, 3000)) << "no level in digital silence: " << level.getText();
    EXPECT_TRUE (wheel.isShowing());
    EXPECT_FLOAT_EQ (wheel.getAlpha(), restingAlpha) << "the letters and dividers stay";
    EXPECT_FLOAT_EQ (page->getOptionView().getWheelMask().getAlpha(), 1.0f);
}
