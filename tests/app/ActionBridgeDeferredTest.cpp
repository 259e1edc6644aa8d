// Deferred work: the end of unpacking, the engine-created step, the instrument-loaded
// controllers, MIDI before and after the engine, downloads, timers and frequency names.

#include "AppTestSupport.h"
#include "StartupTestSupport.h"
#include "SynthMessages.h"

#include "app/LatestVersionCheckerAndUpdater.h"
#include "audio/metronome/MetronomeDrone.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/ESFAudioFormat.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/SynthEngine.h"
#include "support/AlsaTestConfig.h"
#include "support/TestScratch.h"

#include <thread>

using apptest::ProgramRun;
using apptest::ScratchHome;

namespace
{
juce::File generatedContent() { return juce::File (ZV_BINARY_DIR).getChildFile ("content"); }
} // namespace

// Members are built in the order they are declared and destroyed in reverse. The ALSA
// configuration is therefore in place before JUCE starts, and the bridge, which refers to the
// state, goes before the state and the JUCE initialiser do.
class DeferredTest : public ::testing::Test
{
protected:
    // The engine comes up without a device (no JACK server under the default name): only the
    // machine's own ALSA devices, whatever default device the environment adds.
    zvtest::AlsaTestConfig alsa { zvtest::testScratch().getChildFile ("deferred-asound.conf") };
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    ActionBridge bridge { state };

    // The drone factory is reached through a static call, so it outlives the test that set it.
    // Emptying it here keeps it from the next test; the fixture's members still exist at this
    // point, as TearDown runs before the destructor.
    void TearDown() override { QuorAudio::MetronomeDrone::setFactory ({}); }
};

TEST (UpdateFrequency, NamesAndChooserRows)
{
    const std::pair<int, const char*> names[] = { { 0, "Never" }, { 1, "Every Launch" }, { 2, "Once a Day" },
                                                  { 3, "Once a Week" }, { 4, "" }, { -1, "" } };
    for (const auto& [mode, name] : names)
        EXPECT_EQ (ActionBridge::getUpdateFrequencyName (mode), juce::String (name)) << mode;

    // The chooser lists Never last although it is mode 0, so rows 0 to 2 stand for mode row + 1
    // and row 3 for mode 0. A row outside the list, -1 or 7, also gives 0, which means no
    // automatic checks.
    const std::pair<int, int> rowToMode[] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 0 }, { -1, 0 }, { 7, 0 } };
    for (const auto& [row, mode] : rowToMode)
        EXPECT_EQ (ActionBridge::updateFrequencyModeForRow (row), mode) << row;

    const std::pair<int, int> modeToRow[] = { { 1, 0 }, { 2, 1 }, { 3, 2 }, { 0, 3 }, { 9, 3 }, { -2, 3 } };
    for (const auto& [mode, row] : modeToRow)
        EXPECT_EQ (ActionBridge::updateFrequencyRowForMode (mode), row) << mode;
}

TEST_F (DeferredTest, UpdateCheckTimerStartsOneCheckOnlyWhenAllowed)
{
    state.config.check_new_version = false;
    bridge.timerCallback (ActionBridge::updateCheckTimerId);
    EXPECT_EQ (bridge.getVersionChecker(), nullptr);

    state.config.check_new_version = true;
    bridge.startTimer (ActionBridge::updateCheckTimerId, 5000);
    bridge.timerCallback (ActionBridge::updateCheckTimerId);
    EXPECT_FALSE (bridge.isTimerRunning (ActionBridge::updateCheckTimerId));
    auto* checker = bridge.getVersionChecker();
    ASSERT_NE (checker, nullptr);
    EXPECT_EQ (checker->getMode(), 0);
    EXPECT_EQ (checker->getNumChecksStarted(), 1);
    // The first check must have ended before the next step: its check function is about to be
    // replaced, and a request made while it still ran would be ignored, leaving the count at 1.
    ASSERT_TRUE (checker->waitForThreadToExit (5000));

    // A check the user asks for while one runs changes nothing.
    juce::WaitableEvent release;
    // Blocks the thread on the event, so the second request is certain to arrive during a check.
    // The count then stands at 2, one from the timer and one from the first request, and the mode
    // stays 1 although 0 was asked for last. The five second limit frees the thread if the signal
    // does not come.
    checker->check = [&release] (int, juce::Thread&) { release.wait (5000); };
    bridge.checkForUpdates (1);
    bridge.checkForUpdates (0);
    EXPECT_EQ (checker->getMode(), 1);
    EXPECT_EQ (checker->getNumChecksStarted(), 2);
    release.signal();

    // The check holds the event: it must be done with it before the event goes.
    EXPECT_TRUE (checker->waitForThreadToExit (5000));
}

