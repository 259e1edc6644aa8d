// The polyrhythm page on a real audio device: a private JACK server with the dummy driver
// runs the controller's callbacks, the page is worked with mouse events on a real window and
// a JACK client of the test records what the program puts out.

#include "MetroWidgetTestSupport.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/SampleSet.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "pages/metronome/MetroPolyrhythmConfigView.h"
#include "pages/metronome/MetronomeConfigView.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "support/JackTestClient.h"
#include "support/JackDeviceState.h"
#include "support/JackTestServer.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <vector>

using zvtest::JackTestClient;

namespace
{

/** A private JACK server with the dummy driver and an engine controller in AppState whose
    device runs on it, until the object goes (so does a sample-set manager given to start). */
struct ControllerOnJack
{
    ~ControllerOnJack()
    {
        auto* state = AppState::getInstance();
        state->actionBridge = nullptr;
        bridge.reset();
        if (installedSets)
            state->sampleSetManager = nullptr;
        server.stop();
    }

    /** Starts the server at the rate, puts the sets (if any) in AppState, then creates the
        controller's engine on the server's device. */
    ::testing::AssertionResult start (int sampleRate, QuorAudio::SampleSetManager* sets = nullptr)
    {
        if (! server.start (sampleRate, 256))
            return ::testing::AssertionFailure() << server.getLastError().toStdString();

        auto* state = AppState::getInstance();
        if (sets != nullptr)
        {
            state->sampleSetManager = sets;
            installedSets = true;
        }

        bridge = std::make_unique<ActionBridge> (*state);
        state->actionBridge = bridge.get();
        bridge->setKeptDeviceState (zvtest::jackDeviceState());
        bridge->createEngine();

        if (state->metronome == nullptr)
            return ::testing::AssertionFailure() << "the engine has no metronome";
        if (! bridge->isAudioDeviceRunning())
            return ::testing::AssertionFailure() << "the JACK device does not run";
        return ::testing::AssertionSuccess();
    }

