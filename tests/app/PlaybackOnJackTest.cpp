// File playback in the running program on a JACK device: the engine's transport is heard at
// the stored level and follows a new one, goes through the tuners while it is analysed and
// back to the device when stopped, and its loop is kept by save-all and by the end of the
// engine.
#include "ProgramHomeTest.h"
#include "StartupTestSupport.h"

#include "app/AudioDeviceCallbackChain.h"
#include "app/ZvtTransportSource.h"
#include "support/JackDeviceState.h"
#include "support/JackTestClient.h"
#include "support/JackTestServer.h"
#include "support/TestSignals.h"

using zvtest::JackTestClient;

namespace
{
// The tone is written at this same rate, so its 20 seconds make 960000 frames and one recording of
// 300 ms makes 14400.
constexpr int jackRate = 48000, jackPeriod = 256;
constexpr int patience = 60000;
} // namespace

class PlaybackOnJackTest : public apptest::ProgramHomeTest
{
protected:
    // The JACK server and the saved device state have to be there before the run starts, since the
    // program picks its device while starting. The client connects last because the out ports it
    // names belong to the running program. A failed ASSERT ends this method and skips the test
    // body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE (server.start (jackRate, jackPeriod)) << server.getLastError().toStdString();
        ASSERT_TRUE (zvtest::saveJackDeviceState (home.home));
        run = std::make_unique<apptest::ProgramRun> (home.bases);
        ASSERT_TRUE (run->startAndWaitForEngine());
        ASSERT_TRUE (bridge().isAudioDeviceRunning());
        // Collected so that a test can demand that playback put up no message at all.
        bridge().bubbleMessageHandler = [this] (const juce::String& text, int, int) { bubbles.add (text); };

        ASSERT_TRUE (client.open());
        ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));
        ASSERT_TRUE (client.connect ("Zorventa:out_2", "zvtest:in_2"));

        tone = root.getChildFile ("tone.wav");
        // Twenty seconds at a peak of 0.5 on both channels: long enough that the file does not run
        // out while one case plays and records.
        ASSERT_TRUE (zvtest::TestSignals::writeWav (zvtest::TestSignals::sine (440.0, jackRate, jackRate * 20, 0.5f, 2),
                                                    jackRate, tone));
    }

    // Client and program go before the server, so neither loses its device while still running.
    // Resetting a run that a test has already ended, or that was never made, does nothing.
    void TearDown() override
    {
        client.close();
        run.reset();
        server.stop();
        apptest::ProgramHomeTest::TearDown();
    }

    // This and transport() dereference run, so neither may be called once a test has reset it.
    ActionBridge& bridge() { return run->bridge; }
    ZvtTransportSource& transport() { return *run->state.transportSource; }

    /** The loudest sample the device put out on its first channel over the next 300 ms. */
    float heardPeak()
    {
        constexpr int frames = jackRate * 3 / 10;
        client.startRecording (frames);
        // EXPECT, because an ASSERT cannot return from a method with a result; after a timeout the
        // peak is taken from whatever was recorded.
        EXPECT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= frames; }, patience));
        const auto recording = client.getRecording();
        return recording.getMagnitude (0, 0, recording.getNumSamples());
    }

    // Loading does not finish within the open call, hence the wait before starting. A position
    // past 0.1 s shows that the transport really moves before anything is recorded. A failed
    // ASSERT leaves this helper, not the test that called it.
    void openAndPlay()
    {
        ASSERT_TRUE (bridge().openPlaybackFile (tone.getFullPathName(), false));
        ASSERT_TRUE (JackTestClient::waitUntil ([this] { return transport().isLoaded(); }, patience));
        bridge().startFilePlayback();
        ASSERT_TRUE (JackTestClient::waitUntil ([this] { return transport().getPositionSeconds() > 0.1; }, patience));
    }

    zvtest::JackTestServer server;
    std::unique_ptr<apptest::ProgramRun> run;
    JackTestClient client { "zvtest" };
    juce::StringArray bubbles;
    juce::File tone;
};

TEST_F (PlaybackOnJackTest, TheFileIsHeardAtTheLevelAndThroughTheTunersOnlyWhileAnalysed)
{
    ASSERT_NE (run->state.transportSource, nullptr);
    EXPECT_EQ (bridge().getTransportPlayer().getCurrentSource(), run->state.transportSource);
    auto* chain = bridge().getListeningChain();
    ASSERT_NE (chain, nullptr);

    // The bounds are the tone's peak of 0.5 times the level, give or take a fifth: 0.5, 0.125 and
    // 0.25. The three ranges do not overlap, so a level left over from the case before would fail.
    struct Case { bool analysed; float level, low, high; };
    for (const auto& c : { Case { false, 1.0f, 0.4f, 0.6f }, Case { false, 0.25f, 0.1f, 0.15f },
                           Case { true, 0.5f, 0.2f, 0.3f } })
    {
        SCOPED_TRACE (juce::String (c.analysed ? "analysed" : "straight") + " at " + juce::String (c.level));
        // Flag and level are set while no file is open, so playback has to pick up both when it
        // starts.
        run->state.config.analyze_playback = c.analysed;
        bridge().setFilePlaybackLevel (c.level);
        openAndPlay();

        EXPECT_EQ (chain->getMainCallback(), c.analysed ? &bridge().getTransportPlayer() : nullptr);
        const float peak = heardPeak();
        EXPECT_GE (peak, c.low);
        EXPECT_LE (peak, c.high);

        // Stopped, it is silent, and no longer goes through the tuners.
        bridge().stopFilePlayback();
        EXPECT_EQ (chain->getMainCallback(), nullptr);
        // The condition never holds, so this is a plain 100 ms pause that lets sound already on
        // its way run out before silence is measured.
        JackTestClient::waitUntil ([] { return false; }, 100);
        EXPECT_LT (heardPeak(), 0.01f);
        bridge().closePlaybackFile();
    }
    EXPECT_TRUE (bubbles.isEmpty()) << bubbles.joinIntoString ("|");
}

TEST_F (PlaybackOnJackTest, SaveAllAndTheEndOfTheEngineKeepTheLoop)
{
    const auto sideFile = ActionBridge::loopSideFileFor (tone);
    // The second argument of setPlaybackLoopRange is a length, not an end: 3.0 and 4.0 further
    // down are stored as loop_start and loop_length.
    ASSERT_TRUE (bridge().openPlaybackFile (tone.getFullPathName(), false));
    bridge().setPlaybackLoopRange (1.5, 2.5);
    (void) bridge().saveAllSettings();
    EXPECT_TRUE (sideFile.loadFileAsString().contains ("\"loop_start\": 1.5")) << sideFile.loadFileAsString();

    bridge().closePlaybackFile();
    openAndPlay();
    bridge().setPlaybackLoopRange (3.0, 4.0);
    // No save-all comes before this, so the new range has to reach the side file while the run is
    // being taken down.
    run.reset();
    EXPECT_TRUE (sideFile.loadFileAsString().contains ("\"loop_start\": 3.0")) << sideFile.loadFileAsString();
    EXPECT_TRUE (sideFile.loadFileAsString().contains ("\"loop_length\": 4.0")) << sideFile.loadFileAsString();
}
