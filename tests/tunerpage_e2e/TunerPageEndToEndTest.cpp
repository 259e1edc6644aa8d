// The real program, started as the framework starts it in a scratch home, on a private JACK
// server with the dummy driver: a JACK client of the test plays tones into its input and the
// tuner page's readouts are read back; the transposition chooser and the temperament page
// are driven by mouse events through the main window's peer. A user temperament made on
// the page is used by the tuner, survives a restart, is exported and imports back.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"
#include "shell/ZorventaTunerApplication.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "pages/tonegen/KeyTemperamentNavView.h"
#include "pages/tonegen/KeyTemperamentView.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TemperamentChooserEditor.h"
#include "pages/common/TransposeChooser.h"
#include "pages/tuner/TunerPage.h"
#include "shell/ShellTestSupport.h"
#include "support/JackTestClient.h"
#include "support/JackTestServer.h"
#include "widgets/ConfigNavigationController.h"
#include "widgets/NumericEntryView.h"
#include "support/WindowManagerAtoms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>
#include <functional>
#include "support/TestScratch.h"
#include "support/TestSignals.h"

namespace
{
void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

bool pumpUntil (std::function<bool()> done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        pump (20);
    }
    return true;
}

juce::String text (juce::Component& page, const char* id)
{
    auto* label = dynamic_cast<juce::Label*> (page.findChildWithID (id));
    return label != nullptr ? label->getText() : juce::String ("<no " + juce::String (id) + ">");
}

class TunerPageEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = shelltest::useScratchHome (zvtest::testScratch(), "tuner-home");

        // The program opens the JACK device it finds in its saved device set-up.
        const auto data = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Zorventa");
        data.createDirectory();
        data.getChildFile (".audiosetup.xml")
            .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DEVICESETUP deviceType=\"JACK\" "
                              "audioOutputDeviceName=\"system\" audioInputDeviceName=\"system\"/>\n");

        ASSERT_TRUE (server.start (48000, 256)) << server.getLastError();
        zvtest::createWindowManagerAtoms();
        shelltest::initialiseGui();
        start();
    }

    void TearDown() override
    {
        client.close();
        stop();
        server.stop();
        home.deleteRecursively();
    }

    void start()
    {
        app = std::make_unique<ZorventaTunerApplication>();
        app->initialise ({});
        ASSERT_TRUE (pumpUntil ([] { return AppState::getInstance()->liveTuner != nullptr
                                            && AppState::getInstance()->actionBridge != nullptr
                                            && AppState::getInstance()->actionBridge->isAudioDeviceRunning(); }, 15000))
            << "the engine runs on the JACK device";
        main = AppState::getInstance()->mainComponent;
        ASSERT_NE (main, nullptr);
        page = main->getTunerPage();
        ASSERT_NE (page, nullptr);
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
        main->getTabs().setCurrentTabIndex (0);
        app->getMainWindow()->toFront (true);
        ASSERT_TRUE (pumpUntil ([this] { return page->isShowing(); }, 3000));
    }

    void stop()
    {
        if (app != nullptr)
        {
            app->shutdown();
            app = nullptr;
            pump (50);
        }
    }

    /** Plays a tone into the program's input and waits until the page reads a steady note. */
    const TunerReadout& play (double hz)
    {
        client.close();
        client.setPlayback (zvtest::TestSignals::loopedTone (hz), true);
        EXPECT_TRUE (client.open());
        EXPECT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));
        pump (1500);
        return page->getLastReadout();
    }

    /** Press and release at the centre of a component, through the main window's peer. */
    void click (juce::Component& c)
    {
        auto* peer = app->getMainWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto pos = peer->globalToLocal (c.localPointToGlobal (c.getLocalBounds().getCentre()).toFloat());
        for (auto buttons : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
        {
            eventTime += 40;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos, buttons,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, eventTime);
        }
        pump (60);
    }

    void clickRow (juce::ListBox& list, int row)
    {
        list.scrollToEnsureRowIsOnscreen (row);
        pump (20);
        juce::Component probe;
        list.addAndMakeVisible (probe);
        probe.setBounds (list.getRowPosition (row, true).withSizeKeepingCentre (2, 2));
        probe.setInterceptsMouseClicks (false, false);
        click (probe);
        list.removeChildComponent (&probe);
    }

    /** The content of the call-out the page has open, as the given type. */
    template <typename T>
    T* openContent()
    {
        pump (60);
        auto* box = page->getOpenCallOut();
        return box != nullptr ? dynamic_cast<T*> (box->getChildComponent (0)) : nullptr;
    }

    /** The content of any call-out on the main component, as the given type. */
    template <typename T>
    T* findInCallOut()
    {
        pump (60);
        for (auto* child : main->getTopLevelComponent()->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                if (auto* c = dynamic_cast<T*> (box->getChildComponent (0)))
                    return c;
        return nullptr;
    }

    void typeOnKeypad (const char* digits)
    {
        auto* keypad = findInCallOut<NumericEntryView>();
        ASSERT_NE (keypad, nullptr);
        for (const char* d = digits; *d != 0; ++d)
            click (*d == '.' ? keypad->getPointKey() : *d == '-' ? keypad->getMinusKey() : keypad->getDigitKey (*d - '0'));
        click (keypad->getDoneKey());
        pump (200);
    }

    TemperamentChooserEditor* openTemperamentPage()
    {
        // A first tap would only explain the button.
        if (! AppState::getInstance()->config.shown_temp_tip)
        {
            click (page->getTemperamentButton());
            EXPECT_TRUE (AppState::getInstance()->config.shown_temp_tip);
            EXPECT_EQ (page->getOpenCallOut(), nullptr);
        }

        // The key and temperament pop-up: the alternate temperament on, then its list.
        click (page->getTemperamentButton());
        auto* nav = openContent<KeyTemperamentNavView>();
        auto* keys = nav != nullptr ? dynamic_cast<KeyTemperamentView*> (nav->getCurrentView()) : nullptr;

        if (keys == nullptr)
            return nullptr;

        click (*keys->alternateButton);
        EXPECT_TRUE (AppState::getInstance()->config.use_custom_temperament);
        click (*keys->editTemperamentButton);
        pump (200);
        return dynamic_cast<TemperamentChooserEditor*> (nav->getCurrentView());
    }

    /** The transposition text: a press on it opens the transposition chooser. */
    juce::Component& transpositionText()  { return *page->findChildWithID ("transposeLabel"); }

    void closeCallOut()
    {
        if (auto* box = page->getOpenCallOut())
            box->dismiss();
        pump (200);
    }

    int rowOf (TemperamentChooser& chooser, const juce::String& name)
    {
        for (int row = 0; row < chooser.getNumRows(); ++row)
            if (chooser.getNameOfRow (row) == name)
                return row;
        return -1;
    }

    static ZVConfig& config()  { return AppState::getInstance()->config; }

    juce::File home;
    zvtest::JackTestServer server;
    zvtest::JackTestClient client { "zvtest" };
    std::unique_ptr<ZorventaTunerApplication> app;
    MainComponent* main = nullptr;
    TunerPage* page = nullptr;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F (TunerPageEndToEnd, TonesThroughJackReadOnTheTunerPageAndTheChoosersChangeThem)
{
    struct Heard { const char* what; double hz; const char* note; const char* octave; float cents; bool inTune; };
    const Heard plain[] {
        { "A4",            440.0, "A", "4",  0.0f, true  },
        { "A4 sharp",      446.0, "A", "4", 23.4f, false },
        { "low E string",  82.41, "E", "2",  0.0f, true  },
    };

    for (const auto& h : plain)
    {
        SCOPED_TRACE (h.what);
        const auto& r = play (h.hz);
        ASSERT_TRUE (r.present);
        EXPECT_EQ (text (*page, "noteNameLabel"), h.note);
        EXPECT_EQ (text (*page, "octaveNumLabel"), h.octave);
        EXPECT_NEAR (r.cents, h.cents, 1.0f);
        EXPECT_EQ (page->isShowingInTune(), h.inTune);
    }

    // A = 442 through the transposition chooser's keypad.
    click (transpositionText());
    auto* chooser = openContent<TransposeChooser>();
    ASSERT_NE (chooser, nullptr);
    click (chooser->getReferenceButton());
    typeOnKeypad ("442");
    EXPECT_DOUBLE_EQ (config().reference_freq, 442.0);
    EXPECT_EQ (chooser->getReferenceValueLabel().getText(), "442");
    {
        const auto& r = play (442.0);
        EXPECT_EQ (text (*page, "noteNameLabel"), "A");
        EXPECT_NEAR (r.cents, 0.0f, 1.0f);
        EXPECT_TRUE (page->isShowingInTune());
    }

    // A B-flat clarinet: the concert A reads as the written B.
    clickRow (chooser->getInstrumentList(), 11);
    EXPECT_EQ (config().transpose_note, -2);
    closeCallOut();
    {
        play (442.0);
        EXPECT_EQ (text (*page, "noteNameLabel"), "B");
        EXPECT_EQ (text (*page, "octaveNumLabel"), "4");
    }

    // Back to concert pitch with a quick button, then a historical temperament from the page.
    click (transpositionText());
    chooser = openContent<TransposeChooser>();
    ASSERT_NE (chooser, nullptr);
    click (chooser->getQuickButton (0));
    pump (500);
    EXPECT_EQ (config().transpose_note, 0);
    EXPECT_EQ (page->getOpenCallOut(), nullptr) << "a quick pick closes the chooser";

    auto* temperaments = openTemperamentPage();
    ASSERT_NE (temperaments, nullptr);
    const int meantone = rowOf (temperaments->getChooser(), "Meantone 1/4 Comma");
    ASSERT_GE (meantone, 0);
    clickRow (temperaments->getChooser().getList(), meantone);
    EXPECT_TRUE (config().use_custom_temperament);
    EXPECT_EQ (AppState::getInstance()->temperamentStore->getCurrentTemperamentName(), "Meantone 1/4 Comma");
    closeCallOut();
    {
        // Quarter-comma meantone from C lowers A by 10.3 cents: a just 442 Hz A reads sharp.
        const auto& r = play (442.0);
        EXPECT_EQ (text (*page, "noteNameLabel"), "A");
        EXPECT_NEAR (r.cents, 10.3f, 1.0f);
        EXPECT_FALSE (page->isShowingInTune());
    }
}

TEST_F (TunerPageEndToEnd, AUserTemperamentMadeOnThePageIsUsedKeptExportedAndImported)
{
    auto* temperaments = openTemperamentPage();
    ASSERT_NE (temperaments, nullptr);
    auto& list = temperaments->getChooser();
    clickRow (list.getList(), rowOf (list, "Meantone 1/4 Comma"));

    // New copies the meantone; its A (the major sixth above C) is set to -20 cents.
    click (temperaments->getNewButton());
    auto* editor = temperaments->getEditorView();
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (editor->isVisible());
    EXPECT_EQ (editor->getNameField().getText(), "Meantone 1/4 Comma Copy");
    pump (100);
    editor->getTable().getList().scrollToEnsureRowIsOnscreen (9);
    pump (50);
    auto* sixth = editor->getTable().getRowComponent (9);
    ASSERT_NE (sixth, nullptr);
    // A tap on the value box opens the keypad.
    juce::Component* valueBox = nullptr;
    for (auto* child : sixth->getSlider().getChildren())
        if (dynamic_cast<juce::Label*> (child) != nullptr)
            valueBox = child;
    ASSERT_NE (valueBox, nullptr);
    click (*valueBox);
    typeOnKeypad ("-20");
    EXPECT_NEAR (sixth->getSlider().getValue(), -20.0, 1e-6);
    click (editor->getDoneButton());
    ASSERT_FALSE (editor->isVisible());

    clickRow (list.getList(), rowOf (list, "Meantone 1/4 Comma Copy"));
    auto* store = AppState::getInstance()->temperamentStore;
    EXPECT_EQ (store->getCurrentTemperamentName(), "Meantone 1/4 Comma Copy");
    closeCallOut();
    {
        const auto& r = play (440.0);
        EXPECT_EQ (text (*page, "noteNameLabel"), "A");
        EXPECT_NEAR (r.cents, 20.0f, 1.0f) << "the tuner uses the edited offset";
    }

    // The temperament is in the user's file: a restart brings it back, still in use.
    // (Quitting saves the settings as systemRequestedQuit does; the temperaments file was
    // written by the page already.)
    client.close();
    const auto temperamentsFile = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                      .getChildFile ("Zorventa").getChildFile (".temperaments.json");
    EXPECT_TRUE (temperamentsFile.loadFileAsString().contains ("Meantone 1/4 Comma Copy"));
    AppState::getInstance()->actionBridge->saveAllSettings();
    stop();
    start();
    store = AppState::getInstance()->temperamentStore;
    const auto* kept = store->findUserTemperament ("Meantone 1/4 Comma Copy");
    ASSERT_NE (kept, nullptr);
    EXPECT_NEAR (kept->getOffset (9), -0.2f, 1e-6f);
    EXPECT_EQ (store->getCurrentTemperamentName(), "Meantone 1/4 Comma Copy");
    {
        const auto& r = play (440.0);
        EXPECT_NEAR (r.cents, 20.0f, 1.0f);
    }

    // Shared as a ".zvtemp" file, deleted, and imported back from that file.
    temperaments = openTemperamentPage();
    ASSERT_NE (temperaments, nullptr);
    auto& chooser = temperaments->getChooser();
    click (temperaments->getSelectButton());
    clickRow (chooser.getList(), rowOf (chooser, "Meantone 1/4 Comma Copy"));
    const auto file = temperaments->exportSelectedTemperaments();
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getFileExtension(), ".zvtemp");

    // Sharing one file offers to save a copy: the user cancels that dialog.
    pump (300);
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (juce::Desktop::getInstance().getComponent (i)))
            dialog->exitModalState (0);
    pump (300);
    click (temperaments->getDeleteButton());
    EXPECT_EQ (store->findUserTemperament ("Meantone 1/4 Comma Copy"), nullptr);
    EXPECT_EQ (store->getCurrentIndex(), -1) << "a removed current temperament leaves equal temperament";
    closeCallOut();

    AppState::getInstance()->actionBridge->importFile (file, false);
    pump (100);
    const auto* imported = store->findUserTemperament ("Meantone 1/4 Comma Copy");
    ASSERT_NE (imported, nullptr);
    EXPECT_NEAR (imported->getOffset (9), -0.2f, 1e-6f);
}

