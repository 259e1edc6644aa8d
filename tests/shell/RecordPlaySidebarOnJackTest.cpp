// The three record/play sidebars of the running program (the main window's, the tuner page's
// and the sound page's) on a real audio device: what a record button does while the other
// kind records, Play during a recording, which buttons show with and without an open file,
// and how every sidebar follows changes made elsewhere.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/AudioDeviceCallbackChain.h"
#include "app/ZvtTransportSource.h"
#include "pages/recording/PitchStretchView.h"
#include "pages/recording/RecordPlaySidebar.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TunerPage.h"
#include "shell/MainComponent.h"
#include "shell/ZorventaTunerApplication.h"

#include "ApplicationOnJackFixture.h"
#include "ShellTestSupport.h"
#include "support/TestSignals.h"

namespace
{
// Both colours are compared for equality with the sidebar's background, so a shade changed there
// has to be changed here too.
const juce::Colour recordingBackground = juce::Colour::fromFloatRGBA (0.3f, 0.1f, 0.1f, 1.0f);
const juce::Colour playingBackground = juce::Colour::fromFloatRGBA (0.15f, 0.15f, 0.15f, 1.0f);
// The limit given to pumpUntil for loading a file, for playback to get going and for the sliders
// to follow.
constexpr int patience = 20000;

// Starts the program for every test and offers two ways to work it. press sends a button its click
// directly, while clickAt goes through mouse events on the screen, which the call-out's button and
// the double clicks on sliders are tested with.
class RecordPlaySidebarOnJack : public shelltest::ApplicationOnJack
{
protected:
    void SetUp() override
    {
        startApplication (engineAndDeviceLaunch ("record-play-sidebar-home"));
        // Without this check a failed start would go on to the line below and use a state that may
        // not be set.
        if (HasFatalFailure())
            return;

        bridge = state->actionBridge;
    }

    struct Host
    {
        const char* name;
        RecordPlaySidebar* sidebar;
    };

    // Built anew on each call from the running program. The pointers are borrowed from the main
    // window and its pages, so they must not outlive them, and both pages must exist because they
    // are dereferenced here unchecked.
    std::vector<Host> hosts() const
    {
        return { { "main window", main->getRecordSidebar() },
                 { "tuner page", &main->getTunerPage()->getRecordSidebar() },
                 { "sound page", &main->getSoundPage()->getRecordPlaySidebar() } };
    }

    /** Presses the button as a click would and lets the program answer. */
    static void press (juce::Button& button)
    {
        // The click is posted, not carried out here, so the pump is what makes the button act
        // before the caller checks anything.
        button.triggerClick();
        shelltest::pump (50);
    }

    /** Opens every page's sidebar through the shared open state. */
    void openPageSidebars()
    {
        // With the always-on setting off, the shared state alone decides whether the sidebars are
        // open. Both pages are then told to read it, so the test need not wait for them to notice.
        state->config.recordingSidebarAlwaysOn = false;
        state->config.recordingSidebarState = 1;
        main->getTunerPage()->updateRecordSidebarVisibility();
        main->getSoundPage()->updateRecordPlayVisibility();
    }

    juce::File writeTake (const juce::String& name) const
    {
        const auto file = home.getChildFile (name);
        // 48000 samples at 48000 Hz make a take of one second. The check is an EXPECT because a
        // fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE (zvtest::TestSignals::writeWav (zvtest::TestSignals::sine (330.0, 48000.0, 48000), 48000.0, file));
        return file;
    }

    /** Opens the file and waits until the transport has it. */
    void openAndWait (const juce::File& file)
    {
        bridge->openPlaybackFile (file.getFullPathName(), false);
        ASSERT_TRUE (shelltest::pumpUntil ([this] { return state->transportSource->isLoaded(); }, patience));
    }

