// The polyrhythm page on a real audio device: a private JACK server with the dummy driver
// runs the controller's callbacks, the page is worked with mouse events on a real window and
// a JACK client of the test records what the program puts out.

#include "MetroWidgetTestSupport.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetroPolyrhythmConfigView.h"
#include "support/JackTestClient.h"
#include "support/JackTestServer.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using zvtest::JackTestClient;

namespace
{
std::unique_ptr<juce::XmlElement> jackDeviceState()
{
    auto e = std::make_unique<juce::XmlElement> ("DEVICESETUP");
    e->setAttribute ("deviceType", "JACK");
    e->setAttribute ("audioOutputDeviceName", "system");
    e->setAttribute ("audioInputDeviceName", "system");
    return e;
}

/** Peak of the recording in the few frames after an onset. */
float peakAt (const juce::AudioBuffer<float>& b, int frame)
{
    return b.getMagnitude (0, frame, juce::jmin (32, b.getNumSamples() - frame));
}
} // namespace

TEST (PolyrhythmPageJack, ThreeAgainstFourIsHeardAndTheHighlightFollows)
{
    juce::ScopedJuceInitialiser_GUI gui;
    metrotest::ScopedFreshConfig fresh;
    zvtest::JackTestServer server;
    ASSERT_TRUE (server.start (48000, 256)) << server.getLastError().toStdString();

    auto* state = AppState::getInstance();
    auto bridge = std::make_unique<ActionBridge> (*state);
    state->actionBridge = bridge.get();
    bridge->setKeptDeviceState (jackDeviceState());
    bridge->createEngine();
    ASSERT_NE (state->metronome, nullptr);
    ASSERT_TRUE (bridge->isAudioDeviceRunning());
    auto& metronome = *state->metronome;

    // Main clicks quiet, poly clicks loud: the recording tells them apart by level.
    std::vector<float> soft (64, 0.15f), loud (64, 0.5f);
    auto soundsOf = [] (std::vector<float>& samples)
    {
        std::vector<QuorAudio::MetronomeSound> sounds;
        for (const char* name : { "beat", "bar", "subdiv", "accent" })
            sounds.push_back ({ name, samples.data(), (int) samples.size(), 48000 });
        return sounds;
    };
    ASSERT_TRUE (metronome.loadClickSounds (0, soundsOf (soft), 0.0f));
    ASSERT_TRUE (metronome.loadClickSounds (1, soundsOf (loud), 0.0f));
    state->config.tempo = 120.0;
    state->config.metro_accent = false;

    {
        MetroPolyrhythmConfigView page;
        page.setSize (360, 760);
        metrotest::TestWindow window (page);
        auto centre = [&] (juce::Component& c) { return window.getWindow().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat(); };

        JackTestClient client { "zvtest" };
        ASSERT_TRUE (client.open());
        ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));

        // 3 against 4: the meter section on with its default counts, then start on the page.
        window.click (centre (page.getMeterPolySwitch()));
        ASSERT_TRUE (state->config.polybeat_enabled);
        constexpr int seconds = 7;
        client.startRecording (48000 * seconds);
        JackTestClient::waitUntil ([&] { return client.getNumRecorded() > 4800; }, 2000);
        window.click (centre (page.getMetroToggleButton()));
        ASSERT_TRUE (bridge->isMetronomeRunning());

        // While it plays the highlight timer lights one pad at a time in each grid.
        std::set<int> litA, litB;
        bool tapped = false;
        const auto startMs = juce::Time::getMillisecondCounter();
        while (client.getNumRecorded() < 48000 * seconds && juce::Time::getMillisecondCounter() - startMs < 12000)
        {
            metrotest::pump (10);
            for (bool b : { false, true })
            {
                auto& grid = page.getBeatGrid (b);
                int lit = 0;
                for (int i = 0; i < grid.getNumberOfPads(); ++i)
                    if (grid.getPad (i)->highlighted)
                    {
                        ++lit;
                        (b ? litB : litA).insert (i);
                    }
                EXPECT_LE (lit, 1);
            }
            // In the second bar, poly pad 2 is tapped twice: accented, then off.
            if (! tapped && client.getNumRecorded() > 48000 * 5 / 2)
            {
                tapped = true;
                const auto& g = page.getBeatGrid (true);
                const auto p = window.getWindow().getLocalPoint (&g, g.getPadBounds (1).getCentre()).toFloat();
                window.click (p);
                window.click (p);
            }
        }
        EXPECT_TRUE (page.isTimerRunning (MetroPolyrhythmConfigView::highlightTimerId));
        EXPECT_EQ (litA, (std::set<int> { 0, 1, 2, 3 }));
        EXPECT_EQ (litB, (std::set<int> { 0, 1, 2 }));
        ASSERT_TRUE (tapped);

        window.click (centre (page.getMetroToggleButton()));
        EXPECT_FALSE (bridge->isMetronomeRunning());
        metrotest::pump (50);

        const auto recorded = client.getRecording();
        const auto onsets = zvtest::TestSignals::onsets (recorded, 0, 0.05f, 2000);
        ASSERT_GE (onsets.size(), 8) << onsets.size();

        // A busy machine can hold the dummy driver back by whole blocks, without JACK counting
        // an xrun, so the clicks are matched to within four blocks: the nearest other click
        // is a sixth of a bar away. (The sample-exact grid is the offline render's test.)
        const int tolerance = 4 * 256;
        auto onsetNear = [&] (int frame)
        {
            for (int o : onsets)
                if (std::abs (o - frame) <= tolerance)
                    return o;
            return -1;
        };

        // The first bar (96000 frames at 120 bpm): the poly downbeat with the main one on the bar
        // start, the loud poly pulses alone a third and two thirds on, the soft main beats alone
        // on beats 2, 3 and 4, and nothing else.
        const int bar = onsets[0];
        int inFirstBar = 0;
        for (int o : onsets)
            inFirstBar += o < bar + 96000 - tolerance ? 1 : 0;
        EXPECT_EQ (inFirstBar, 6);
        const float downbeat = peakAt (recorded, bar);
        for (int offset : { 32000, 64000 })
        {
            const int o = onsetNear (bar + offset);
            ASSERT_GE (o, 0) << "no poly pulse near " << offset;
            const float level = peakAt (recorded, o);
            EXPECT_GT (level, 0.25f) << offset;
            EXPECT_LT (level, downbeat) << offset;
        }
        for (int offset : { 24000, 48000, 72000 })
        {
            const int o = onsetNear (bar + offset);
            ASSERT_GE (o, 0) << "no main beat near " << offset;
            const float level = peakAt (recorded, o);
            EXPECT_TRUE (level > 0.05f && level < 0.2f) << offset << ": " << level;
        }

        // The third bar, after the taps: the second poly pulse is gone, the rest plays on.
        // The bars are found by their loud downbeats (the other clicks are at most 0.5).
        std::vector<int> downbeats;
        for (int o : onsets)
            if (peakAt (recorded, o) > 0.6f)
                downbeats.push_back (o);
        ASSERT_GE (downbeats.size(), 3u);
        const int later = downbeats[2];
        EXPECT_NEAR (later - bar, 2 * 96000, 2 * tolerance);
        ASSERT_LT (later + 96000, recorded.getNumSamples());
        EXPECT_LT (onsetNear (later + 32000) >= 0 ? peakAt (recorded, onsetNear (later + 32000)) : 0.0f, 0.02f);
        const int lastPoly = onsetNear (later + 64000), secondBeat = onsetNear (later + 24000);
        ASSERT_GE (lastPoly, 0);
        ASSERT_GE (secondBeat, 0);
        EXPECT_GT (peakAt (recorded, lastPoly), 0.25f);
        EXPECT_GT (peakAt (recorded, secondBeat), 0.05f);
        EXPECT_LT (peakAt (recorded, secondBeat), 0.2f);
        client.close();
    }

    state->actionBridge = nullptr;
    bridge.reset();
    server.stop();
}
