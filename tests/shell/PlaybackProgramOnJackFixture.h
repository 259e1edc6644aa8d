#pragma once

// The base of the recording and playback end-to-end tests: the real application on a JACK
// server at 48 kHz in a scratch home of its own, up once its device, recorder and playback
// transport are, the test client recording its first output, and a second client that can play
// a tone into its first input.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ZvtTransportSource.h"
#include "support/JackTestClient.h"
#include "support/TestSignals.h"

#include "ApplicationOnJackFixture.h"
#include "ShellTestSupport.h"

namespace shelltest
{

class PlaybackProgramOnJack : public ApplicationOnJack
{
protected:
    static constexpr int rate = jackRate;

    /** Long enough for any step of the program on a loaded machine. */
    static constexpr int deadlineMs = 30000;

    static constexpr double toneHz = 440.0;
    static constexpr float toneLevel = 0.5f;

    void TearDown() override
    {
        player.close();
        ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    /** Starts the server and the program, waits until the device, the recorder and the
        playback transport are up and the start-up page shows, and starts listening. */
    void launch (const char* homeName)
    {
        Launch how;
        how.homeName = homeName;
        how.savesRateAndBlockSize = true;
        how.readyTimeoutMs = 60000;
        how.ready = []
        {
            auto* s = AppState::getInstance();
            return s->actionBridge != nullptr && s->audioRecorder != nullptr && s->transportSource != nullptr
                && s->actionBridge->isAudioDeviceRunning();
        };
        how.notReady = "the engine, the device, the recorder or the playback transport did not come up";
        startApplication (how);
        ASSERT_FALSE (HasFatalFailure());

        bridge = state->actionBridge;
        transport = state->transportSource;
        ASSERT_TRUE (waitForStartupPage (*main));
        listen();
    }

    /** Starts the client's recording afresh: frames count from now. */
    void listen()
    {
        client.startRecording (60 * rate);
        EXPECT_TRUE (zvtest::JackTestClient::waitUntil ([this] { return client.getNumRecorded() > 0; }, deadlineMs));
    }

    /** Runs the message loop while the device plays about the given seconds. */
    void letPlay (double seconds)
    {
        const int until = client.getNumRecorded() + (int) (seconds * rate);
        EXPECT_TRUE (zvtest::JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= until; },
                                                        (int) (seconds * 1000.0) + deadlineMs));
    }

    /** The tone into the program's first input, from now until the player closes. */
    void startTone()
    {
        player.setPlayback (zvtest::TestSignals::sine (toneHz, rate, 60 * rate, toneLevel), false);
        ASSERT_TRUE (player.open());
        ASSERT_TRUE (player.connect (player.getName() + ":out", "Zorventa:in_1"));
        player.restartPlayback();
    }

    zvtest::JackTestClient player { "zvtestplay" };
    juce::TextButton missingButton { "missing" };
    ActionBridge* bridge = nullptr;
    ZvtTransportSource* transport = nullptr;
};

} // namespace shelltest