    /** A click (or two, a double click) at the centre of a component of the main window. */
    void clickAt (juce::Component& c, int clicks = 1)
    {
        // The centre is turned into screen coordinates once, so every event of a double click
        // lands on the same point.
        const auto centre = c.localPointToGlobal (c.getLocalBounds().getCentre());
        for (int i = 0; i < clicks; ++i)
        {
            // One click is three events: the mouse arrives with the button up, presses and
            // releases. Two clicks are six events in a row, with the pump only after the last, so
            // that they count as a double click.
            mouseAtScreen (centre, false, 40);
            mouseAtScreen (centre, true, 40);
            mouseAtScreen (centre, false, 40);
        }
        shelltest::pump (50);
    }

    /** The tempo and pitch page in the call-out the sidebar's button opens. */
    PitchStretchView* openTempoPitch()
    {
        auto& sidebar = *main->getRecordSidebar();
        // The tempo and pitch button shows only while a file is open, so a caller opens one first
        // and the sidebar is refreshed here before the button is clicked.
        sidebar.updateButtonStates();
        EXPECT_TRUE (sidebar.getTempoPitchButton().isShowing());
        clickAt (sidebar.getTempoPitchButton());
        auto* nav = main->getPitchStretchNav();
        // Gives nullptr when the call-out did not come up, also when its page exists but is not on
        // the screen, so callers assert the result before they use it.
        return nav != nullptr && nav->isShowing() ? nav->getPitchStretchView() : nullptr;
    }

    ActionBridge* bridge = nullptr;
};
} // namespace

TEST_F (RecordPlaySidebarOnJack, RecordFromMicDuringAnInternalRecordingStopsItAndLeavesBothOff)
{
    for (const auto& host : hosts())
    {
        SCOPED_TRACE (host.name);
        auto& instruments = host.sidebar->getRecordInstrumentsButton();
        auto& mic = host.sidebar->getRecordMicButton();

        // This starts a recording only because nothing records at this point: every round ends
        // with both kinds off.
        press (instruments);
        ASSERT_TRUE (ActionBridge::isRecording());
        ASSERT_TRUE (bridge->isRecordingInternalSound());
        EXPECT_TRUE (instruments.getToggleState());
        // Noted before the stop, to compare the saved name with the take that was running.
        const juce::File take (bridge->getLastRecordingPath());

        shelltest::pump (300);
        press (mic);
        EXPECT_FALSE (ActionBridge::isRecording()) << "it stops, it does not start a microphone take";
        EXPECT_FALSE (mic.getToggleState());
        EXPECT_FALSE (instruments.getToggleState());
        EXPECT_EQ (main->getLastBubbleText(), "Saved file " + take.getFileName());
        EXPECT_TRUE (take.existsAsFile());
    }
}

TEST_F (RecordPlaySidebarOnJack, PlayDuringARecordingSavesItFirstAndOpensItForPlayback)
{
    const auto earlier = writeTake ("earlier.wav");

    for (const auto& host : hosts())
    {
        SCOPED_TRACE (host.name);
        auto& mic = host.sidebar->getRecordMicButton();
        // Needed in every round. Play shows only with a file open, and the round before has left
        // its own take open; going back to earlier.wav means that the path checked below can only
        // match if the new take was opened.
        bridge->openPlaybackFile (earlier.getFullPathName(), false);

        press (mic);
        ASSERT_TRUE (ActionBridge::isRecording());
        EXPECT_TRUE (mic.getToggleState());
        const juce::File take (bridge->getLastRecordingPath());

        shelltest::pump (300);
        // Brings the button states up to date at once, so that Play's visibility does not depend
        // on when the sidebar refreshes itself.
        host.sidebar->updateButtonStates();
        ASSERT_TRUE (host.sidebar->getPlayButton().isVisible()) << "a file is open";
        press (host.sidebar->getPlayButton());
        EXPECT_FALSE (ActionBridge::isRecording());
        EXPECT_FALSE (mic.getToggleState());
        EXPECT_EQ (main->getLastBubbleText(), "Saved file " + take.getFileName());
        EXPECT_EQ (bridge->getPlaybackFilePath(), take.getFullPathName()) << "the saved take is what plays";
        // The path is known right after the press, but playback may begin later, so this one is
        // waited for.
        EXPECT_TRUE (shelltest::pumpUntil ([this] { return bridge->isFilePlaying(); }, patience));
        // Lets the next sidebar begin its recording with nothing playing.
        bridge->stopFilePlayback();
    }
}

