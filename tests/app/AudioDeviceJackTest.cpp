// The controller on a real audio device: a private JACK server with the dummy driver runs
// the device callbacks, and a JACK client of the tests plays into the program's input and
// records its output.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/synth/SynthEngine.h"
#include "support/AlsaTestConfig.h"
#include "support/JackTestClient.h"
#include "support/JackDeviceState.h"
#include "support/JackTestServer.h"
#include "support/TestScratch.h"
#include "support/TestSignals.h"
#include "synth/SynthTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

using zvtest::JackTestClient;

namespace
{

/** Frequency of a steady tone from its rising zero crossings (interpolated). */
double zeroCrossingFrequency (const float* x, int n, double rate)
{
    double first = -1.0, last = -1.0;
    int count = 0;
    for (int i = 1; i < n; ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            const double t = (i - 1) + x[i - 1] / (double) (x[i - 1] - x[i]);
            if (first < 0.0)
                first = t;
            else
                ++count;
            last = t;
        }
    return count > 0 ? rate * count / (last - first) : 0.0;
}

/** Listens in the listening chain: per block, the input's peak and whether the metronome ran. */
struct BlockProbe final : juce::AudioIODeviceCallback
{
    explicit BlockProbe (const QuorAudio::Metronome& m) : metronome (m) {}

    void audioDeviceIOCallbackWithContext (const float* const* in, int numIn, float* const* out, int numOut,
                                           int n, const juce::AudioIODeviceCallbackContext&) override
    {
        const int b = blocks.load();
        if (b < capacity)
        {
            peaks[(size_t) b] = numIn > 0 ? juce::FloatVectorOperations::findMaximum (in[0], n) : 0.0f;
            running[(size_t) b] = metronome.running;
            blocks.store (b + 1);
        }
        for (int ch = 0; ch < numOut; ++ch)
            juce::FloatVectorOperations::clear (out[ch], n);
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    static constexpr int capacity = 4096;
    const QuorAudio::Metronome& metronome;
    std::array<float, capacity> peaks {};
    std::array<bool, capacity> running {};
    std::atomic<int> blocks { 0 };
};

class JackDeviceTest : public ::testing::Test
{
protected:
    void startServerAndEngine (int rate = 48000, int period = 256, std::unique_ptr<juce::XmlElement> kept = zvtest::jackDeviceState())
    {
        ASSERT_TRUE (server.start (rate, period)) << server.getLastError().toStdString();
        startEngine (std::move (kept));
    }

    void startEngine (std::unique_ptr<juce::XmlElement> kept = zvtest::jackDeviceState())
    {
        bridge = std::make_unique<ActionBridge> (state);
        bridge->setKeptDeviceState (std::move (kept));
        bridge->createEngine();
    }

    void TearDown() override
    {
        client.close();
        bridge.reset();
        server.stop();
    }

    void openClient()
    {
        ASSERT_TRUE (client.open());
    }

    juce::ScopedJuceInitialiser_GUI juceInit;
    zvtest::JackTestServer server;
    AppState state;
    std::unique_ptr<ActionBridge> bridge;
    JackTestClient client { "zvtest" };
};
} // namespace

TEST_F (JackDeviceTest, OpensTheJackDeviceWithEveryEngine)
{
    startServerAndEngine (48000, 256);
    ASSERT_TRUE (bridge->isAudioDeviceRunning());
    EXPECT_TRUE (bridge->isEngineCreated());
    EXPECT_EQ (bridge->getAudioDeviceManager()->getCurrentAudioDeviceType(), "JACK");
    auto* device = bridge->getAudioDeviceManager()->getCurrentAudioDevice();
    EXPECT_EQ (device->getCurrentSampleRate(), 48000.0);
    EXPECT_EQ (device->getCurrentBufferSizeSamples(), 256);
    EXPECT_EQ (bridge->getAudioEngineHost().deviceSampleRate.load(), 48000.0);

    for (const void* p : { (const void*) state.synthEngine, (const void*) state.liveTuner, (const void*) state.outputTuner,
                           (const void*) state.metronome, (const void*) state.droneSequencer, (const void*) state.audioFormatManager })
        EXPECT_NE (p, nullptr);

    // The device callbacks run: the live tuner takes in the input.
    const auto clock = state.liveTuner->sampleClock.get();
    EXPECT_TRUE (JackTestClient::waitUntil ([&] { return state.liveTuner->sampleClock.get() > clock + 48000 / 4; }, 3000));
    EXPECT_EQ (state.liveTuner->getSampleRate(), 48000.0);

    bridge->destroyEngines();
    EXPECT_EQ (state.metronome, nullptr);
    EXPECT_FALSE (bridge->isAudioDeviceRunning());
}

TEST_F (JackDeviceTest, TunerHearsA440OnTheInput)
{
    startServerAndEngine (48000, 256);
    openClient();
    client.setPlayback (zvtest::TestSignals::sine (440.0, 48000.0, 48000, 0.5f), true);
    ASSERT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));

    auto& tuner = *state.liveTuner;
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return std::abs (tuner.detectedNote.get() - 69.0) < 0.1; }, 5000))
        << tuner.detectedNote.get();
    // The median of readings over half a second: a frame that holds a cycle missed on a busy
    // machine (a jump in the tone) does not decide the result.
    std::vector<double> notes, hertz;
    for (int i = 0; i < 25; ++i)
    {
        JackTestClient::waitUntil ([] { return false; }, 20);
        notes.push_back (tuner.detectedNote.get());
        hertz.push_back (tuner.frequency.get());
    }
    std::sort (notes.begin(), notes.end());
    std::sort (hertz.begin(), hertz.end());
    EXPECT_NEAR (notes[notes.size() / 2], 69.0, 0.01);     // within 1 cent
    EXPECT_NEAR (hertz[hertz.size() / 2], 440.0, 440.0 * (std::pow (2.0, 1.0 / 1200.0) - 1.0));
}

