/*
 * Drives the mode and range panel and the pitch statistics options through their own buttons and
 * sliders, then checks three places: the texts shown, the values stored in the configuration, and
 * the calls made to the tuner. The tuner is replaced by two global hooks that the fixture points
 * at its own vectors, so the order and content of those calls can be compared exactly. Clicks are
 * posted messages, so the message loop has to run before a result can be read.
 */
#include "SmallWidgetsTestSupport.h"

#include "widgets/ModeRangeView.h"
#include "widgets/PitchStatsOptionsView.h"
#include "widgets/TunerSettingsHooks.h"

using smallwidgets_test::pump;

namespace
{
    // The bytes go through CharPointer_UTF8 because the plain const char* constructor of
    // juce::String expects ASCII and would not join them into one character.
    const juce::String pm (juce::CharPointer_UTF8 ("\xc2\xb1"));

    // Counts deliveries, not changes: several change messages sent before the message loop runs
    // arrive as one call.
    struct CountingListener : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override  { ++calls; }
        int calls = 0;
    };

    // Installs recording hooks for the length of one test. The hooks are global and capture this,
    // so the destructor has to clear them; otherwise a later panel would call into a fixture that
    // is gone.
    struct TunerPanels : ::testing::Test
    {
        TunerPanels()
        {
            TunerSettingsHooks::applyInstrumentMode() = [this] (int m, int d, int r) { applied.push_back ({ m, d, r }); };
            // Records the time of the preset active at the moment of the call, so a wrong entry
            // shows up if the panel calls the hook before it has stored its change.
            TunerSettingsHooks::applyPitchStatsResetTime() = [this]
            {
                auto& c = appState.config();
                tunerResetTime.push_back (c.pitch_stats_fast_reset ? c.pitch_stats_fast_reset_time
                                                                   : c.pitch_stats_slow_reset_time);
            };
        }

        ~TunerPanels() override
        {
            TunerSettingsHooks::applyInstrumentMode() = nullptr;
            TunerSettingsHooks::applyPitchStatsResetTime() = nullptr;
        }

        // triggerClick() only posts a message; the button's action runs inside the pump that
        // follows.
        static void click (juce::Button& b)
        {
            b.triggerClick();
            pump (5);
        }

        // Declared first so that JUCE is running before the app state is made and is shut down
        // after it.
        juce::ScopedJuceInitialiser_GUI gui;
        smallwidgets_test::FreshAppState appState;
        // One entry per hook call, in the order mode, damping, range. This differs from the mode,
        // range, damping order of the text table below.
        std::vector<std::array<int, 3>> applied;
        std::vector<double> tunerResetTime;
    };

    // Fails when another button is on as well as when the wanted one is off. If the wanted button
    // is not in the row, the result is true only when the whole row is off.
    bool isOnlyOneOn (std::initializer_list<juce::Button*> row, juce::Button* on)
    {
        for (auto* b : row)
            if (b->getToggleState() != (b == on))
                return false;

        return true;
    }
}

