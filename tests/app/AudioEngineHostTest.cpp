// The audio engine host on its own, without the controller: its settings reach the callbacks
// it makes, and on a private JACK server it opens the device, runs its callbacks in order
// (the input monitor passes the input through to the output) and lets the device go again.

#include "app/AppState.h"
#include "app/AudioEngineHost.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "support/JackTestClient.h"
#include "support/JackDeviceState.h"
#include "support/JackTestServer.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

using zvtest::JackTestClient;

// Follows one host from construction to release without opening a device. A setting made before
// createCallbacks() can be seen only in state.config; one made later is read straight from the
// callbacks' atomics.
TEST (AudioEngineHost, ItsSettingsReachTheCallbacksItMakesAndNothingNeedsADevice)
{
    // Sets up the framework's message manager. Declared first, so it goes last, after the host and
    // the state.
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    AudioEngineHost host (state);

    // Before the callbacks exist the settings are only stored.
    host.setInputMonitorLevel (0.7f);
    host.setInputMonitorEnabled (true);
    EXPECT_FLOAT_EQ (state.config.inputmon_level, 0.7f);
    EXPECT_EQ (host.getPassthroughCallback(), nullptr);

    host.createCallbacks();
    auto* monitor = host.getPassthroughCallback();
    // ASSERT rather than EXPECT, as the lines below dereference both pointers.
    ASSERT_NE (monitor, nullptr);
    ASSERT_NE (host.getUtilityCallback(), nullptr);

    host.setInputMonitorPan (0.25f);
    host.setInputMonitorLevel (0.5f);
    EXPECT_FLOAT_EQ (monitor->targetPan.load(), 0.25f);
    // Reading 0.5 here relies on the monitor still being on from the call made before
    // createCallbacks(); nothing switches it on again in between.
    EXPECT_FLOAT_EQ (monitor->targetGain.load(), 0.5f);
    host.setInputMonitorEnabled (false);
    EXPECT_FLOAT_EQ (monitor->targetGain.load(), 0.0f) << "a monitor switched off passes nothing";
    EXPECT_FLOAT_EQ (state.config.inputmon_level, 0.5f) << "and keeps its level for the next switch-on";

    host.setBluetoothSilenceMitigation (true);
    EXPECT_EQ (host.getUtilityCallback()->noiseEnabled.load(), 1);
    host.setBluetoothSilenceMitigation (false);
    EXPECT_EQ (host.getUtilityCallback()->noiseEnabled.load(), 0);

    // Without a device: nothing runs, and the device calls do nothing.
    EXPECT_FALSE (host.isAudioDeviceRunning());
    host.reopenAudioDevice (true);
    host.checkAudioDeviceList();
    host.setAnalyzePlayback (true);
    EXPECT_EQ (host.getAudioDeviceManager(), nullptr);
    EXPECT_EQ (host.keepDeviceState(), nullptr);

    host.teardown();
    host.releaseCallbacks();
    EXPECT_EQ (host.getPassthroughCallback(), nullptr);
    EXPECT_EQ (host.getUtilityCallback(), nullptr);
}