TEST_F (DeferredTest, EndOfUnpackingFindsTheUserGuideAndCreatesTheEngine)
{
    const auto content = apptest::freshFolder();
    state.userContentFolder = content;
    // Each folder but the first fails one condition. docsExtra has a fitting name but gets no
    // guide below, while .docs_hidden and mydocs hold a guide but their names do not begin with
    // docs. This leaves docs_v001 as the one right result, whatever order the folders are listed
    // in.
    for (auto* folder : { "docs_v001", "docsExtra", ".docs_hidden", "mydocs" })
        content.getChildFile (folder).createDirectory();
    for (auto* guide : { "docs_v001", ".docs_hidden", "mydocs" })
        content.getChildFile (guide).getChildFile ("UsersGuideAndroid.html").create();

    // The request only marks the work as pending; handleUpdateNowIfNeeded then does it at once on
    // this thread, so the result can be tested without running the message loop.
    bridge.requestRescanAfterUnpack();
    bridge.handleUpdateNowIfNeeded();

    EXPECT_TRUE (bridge.areResourcesReady());
    EXPECT_TRUE (bridge.isEngineCreated());
    EXPECT_EQ (state.userGuideFile, content.getChildFile ("docs_v001/UsersGuideAndroid.html"));
}

TEST_F (DeferredTest, AnEngineWithoutAnAudioDeviceSaysSo)
{
    // No sound card and no JACK server under the default name: the engine still comes up.
    juce::StringArray bubbles;
    bridge.bubbleMessageHandler = [&bubbles] (const juce::String& text, int, int) { bubbles.add (text); };
    state.userContentFolder = apptest::freshFolder();
    bridge.requestRescanAfterUnpack();
    bridge.handleUpdateNowIfNeeded();

    ASSERT_TRUE (bridge.isEngineCreated());
    ASSERT_FALSE (bridge.isAudioDeviceRunning());
    EXPECT_TRUE (bubbles.joinIntoString ("|").contains ("No audio device could be opened")) << bubbles.joinIntoString ("|");
}

TEST_F (DeferredTest, AHeldEngineIsBuiltOnlyAfterTheWindowsFirstFrameOrASecond)
{
    // The time window tells the two triggers apart. With frames the engine must come within 800
    // ms, too early for the one second fallback. Without them it must not come before 900 ms,
    // which allows 100 ms of timer inaccuracy, and 5000 ms leaves room for a slow machine.
    struct Case { bool painted; int earliestMs, latestMs; const char* what; };
    const Case cases[] = {
        { true,  0,   800,  "painted: soon after the first frame, however many frames follow" },
        { false, 900, 5000, "never painted: after a second all the same" },
    };

    for (const auto& c : cases)
    {
        AppState caseState;
        ActionBridge held { caseState };
        caseState.userContentFolder = apptest::freshFolder();

        // The hold has to come before the update is handled: without it the same two calls create
        // the engine immediately, as the tests above show.
        held.holdEngineUntilWindowPainted();
        const auto start = juce::Time::getMillisecondCounter();
        held.requestRescanAfterUnpack();
        held.handleUpdateNowIfNeeded();
        EXPECT_TRUE (held.areResourcesReady()) << c.what;
        EXPECT_FALSE (held.isEngineCreated()) << c.what;

        // Frames keep coming while the tuner animates: none of them may put the engine off.
        auto* messages = juce::MessageManager::getInstance();
        // Unsigned subtraction gives the right interval even when the millisecond counter wraps:
        // from 0xFFFFFFF0 to 0x10 it is 32. The upper limit ends the loop if the engine does not
        // come, and the checks below then fail instead of the test hanging.
        while (! held.isEngineCreated() && juce::Time::getMillisecondCounter() - start < (juce::uint32) c.latestMs)
        {
            if (c.painted)
                held.windowPainted();
            (void) messages->runDispatchLoopUntil (5);
        }

        const auto elapsed = (int) (juce::Time::getMillisecondCounter() - start);
        EXPECT_TRUE (held.isEngineCreated()) << c.what;
        EXPECT_FALSE (held.isEngineHeldForWindow()) << c.what;
        EXPECT_GE (elapsed, c.earliestMs) << c.what;
        EXPECT_LT (elapsed, c.latestMs) << c.what;
    }
}

