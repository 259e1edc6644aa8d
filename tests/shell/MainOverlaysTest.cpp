// The main component's overlays in the real application under the test run's X display: the
// practice-timer panel counting a timed event down, the statistics, session and streaks
// overlays, the pitch-stretch call-out, the record sidebar and the count-in overlay, and the
// metronome's run command.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"
#include "shell/PlayFilesWindow.h"
#include "shell/StatsChoiceItemData.h"
#include "shell/ZorventaTunerApplication.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/CountInView.h"
#include "pages/metronome/TimerDisplayView.h"
#include "pages/recording/PitchStretchView.h"
#include "pages/stats/SessionPage.h"
#include "pages/stats/StatsPage.h"
#include "pages/stats/StreaksOnboardView.h"
#include "widgets/DurationChooser.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/QuorDrawableButton.h"

#include "ShellTestSupport.h"
#include "support/JackDeviceState.h"
#include "support/JackTestClient.h"
#include "support/JackTestServer.h"
#include "support/PumpUntil.h"
#include "support/TestSignals.h"

#include <cstdlib>
#include <functional>
#include "support/TestScratch.h"

namespace
{
void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

/** Pumps the message loop until done() or ms have passed; done()'s last answer. */
bool waitFor (std::function<bool()> done, int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

    while (! done() && juce::Time::getMillisecondCounter() < end)
        pump (20);

    return done();
}

/** The engine has taken a stop over (the controller's running state also counts a start the
    engine has not taken up yet). */
bool metronomeStopped()
{
    auto* m = AppState::getInstance()->metronome;
    return m != nullptr && ! m->running;
}

template <typename Content>
juce::CallOutBox* findCallOut (juce::Component& window)
{
    for (auto* child : window.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            if (box->isVisible() && dynamic_cast<Content*> (box->getChildComponent (0)) != nullptr)
                return box;

    return nullptr;
}

/** The row index of a practice-timer menu item. */
int rowOf (GenericItemChooser& chooser, int choice)
{
    for (int i = 0; i < chooser.getItems().size(); ++i)
        if (auto* data = dynamic_cast<StatsChoiceItemData*> (chooser.getItem (i).userData.get()); data != nullptr && data->choice == choice)
            return i;

    return -1;
}
} // namespace

class MainOverlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = shelltest::useScratchHome (zvtest::testScratch(), "overlays-home");

        // A real audio device, so the metronome's runs start and stop in its callbacks.
        // The machine's JACK registry holds few servers at once: a busy moment gets a retry.
        if (wantsAudioDevice())
        {
            bool started = false;

            for (int attempt = 0; attempt < 5 && ! started; ++attempt)
                if (! (started = jack.start (48000, 256)))
                    juce::Thread::sleep (500);

            ASSERT_TRUE (started) << jack.getLastError().toStdString();
            ASSERT_TRUE (zvtest::saveJackDeviceState (home));
        }

        shelltest::initialiseGui();
        app = std::make_unique<ZorventaTunerApplication>();
        app->initialise ({});
        pump (100);

        main = AppState::getInstance()->mainComponent;
        bridge = AppState::getInstance()->actionBridge;
        ASSERT_NE (main, nullptr);
        ASSERT_NE (bridge, nullptr);
        ASSERT_NE (app->getMainWindow(), nullptr);
    }

    void TearDown() override
    {
        if (app != nullptr)
        {
            app->shutdown();
            app = nullptr;
        }

        pump (50);
        jack.stop();
    }

    virtual bool wantsAudioDevice() const { return false; }

    /** A press and release at the centre of c, through its window's peer. */
    void click (juce::Component& c)
    {
        auto* peer = c.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto pos = peer->globalToLocal (c.localPointToGlobal (c.getLocalBounds().getCentre()).toFloat());

        for (bool down : { false, true, false })
        {
            eventTime += 50;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos,
                                    down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, eventTime);
        }

        pump (30);
    }

    juce::Component& tabButton (int index) { return *main->getTabs().getTabbedButtonBar().getTabButton (index); }

    /** Opens the practice-timer panel from the Tuner tab button; its call-out and view. */
    TimerDisplayView* openPanel()
    {
        main->showPracticeTimer (&tabButton (0));
        pump (50);
        auto* box = findCallOut<TimerDisplayView> (*app->getMainWindow());
        return box != nullptr ? dynamic_cast<TimerDisplayView*> (box->getChildComponent (0)) : nullptr;
    }

    ZVConfig::MetronomePreset& preset() { return AppState::getInstance()->config.automatePreset; }

    zvtest::JackTestServer jack;
    juce::File home;
    std::unique_ptr<ZorventaTunerApplication> app;
    MainComponent* main = nullptr;
    ActionBridge* bridge = nullptr;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