TEST_F (TunerPanels, ModeRangeTextsFollowTheStoredChoices)
{
    struct Case { int mode, range, damping; juce::String rangeText, dampingText; };
    const std::vector<Case> cases {
        { 0, 0, 1, pm + "3 cents - For intermediate students or for players refining extreme register skills.",
          "The default setting and can be used for most purposes." },
        { 0, 3, 0, pm + "5 cents - For beginning level students or for players developing extreme register skills.",
          "Averages pitch over a longer time span." },
        { 0, 2, 2, pm + "1 cents - For professional control of tone and vibrato.",
          "Responds to pitch more quickly and can be used when playing short notes." },
        { 1, 1, 0, pm + " 3 cents", "Averages pitch over a longer time span and can be used for bowed string instruments." },  // 2.5 away from zero
        { 1, 3, 1, pm + " 10 cents", "The default setting and can be used for guitar, bass and other plucked stringed instruments." },
        { 1, 2, 2, pm + " 1 cents", "Responds to pitch more quickly and can be used when playing short notes." },
        { 2, 0, 1, "Moderate level tuning parameters and more control of tone.", "This setting smooths response for most vocal purposes." },
        { 2, 3, 0, "To identify the correct note is being sung without regard to fine-tuning and/or tone quality.",
          "Recommended when using faster and/or wider vibrato." },
    };

    const char* modeTexts[] { "Best for brass and woodwind instruments.", "Best for fretted and non-fretted stringed instruments.",
                              "Best for vocal use." };

    for (const auto& c : cases)
    {
        auto& cfg = appState.config();
        // Each mode has its own range and damping field, and the conditional expressions below
        // choose the field to assign to. The case { 1, 3, 1 } therefore writes 3 to
        // skill_mode_string and 1 to string_damp_mode and leaves the wind and voice fields alone.
        cfg.damp_mode = c.mode;
        (c.mode == 0 ? cfg.skill_mode : c.mode == 1 ? cfg.skill_mode_string : cfg.skill_mode_voice) = c.range;
        (c.mode == 0 ? cfg.wind_damp_mode : c.mode == 1 ? cfg.string_damp_mode : cfg.voice_damp_mode) = c.damping;

        // Built after the configuration is written, and updateState() is not called, so the texts
        // have to come from the values stored beforehand.
        ModeRangeView view { ViewContext::program() };
        view.setSize (280, 340);
        // Added to each failure message, since the loop runs the same checks for every row of the
        // table.
        const auto where = "mode " + std::to_string (c.mode) + " range " + std::to_string (c.range);
        EXPECT_EQ (view.getModeText().getText(), modeTexts[c.mode]) << where;
        EXPECT_EQ (view.getRangeText().getText(), c.rangeText) << where;
        EXPECT_EQ (view.getDampingText().getText(), c.dampingText) << where;
        EXPECT_TRUE (view.getModeButton (c.mode).getToggleState()) << where;
        EXPECT_TRUE (view.getRangeButton (c.range).getToggleState()) << where;
        EXPECT_TRUE (view.getDampingButton (c.damping).getToggleState()) << where;
    }
}

TEST_F (TunerPanels, ModeRangeButtonsStoreApplyAndAnnounce)
{
    CountingListener pitchSettings;
    // The broadcaster keeps a plain pointer to the listener, which lives on this stack frame, so
    // it has to be removed again before the test ends.
    AppState::getInstance()->pitchSettingsBroadcaster.addChangeListener (&pitchSettings);
    auto& cfg = appState.config();

    {
        // The view lives in its own block, so the recorded calls and messages are checked after it
        // has been destroyed.
        ModeRangeView view { ViewContext::program() };
        view.setSize (280, 340);

        // The range row reads Wide, Medium, Fine, Ultra-Fine on screen; Wide stores 3.
        EXPECT_LT (view.getRangeButton (3).getX(), view.getRangeButton (0).getX());
        EXPECT_LT (view.getRangeButton (1).getX(), view.getRangeButton (2).getX());

        click (view.getRangeButton (3));
        EXPECT_EQ (cfg.skill_mode, 3);
        click (view.getDampingButton (2));
        EXPECT_EQ (cfg.wind_damp_mode, 2);
        EXPECT_EQ (view.getDampingText().getText(), "Responds to pitch more quickly and can be used when playing short notes.");

        // Voice keeps its own range and damping; back to wind brings the wind choices back.
        click (view.getModeButton (2));
        EXPECT_EQ (cfg.damp_mode, 2);
        // Voice still has its untouched range 0, although wind has just been set to 3.
        EXPECT_TRUE (isOnlyOneOn ({ &view.getRangeButton (0), &view.getRangeButton (1), &view.getRangeButton (2), &view.getRangeButton (3) },
                                  &view.getRangeButton (0)));
        click (view.getRangeButton (1));
        EXPECT_EQ (cfg.skill_mode_voice, 1);
        click (view.getModeButton (0));
        EXPECT_TRUE (view.getRangeButton (3).getToggleState());
        EXPECT_TRUE (view.getDampingButton (2).getToggleState());
        EXPECT_EQ (cfg.skill_mode, 3);

        // The selected mode again: applied and announced, nothing else changes.
        click (view.getModeButton (0));
    }

    // One entry per click, six in all. Range 3 gives { 0, 1, 3 } and damping 2 gives { 0, 2, 3 };
    // the change to voice brings its own values, { 2, 1, 0 }, and range 1 then makes { 2, 1, 1 }.
    // Going back to wind restores { 0, 2, 3 }, and clicking wind again repeats it.
    const std::vector<std::array<int, 3>> expected { { 0, 1, 3 }, { 0, 2, 3 }, { 2, 1, 0 }, { 2, 1, 1 }, { 0, 2, 3 }, { 0, 2, 3 } };
    EXPECT_EQ (applied, expected);
    pump (50);
    EXPECT_GE (pitchSettings.calls, 1);   // coalesced asynchronous messages
    AppState::getInstance()->pitchSettingsBroadcaster.removeChangeListener (&pitchSettings);
}