TEST_F (JackDeviceTest, MetronomeClicksOnTheSampleGrid)
{
    constexpr int period = 256;
    startServerAndEngine (48000, period);
    auto& metronome = *state.metronome;

    std::vector<float> click (64, 0.5f);
    std::vector<QuorAudio::MetronomeSound> sounds;
    for (const char* name : { "beat", "bar", "subdiv", "accent" })
        sounds.push_back ({ name, click.data(), (int) click.size(), 48000 });
    ASSERT_TRUE (metronome.loadClickSounds (0, sounds, 0.0f));
    metronome.setTempo (120.0);

    openClient();
    ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));
    ASSERT_TRUE (client.connect ("Zorventa:out_2", "zvtest:in_2"));
    JackTestClient::waitUntil ([] { return false; }, 100);

    auto* device = bridge->getAudioDeviceManager()->getCurrentAudioDevice();
    const int xrunsBefore = device->getXRunCount();
    client.startRecording (48000 * 3);
    JackTestClient::waitUntil ([&] { return client.getNumRecorded() > 4800; }, 2000);
    bridge->requestMetronomeStart();
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= 48000 * 3; }, 6000));
    EXPECT_TRUE (metronome.running);

    const auto recorded = client.getRecording();
    const auto onsets = zvtest::TestSignals::onsets (recorded, 0, 0.02f, 2000);
    ASSERT_GE (onsets.size(), 5) << "clicks: " << onsets.size();
    // The first click starts its block (the start request is served before the mixing
    // chain renders); every later one lies exactly one beat on.
    // A cycle the program itself missed on a busy machine (an xrun it reports) delays the
    // clicks after it by whole blocks; without one the grid is exact.
    EXPECT_EQ (onsets[0] % period, 0) << onsets[0];
    const bool programMissedCycles = device->getXRunCount() != xrunsBefore;
    for (int i = 1; i < onsets.size(); ++i)
    {
        const int gap = onsets[i] - onsets[i - 1];
        if (programMissedCycles)
            EXPECT_EQ ((gap - 24000) % period, 0) << i << ": " << gap;
        else
            EXPECT_EQ (gap, 24000) << i;
    }
}

TEST_F (JackDeviceTest, SynthesiserNoteSoundsAtItsPitch)
{
    startServerAndEngine (48000, 256);
    auto* synth = state.synthEngine;
    synth->setReverbEnabled (false);
    synth->getSynthesiser().addSound (synthtest::makeSound (synthtest::sine (440.0, 48000.0, 48000 * 4), 48000.0, 0, 127, 69.0f));

    openClient();
    ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));
    ASSERT_TRUE (client.connect ("Zorventa:out_2", "zvtest:in_2"));

    auto on = juce::MidiMessage::noteOn (1, 72, 0.9f);
    on.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
    synth->midiCollector.addMessageToQueue (on);
    JackTestClient::waitUntil ([] { return false; }, 200);

    client.startRecording (48000);
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= 48000; }, 4000));
    const auto recorded = client.getRecording();
    ASSERT_GT (recorded.getMagnitude (0, 0, 48000), 0.01f);
    // The median of 100 ms windows: a cycle missed on a busy machine leaves a silent gap that
    // spoils only the window it falls in.
    std::vector<double> estimates;
    for (int start = 0; start + 4800 <= 48000; start += 4800)
        estimates.push_back (zeroCrossingFrequency (recorded.getReadPointer (0, start), 4800, 48000.0));
    std::sort (estimates.begin(), estimates.end());
    const double expected = 440.0 * std::pow (2.0, 3.0 / 12.0);
    EXPECT_NEAR (estimates[estimates.size() / 2], expected, expected * 0.001);
}