/** The same with a private JACK server as the program's audio device. */
class MainOverlaysWithAudio : public MainOverlays
{
protected:
    bool wantsAudioDevice() const override { return true; }
};

TEST_F (MainOverlaysWithAudio, PracticeTimerCountsDownAndStopsTheMetronomeAtZero)
{
    ASSERT_NE (AppState::getInstance()->metronome, nullptr);
    preset().overallTimeLimit = 3.0;
    preset().overrideDuration = false;

    auto* panel = openPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->titleLabel->getText(), "Practice Timer");
    EXPECT_FALSE (panel->isRunning());
    EXPECT_EQ ((*panel->startTimerOnlyButton).getButtonText(), "Start Timer Only");
    EXPECT_EQ ((*panel->startMetAndTimerButton).getButtonText(), "Start Met + Timer");
    EXPECT_EQ (panel->durationChooser->getDuration(), 3.0);

    // "Start Met + Timer": an event of the preset's length and the metronome; the call-out closes.
    click ((*panel->startMetAndTimerButton));
    pump (50);
    EXPECT_TRUE (bridge->isTimedEventRunning());
    EXPECT_EQ (bridge->getTimedEventDuration(), 3.0);
    EXPECT_TRUE (bridge->isMetronomeRunning());
    EXPECT_TRUE (waitFor ([] { return ! metronomeStopped(); }, 2000)) << "the metronome plays";
    EXPECT_EQ (findCallOut<TimerDisplayView> (*app->getMainWindow()), nullptr);

    // Opened again it counts down while the event runs.
    panel = openPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isRunning());
    EXPECT_EQ ((*panel->startTimerOnlyButton).getButtonText(), "Cancel");
    const auto firstRemaining = panel->remainingLabel->getText();
    EXPECT_TRUE (firstRemaining == "00:03" || firstRemaining == "00:02") << firstRemaining;
    pump (1300);
    const auto laterRemaining = panel->remainingLabel->getText();
    EXPECT_LT (laterRemaining.compare (firstRemaining), 0) << firstRemaining << " then " << laterRemaining;
    EXPECT_NE (panel->elapsedLabel->getText(), "00:00");

    // At zero the event is stored, the metronome stops and the panel goes back to idle.
    const auto deadline = juce::Time::getMillisecondCounter() + 4000;
    while (bridge->isTimedEventRunning() && juce::Time::getMillisecondCounter() < deadline)
        pump (100);
    pump (300);

    EXPECT_FALSE (bridge->isTimedEventRunning());
    EXPECT_TRUE (waitFor (metronomeStopped, 2000)) << "the metronome stops";
    EXPECT_GE (bridge->getLastTimedEventId(), 1);
    EXPECT_FALSE (panel->isRunning());
    EXPECT_EQ ((*panel->startTimerOnlyButton).getButtonText(), "Start Timer Only");

    auto* stats = AppState::getInstance()->statsManager;
    ASSERT_NE (stats, nullptr);
    ASSERT_TRUE (stats->waitUntilWritten (2000));
    TimedEventRecord event;
    ASSERT_TRUE (stats->getTimedEvent (bridge->getLastTimedEventId(), event));
    EXPECT_EQ (event.name, "manual");
    EXPECT_EQ (event.target_duration, 3.0);
    EXPECT_GE (event.end_timestamp - event.start_timestamp, 2.9);
}