TEST_F (RecordPlaySidebarOnJack, WithNoFileOpenOnlyFilesRecordAndCloseShow)
{
    const auto take = writeTake ("take.wav");

    for (const auto& host : hosts())
    {
        SCOPED_TRACE (host.name);
        auto& s = *host.sidebar;
        // Only the two page sidebars are expected to have a close button; for the main window's
        // the getter gives nullptr.
        const bool pageSidebar = host.sidebar != main->getRecordSidebar();
        EXPECT_EQ (s.getCloseButton() != nullptr, pageSidebar) << "the main window's has no close button";

        // The closed state comes first. From the second sidebar on, the file opened in the round
        // before is still open, so the loop covers closing a file as well as opening one.
        for (bool open : { false, true })
        {
            SCOPED_TRACE (open ? "file open" : "no file open");
            if (open)
                bridge->openPlaybackFile (take.getFullPathName(), false);
            else
                bridge->closePlaybackFile();
            s.updateButtonStates();

            EXPECT_TRUE (s.getShowFilesButton().isVisible());
            EXPECT_TRUE (s.getRecordMicButton().isVisible());
            EXPECT_TRUE (s.getRecordInstrumentsButton().isVisible());
            // These four act on an open file, so their visibility has to equal open in both
            // passes, while the three above stay visible throughout.
            for (auto* playback : { &s.getPlayButton(), &s.getLoopButton(), &s.getAnalyzeButton(), &s.getTempoPitchButton() })
                EXPECT_EQ (playback->isVisible(), open) << playback->getName();
        }
    }
}

TEST_F (RecordPlaySidebarOnJack, LoopAndAnalysisAreStoredAndShown)
{
    const auto take = writeTake ("take.wav");
    bridge->openPlaybackFile (take.getFullPathName(), false);
    auto& s = *main->getRecordSidebar();
    auto& config = state->config;
    // Both settings get a known value and the sidebar is refreshed to show them, so loop runs
    // false, true, false and analysis true, false, true whatever the defaults are.
    config.loop_playback = false;
    config.analyze_playback = true;
    s.updateButtonStates();

    press (s.getLoopButton());
    EXPECT_TRUE (config.loop_playback);
    EXPECT_TRUE (s.getLoopButton().getToggleState());
    press (s.getLoopButton());
    EXPECT_FALSE (config.loop_playback);
    EXPECT_FALSE (s.getLoopButton().getToggleState());

    EXPECT_TRUE (s.getAnalyzeButton().getToggleState());
    press (s.getAnalyzeButton());
    EXPECT_FALSE (config.analyze_playback);
    EXPECT_FALSE (s.getAnalyzeButton().getToggleState());
    press (s.getAnalyzeButton());
    EXPECT_TRUE (config.analyze_playback);
}

TEST_F (RecordPlaySidebarOnJack, EverySidebarFollowsARecordingStartedElsewhere)
{
    openPageSidebars();
    const auto all = hosts();

    // isVisible asks only for the component's own flag. isShowing would fail for a page whose tab
    // is not in front, and all three sidebars cannot be in front at once.
    for (const auto& host : all)
        ASSERT_TRUE (host.sidebar->isVisible()) << host.name;

    // True only when all sidebars agree in both signs, the lit microphone button and the
    // background. For a recording the background must be the recording colour; without one, any
    // other colour will do.
    const auto allShow = [&all] (bool recording)
    {
        for (const auto& host : all)
            if (host.sidebar->getRecordMicButton().getToggleState() != recording
                || (host.sidebar->getBackgroundColour() == recordingBackground) != recording)
                return false;
        return true;
    };

    // The command, not a sidebar: each finds out through its own refresh.
    ASSERT_TRUE (app->getCommandManager().invokeDirectly (ZorventaTunerApplication::recordMicCmd, false));
    // The command ran synchronously, so the recording state can be checked without a wait. The
    // sidebars were not told by this test and get time to catch up.
    ASSERT_TRUE (ActionBridge::isRecording());
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return allShow (true); }, 10000));

    // The same command a second time ends the recording it started.
    ASSERT_TRUE (app->getCommandManager().invokeDirectly (ZorventaTunerApplication::recordMicCmd, false));
    EXPECT_FALSE (ActionBridge::isRecording());
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return allShow (false); }, 10000));
}