TEST_F (DeferredTest, NoUserGuideLeavesTheFileEmpty)
{
    state.userContentFolder = apptest::freshFolder();
    state.userContentFolder.getChildFile ("docs").createDirectory();
    bridge.requestRescanAfterUnpack();
    bridge.handleUpdateNowIfNeeded();
    EXPECT_EQ (state.userGuideFile, juce::File());
    bridge.openUserGuide();   // does nothing
}

TEST_F (DeferredTest, InstrumentLoadedSendsThePatchControllersOnEveryChannel)
{
    QuorAudio::SynthEngine synth;
    synth.midiCollector.reset (44100.0);
    QuorAudio::PatchConfig patch ("Test");
    state.synthEngine = &synth;
    state.currentPatch = &patch;

    // cc5 depends on the drag mode as well as on the glide: 0.25 gives 64 with dragGlide but 0
    // with dragRetrigger, and 3.0 ends at the controller limit of 127. cc69 is a switch, 127 when
    // releases are ignored and 0 otherwise.
    struct Case { int dragMode; float glide; bool ignoreRelease; int cc5; int cc69; };
    const Case cases[] = {
        { QuorAudio::PatchConfig::dragGlide, 0.25f, true, 64, 127 },
        { QuorAudio::PatchConfig::dragRetrigger, 0.25f, false, 0, 0 },
        { QuorAudio::PatchConfig::dragGlide, 3.0f, false, 127, 0 },
    };

    for (const auto& c : cases)
    {
        patch.drag_pitch_mode = c.dragMode;
        patch.glide_time = c.glide;
        patch.ignore_release = c.ignoreRelease;

        bridge.synthInstrumentLoaded (false);   // the outcome does not matter
        bridge.handleUpdateNowIfNeeded();

        const auto messages = apptest::takeSynthMessages (synth);
        ASSERT_EQ (messages.size(), 80u);
        // Five controllers on 16 channels make the 80 messages. Message 37, for example, belongs
        // to block 37 / 16 = 2, controller 10, and to channel 37 % 16 + 1 = 6. Controller 68 is
        // expected twice, so the order counts and not only the final values.
        const std::pair<int, int> expected[] = { { 69, c.cc69 }, { 68, 0 }, { 10, 64 }, { 5, c.cc5 }, { 68, 0 } };

        // In order, each controller on all 16 channels.
        for (size_t i = 0; i < messages.size(); ++i)
        {
            const auto& m = messages[i];
            ASSERT_TRUE (m.isController());
            EXPECT_EQ (m.getChannel(), (int) (i % 16) + 1);
            EXPECT_EQ (m.getControllerNumber(), expected[i / 16].first);
            EXPECT_EQ (m.getControllerValue(), expected[i / 16].second) << "controller " << expected[i / 16].first;
        }
    }
}

TEST_F (DeferredTest, MidiBeforeTheEngineIsDroppedAfterwardsItReachesTheSynthesiser)
{
    QuorAudio::SynthEngine synth;
    synth.midiCollector.reset (44100.0);
    // A synthesiser is present although the engine has not been created, so an empty collector
    // shows that the message was dropped for want of the engine and not for want of a target.
    state.synthEngine = &synth;

    std::thread midiThread ([this] { bridge.getToneSlotEngine().handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (1, 60, 0.5f)); });
    midiThread.join();
    bridge.handleUpdateNowIfNeeded();
    EXPECT_TRUE (apptest::takeSynthMessages (synth).empty());

    bridge.requestRescanAfterUnpack();
    bridge.handleUpdateNowIfNeeded();
    ASSERT_TRUE (bridge.isEngineCreated());
    ASSERT_NE (state.synthEngine, nullptr);   // the engine's own synthesiser from now on
    state.synthEngine->midiCollector.reset (44100.0);

    // A key from a MIDI device now sounds as a tone slot, on its slot's channel: slot 1, as the
    // key pressed before the engine existed still holds slot 0 (its messages were dropped).
    std::thread laterThread ([this] { bridge.getToneSlotEngine().handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (2, 64, 0.8f)); });
    laterThread.join();
    bridge.handleUpdateNowIfNeeded();
    const auto messages = apptest::takeSynthMessages (*state.synthEngine);
    ASSERT_FALSE (messages.empty());
    EXPECT_TRUE (messages.back().isNoteOn());
    EXPECT_EQ (messages.back().getChannel(), 2);
    EXPECT_EQ (messages.back().getNoteNumber(), 64);

    // The keyboard mirror of the tones does not play them a second time.
    state.synthEngine->midiCollector.reset (44100.0);
    bridge.getKeyboardState().noteOn (3, 67, 0.8f);
    bridge.handleUpdateNowIfNeeded();
    EXPECT_TRUE (apptest::takeSynthMessages (*state.synthEngine).empty());
}