TEST_F (MainOverlaysWithAudio, PracticeTimerPanelButtonsAndLength)
{
    auto* stats = AppState::getInstance()->statsManager;
    ASSERT_NE (stats, nullptr);

    // A length of 0: "Start Timer Only" starts nothing, "Start Met + Timer" an open-ended event.
    preset().overallTimeLimit = 0.0;
    main->startPracticeTimer (false);
    EXPECT_FALSE (bridge->isTimedEventRunning());
    main->startPracticeTimer (true);
    EXPECT_TRUE (bridge->isTimedEventRunning());
    EXPECT_LE (bridge->getTimedEventDuration(), 0.0);
    EXPECT_TRUE (bridge->isMetronomeRunning());

    // "Cancel + Stop" from the open panel: no record, the metronome stops, the call-out stays.
    const auto lastId = bridge->getLastTimedEventId();
    pump (1100);
    auto* panel = openPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isRunning());
    EXPECT_EQ (panel->remainingLabel->getText(), "--:--") << "an open-ended event has no end";
    click ((*panel->startMetAndTimerButton));
    pump (100);
    EXPECT_FALSE (bridge->isTimedEventRunning());
    EXPECT_TRUE (waitFor (metronomeStopped, 2000));
    EXPECT_EQ (bridge->getLastTimedEventId(), lastId);
    ASSERT_NE (findCallOut<TimerDisplayView> (*app->getMainWindow()), nullptr);
    EXPECT_FALSE (panel->isRunning());
    panel->getParentComponent()->exitModalState (0);
    findCallOut<TimerDisplayView> (*app->getMainWindow())->dismiss();
    pump (50);

    // The length the user picks is kept within a day.
    for (auto [given, stored] : { std::pair { 100000.0, 86400.0 }, { -5.0, 0.0 }, { 90.0, 90.0 } })
    {
        MainComponent::setPracticeTimerLength (given);
        EXPECT_EQ (preset().overallTimeLimit, stored) << given;
    }

    // The basic metronome's preset is the active one while it is chosen.
    AppState::getInstance()->config.use_basic_met = true;
    MainComponent::setPracticeTimerLength (42.0);
    EXPECT_EQ (AppState::getInstance()->config.basicAutomatePreset.overallTimeLimit, 42.0);
    EXPECT_EQ (preset().overallTimeLimit, 90.0);
    AppState::getInstance()->config.use_basic_met = false;

    // In a narrow window the panel is 20 pixels narrower than the main component.
    app->getMainWindow()->setSize (300, 700);
    pump (50);
    panel = openPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getWidth(), main->getWidth() - 20);
    EXPECT_EQ (panel->getHeight(), 225);
}

