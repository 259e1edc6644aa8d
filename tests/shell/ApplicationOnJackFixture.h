#pragma once

// The base of the fixtures that run the real application on a real audio device: a private
// JACK server with the dummy driver, the program in a scratch home whose saved audio set-up
// names the server's device (with the built resource packs as its installed content), a JACK
// client of the tests that records the program's first output, and mouse events through the
// main window's peer.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/sound/synth/SynthEngine.h"
#include "shell/MainComponent.h"
#include "shell/ZorventaTunerApplication.h"
#include "support/JackDeviceState.h"
#include "support/JackTestClient.h"
#include "support/JackTestServer.h"

#include "ShellTestSupport.h"

#include <functional>
#include <memory>
#include "support/TestScratch.h"

namespace shelltest
{
constexpr int jackRate = 48000, jackPeriod = 256;

inline void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

class ApplicationOnJack : public ::testing::Test
{
protected:
    /** How the program is started and when it counts as up. */
    struct Launch
    {
        const char* homeName = "";
        bool savesRateAndBlockSize = false;   // the saved set-up also names jackRate and jackPeriod
        std::function<bool()> ready;          // what the tests need has come up
        int readyTimeoutMs = 20000;
        const char* notReady = "";
    };

    /** A launch into the given home that counts the program as up once its engine has been
        created and its device runs. */
    Launch engineAndDeviceLaunch (const char* homeName)
    {
        return { .homeName = homeName,
                 .ready = [this] {
                     return state->actionBridge != nullptr && state->actionBridge->isEngineCreated()
                         && state->actionBridge->isAudioDeviceRunning();
                 },
                 .readyTimeoutMs = 60000,
                 .notReady = "engine or device did not come up" };
    }

    /** A launch that counts the program as up once it can sound a note: its engines (with the
        live tuner), its device and its instrument with the samples loaded. */
    Launch instrumentLaunch (const char* homeName)
    {
        return { .homeName = homeName,
                 .ready = [this] {
                     return state->actionBridge != nullptr && state->liveTuner != nullptr && state->synthEngine != nullptr
                         && state->actionBridge->isAudioDeviceRunning() && state->currentPatch != nullptr
                         && state->synthEngine->getLoadedSampleSetName().isNotEmpty();
                 },
                 .readyTimeoutMs = 60000,
                 .notReady = "engine, device or instrument did not come up" };
    }

    /** Starts the server, then the program in its home (emptied first unless keepHome is set),
        waits until launch.ready holds, and opens the client with the program's "out_1"
        connected to its "in_1". Returns at the first fatal failure. */
    void startApplication (const Launch& launch)
    {
        ASSERT_TRUE (server.start (jackRate, jackPeriod)) << server.getLastError().toStdString();

        home = useScratchHome (zvtest::testScratch(), launch.homeName, keepHome);
        const auto data = home.getChildFile (".config/Zorventa");
        ASSERT_TRUE (data.createDirectory());

        // The built-in content from the build, where an installed program finds it.
        const auto assets = data.getChildFile ("assets");
        if (! assets.exists())
        {
            ASSERT_TRUE (juce::File (ZV_BINARY_DIR).getChildFile ("ZorventaResources").createSymbolicLink (assets, true));
        }

        ASSERT_TRUE (launch.savesRateAndBlockSize ? zvtest::saveJackDeviceState (home, jackRate, jackPeriod)
                                                  : zvtest::saveJackDeviceState (home));

        initialiseGui();
        app = std::make_unique<ZorventaTunerApplication>();
        app->initialise ({});

        state = AppState::getInstance();
        main = state->mainComponent;
        ASSERT_NE (main, nullptr);

        // The engines and the device come up on the message loop.
        ASSERT_TRUE (zvtest::JackTestClient::waitUntil (launch.ready, launch.readyTimeoutMs)) << launch.notReady;

        ASSERT_TRUE (client.open());
        ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));
    }

    void TearDown() override
    {
        client.close();

        if (app != nullptr)
        {
            app->shutdown();
            app = nullptr;
        }

        pump (50);
        server.stop();
    }

    /** Stops the server and starts it again, waiting until the program's device is back. No
        client of this process may talk to the server until the program has let its dead
        device go, so the tests' own clients (this one's, the given player's) close first. */
    void restartTheServer (zvtest::JackTestClient& player)
    {
        auto* bridge = state->actionBridge;
        auto* manager = bridge->getAudioDeviceManager();
        player.close();
        client.close();
        server.stop();
        ASSERT_TRUE (zvtest::JackTestClient::waitUntil ([&] { auto* d = manager->getCurrentAudioDevice();
                                                              return d == nullptr || d->getTypeName() != "JACK"; }, 60000));
        ASSERT_TRUE (server.start (jackRate, jackPeriod)) << server.getLastError().toStdString();
        ASSERT_TRUE (zvtest::JackTestClient::waitUntil ([&] { return bridge->isAudioDeviceRunning()
                                                                  && manager->getCurrentAudioDeviceType() == "JACK"; }, 60000))
            << "the device did not come back";
    }

    /** A mouse event through the main window's peer at a point of the screen, stamped gapMs
        after the one before. */
    void mouseAtScreen (juce::Point<int> screen, bool down, int gapMs)
    {
        auto* peer = main->getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += gapMs;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (screen.toFloat()),
                                down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                eventTime);
    }

    zvtest::JackTestServer server;
    zvtest::JackTestClient client { "zvtest" };
    juce::File home;
    bool keepHome = false;
    std::unique_ptr<ZorventaTunerApplication> app;
    AppState* state = nullptr;
    MainComponent* main = nullptr;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
} // namespace shelltest