TEST_F (DeferredTest, MetronomeGetsTheSoundsOfTheCurrentGroup)
{
    ASSERT_TRUE (generatedContent().getChildFile ("Clicks_v001").isDirectory()) << "content not generated";
    QuorAudio::SampleSetManager sets;
    sets.builtInFolder = generatedContent().getFullPathName().toStdString();
    sets.rescanSampleSets();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    formats.registerFormat (new QuorAudio::ESFAudioFormat(), false);
    QuorAudio::Metronome metronome;
    metronome.setAudioFormatManager (&formats);
    state.sampleSetManager = &sets;
    state.metronome = &metronome;

    auto& group = state.config.getCurrentMetronomePresetGroup();
    group.samplesetName = {};
    group.polySamplesetName = {};
    // Entry i of this list belongs to slot i + 2, after the main and the poly sounds. The unknown
    // name leaves its own slot 3 empty and does not move Cowbell up from slot 4. The two empty
    // names above fall back to Default Click and Digital.
    group.randomSampleSets = { "Woodblock", "No Such Set", "Cowbell" };

    bridge.loadMetronomeSoundsOfCurrentGroup();

    const std::pair<int, const char*> slots[] = { { 0, "Default Click" }, { 1, "Digital" }, { 2, "Woodblock" },
                                                  { 3, nullptr }, { 4, "Cowbell" } };
    for (const auto& [slot, name] : slots)
    {
        const auto* set = metronome.getClickSampleSet (slot);
        EXPECT_EQ (set == nullptr ? std::string ("none") : set->info.name, name == nullptr ? "none" : name) << slot;
    }

    ASSERT_NE (metronome.getCountingVoiceSampleSet(), nullptr);
    EXPECT_EQ (metronome.getCountingVoiceSampleSet()->info.name, "Female");
    ASSERT_NE (metronome.getCountInWordsSampleSet(), nullptr);
    EXPECT_EQ (metronome.getCountInWordsSampleSet()->info.name, "WordsFemale");
    // Both objects are locals and end before the fixture's state and bridge, so the pointers to
    // them are cleared here.
    state.metronome = nullptr;
    state.sampleSetManager = nullptr;
}

TEST_F (DeferredTest, FinishedDownloadTakesInItsFolder)
{
    const auto root = apptest::freshFolder();
    ScratchHome home (root, root.getChildFile ("bin"));
    ProgramRun run (home.bases);
    ASSERT_TRUE (run.startAndWaitForEngine());

    const auto clicks = generatedContent().getChildFile ("Clicks_v001");
    // Both folders exist, so only the flag in the message can keep Woodblock out: with false the
    // folder is not taken in, with true it is. The message queue takes over the messages created
    // with new.
    run.bridge.postMessage (new ActionBridge::DownloadFinishMessage (clicks.getChildFile ("Woodblock").getFullPathName(), false));
    run.bridge.postMessage (new ActionBridge::DownloadFinishMessage (clicks.getChildFile ("Cowbell").getFullPathName(), true));
    run.bridge.postMessage (new ActionBridge::DownloadMetadataMessage());
    (void) juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    QuorAudio::SampleSetInfo info;
    EXPECT_TRUE (run.state.sampleSetManager->getSampleSetInfo ("Cowbell", info));
    EXPECT_FALSE (run.state.sampleSetManager->getSampleSetInfo ("Woodblock", info));
}