TEST_F (MainOverlays, MenuRowsOpenTheStatisticsAndSessionOverlays)
{
    GenericItemChooser idle (ViewContext::program(), MainComponent::makePracticeTimerMenuItems (false, false));

    for (int i = 0; i < idle.getItems().size(); ++i)
        EXPECT_FALSE (idle.getItem (i).disabled) << idle.getItem (i).name;

    // "Show All Activity" fades the statistics in over the whole component.
    main->practiceTimerMenuItemChosen (&idle, rowOf (idle, StatsChoiceItemData::showAllActivity));
    auto* statsPage = main->getStatsPage();
    ASSERT_NE (statsPage, nullptr);
    EXPECT_TRUE (main->isStatsPageVisible());
    EXPECT_EQ (statsPage->getBounds(), main->getLocalBounds());
    EXPECT_LT (statsPage->getAlpha(), 1.0f) << "fading in";
    EXPECT_TRUE (zvtest::pumpUntil ([statsPage] { return statsPage->getAlpha() == 1.0f; }, 10000)) << "faded in";
    EXPECT_EQ (statsPage->getSummary().getTitle(), "Statistics");

    // "Show Current Session" over the statistics: swapped at once, the statistics kept hidden.
    main->practiceTimerMenuItemChosen (&idle, rowOf (idle, StatsChoiceItemData::showCurrentSession));
    auto* session = main->getSessionPage();
    ASSERT_NE (session, nullptr);
    EXPECT_TRUE (session->isVisible());
    EXPECT_EQ (session->getAlpha(), 1.0f) << "no fade from the statistics";
    EXPECT_EQ (session->getTitle().getText(), "Tuning Activity");
    EXPECT_TRUE (session->getContentView().isLive());
    EXPECT_EQ (session->getEventId(), 0);
    EXPECT_EQ (session->getContentView().getQueryRange().start, bridge->getSessionStart());
    EXPECT_EQ (main->getStatsPage(), statsPage);
    EXPECT_FALSE (statsPage->isVisible());

    // Its close button deletes it and brings the statistics back; theirs deletes them.
    click (session->getCloseButton());
    pump (50);
    EXPECT_EQ (main->getSessionPage(), nullptr);
    EXPECT_TRUE (main->isStatsPageVisible());
    click (statsPage->getDoneButton());
    pump (50);
    EXPECT_EQ (main->getStatsPage(), nullptr);

    // "Finish and View Timed Event": stored now, shown 300 ms later for that event.
    bridge->startTimedEvent (0.0);
    pump (1100);
    GenericItemChooser running (ViewContext::program(), MainComponent::makePracticeTimerMenuItems (true, false));
    const auto chosenAt = juce::Time::getMillisecondCounterHiRes();
    main->practiceTimerMenuItemChosen (&running, rowOf (running, StatsChoiceItemData::finishAndViewTimedEvent));
    const auto id = bridge->getLastTimedEventId();
    EXPECT_GE (id, 1);
    pump (150);
    // Absent for sure only while the 300 ms have not passed: a loaded machine can stretch the pump past them.
    if (juce::Time::getMillisecondCounterHiRes() - chosenAt < 250.0)
    {
        EXPECT_EQ (main->getSessionPage(), nullptr) << "not before 300 ms";
    }
    ASSERT_TRUE (AppState::getInstance()->statsManager->waitUntilWritten (2000));
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return main->getSessionPage() != nullptr; }, 10000));
    session = main->getSessionPage();
    ASSERT_NE (session, nullptr);
    EXPECT_EQ (session->getEventId(), id);
    EXPECT_FALSE (session->getContentView().isLive());
    EXPECT_TRUE (zvtest::pumpUntil ([session, id] { return session->getContentView().getDisplayedData().timedEvent.id == id; }, 20000))
        << "the event was not found";
    EXPECT_TRUE (session->getContentView().getTextBox().isVisible()) << "an event shows its name and notes";
    EXPECT_GT (session->getContentView().getQueryRange().start, 0.0) << "the event's own span replaces (0, 0)";

    // Hidden without animation it goes at once; "View Last Timed Event" opens it again.
    main->hideSessionPage (false);
    EXPECT_EQ (main->getSessionPage(), nullptr);
    GenericItemChooser stored (ViewContext::program(), MainComponent::makePracticeTimerMenuItems (false, true));
    main->practiceTimerMenuItemChosen (&stored, rowOf (stored, StatsChoiceItemData::viewLastTimedEvent));
    ASSERT_NE (main->getSessionPage(), nullptr);
    EXPECT_EQ (main->getSessionPage()->getEventId(), id);
    EXPECT_LT (main->getSessionPage()->getAlpha(), 1.0f) << "fades in without the statistics";

    // Its Activity button shows the statistics at once, without a fade, in its place.
    click (main->getSessionPage()->getActivityButton());
    pump (50);
    EXPECT_EQ (main->getSessionPage(), nullptr);
    ASSERT_TRUE (main->isStatsPageVisible());
    EXPECT_EQ (main->getStatsPage()->getAlpha(), 1.0f);
    main->showStatsPage (false, false);

    // The close button fades out a page that shows.
    main->practiceTimerMenuItemChosen (&stored, rowOf (stored, StatsChoiceItemData::viewLastTimedEvent));
    ASSERT_NE (main->getSessionPage(), nullptr);
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return main->getSessionPage()->getAlpha() == 1.0f; }, 10000));
    auto& animator = juce::Desktop::getInstance().getAnimator();
    ASSERT_FALSE (animator.isAnimating());
    const auto closedAt = juce::Time::getMillisecondCounterHiRes();
    click (main->getSessionPage()->getCloseButton());
    EXPECT_EQ (main->getSessionPage(), nullptr);
    // Still fading for sure only while the 300 ms have not passed.
    if (juce::Time::getMillisecondCounterHiRes() - closedAt < 250.0)
    {
        EXPECT_TRUE (animator.isAnimating()) << "its picture fades out";
    }
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return ! animator.isAnimating(); }, 10000));
    EXPECT_EQ (main->getSessionPage(), nullptr);
}