TEST_F (RecordPlaySidebarOnJack, ThePagesFollowTheSharedOpenStateAndCloseKeepsARecordingsSidebarOpen)
{
    auto& tuner = *main->getTunerPage();
    // The tuner page is brought to the front because the test expects a page that is showing to
    // follow the shared state by itself.
    main->getTabs().setCurrentTabIndex (0);
    shelltest::pump (100);
    ASSERT_TRUE (tuner.isShowing());

    // Always-on would keep the sidebar open whatever the state says, so it is switched off before
    // the state is set to closed.
    state->config.recordingSidebarAlwaysOn = false;
    state->config.recordingSidebarState = 0;
    tuner.updateRecordSidebarVisibility();
    ASSERT_FALSE (tuner.isSidebarShown());

    // Opened elsewhere (another page's swipe): the showing page follows on its own.
    state->config.recordingSidebarState = 1;
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return tuner.isSidebarShown(); }, 10000));

    // Close keeps it open while something records, and closes every page's otherwise.
    auto& sidebar = tuner.getRecordSidebar();
    ASSERT_NE (sidebar.getCloseButton(), nullptr);
    press (sidebar.getRecordMicButton());
    ASSERT_TRUE (ActionBridge::isRecording());
    press (*sidebar.getCloseButton());
    EXPECT_TRUE (tuner.isSidebarShown());
    EXPECT_EQ (state->config.recordingSidebarState, 1);

    // The recording has to end first: the same close button that left the sidebar open above now
    // closes it and sets the shared state to 0.
    press (sidebar.getRecordMicButton());
    ASSERT_FALSE (ActionBridge::isRecording());
    press (*sidebar.getCloseButton());
    EXPECT_FALSE (tuner.isSidebarShown());
    EXPECT_EQ (state->config.recordingSidebarState, 0);
    // The sound page is not in front here, so it is told to read the shared state instead of being
    // waited for.
    main->getSoundPage()->updateRecordPlayVisibility();
    EXPECT_FALSE (main->getSoundPage()->isRecordSidebarShown());
}

TEST_F (RecordPlaySidebarOnJack, AnalysisSwitchedDuringPlaybackTakesHoldAtOnceAndPlaybackGoesOn)
{
    openAndWait (writeTake ("take.wav"));
    auto& s = *main->getRecordSidebar();
    auto* chain = bridge->getListeningChain();
    ASSERT_NE (chain, nullptr);
    state->config.analyze_playback = true;
    // The take lasts one second and the waits below could outlast it, so it loops. The bridge is
    // told as well because setting the config directly does not go through the loop button.
    state->config.loop_playback = true;
    bridge->setPlaybackLooping (true);
    s.updateButtonStates();

    press (s.getPlayButton());
    ASSERT_TRUE (bridge->isFilePlaying());
    EXPECT_TRUE (s.getPlayButton().getToggleState());
    EXPECT_EQ (s.getBackgroundColour(), playingBackground);
    EXPECT_EQ (chain->getMainCallback(), &bridge->getTransportPlayer()) << "analysed: through the tuners";

    // Analysis starts switched on, so the first press turns it off and the second on again;
    // analysed is the state expected after the press.
    for (bool analysed : { false, true })
    {
        SCOPED_TRACE (analysed ? "on again" : "off");
        // Makes sure playback has really moved on before the switch, so that it happens in the
        // middle of playing and not before the first sound.
        ASSERT_TRUE (shelltest::pumpUntil ([this] { return state->transportSource->getPositionSeconds() > 0.1; }, patience));
        press (s.getAnalyzeButton());
        EXPECT_EQ (state->config.analyze_playback, analysed);
        EXPECT_TRUE (bridge->isFilePlaying()) << "restarted, not stopped";
        // With analysis on, the transport player is the chain's main callback; with it off, the
        // chain has none, although the file still plays.
        EXPECT_EQ (chain->getMainCallback(), analysed ? &bridge->getTransportPlayer() : nullptr);
    }

    press (s.getPlayButton());
    EXPECT_FALSE (bridge->isFilePlaying());
    EXPECT_FALSE (s.getPlayButton().getToggleState());
    EXPECT_NE (s.getBackgroundColour(), playingBackground);
}