// The figures of benchmarks/program/tuner_live.sh (run only when asked for): the program's
// CPU use over 30 s while the page shows a live tone, and the time from a step in the input
// pitch to the page showing the new note, then the CPU use once the tone has stopped.
TEST_F (TunerPageEndToEnd, MetronomeButtonRecordingStatusAndReadoutsFollowingTheTab)
{
    auto* bridge = AppState::getInstance()->actionBridge;
    auto& button = page->getMetronomeButton();
    config().metro_visual_beat = true;
    ASSERT_FALSE (config().shown_met_tip);

    // The first tap only explains the button; the second starts the metronome and its flasher.
    click (button);
    EXPECT_TRUE (config().shown_met_tip);
    EXPECT_FALSE (bridge->isMetronomeRunning());

    click (button);
    EXPECT_TRUE (pumpUntil ([bridge] { return bridge->isMetronomeRunning(); }, 2000));
    EXPECT_TRUE (page->getTempoFlasher().isActive());
    EXPECT_TRUE (pumpUntil ([this] { return page->getTempoFlasher().isBeatFlashing() || page->getTempoFlasher().isAccentFlashing(); }, 3000))
        << "the flasher flashes on the beats heard through JACK";
    EXPECT_TRUE (button.getToggleState());

    click (button);
    EXPECT_TRUE (pumpUntil ([bridge] { return ! bridge->isMetronomeRunning(); }, 2000));
    EXPECT_FALSE (page->getTempoFlasher().isActive());
    EXPECT_FALSE (button.getToggleState());

    // A microphone recording shows its running length under the readouts.
    auto* status = dynamic_cast<juce::Label*> (page->findChildWithID ("recordingInfoLabel"));
    ASSERT_NE (status, nullptr);
    EXPECT_FALSE (status->isVisible());
    ASSERT_TRUE (bridge->startMicRecording());
    EXPECT_TRUE (pumpUntil ([status] { return status->isVisible(); }, 2000));
    pump (1200);
    const auto shown = status->getText();
    EXPECT_TRUE (shown.startsWith (juce::translate ("Recording from Mic") + " [")) << shown;
    EXPECT_TRUE (shown.endsWith ("s]")) << shown;
    EXPECT_GE (shown.fromFirstOccurrenceOf ("[", false, false).getDoubleValue(), 1.0) << shown;
    bridge->stopRecording();
    EXPECT_TRUE (pumpUntil ([status] { return ! status->isVisible(); }, 2000));

    // Another tab stops the readouts; coming back starts them again.
    EXPECT_TRUE (page->areReadoutsRunning());
    main->getTabs().setCurrentTabIndex (1);
    EXPECT_TRUE (pumpUntil ([this] { return ! page->areReadoutsRunning(); }, 2000));
    main->getTabs().setCurrentTabIndex (0);
    EXPECT_TRUE (pumpUntil ([this] { return page->areReadoutsRunning(); }, 2000));
}