TEST_F (MainOverlays, FinishAndViewDoesNothingOnceTheComponentIsGone)
{
    bridge->startTimedEvent (0.0);
    {
        GenericItemChooser running (ViewContext::program(), MainComponent::makePracticeTimerMenuItems (true, false));
        main->practiceTimerMenuItemChosen (&running, rowOf (running, StatsChoiceItemData::finishAndViewTimedEvent));
    }
    app->shutdown();
    app = nullptr;
    pump (500);
    SUCCEED() << "no session page for a component that is gone";
}

TEST_F (MainOverlays, StreaksPanelFollowsTheRequestsAndHoldsTheDailyGoalBack)
{
    ASSERT_NE (bridge->getPracticeSession().streaksOnboardingShowing, nullptr);
    EXPECT_FALSE (bridge->getPracticeSession().streaksOnboardingShowing());

    // A fresh home (daily by default): the start on the first day shows nothing.
    EXPECT_EQ (main->getStreaksPanel(), nullptr);
    EXPECT_GT (AppState::getInstance()->config.first_launch_time, 0.0) << "the start asked whether it is due";

    main->showStreaksOnboarding (true, false, true);
    auto* panel = main->getStreaksPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_TRUE (panel->isFirstTime());
    EXPECT_EQ (panel->getLabel (StreaksOnboardView::Item::start).getText(), "Let's Get Started");
    EXPECT_EQ (panel->getBounds(), main->getLocalBounds());
    EXPECT_TRUE (bridge->getPracticeSession().streaksOnboardingShowing());

    // Shown again from the preferences: the same panel, the other start line.
    main->showStreaksOnboarding (true, true, false);
    EXPECT_EQ (main->getStreaksPanel(), panel);
    EXPECT_EQ (panel->getLabel (StreaksOnboardView::Item::start).getText(), "Get Back To It");

    // While it shows, the pages' delayed tips wait; its calendar button opens the statistics over it.
    ASSERT_NE (bridge->overlayShowingHandler, nullptr);
    EXPECT_TRUE (bridge->isOverlayShowing());
    click (panel->getItem (StreaksOnboardView::Item::activityButton));
    ASSERT_NE (main->getStatsPage(), nullptr);
    EXPECT_TRUE (main->isStatsPageVisible());
    main->showStatsPage (false, false);
    EXPECT_EQ (main->getStreaksPanel(), panel) << "the panel waits under the statistics";

    // Hidden without animation it goes at once, and the request with it.
    main->showStreaksOnboarding (false, false, false);
    EXPECT_EQ (main->getStreaksPanel(), nullptr);
    EXPECT_FALSE (main->isStreaksPanelShown());
    EXPECT_FALSE (bridge->getPracticeSession().streaksOnboardingShowing());
    EXPECT_FALSE (bridge->isOverlayShowing());

    // A tap on the circle reaches the tap area behind it and fades the panel out.
    main->showStreaksOnboarding (true, false, false);
    panel = main->getStreaksPanel();
    ASSERT_NE (panel, nullptr);
    ASSERT_FALSE (panel->getCircle().getBounds().isEmpty()) << "laid out";
    click (panel->getCircle());
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return main->getStreaksPanel() == nullptr; }, 10000));
    EXPECT_FALSE (bridge->getPracticeSession().streaksOnboardingShowing());
    EXPECT_FALSE (bridge->isOverlayShowing());
}