TEST_F (JackDeviceTest, ServerThatGoesAwayAndComesBackIsRecovered)
{
    // Alone, the program waits without a device while the server is away. Beside a default
    // ALSA device (what a desktop's sound server plug-in gives) that one stands in meanwhile,
    // and JACK, the chosen type, is taken back when its server returns; following the
    // default device too.
    struct Case { const char* setUp; bool alsaDefault, followDefault; };
    for (const auto c : { Case { "the machine's own ALSA devices", false, false },
                          Case { "a default ALSA device beside", true, false },
                          Case { "a default ALSA device beside, following the default", true, true } })
    {
        SCOPED_TRACE (c.setUp);
        zvtest::AlsaTestConfig alsa (zvtest::testScratch().getChildFile ("alsa/recovery.conf"));
        if (c.alsaDefault)
        {
            ASSERT_TRUE (alsa.addNullDefault());
        }

        startServerAndEngine (48000, 512);
        auto* manager = bridge->getAudioDeviceManager();
        if (c.followDefault)
            bridge->setAlwaysUseSystemDefaultDevice (true);
        ASSERT_TRUE (bridge->isAudioDeviceRunning());
        ASSERT_EQ (manager->getCurrentAudioDeviceType(), "JACK");

        server.stop();
        EXPECT_TRUE (JackTestClient::waitUntil ([&] { auto* d = manager->getCurrentAudioDevice();
                                                      return d == nullptr || d->getTypeName() != "JACK"; }, 3000));
        // The controller lets the dead device go within a poll. (Until then this process must not
        // open a JACK client of its own: the server start below probes with one, and the
        // library's clean-up of dead clients would pull the state from under the dead device.)
        if (c.alsaDefault)
        {
            EXPECT_TRUE (JackTestClient::waitUntil ([&] { return bridge->isAudioDeviceRunning(); }, 3000));
            EXPECT_EQ (manager->getCurrentAudioDeviceType(), "ALSA");
            // The stand-in is not taken for the choice.
            const auto chosen = manager->createStateXml();
            ASSERT_NE (chosen, nullptr);
            EXPECT_EQ (chosen->getStringAttribute ("deviceType"), "JACK");
        }

        ASSERT_TRUE (server.start (48000, 512)) << server.getLastError().toStdString();
        EXPECT_TRUE (JackTestClient::waitUntil ([&] { return bridge->isAudioDeviceRunning()
                                                              && manager->getCurrentAudioDeviceType() == "JACK"; }, 8000))
            << manager->getCurrentAudioDeviceType();

        // Every callback is still registered: the input reaches the tuner again.
        const auto clock = state.liveTuner->sampleClock.get();
        EXPECT_TRUE (JackTestClient::waitUntil ([&] { return state.liveTuner->sampleClock.get() > clock + 48000 / 4; }, 3000));

        bridge.reset();
        server.stop();
        state.config.always_use_sysdefault_device = false;
    }
}

TEST_F (JackDeviceTest, NoDeviceLeavesEnginesAndKeepsTheChoice)
{
    // No server of this name: nothing opens (unless the machine has a sound card of its own).
    setenv ("JACK_DEFAULT_SERVER", "zvtest_nothing_here", 1);
    startEngine (zvtest::jackDeviceState ("system"));

    EXPECT_TRUE (bridge->isEngineCreated());
    EXPECT_NE (state.metronome, nullptr);
    EXPECT_NE (state.liveTuner, nullptr);
    if (bridge->getAudioDeviceManager()->getCurrentAudioDevice() == nullptr)
    {
        EXPECT_FALSE (bridge->isAudioDeviceRunning());
    }

    bridge->requestMetronomeStart();   // no device: nothing to crash on
    bridge->closeAudioDevice();
    ASSERT_NE (bridge->getKeptDeviceState(), nullptr);
    EXPECT_EQ (bridge->getKeptDeviceState()->getStringAttribute ("deviceType"), "JACK");
    EXPECT_EQ (bridge->getKeptDeviceState()->getStringAttribute ("audioOutputDeviceName"), "system");
}