TEST_F (TunerPageEndToEnd, APressOnTheNotePlaysItAndTheTunerModeButtonSwitchesToTheStringTuner)
{
    auto* bridge = AppState::getInstance()->actionBridge;
    play (440.0);
    ASSERT_EQ (text (*page, "noteNameLabel"), "A");
    EXPECT_NEAR (page->getLastPitch(), 69.0f, 0.2f);

    // Held on the note name, the note last heard sounds; it stops on release.
    auto* peer = app->getMainWindow()->getPeer();
    ASSERT_NE (peer, nullptr);
    const auto area = page->getPitchWheelArea();
    ASSERT_FALSE (area.isEmpty());
    const auto pos = peer->globalToLocal (page->localPointToGlobal (area.getCentre()));
    const auto send = [&] (juce::ModifierKeys buttons)
    {
        eventTime += 40;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos, buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, eventTime);
        pump (100);
    };
    send ({});
    send (juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (bridge->isNotePlaying (69.0f));
    send ({});
    pump (300);
    EXPECT_FALSE (bridge->isNotePlaying (69.0f));

    // The tuning-pegs button hands the tab to the string tuner.
    click (page->getTunerModeButton());
    pump (200);
    EXPECT_EQ (main->getStringTunerPage()->getParentComponent(), main->getTabs().getTabContentComponent (0));
    EXPECT_FALSE (page->isVisible());
}