    zvtest::JackTestServer server;
    std::unique_ptr<ActionBridge> bridge;
    bool installedSets = false;
};

/** The click sounds of a loaded set by label, copied. */
std::map<std::string, std::vector<float>> clicksOf (const QuorAudio::SampleSet* set)
{
    std::map<std::string, std::vector<float>> clicks;
    if (set != nullptr)
        for (const auto& s : set->samples)
            if (s.audio != nullptr && s.audio->getNumSamples() > 0)
                clicks[s.label].assign (s.audio->getReadPointer (0), s.audio->getReadPointer (0) + s.audio->getNumSamples());
    return clicks;
}

/** How well the recording matches a click sound starting within slack frames of a frame: the
    best normalised correlation, and where it is. */
double bestMatch (const juce::AudioBuffer<float>& b, int frame, int slack, const std::vector<float>& click, int& where)
{
    constexpr int length = 600;
    const int n = juce::jmin (length, (int) click.size());
    double yy = 0.0;
    for (int i = 0; i < n; ++i)
        yy += (double) click[(size_t) i] * click[(size_t) i];
    double best = 0.0;
    for (int start = frame - slack; start <= frame + slack; ++start)
    {
        if (start < 0 || start + n > b.getNumSamples())
            continue;
        const float* x = b.getReadPointer (0, start);
        double xy = 0.0, xx = 0.0;
        for (int i = 0; i < n; ++i)
        {
            xy += (double) x[i] * click[(size_t) i];
            xx += (double) x[i] * x[i];
        }
        if (xx > 0.0 && yy > 0.0 && xy / std::sqrt (xx * yy) > best)
        {
            best = xy / std::sqrt (xx * yy);
            where = start;
        }
    }
    return best;
}

/** The best match of any of a set's clicks. */
double bestMatch (const juce::AudioBuffer<float>& b, int frame, int slack,
                  const std::map<std::string, std::vector<float>>& clicks, int& where)
{
    double best = 0.0;
    for (const auto& [label, click] : clicks)
    {
        int at = frame;
        if (const double m = bestMatch (b, frame, slack, click, at); m > best)
        {
            best = m;
            where = at;
        }
    }
    return best;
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
    ControllerOnJack jack;
    ASSERT_TRUE (jack.start (48000));
    auto* state = AppState::getInstance();
    auto* bridge = jack.bridge.get();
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
        MetroPolyrhythmConfigView page { ViewContext::program() };
        page.setSize (360, 760);
        pagetest::TestWindow window (page);

        JackTestClient client { "zvtest" };
        ASSERT_TRUE (client.open());
        ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));

        // 3 against 4: the meter section on with its default counts, then start on the page.
        window.clickAt (window.pointOf (page.getMeterPolySwitch()));
        ASSERT_TRUE (state->config.polybeat_enabled);
        constexpr int seconds = 7;
        client.startRecording (48000 * seconds);
        JackTestClient::waitUntil ([&] { return client.getNumRecorded() > 4800; }, 2000);
        window.clickAt (window.pointOf (page.getMetroToggleButton()));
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
                window.clickAt (p);
                window.clickAt (p);
            }
        }
        EXPECT_TRUE (page.isTimerRunning (MetroPolyrhythmConfigView::highlightTimerId));
        EXPECT_EQ (litA, (std::set<int> { 0, 1, 2, 3 }));
        EXPECT_EQ (litB, (std::set<int> { 0, 1, 2 }));
        ASSERT_TRUE (tapped);

        window.clickAt (window.pointOf (page.getMetroToggleButton()));
        EXPECT_FALSE (bridge->isMetronomeRunning());
        metrotest::pump (50);

        const auto recorded = client.getRecording();
        const auto onsets = zvtest::TestSignals::onsets (recorded, 0, 0.05f, 2000);
        auto xrunCount = [bridge]
        {
            auto* device = bridge->getAudioDeviceManager()->getCurrentAudioDevice();
            return device != nullptr ? device->getXRunCount() : 0;
        };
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
        auto nearestOnsetTo = [&] (int frame)
        {
            int nearest = -1;
            for (int o : onsets)
                if (nearest < 0 || std::abs (o - frame) < std::abs (nearest - frame))
                    nearest = o;
            return nearest - frame;
        };

        // Cycles the test client missed leave silence in the recording, and a click that began
        // in one is found late or not at all: the clicks next to those stretches are not judged.
        const auto missed = client.getMissedStretches();
        auto nextToMissed = [&] (int from, int to)
        {
            for (const auto& m : missed)
                if (m.intersects ({ from - tolerance, to + tolerance + 1 }))
                    return true;
            return false;
        };
        auto judged = [&] (int frame, const char* what)
        {
            if (! nextToMissed (frame, frame))
                return true;
            std::cout << what << " at " << frame << " is next to frames the recording missed, not judged\n";
            return false;
        };

        // The first bar (96000 frames at 120 bpm): the poly downbeat with the main one on the bar
        // start, the loud poly pulses alone a third and two thirds on, the soft main beats alone
        // on beats 2, 3 and 4, and nothing else.
        const int bar = onsets[0];
        int inFirstBar = 0;
        for (int o : onsets)
            inFirstBar += o < bar + 96000 - tolerance ? 1 : 0;
        if (! nextToMissed (bar, bar + 96000))
        {
            EXPECT_EQ (inFirstBar, 6);
        }
        const float downbeat = peakAt (recorded, bar);
        for (int offset : { 32000, 64000 })
        {
            if (! judged (bar + offset, "a poly pulse"))
                continue;
            const int o = onsetNear (bar + offset);
            ASSERT_GE (o, 0) << "no poly pulse near " << offset;
            const float level = peakAt (recorded, o);
            EXPECT_GT (level, 0.25f) << offset;
            EXPECT_LT (level, downbeat) << offset;
        }
        for (int offset : { 24000, 48000, 72000 })
        {
            if (! judged (bar + offset, "a main beat"))
                continue;
            const int o = onsetNear (bar + offset);
            ASSERT_GE (o, 0) << "no main beat near " << offset;
            const float level = peakAt (recorded, o);
            EXPECT_TRUE (level > 0.05f && level < 0.2f) << offset << ": " << level;
        }

        // The third bar, after the taps: the second poly pulse is gone, the rest plays on.
        // The bars are found by their loud downbeats (the other clicks are at most 0.5).
        // A downbeat lost in missed frames would shift the count, so the third bar's is the
        // one nearest its place; where that place was missed, the place itself stands for it.
        std::vector<int> downbeats;
        for (int o : onsets)
            if (peakAt (recorded, o) > 0.6f)
                downbeats.push_back (o);
        ASSERT_GE (downbeats.size(), nextToMissed (bar, bar + 2 * 96000) ? 2u : 3u);
        int later = bar + 2 * 96000;
        if (judged (later, "the third downbeat"))
        {
            const auto nearest = *std::min_element (downbeats.begin(), downbeats.end(), [&] (int a, int b)
                                                    { return std::abs (a - later) < std::abs (b - later); });
            EXPECT_NEAR (nearest - bar, 2 * 96000, 2 * tolerance);
            later = nearest;
        }
        ASSERT_LT (later + 96000, recorded.getNumSamples());
        if (judged (later + 32000, "the tapped-off poly pulse"))
        {
            EXPECT_LT (onsetNear (later + 32000) >= 0 ? peakAt (recorded, onsetNear (later + 32000)) : 0.0f, 0.02f);
        }
        if (judged (later + 64000, "the last poly pulse"))
        {
            const int lastPoly = onsetNear (later + 64000);
            ASSERT_GE (lastPoly, 0) << "the nearest onset is " << nearestOnsetTo (later + 64000) << " frames away, "
                                    << xrunCount() << " xruns";
            EXPECT_GT (peakAt (recorded, lastPoly), 0.25f);
        }
        if (judged (later + 24000, "the second beat"))
        {
            const int secondBeat = onsetNear (later + 24000);
            ASSERT_GE (secondBeat, 0);
            EXPECT_GT (peakAt (recorded, secondBeat), 0.05f);
            EXPECT_LT (peakAt (recorded, secondBeat), 0.2f);
        }
        client.close();
    }
}