TEST_F (JackDeviceTest, FallbackDevicesDoNotReplaceTheSavedChoice)
{
    startServerAndEngine (48000, 256, zvtest::jackDeviceState ("Headset"));
    ASSERT_TRUE (bridge->isAudioDeviceRunning());   // the default device instead
    bridge->closeAudioDevice();
    ASSERT_NE (bridge->getKeptDeviceState(), nullptr);
    EXPECT_EQ (bridge->getKeptDeviceState()->getStringAttribute ("audioOutputDeviceName"), "Headset");
}

TEST_F (JackDeviceTest, TunersFollowTheDeviceFormat)
{
    struct Case { int rate, period, outputSteps; };
    for (const auto c : { Case { 44100, 64, 16 }, Case { 48000, 1024, 2 }, Case { 96000, 256, 8 },
                          Case { 48000, 2048, 1 }, Case { 96000, 4096, 1 } })
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, " + juce::String (c.period));
        startServerAndEngine (c.rate, c.period);
        ASSERT_TRUE (bridge->isAudioDeviceRunning());

        bridge->setOutputTunerFollowsInput (true);
        EXPECT_TRUE (bridge->getListeningChain()->contains (state.outputTuner));
        EXPECT_EQ (state.liveTuner->pendingFrameSize.get(), 8192);
        EXPECT_EQ (state.liveTuner->hopsPerFrame.get(), 4);
        EXPECT_EQ (state.outputTuner->pendingFrameSize.get(), 2048);
        // A block longer than the window still advances the analysis (never zero steps).
        EXPECT_EQ (state.outputTuner->hopsPerFrame.get(), c.outputSteps);

        EXPECT_TRUE (JackTestClient::waitUntil ([&] { return state.liveTuner->getSampleRate() == (double) c.rate
                                                                  && state.liveTuner->frameSize.get() == 8192; }, 3000));
        bridge->setOutputTunerFollowsInput (false);
        EXPECT_FALSE (bridge->getListeningChain()->contains (state.outputTuner));

        bridge.reset();
        server.stop();
    }
}

TEST_F (JackDeviceTest, RoundTripFromOutputClickToTunerInput)
{
    constexpr int period = 256;
    startServerAndEngine (48000, period);
    auto& metronome = *state.metronome;
    std::vector<float> click (64, 0.5f);
    std::vector<QuorAudio::MetronomeSound> sounds { { "beat", click.data(), 64, 48000 } };
    ASSERT_TRUE (metronome.loadClickSounds (0, sounds, 0.0f));

    BlockProbe probe (metronome);
    bridge->getListeningChain()->addCallback (&probe);
    openClient();
    ASSERT_TRUE (client.connect ("Zorventa:out_1", "Zorventa:in_1"));   // loop the output back
    JackTestClient::waitUntil ([] { return false; }, 100);

    bridge->requestMetronomeStart();
    JackTestClient::waitUntil ([&] { return probe.blocks.load() > 200; }, 3000);
    bridge->getListeningChain()->removeCallback (&probe);

    const int n = probe.blocks.load();
    int startBlock = -1, heardBlock = -1;
    for (int b = 0; b < n; ++b)
        if (probe.running[(size_t) b]) { startBlock = b - 1; break; }   // the probe runs before the start is served
    for (int b = juce::jmax (0, startBlock); b < n; ++b)
        if (probe.peaks[(size_t) b] > 0.02f) { heardBlock = b; break; }

    ASSERT_GE (startBlock, 0);
    ASSERT_GE (heardBlock, 0);
    const int roundTrip = heardBlock - startBlock;
    std::cout << "[ round trip ] click written to the output reaches the input " << roundTrip
              << " block(s) later (" << period << "-frame blocks, JACK dummy driver)\n";
    RecordProperty ("round_trip_blocks", roundTrip);
    EXPECT_GE (roundTrip, 1);
    EXPECT_LE (roundTrip, 3);
}

TEST_F (JackDeviceTest, AnalysedPlaybackReachesTheTunerAndIsHeardOnce)
{
    startServerAndEngine (48000, 256);
    juce::ToneGeneratorAudioSource tone;   // stands in for the playback transport
    tone.setFrequency (330.0);
    tone.setAmplitude (0.4f);
    bridge->getTransportPlayer().setSource (&tone);

    openClient();
    ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));
    bridge->setAnalyzePlayback (true);
    EXPECT_EQ (bridge->getListeningChain()->getMainCallback(), &bridge->getTransportPlayer());

    const double expectedNote = 69.0 + 12.0 * std::log2 (330.0 / 440.0);
    auto& tuner = *state.liveTuner;
    EXPECT_TRUE (JackTestClient::waitUntil ([&] { return std::abs (tuner.detectedNote.get() - expectedNote) < 0.05; }, 5000))
        << tuner.detectedNote.get();

    client.startRecording (9600);
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= 9600; }, 3000));
    EXPECT_NEAR (client.getRecording().getMagnitude (0, 0, 9600), 0.4f, 0.02f);   // once, not twice

    bridge->setAnalyzePlayback (false);
    EXPECT_EQ (bridge->getListeningChain()->getMainCallback(), nullptr);
    client.startRecording (9600);
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= 9600; }, 3000));
    EXPECT_NEAR (client.getRecording().getMagnitude (0, 4800, 4800), 0.4f, 0.02f);   // straight to the device again

    bridge->destroyEngines();   // before the tone source goes
}