TEST_F (TunerPageEndToEnd, DISABLED_LiveFigures)
{
    const auto seconds = juce::jmax (5, juce::String (std::getenv ("ZV_LIVE_SECONDS")).getIntValue());
    play (440.0);
    ASSERT_EQ (text (*page, "noteNameLabel"), "A");

    const auto cpuTicks = [] {
        const auto fields = juce::StringArray::fromTokens (juce::File ("/proc/self/stat").loadFileAsString().fromLastOccurrenceOf (")", false, false), " ", "");
        return fields[12].getLargeIntValue() + fields[13].getLargeIntValue();   // utime + stime
    };
    const auto ticksPerSecond = (double) sysconf (_SC_CLK_TCK);
    const auto measureCpu = [&]
    {
        const auto c0 = cpuTicks();
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        pump (seconds * 1000);
        return 100.0 * (double) (cpuTicks() - c0) / ticksPerSecond / ((juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0);
    };

    auto* window = app->getMainWindow();
    const auto measureAtSize = [&] (int width, int height)
    {
        window->setSize (width, height);
        pump (500);
        std::printf ("tuner page live at %d x %d, %d s: %.1f %% of one core (program, JACK client threads included)\n",
                     window->getWidth(), window->getHeight(), seconds, measureCpu());
    };
    const auto startBounds = window->getBounds();
    measureAtSize (startBounds.getWidth(), startBounds.getHeight());
    measureAtSize (1280, 800);
    window->setBounds (startBounds);
    pump (500);

    // The same with another tab in front: what the page itself costs is the difference.
    main->getTabs().setCurrentTabIndex (3);
    pump (200);
    std::printf ("tuner page live - the same tone with the Metro tab in front: %.1f %% of one core\n", measureCpu());
    main->getTabs().setCurrentTabIndex (0);
    ASSERT_TRUE (pumpUntil ([this] { return page->isShowing(); }, 3000));

    // Steps from A4 to C5 three seconds into each playback.
    const double rate = 48000.0;
    const int stepFrame = (int) (3.0 * rate);
    auto a = zvtest::TestSignals::loopedTone (440.0), c = zvtest::TestSignals::loopedTone (523.25);
    juce::AudioBuffer<float> step (1, stepFrame + (int) rate * 2);
    for (int i = 0; i < step.getNumSamples(); ++i)
        step.setSample (0, i, i < stepFrame ? a.getSample (0, i % a.getNumSamples()) : c.getSample (0, (i - stepFrame) % c.getNumSamples()));

    client.close();
    client.setPlayback (step, false);
    ASSERT_TRUE (client.open());
    ASSERT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));

    std::vector<double> latencies;
    for (int run = 0; run < 8; ++run)
    {
        const auto before = client.getPlaybackStartFrame();
        client.restartPlayback();
        ASSERT_TRUE (pumpUntil ([&] { return client.getPlaybackStartFrame() != before; }, 2000));
        const double started = juce::Time::getMillisecondCounterHiRes();
        ASSERT_TRUE (pumpUntil ([&] { return text (*page, "noteNameLabel") == "A"; }, 3000));

        while (text (*page, "noteNameLabel") != "C" && juce::Time::getMillisecondCounterHiRes() - started < 5000.0)
            pump (1);

        latencies.push_back (juce::Time::getMillisecondCounterHiRes() - started - 1000.0 * stepFrame / rate);
    }

    std::sort (latencies.begin(), latencies.end());
    std::printf ("note change shown after the pitch step: median %.0f ms, worst %.0f ms (8 steps, +-%d ms for the JACK period)\n",
                 latencies[latencies.size() / 2], latencies.back(), (int) std::ceil (1000.0 * server.getPeriod() / rate));

    // A note held in tune long enough to be celebrated, then silence: what the page costs
    // with nothing to show.
    play (440.0);
    pump (5000);
    client.close();
    pump (3000);
    std::printf ("tuner page after the tone stopped, %d s: %.1f %% of one core\n", seconds, measureCpu());
}