TEST_F (RecordPlaySidebarOnJack, TheTempoAndPitchPageSetsTheTransportAndADoubleClickResetsIt)
{
    openAndWait (writeTake ("take.wav"));
    auto* view = openTempoPitch();
    ASSERT_NE (view, nullptr);
    auto& transport = *state->transportSource;
    auto& halfSteps = view->getSlider (PitchStretchView::halfStepsRow);
    auto& fineTune = view->getSlider (PitchStretchView::fineTuneRow);
    auto& speed = view->getSlider (PitchStretchView::speedRow);

    // The synchronous notification runs the slider's listeners before setValue returns, so the
    // transport can be checked without a pump.
    halfSteps.setValue (12.0, juce::sendNotificationSync);
    fineTune.setValue (-100.0, juce::sendNotificationSync);
    speed.setValue (-75.0, juce::sendNotificationSync);
    // Half steps and fine tune add up in cents: 12 * 100 - 100 = 1100. The two parts are also kept
    // apart in the state, which the sum alone could not give back.
    EXPECT_EQ (transport.getPitchShiftCents(), 1100.0);
    EXPECT_EQ (transport.getTempoPercent(), -75.0);
    EXPECT_EQ (state->playbackPitchSemitones, 12.0);
    EXPECT_EQ (state->playbackPitchCents, -100.0);

    // A double click on each slider returns it, and the playback, to 0.
    ASSERT_TRUE (halfSteps.isShowing());
    // Only the half steps go back, so the fine tune's part remains: 0 * 100 - 100 = -100.
    clickAt (halfSteps, 2);
    EXPECT_EQ (halfSteps.getValue(), 0.0);
    EXPECT_EQ (transport.getPitchShiftCents(), -100.0);
    // Lets the time for a double click run out, so that the clicks on the next slider are counted
    // afresh.
    shelltest::pump (600);
    clickAt (fineTune, 2);
    EXPECT_EQ (fineTune.getValue(), 0.0);
    EXPECT_EQ (transport.getPitchShiftCents(), 0.0);
    shelltest::pump (600);
    clickAt (speed, 2);
    EXPECT_EQ (speed.getValue(), 0.0);
    EXPECT_EQ (transport.getTempoPercent(), 0.0);
}

TEST_F (RecordPlaySidebarOnJack, LoadingAnotherFileWhileThePageIsOpenMovesItsSlidersToZero)
{
    openAndWait (writeTake ("first.wav"));
    auto* view = openTempoPitch();
    ASSERT_NE (view, nullptr);

    // The value 5 lies within reach of all three rows and gives a shift of 5 * 100 + 5 = 505
    // cents, so the later zeros can only come from a reset.
    for (int row : { PitchStretchView::speedRow, PitchStretchView::halfStepsRow, PitchStretchView::fineTuneRow })
        view->getSlider (row).setValue (5.0, juce::sendNotificationSync);
    EXPECT_NE (state->transportSource->getPitchShiftCents(), 0.0);

    openAndWait (writeTake ("second.wav"));
    // The sliders may follow the new file a little later than the transport loads it, so all three
    // are polled until they read 0.
    EXPECT_TRUE (shelltest::pumpUntil ([view]
                                       {
                                           for (int row : { PitchStretchView::speedRow, PitchStretchView::halfStepsRow, PitchStretchView::fineTuneRow })
                                               if (view->getSlider (row).getValue() != 0.0)
                                                   return false;
                                           return true;
                                       }, patience));
    EXPECT_TRUE (main->getPitchStretchNav()->isShowing()) << "the call-out stays open";
    // The sliders at 0 would not be enough: the transport itself must have dropped the 505 cents
    // too.
    EXPECT_EQ (state->transportSource->getPitchShiftCents(), 0.0);
}