TEST_F (MainOverlays, RecordSidebarTakesTheLeftEdgeAndOpensThePitchStretchCallOut)
{
    auto* sidebar = main->getRecordSidebar();
    ASSERT_NE (sidebar, nullptr);
    EXPECT_TRUE (sidebar->isVisible()) << "the sidebar setting is on by default";
    EXPECT_TRUE (sidebar->getRecordInstrumentsButton().isVisible());
    EXPECT_EQ (sidebar->getWidth(), 44);
    EXPECT_EQ (main->getTabs().getX(), 44);
    EXPECT_TRUE (sidebar->getRecordMicButton().isEnabled());
    EXPECT_TRUE (sidebar->getRecordInstrumentsButton().isEnabled()) << "the program's own sound is recorded";

    // The View menu's item hides it and gives the tabs the whole width.
    main->setRecordSidebarVisible (false);
    EXPECT_FALSE (sidebar->isVisible());
    EXPECT_EQ (main->getTabs().getX(), 0);
    main->setRecordSidebarVisible (true);

    // A window 30 pixels wide is all sidebar.
    const auto size = main->getBounds();
    main->setSize (30, size.getHeight());
    EXPECT_EQ (sidebar->getWidth(), 30);
    EXPECT_EQ (main->getTabs().getWidth(), 0);
    main->setSize (size.getWidth(), size.getHeight());

    // "Show Files" opens the media files window.
    click (sidebar->getShowFilesButton());
    EXPECT_NE (main->getPlayFilesWindow(), nullptr);

    // The tempo and pitch button shows while a file is open for playback; it opens the
    // options in a call-out, 256 x 300; a second call replaces the box and keeps the page.
    const auto take = home.getChildFile ("take.wav");
    ASSERT_TRUE (zvtest::TestSignals::writeWav (zvtest::TestSignals::sine (440.0, 48000.0, 48000), 48000.0, take));
    EXPECT_FALSE (sidebar->getTempoPitchButton().isVisible()) << "no file open yet";
    bridge->openPlaybackFile (take.getFullPathName(), false);
    sidebar->updateButtonStates();
    EXPECT_TRUE (sidebar->getTempoPitchButton().isVisible());
    app->getMainWindow()->toFront (true);
    click (sidebar->getTempoPitchButton());
    auto* nav = main->getPitchStretchNav();
    ASSERT_NE (nav, nullptr);
    auto* box = main->getPitchStretchCallOut();
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (box->isVisible());
    EXPECT_EQ (nav->getParentComponent(), box);
    EXPECT_EQ (nav->getTitleLabel().getText(), "Tempo + Pitch");
    EXPECT_EQ (nav->getWidth(), 256);
    EXPECT_EQ (nav->getHeight(), 300);
    ASSERT_NE (nav->getPitchStretchView(), nullptr);
    EXPECT_EQ (nav->getPitchStretchView()->getSlider (PitchStretchView::speedRow).getValue(), 0.0);

    main->showPitchStretchCallout (&sidebar->getTempoPitchButton());
    EXPECT_EQ (main->getPitchStretchNav(), nav);
    EXPECT_EQ (nav->getParentComponent(), main->getPitchStretchCallOut());
    main->getPitchStretchCallOut()->dismiss();
    pump (50);
    EXPECT_FALSE (main->getPitchStretchCallOut()->isVisible()) << "dismissed, kept for the next time";
}