// Voice B's sound chosen in the page's sound pop-up with the mouse: it is stored as the
// polyrhythm's own set, loaded into its slot and heard from then on, while voice A keeps its set.
TEST (PolyrhythmPageJack, TheSoundChosenForVoiceBIsWhatVoiceBPlays)
{
    juce::ScopedJuceInitialiser_GUI gui;
    metrotest::ScopedFreshConfig fresh;
    const auto content = juce::File (ZV_BINARY_DIR).getChildFile ("content");
    ASSERT_TRUE (content.getChildFile ("Clicks_v001").isDirectory()) << "content not generated";

    QuorAudio::SampleSetManager sets;
    sets.builtInFolder = content.getFullPathName().toStdString();
    sets.rescanSampleSets();

    // The built-in sets play at their own rate, so the device runs at it: the clicks come out
    // sample for sample.
    ControllerOnJack jack;
    ASSERT_TRUE (jack.start (44100, &sets));
    auto* state = AppState::getInstance();
    auto* bridge = jack.bridge.get();
    auto& metronome = *state->metronome;

    auto& group = state->config.getCurrentMetronomePresetGroup();
    group.samplesetName = "Beep";
    group.polySamplesetName = "Digital";
    bridge->loadMetronomeSoundsOfCurrentGroup();
    const auto digital = clicksOf (metronome.getClickSampleSet (1));
    ASSERT_FALSE (digital.empty());
    state->config.tempo = 240.0;   // a bar a second
    state->config.metro_accent = false;
    state->config.polybeat_enabled = true;

    {
        MetroPolyrhythmConfigView page { ViewContext::program() };
        page.setSize (360, 760);
        pagetest::TestWindow window (page);

        // Only voice B sounds, so every click heard is one of B's.
        window.clickAt (window.pointOf (page.getMeterMixButton (1)));
        ASSERT_EQ (state->config.polybeat_mix_mode, 1);

        JackTestClient client { "zvtest" };
        ASSERT_TRUE (client.open());
        ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));
        constexpr int rate = 44100, seconds = 6;
        client.startRecording (rate * seconds);
        JackTestClient::waitUntil ([&] { return client.getNumRecorded() > rate / 10; }, 2000);
        window.clickAt (window.pointOf (page.getMetroToggleButton()));
        ASSERT_TRUE (bridge->isMetronomeRunning());
        JackTestClient::waitUntil ([&] { return client.getNumRecorded() > rate * 5 / 2; }, 6000);

        // The pop-up at B's sound button; its play button shows the metronome running.
        window.clickAt (window.pointOf (page.getMeterSoundButton (true)));
        metrotest::pump (30);
        auto* view = page.getSoundView();
        ASSERT_NE (view, nullptr);
        ASSERT_TRUE (page.getSoundCallOut() != nullptr && page.getSoundCallOut()->isVisible());
        EXPECT_TRUE (view->getPlayButton().getToggleState());
        auto* sounds = dynamic_cast<MetronomeSoundOptionsPage*> (view->getCurrentView());
        ASSERT_NE (sounds, nullptr);
        ConfigurationRowView* cowbell = nullptr;
        for (size_t i = 0; i < sounds->getSetNames().size(); ++i)
            if (sounds->getSetNames()[i] == "Cowbell")
                cowbell = sounds->getRow (MetronomeSoundOptionsPage::firstSoundRow + (int) i);
        ASSERT_NE (cowbell, nullptr);
        view->getViewport().setViewPosition (0, juce::jmax (0, cowbell->getY() - 40));
        ASSERT_TRUE (cowbell->isShowing());

        const int beforeChoice = client.getNumRecorded();
        window.clickAt (window.pointOf (*cowbell));
        const int afterChoice = client.getNumRecorded();
        EXPECT_EQ (group.polySamplesetName, "Cowbell");
        EXPECT_EQ (group.samplesetName, "Beep");
        ASSERT_NE (metronome.getClickSampleSet (1), nullptr);
        EXPECT_EQ (metronome.getClickSampleSet (1)->info.name, "Cowbell");
        EXPECT_EQ (metronome.getClickSampleSet (0)->info.name, "Beep");
        const auto cowbellClicks = clicksOf (metronome.getClickSampleSet (1));

        // "Done" closes it; the page names B's new sound.
        metrotest::pump (250);
        window.clickAt (window.pointOf (view->getBackButton()));
        metrotest::pump (50);
        EXPECT_FALSE (page.getSoundCallOut()->isVisible());
        EXPECT_EQ (page.getMeterSoundButton (true).getButtonText(), "Cowbell");

        JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= rate * seconds; }, 8000);
        window.clickAt (window.pointOf (page.getMetroToggleButton()));
        EXPECT_FALSE (bridge->isMetronomeRunning());
        metrotest::pump (50);   // the stop's announcement, before the message loop goes
        client.close();

        // Every pulse before the choice is one of Digital's sounds, every pulse from a block
        // after it one of Cowbell's. The pulses come a third of a bar apart (Cowbell rings
        // into the next, so they are found from the one before rather than by level); each
        // is matched where it fits best, within four blocks of its place.
        const auto recorded = client.getRecording();
        const auto onsets = zvtest::TestSignals::onsets (recorded, 0, 0.02f, 2000);
        ASSERT_FALSE (onsets.isEmpty());
        constexpr int third = rate / 3, tolerance = 4 * 256;
        int early = 0, late = 0;
        for (int expected = onsets[0]; expected + 1024 + tolerance < recorded.getNumSamples(); expected += third)
        {
            int at = expected;
            const double d = bestMatch (recorded, expected, tolerance, digital, at);
            int cowbellAt = expected;
            const double c = bestMatch (recorded, expected, tolerance, cowbellClicks, cowbellAt);
            if (c > d)
                at = cowbellAt;
            if (at < beforeChoice - 1024)
            {
                ++early;
                EXPECT_GT (d, 0.75) << at;
                EXPECT_GT (d, c + 0.3) << at;
            }
            else if (at > afterChoice + 2048)
            {
                ++late;
                EXPECT_GT (c, 0.75) << at;
                EXPECT_GT (c, d + 0.3) << at;
            }
            expected = at;
        }
        EXPECT_GE (early, 4);
        EXPECT_GE (late, 6);
    }
}