TEST_F (JackDeviceTest, CloseReopenAndTheFollowDefaultSwitch)
{
    startServerAndEngine (48000, 256);
    auto* manager = bridge->getAudioDeviceManager();
    auto* device = manager->getCurrentAudioDevice();

    bridge->reopenAudioDevice (false);   // open already: nothing changes
    EXPECT_EQ (manager->getCurrentAudioDevice(), device);

    bridge->closeAudioDevice();
    EXPECT_FALSE (bridge->isAudioDeviceRunning());
    ASSERT_NE (bridge->getKeptDeviceState(), nullptr);
    EXPECT_EQ (bridge->getKeptDeviceState()->getStringAttribute ("audioOutputDeviceName"), "system");

    // The callbacks stay registered across close and reopen.
    bridge->reopenAudioDevice (false);
    ASSERT_TRUE (bridge->isAudioDeviceRunning());
    const auto clock = state.liveTuner->sampleClock.get();
    EXPECT_TRUE (JackTestClient::waitUntil ([&] { return state.liveTuner->sampleClock.get() > clock + 12000; }, 3000));

    bridge->setAlwaysUseSystemDefaultDevice (true);
    EXPECT_TRUE (state.config.always_use_sysdefault_device);
    EXPECT_TRUE (bridge->isAudioDeviceRunning());
    EXPECT_EQ (manager->getCurrentAudioDevice()->getCurrentBufferSizeSamples(), 256);
}

TEST_F (JackDeviceTest, FirstRunWithoutSavedStateOpensTheDefaultsAndMarksThemForSaving)
{
    ASSERT_TRUE (server.start (48000, 1024)) << server.getLastError().toStdString();
    startEngine (nullptr);
    ASSERT_TRUE (bridge->isAudioDeviceRunning());   // the JACK device here, or the machine's own card
    EXPECT_EQ (bridge->getAudioDeviceManager()->getCurrentAudioDevice()->getCurrentBufferSizeSamples(), 1024);

    // The set-up was applied as chosen, so save-all has a state to write.
    auto saved = bridge->getAudioDeviceManager()->createStateXml();
    ASSERT_NE (saved, nullptr);
    EXPECT_TRUE (saved->hasTagName ("DEVICESETUP"));
}

TEST_F (JackDeviceTest, StoredRateIsTheRateTheDeviceRuns)
{
    // A first start asks for 48 kHz; a JACK server keeps its own 44.1 kHz. Link's block
    // length is a block's samples over the stored rate.
    ASSERT_TRUE (server.start (44100, 256)) << server.getLastError().toStdString();
    startEngine (nullptr);
    ASSERT_TRUE (bridge->isAudioDeviceRunning());
    auto* manager = bridge->getAudioDeviceManager();
    auto& host = bridge->getAudioEngineHost();
    EXPECT_EQ (host.deviceSampleRate.load(), manager->getCurrentAudioDevice()->getCurrentSampleRate());
    if (manager->getCurrentAudioDeviceType() == "JACK")
    {
        EXPECT_EQ (host.deviceSampleRate.load(), 44100.0);
    }
    bridge.reset();
    server.stop();

    // A server that comes back at another rate: the recovered device's rate is stored.
    startServerAndEngine (48000, 256);
    manager = bridge->getAudioDeviceManager();
    ASSERT_EQ (bridge->getAudioEngineHost().deviceSampleRate.load(), 48000.0);
    server.stop();
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { auto* d = manager->getCurrentAudioDevice();
                                                  return d == nullptr || d->getTypeName() != "JACK"; }, 3000));
    ASSERT_TRUE (server.start (44100, 256)) << server.getLastError().toStdString();
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return bridge->isAudioDeviceRunning()
                                                          && manager->getCurrentAudioDeviceType() == "JACK"; }, 8000));
    EXPECT_EQ (manager->getCurrentAudioDevice()->getCurrentSampleRate(), 44100.0);
    EXPECT_EQ (bridge->getAudioEngineHost().deviceSampleRate.load(), 44100.0);
}