TEST (AudioEngineHostOnJack, OpensTheDevicePassesTheInputThroughTheMonitorAndLetsTheDeviceGo)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // Declared before the host, so that even when an ASSERT returns early the host is destroyed
    // while the server object still exists.
    zvtest::JackTestServer server;
    ASSERT_TRUE (server.start (48000, 256)) << server.getLastError().toStdString();

    AppState state;
    // The state stores the addresses of both tuners, so they sit outside the inner block and
    // outlive the host.
    QuorAudio::AudioTuner live (44100.0), output (44100.0);
    state.liveTuner = &live;
    state.outputTuner = &output;

    {
        AudioEngineHost host (state);
        host.createCallbacks();
        // The JACK set-up has to be in place before setUpAudioDevice(), which the device type
        // check below depends on.
        host.setKeptDeviceState (zvtest::jackDeviceState());
        host.setInputMonitorPan (0.5f);
        host.setInputMonitorLevel (1.0f);
        host.setInputMonitorEnabled (false);
        host.setUpAudioDevice();

        ASSERT_TRUE (host.isAudioDeviceRunning());
        EXPECT_EQ (host.getAudioDeviceManager()->getCurrentAudioDeviceType(), "JACK");
        EXPECT_EQ (host.deviceSampleRate.load(), 48000.0);
        ASSERT_NE (host.getListeningChain(), nullptr);
        EXPECT_TRUE (host.getListeningChain()->contains (&live));
        EXPECT_FALSE (host.getListeningChain()->contains (&output));
        host.setOutputTunerListening (true);
        EXPECT_TRUE (host.getListeningChain()->contains (&output));

        JackTestClient client { "zvtest" };
        ASSERT_TRUE (client.open());
        // One second at 48000 Hz holds exactly 440 cycles, so the end of the buffer meets its
        // start without a step.
        client.setPlayback (zvtest::TestSignals::sine (440.0, 48000.0, 48000, 0.5f), true);
        ASSERT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));
        ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));

        // Records 4800 samples, 100 ms, and takes the peak of the second half only, samples 2400
        // to 4799. EXPECT is needed in here, since an ASSERT cannot return from a lambda that
        // yields a value.
        const auto recordedPeak = [&client]
        {
            client.startRecording (4800);
            EXPECT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= 4800; }, 3000));
            return client.getRecording().getMagnitude (0, 2400, 2400);   // after the gain's ramp
        };

        EXPECT_LT (recordedPeak(), 0.01f) << "the monitor is off";
        host.setInputMonitorEnabled (true);
        // The condition never holds, so this is a plain 50 ms wait for the new target to reach the
        // output.
        JackTestClient::waitUntil ([] { return false; }, 50);
        // The sine peaks at 0.5, and -3 dB makes that about 0.35, well clear of both 0.2 and the
        // 0.01 allowed when off.
        EXPECT_GT (recordedPeak(), 0.2f) << "the centred monitor passes the input to both sides at -3 dB";
        host.setInputMonitorEnabled (false);
        JackTestClient::waitUntil ([] { return false; }, 50);
        EXPECT_LT (recordedPeak(), 0.01f);

        client.close();
        host.teardown();
        EXPECT_FALSE (host.isAudioDeviceRunning());
        EXPECT_EQ (host.getAudioDeviceManager(), nullptr);
        EXPECT_EQ (host.getListeningChain(), nullptr);
        // The listening switched on above does not survive the teardown.
        EXPECT_FALSE (host.isOutputTunerListening());
    }

    server.stop();
}

TEST (AudioEngineHostOnJack, ADeviceRestartedWithoutTheHostStillStoresItsRate)
{
    juce::ScopedJuceInitialiser_GUI gui;
    zvtest::JackTestServer server;
    ASSERT_TRUE (server.start (44100, 256)) << server.getLastError().toStdString();

    AppState state;
    AudioEngineHost host (state);
    host.createCallbacks();
    host.setKeptDeviceState (zvtest::jackDeviceState());
    host.setUpAudioDevice();
    ASSERT_TRUE (host.isAudioDeviceRunning());
    auto* manager = host.getAudioDeviceManager();

    // As the settings window does: the manager closes and reopens the device by itself.
    manager->closeAudioDevice();
    // Cleared between the close and the restart, so the 44100 expected below can only have been
    // stored by the restart and is not left over from setUpAudioDevice().
    host.deviceSampleRate.store (0.0);
    manager->restartLastAudioDevice();
    ASSERT_TRUE (host.isAudioDeviceRunning());
    EXPECT_EQ (host.deviceSampleRate.load(), 44100.0);

    // The manager pointer taken above is not used from here on: after a teardown the host has no
    // device manager.
    host.teardown();
    host.releaseCallbacks();
    server.stop();
}