TEST_F (MainOverlays, CountInOverlayShowsTheCountAndHidesWhenTapped)
{
    auto* view = main->getCountInView();
    ASSERT_NE (view, nullptr);
    EXPECT_FALSE (view->isVisible());
    EXPECT_EQ (view->getBounds(), juce::Rectangle<int> (main->getWidth() / 2 - 75, main->getHeight() / 2 - 75, 150, 150));

    // Stopped metronome: the poll keeps it hidden. The steps below feed it themselves.
    pump (120);
    EXPECT_FALSE (view->isVisible());
    main->stopTimer (MainComponent::countInPollTimer);

    // Two bars of four: an eighth of the bar per beat; each code shows its number or word.
    CountInView::CountInState s;
    s.wanted = true;
    s.kind = 0;
    s.bars = 2;
    s.beatsPerBar = 4;
    s.voiceCodes = { 3, 103, 405, 500 + 10, -3, 500 };
    const struct { int beat; const char* text; float progress; } steps[] = {
        { 1, "3", 0.125f }, { 2, "3", 0.25f }, { 3, "405", 0.375f }, { 4, "go", 0.5f }, { 5, "3", 0.625f },
    };

    for (auto& step : steps)
    {
        s.beat = step.beat;
        view->updateCountIn (s);
        EXPECT_TRUE (view->isVisible());
        EXPECT_EQ (view->getCountLabel().getText(), step.text) << step.beat;
        EXPECT_FLOAT_EQ (view->getProgress(), step.progress);
        EXPECT_EQ (view->getProgressFill().getWidth(), (int) (150 * step.progress));
    }

    // A long word gets a smaller font; a tap hides the overlay until the next count-in.
    s.kind = 1;
    s.beats = 6;
    s.beat = 6;
    view->updateCountIn (s);
    EXPECT_EQ (view->getCountLabel().getText(), "breathe");
    EXPECT_NEAR (view->getCountLabel().getFont().getHeight(), 150.0f * 1.5f / 7.0f, 0.01f);

    click (*view);
    EXPECT_FALSE (view->isVisible());
    view->updateCountIn (s);
    EXPECT_FALSE (view->isVisible()) << "tapped away for this count-in";
    view->updateCountIn ({});
    s.beat = 1;
    view->updateCountIn (s);
    EXPECT_TRUE (view->isVisible()) << "the next count-in shows it again";
    main->startTimer (MainComponent::countInPollTimer, 50);
    EXPECT_TRUE (waitFor ([&] { return ! view->isVisible(); }, 3000)) << "the poll finds no count-in running";
}

TEST_F (MainOverlaysWithAudio, StartStopMetronomeCommandTogglesTheMetronome)
{
    ASSERT_NE (AppState::getInstance()->metronome, nullptr);
    auto& commands = app->getCommandManager();
    commands.commandStatusChanged();
    juce::ApplicationCommandInfo info (ZorventaTunerApplication::metronomeOnOffCmd);
    app->getCommandInfo (ZorventaTunerApplication::metronomeOnOffCmd, info);
    EXPECT_EQ ((info.flags & juce::ApplicationCommandInfo::isDisabled), 0);

    EXPECT_TRUE (metronomeStopped());
    EXPECT_TRUE (commands.invokeDirectly (ZorventaTunerApplication::metronomeOnOffCmd, false));
    EXPECT_TRUE (waitFor ([] { return ! metronomeStopped(); }, 2000));
    EXPECT_TRUE (commands.invokeDirectly (ZorventaTunerApplication::metronomeOnOffCmd, false));
    EXPECT_TRUE (waitFor (metronomeStopped, 2000));
}