TEST_F (TunerPanels, ModeRangeLeavesRowsAloneForStoredValuesOutOfRange)
{
    auto& cfg = appState.config();
    // Ranges run from 0 to 3 and dampings from 0 to 2, so neither value has a button or a text.
    // The mode itself is still valid and keeps its text.
    cfg.skill_mode = 7;
    cfg.wind_damp_mode = -1;

    ModeRangeView view { ViewContext::program() };
    EXPECT_EQ (view.getModeText().getText(), "Best for brass and woodwind instruments.");
    EXPECT_EQ (view.getRangeText().getText(), "");
    EXPECT_EQ (view.getDampingText().getText(), "");

    cfg.damp_mode = 5;   // a mode outside 0..2 changes nothing at all
    // Range 1 is valid and would fill the text if the mode were accepted, so a text that stays
    // empty shows that the update stopped at the mode.
    cfg.skill_mode = 1;
    view.updateState();
    EXPECT_EQ (view.getRangeText().getText(), "");
}

TEST_F (TunerPanels, ModeRangeDoneClosesItsHost)
{
    // With neither a dialog nor a call-out box around it, Done only hides the panel.
    ModeRangeView bare { ViewContext::program() };
    bare.setVisible (true);
    click (bare.getDoneButton());
    EXPECT_FALSE (bare.isVisible());

    // In a call-out box the box closes and deletes the panel.
    juce::Component host;
    juce::TextButton opener ("Mode");
    host.addAndMakeVisible (opener);
    opener.setBounds (10, 10, 80, 30);
    // Puts the host into a real window, so the opener has a place on screen for the box to point
    // at.
    smallwidgets_test::TestWindow window (host, 500, 500);

    // The box deletes itself when it closes; the SafePointer turns null at that moment, which is
    // what the last check of this part reads.
    juce::Component::SafePointer<juce::CallOutBox> box (&ModeRangeView::launchInCallOut (ViewContext::program(), opener, 500));
    pump (50);
    auto* viewport = dynamic_cast<juce::Viewport*> (box->getChildComponent (0));
    // Has to be an ASSERT: the next lines use the pointer, and continuing with null would crash
    // the test program.
    ASSERT_NE (viewport, nullptr);
    EXPECT_EQ (viewport->getHeight(), 340);
    auto* view = dynamic_cast<ModeRangeView*> (viewport->getViewedComponent());
    ASSERT_NE (view, nullptr);
    click (view->getDoneButton());
    // The box closes through the message loop, so the few milliseconds inside click() are not
    // relied on.
    pump (100);
    EXPECT_EQ (box.getComponent(), nullptr);

    // In a dialog window the dialog ends with 1.
    juce::DialogWindow::LaunchOptions options;
    // setOwned() hands the panel to the dialog. This pointer stays usable until the dialog is
    // deleted at the end and must not be deleted by itself.
    auto* content = new ModeRangeView (ViewContext::program());
    content->setSize (280, 340);
    options.content.setOwned (content);
    options.dialogTitle = "Mode";
    auto* dialog = options.create();
    // The last argument is false, so the dialog is not deleted when it is dismissed; the delete at
    // the end has to do it.
    dialog->enterModalState (true, nullptr, false);
    int result = -1;
    // The callback can only be attached once the dialog is modal, because the manager looks it up
    // among the active modal components. Starting from -1 tells "not called" apart from a real
    // result.
    juce::ModalComponentManager::getInstance()->attachCallback (dialog, juce::ModalCallbackFunction::create ([&result] (int r) { result = r; }));
    click (content->getDoneButton());
    // Modal callbacks are delivered asynchronously, so the result arrives during this pump at the
    // latest.
    pump (50);
    EXPECT_EQ (result, 1);
    delete dialog;
}

