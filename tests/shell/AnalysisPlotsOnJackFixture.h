#pragma once

// The real program on a private JACK server at 48 kHz with one analysis plot shown in a
// window of its own, the way the analysis page will hold it: a scrolling display joins the
// engine controller's listening chain (after the live tuner), every plot reads the program's
// live tuner. A second JACK client plays generated tones into the program's first input; mouse
// events reach the plot through its window's peer.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/AudioDeviceCallbackChain.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "support/JackTestClient.h"

#include "ApplicationOnJackFixture.h"
#include "ShellTestSupport.h"

#include <memory>

namespace shelltest
{

class AnalysisPlotsOnJack : public ApplicationOnJack
{
protected:
    void TearDown() override
    {
        if (listener != nullptr)
            if (auto* chain = state != nullptr && state->actionBridge != nullptr ? state->actionBridge->getListeningChain() : nullptr)
                chain->removeCallback (listener);
        listener = nullptr;
        window = nullptr;
        player.close();
        ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    /** Starts the server and the program in the named scratch home and waits until the engine,
        the live tuner and the device are up. */
    void launch (const char* homeName)
    {
        Launch how = engineAndDeviceLaunch (homeName);
        how.savesRateAndBlockSize = true;
        startApplication (how);
        ASSERT_FALSE (HasFatalFailure());
        ASSERT_NE (state->liveTuner, nullptr);
    }

    QuorAudio::AudioTuner& liveTuner()  { return *state->liveTuner; }

    /** Shows the plot in a window of its own at the given size; a plot that is an audio callback
        (the scrolling display) joins the listening chain, as the page adds it. */
    void show (juce::Component& plot, int width, int height, juce::AudioIODeviceCallback* audio = nullptr)
    {
        window = std::make_unique<juce::DocumentWindow> ("Analysis plot", juce::Colours::black, 0, true);
        window->setUsingNativeTitleBar (true);
        window->setContentNonOwned (&plot, false);
        plot.setSize (width, height);
        window->setContentComponentSize (width, height);
        window->setTopLeftPosition (60, 60);
        window->setVisible (true);
        window->toFront (false);
        pump (50);

        if (audio != nullptr)
        {
            listener = audio;
            state->actionBridge->getListeningChain()->addCallback (audio);
        }
    }

    /** Plays the signal into the program's first input from now on (once, or looped). */
    void play (const juce::AudioBuffer<float>& signal, bool loop = false)
    {
        player.setPlayback (signal, loop);
        if (! player.isOpen())
        {
            ASSERT_TRUE (player.open());
            ASSERT_TRUE (player.connect (player.getName() + ":out", "Zorventa:in_1"));
        }
        player.restartPlayback();
    }

    /** Runs the message loop until the live tuner has taken the given seconds of input more. */
    void letPlay (double seconds)
    {
        const auto until = liveTuner().getInputSampleCount() + (std::int64_t) (seconds * jackRate);
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return liveTuner().getInputSampleCount() >= until; }, (int) (seconds * 1000.0) + 30000));
    }

    /** A mouse event on the plot at a local point, stamped gapMs after the one before. */
    void mouseOnPlot (juce::Component& plot, juce::Point<float> local, bool down, int gapMs)
    {
        auto* peer = plot.getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += gapMs;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                peer->globalToLocal (plot.localPointToGlobal (local)),
                                down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                eventTime);
    }

    /** A tap (press and release 30 ms later) at the plot's centre, gapMs after the last event. */
    void tap (juce::Component& plot, int gapMs)
    {
        const auto centre = plot.getLocalBounds().getCentre().toFloat();
        mouseOnPlot (plot, centre, true, gapMs);
        mouseOnPlot (plot, centre, false, 30);
        pump (5);
    }

    zvtest::JackTestClient player { "zvtone" };
    std::unique_ptr<juce::DocumentWindow> window;
    juce::AudioIODeviceCallback* listener = nullptr;
};

} // namespace shelltest
