#pragma once

// The fixture of the metronome tab's end-to-end tests: the real application on a real audio
// device (a private JACK server with the dummy driver), the program's two outputs recorded by
// a JACK client of the tests, and mouse events through the main window's peer.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/ZorventaTunerApplication.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "pages/metronome/MetronomePage.h"
#include "support/JackTestClient.h"
#include "support/JackTestServer.h"
#include "support/TestSignals.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/NumericEntryView.h"

#include "ApplicationOnJackFixture.h"
#include "ShellTestSupport.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iostream>

using zvtest::JackTestClient;

namespace metroe2e
{
constexpr int rate = shelltest::jackRate, period = shelltest::jackPeriod;

using shelltest::pump;

inline double clockSeconds (clockid_t id)
{
    timespec t {};
    clock_gettime (id, &t);
    return (double) t.tv_sec + t.tv_nsec * 1.0e-9;
}

/** The gap between JACK's clock (CLOCK_MONOTONIC) and the metronome's (MONOTONIC_RAW). */
inline double rawToJackSeconds()
{
    const double a = clockSeconds (CLOCK_MONOTONIC_RAW);
    const double jack = (double) JackTestClient::serverTimeMicros() * 1.0e-6;
    const double b = clockSeconds (CLOCK_MONOTONIC_RAW);
    return jack - 0.5 * (a + b);
}

/** The frame gaps between consecutive onsets. */
inline std::vector<int> gapsOf (const juce::Array<int>& onsets)
{
    std::vector<int> gaps;
    for (int i = 1; i < onsets.size(); ++i)
        gaps.push_back (onsets[i] - onsets[i - 1]);
    return gaps;
}

/** A gap of one beat: exact (to a frame of rounding), or, after an xrun the device reported
    (a cycle missed on a busy machine), late by whole blocks. */
inline bool isBeatGap (int gap, int beat, bool xrunsSeen)
{
    const int d = std::abs (gap - beat);
    if (d <= 1)
        return true;
    return xrunsSeen && d <= 8 * period && (d % period <= 1 || d % period >= period - 1);
}

/** Whether a stretch the recording missed touches the frames from one onset to the next: a
    click that began in it is found late, where the recording resumed. */
inline bool touchesMissedFrames (int from, int to, const juce::Array<juce::Range<int>>& missed)
{
    for (const auto& m : missed)
        if (m.intersects ({ from, to + 1 }))
            return true;
    return false;
}

/** The first of the onsets whose gaps are judged: a click found in the recording's first few
    milliseconds may have begun before it and is left out, and so are the first `skip`. */
inline int firstJudgedOnset (const juce::Array<int>& onsets, int skip = 0)
{
    return juce::jmax (skip, ! onsets.isEmpty() && onsets.getFirst() < rate / 100 ? 1 : 0);
}

/** How many gaps between the judged onsets the recording held whole (no missed frames in them). */
inline int countWholeGaps (const juce::Array<int>& onsets, const juce::Array<juce::Range<int>>& missed, int skip = 0)
{
    int whole = 0;
    for (int i = firstJudgedOnset (onsets, skip) + 1; i < onsets.size(); ++i)
        whole += touchesMissedFrames (onsets[i - 1], onsets[i], missed) ? 0 : 1;
    return whole;
}

/** Whether every gap between the recorded clicks is one beat (see isBeatGap). The gaps the
    recording did not hold whole (missed, see JackTestClient::getMissedStretches) are left out,
    as long as at least minWhole are left to judge (record longer with recordUntil to have
    them on a loaded machine). */
inline ::testing::AssertionResult everyGapIsABeat (const juce::Array<int>& onsets, int beat, bool xrunsSeen,
                                                   const juce::Array<juce::Range<int>>& missed = {}, int minWhole = 3)
{
    const int first = firstJudgedOnset (onsets);
    std::vector<int> gaps;
    for (int i = first + 1; i < onsets.size(); ++i)
        gaps.push_back (onsets[i] - onsets[i - 1]);
    int judged = 0;
    for (size_t i = 0; i < gaps.size(); ++i)
    {
        if (touchesMissedFrames (onsets[first + (int) i], onsets[first + (int) i + 1], missed))
        {
            if (! isBeatGap (gaps[i], beat, xrunsSeen))
                std::cout << "a gap of " << gaps[i] << " frames next to frames the recording missed, not judged\n";
            continue;
        }
        ++judged;
        if (! isBeatGap (gaps[i], beat, xrunsSeen))
            return ::testing::AssertionFailure() << "a gap of " << gaps[i] << " frames, not " << beat
                                                 << (xrunsSeen ? " (give or take whole blocks after an xrun)" : "")
                                                 << ": " << ::testing::PrintToString (gaps);
    }
    if (judged < minWhole)
        return ::testing::AssertionFailure() << "only " << judged << " of the gaps were recorded whole, not " << minWhole
                                             << ": " << ::testing::PrintToString (gaps) << ", missed stretches: " << missed.size();
    return ::testing::AssertionSuccess();
}

inline int countGaps (const std::vector<int>& gaps, int frames)
{
    return (int) std::count (gaps.begin(), gaps.end(), frames);
}

} // namespace metroe2e

using namespace metroe2e;