TEST_F (MainOverlaysWithAudio, RecordingFromTheMicWritesWhatTheInputHears)
{
    auto& commands = app->getCommandManager();
    commands.commandStatusChanged();
    juce::ApplicationCommandInfo internal (ZorventaTunerApplication::recordInternalCmd);
    app->getCommandInfo (ZorventaTunerApplication::recordInternalCmd, internal);
    EXPECT_EQ ((internal.flags & juce::ApplicationCommandInfo::isDisabled), 0) << "it records the program's sound";

    zvtest::JackTestClient client ("zvrec");
    ASSERT_TRUE (client.open());
    client.setPlayback (zvtest::TestSignals::sine (440.0, 48000.0, 48000, 0.5f), true);
    ASSERT_TRUE (client.connect ("zvrec:out", "Zorventa:in_1"));

    // The sidebar's record button starts it; the command stops it.
    auto* sidebar = main->getRecordSidebar();
    ASSERT_NE (sidebar, nullptr);
    EXPECT_TRUE (sidebar->getRecordMicButton().isEnabled());
    click (sidebar->getRecordMicButton());
    ASSERT_TRUE (ActionBridge::isRecording());
    EXPECT_TRUE (sidebar->getRecordMicButton().getToggleState());
    const auto file = bridge->getRecorder().getFile();
    EXPECT_TRUE (file.getFileName().startsWith ("Session_")) << file.getFullPathName();
    EXPECT_TRUE (file.hasFileExtension ("wav"));

    pump (1000);
    commands.commandStatusChanged();
    app->getCommandInfo (ZorventaTunerApplication::recordInternalCmd, internal);
    EXPECT_EQ ((internal.flags & juce::ApplicationCommandInfo::isDisabled), 0) << "it can stop the recording";
    EXPECT_TRUE (commands.invokeDirectly (ZorventaTunerApplication::recordMicCmd, false));
    EXPECT_FALSE (ActionBridge::isRecording());
    EXPECT_FALSE (sidebar->getRecordMicButton().getToggleState());
    EXPECT_EQ (main->getLastBubbleText(), "Saved file " + file.getFileName());

    // About a second of the 440 Hz tone is in the file.
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->sampleRate, 48000.0);
    EXPECT_NEAR ((double) reader->lengthInSamples / 48000.0, 1.0, 0.35);
    juce::AudioBuffer<float> samples ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&samples, 0, (int) reader->lengthInSamples, 0, true, true);
    const int tail = juce::jmin (24000, samples.getNumSamples());
    EXPECT_NEAR (samples.getMagnitude (0, samples.getNumSamples() - tail, tail), 0.5f, 0.05f);

    int crossings = 0;
    const float* x = samples.getReadPointer (0);
    for (int i = samples.getNumSamples() - tail + 1; i < samples.getNumSamples(); ++i)
        crossings += (x[i - 1] < 0.0f && x[i] >= 0.0f) ? 1 : 0;
    EXPECT_NEAR (crossings * 48000.0 / tail, 440.0, 5.0);

    // The next recording goes to a new file.
    ASSERT_TRUE (bridge->startMicRecording());
    EXPECT_NE (bridge->getRecorder().getFile(), file);
    bridge->stopRecording();
    client.close();
}

TEST_F (MainOverlays, SwitchingBetweenBasicAndAdvancedMetronomeChangesTheMetronomeTabsIcon)
{
    auto& bar = main->getTabs().getTabbedButtonBar();
    auto iconShown = [&]
    {
        auto* icon = dynamic_cast<juce::ImageComponent*> (bar.getTabButton (MainComponent::metroTab)->getExtraComponent());
        return icon != nullptr ? icon->getImage() : juce::Image();
    };
    const bool selected = main->getTabs().getCurrentTabIndex() == MainComponent::metroTab;

    bridge->switchToAdvancedMetronome();
    pump (50);
    const auto advanced = iconShown();
    ASSERT_TRUE (advanced.isValid());

    bridge->switchToBasicMetronome();
    pump (50);
    EXPECT_TRUE (AppState::getInstance()->config.use_basic_met);
    EXPECT_TRUE (iconShown() == main->getTabIcon (MainComponent::metroTab, selected));
    EXPECT_FALSE (iconShown() == advanced);

    bridge->switchToAdvancedMetronome();
    pump (50);
    EXPECT_TRUE (iconShown() == advanced);
}