//==============================================================================
TEST_F (TunerPanels, PitchStatsPresetsAndTimes)
{
    auto& cfg = appState.config();
    PitchStatsOptionsView view { ViewContext::program() };
    view.setSize (256, 200);

    EXPECT_TRUE (view.getFastButton().getToggleState());
    EXPECT_FALSE (view.getSlowButton().getToggleState());
    // The program's slider counts the two places as significant digits.
    EXPECT_EQ (view.getSlider().getTextFromValue (view.getSlider().getValue()), "0.6 sec");

    click (view.getSlowButton());
    EXPECT_FALSE (cfg.pitch_stats_fast_reset);
    EXPECT_DOUBLE_EQ (view.getSlider().getValue(), 1.5);

    // The synchronous notification runs the slider's listeners before setValue() returns, so the
    // stored value can be read on the next line without pumping.
    view.getSlider().setValue (2.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (cfg.pitch_stats_slow_reset_time, 2.0);
    // Moving the slider changes the time of the active preset only.
    EXPECT_DOUBLE_EQ (cfg.pitch_stats_fast_reset_time, 0.6);

    click (view.getFastButton());
    EXPECT_TRUE (cfg.pitch_stats_fast_reset);
    EXPECT_DOUBLE_EQ (view.getSlider().getValue(), 0.6);

    click (view.getFastButton());   // the preset in use stays on
    EXPECT_TRUE (view.getFastButton().getToggleState());

    // Four actions, four entries: slow, slider to 2.0, fast, fast again. Switching a preset also
    // moves the slider, and that move must not report a second time.
    EXPECT_EQ (tunerResetTime, (std::vector<double> { 1.5, 2.0, 0.6, 0.6 }));

    // The slider stops at its ends in steps of 0.1.
    auto& s = view.getSlider();
    s.setValue (5.0);
    EXPECT_DOUBLE_EQ (s.getValue(), 3.0);
    s.setValue (0.0);
    EXPECT_DOUBLE_EQ (s.getValue(), 0.2);
    // Snapping counts steps from the lower end: (1.234 - 0.2) / 0.1 is 10.34, rounded to 10, which
    // gives 0.2 + 1.0 = 1.2. The sum is not exact in binary, hence the tolerance.
    s.setValue (1.234);
    EXPECT_NEAR (s.getValue(), 1.2, 1e-9);
}

TEST_F (TunerPanels, PitchStatsWorksWithoutATuner)
{
    // Calling an empty std::function throws, so the panel has to test the hook first. The values
    // must still be stored.
    TunerSettingsHooks::applyPitchStatsResetTime() = nullptr;
    PitchStatsOptionsView view { ViewContext::program() };
    click (view.getSlowButton());
    view.getSlider().setValue (2.5, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (appState.config().pitch_stats_slow_reset_time, 2.5);
}

TEST_F (TunerPanels, PitchStatsSizeFitsTheMainComponent)
{
    // An area with room to spare gives the full 256 by 200. The 200 by 150 area is too small for
    // that, and the result shrinks to 180 by 124, inside the area.
    EXPECT_EQ (PitchStatsOptionsView::getSizeFor ({ 0, 0, 300, 250 }), juce::Rectangle<int> (0, 0, 256, 200));
    EXPECT_EQ (PitchStatsOptionsView::getSizeFor ({ 0, 0, 200, 150 }), juce::Rectangle<int> (0, 0, 180, 124));
}