class MetronomePageEndToEnd : public shelltest::ApplicationOnJack
{
protected:
    void SetUp() override
    {
        startApplication ({ .homeName = "metro-home",
                            .savesRateAndBlockSize = true,
                            .ready = [this] {
                                return state->metronome != nullptr && state->actionBridge != nullptr
                                    && state->actionBridge->isAudioDeviceRunning()
                                    && state->metronome->getClickSetSize (0) > 0;
                            },
                            .readyTimeoutMs = 20000,
                            .notReady = "the engine did not start on the JACK device with its click sounds" });
        if (HasFatalFailure())
            return;

        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
        main->getTabs().setCurrentTabIndex (MainComponent::metroTab);
        page = main->getMetronomePage();
        ASSERT_NE (page, nullptr);
        ASSERT_TRUE (JackTestClient::waitUntil ([this] { return page->isShowing(); }, 3000));
        pump (100);

        ASSERT_TRUE (client.connect ("Zorventa:out_2", "zvtest:in_2"));
    }

    /** Saves the settings and quits (as the close button and the quit command do), then starts
        the program again in the same home. */
    void restartKeepingSettings()
    {
        AppState::getInstance()->actionBridge->saveAllSettings();
        app->shutdown();
        app = nullptr;
        pump (100);
        client.close();

        keepHome = true;
        SetUp();
    }

    /** A mouse event through the main window's peer, at a point of the component. */
    void mouse (juce::Component& c, juce::Point<int> local, bool down)
    {
        mouseAtScreen (c.localPointToGlobal (local), down, 30);
    }

    void press (juce::Component& c)    { mouse (c, c.getLocalBounds().getCentre(), false); mouse (c, c.getLocalBounds().getCentre(), true); }
    void release (juce::Component& c)  { mouse (c, c.getLocalBounds().getCentre(), false); }
    void click (juce::Component& c)    { press (c); release (c); pump (30); }

    /** Records seconds of output from now; returns the buffer. */
    juce::AudioBuffer<float> record (double seconds, const std::function<void()>& during = {})
    {
        client.startRecording ((int) (seconds * rate));
        JackTestClient::waitUntil ([this] { return client.getNumRecorded() > 0; }, 2000);
        if (during)
            during();
        JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= (int) (seconds * rate); }, (int) (seconds * 1000) + 4000);
        return client.getRecording();
    }

    /** Records from now: during() starts what is to be heard; the recording runs for at least
        `seconds` of its own frames, then on until enough (the recording so far, the stretches
        it missed) holds: a loaded machine that makes the recording miss stretches gets a longer
        one, not one with too little to judge. Returns the recording that held enough; fails
        the test when none did within maxSeconds. */
    juce::AudioBuffer<float> recordUntil (double seconds,
                                          const std::function<bool (const juce::AudioBuffer<float>&, const juce::Array<juce::Range<int>>&)>& enough,
                                          const std::function<void()>& during = {}, double maxSeconds = 30.0)
    {
        const int capacity = (int) (maxSeconds * rate);
        client.startRecording (capacity);
        JackTestClient::waitUntil ([this] { return client.getNumRecorded() > 0; }, 5000);
        if (during)
            during();

        juce::AudioBuffer<float> held;
        bool heard = false;
        juce::uint32 lastCheck = 0;
        JackTestClient::waitUntil ([&]
        {
            const int frames = client.getNumRecorded();
            const auto now = juce::Time::getMillisecondCounter();
            if (frames < (int) (seconds * rate) || (now - lastCheck < 100 && frames < capacity))
                return false;
            lastCheck = now;
            // The recording first: every stretch missed before its last frame is known by then.
            held = client.getRecording();
            heard = enough (held, client.getMissedStretches());
            return heard || frames >= capacity;
        }, (int) (maxSeconds * 1000) + 10000);
        EXPECT_TRUE (heard) << "not enough recorded whole in " << held.getNumSamples() << " frames, "
                            << client.getMissedStretches().size() << " stretches missed";
        return held;
    }

    /** Records from now: during() starts what is to be heard, then the message loop runs
        (calling poll() at every turn) until the recording holds `clicks` clicks and tailFrames
        more frames after the last of them, counted on the recording's own frames, not the
        wall clock, and at least wholeGaps of the gaps between the clicks were recorded whole
        (see countWholeGaps; more clicks when stretches were missed). Fails the test when that
        takes longer than a generous bound. */
    juce::AudioBuffer<float> recordClicks (int clicks, int tailFrames, const std::function<void()>& during,
                                           const std::function<void()>& poll = {}, double maxSeconds = 40.0,
                                           int wholeGaps = 0)
    {
        client.startRecording ((int) (maxSeconds * rate));
        JackTestClient::waitUntil ([this] { return client.getNumRecorded() > 0; }, 5000);
        during();

        auto lastCheck = juce::Time::getMillisecondCounter();
        const bool heard = JackTestClient::waitUntil ([&]
        {
            if (poll)
                poll();
            const auto now = juce::Time::getMillisecondCounter();
            if (now - lastCheck < 50)
                return false;
            lastCheck = now;
            const auto recording = client.getRecording();
            return holdsClicks (recording, clicks, tailFrames)
                && (wholeGaps == 0 || countWholeGaps (zvtest::TestSignals::onsets (recording, 0, 0.02f, 2000), client.getMissedStretches()) >= wholeGaps);
        }, (int) (maxSeconds * 1000));
        EXPECT_TRUE (heard) << "fewer than " << clicks << " clicks in " << client.getNumRecorded() << " frames";
        return client.getRecording();
    }

    static bool holdsClicks (const juce::AudioBuffer<float>& recording, int clicks, int tailFrames)
    {
        const auto onsets = zvtest::TestSignals::onsets (recording, 0, 0.02f, 2000);
        return onsets.size() >= clicks && recording.getNumSamples() >= onsets[clicks - 1] + tailFrames;
    }

    int xruns() const
    {
        auto* device = AppState::getInstance()->actionBridge->getAudioDeviceManager()->getCurrentAudioDevice();
        return device != nullptr ? device->getXRunCount() : 0;
    }

    MetronomePage* page = nullptr;
};

