// The utility source (silence noise, metronome start, drone hand-off, end-of-exercise stop)
// and the input monitor's gain and pan with their one-block ramps.

#include "app/ActionBridgePassthroughCallback.h"
#include "app/ActionBridgeUtilityCallback.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "support/AllocationGuard.h"
#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int blockSize = 256;

juce::AudioBuffer<float> runUtility (ActionBridgeUtilityCallback& u, int channels = 2)
{
    juce::AudioBuffer<float> b (channels, blockSize);
    b.clear();
    u.getNextAudioBlock (juce::AudioSourceChannelInfo (&b, 0, blockSize));
    return b;
}

/** One monitor block of a constant input of 1.0. */
juce::AudioBuffer<float> runMonitor (ActionBridgePassthroughCallback& m, int numOut)
{
    juce::AudioBuffer<float> in (1, blockSize), out (numOut, blockSize);
    juce::FloatVectorOperations::fill (in.getWritePointer (0), 1.0f, blockSize);
    out.clear();
    m.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 1, out.getArrayOfWritePointers(), numOut,
                                        blockSize, {});
    return out;
}

/** A device that runs at another block size than its default one, as a JACK server with a
    period of its own does. */
struct DeviceAtItsOwnBlockSize final : juce::AudioIODevice
{
    DeviceAtItsOwnBlockSize (int defaultSize, int currentSize)
        : juce::AudioIODevice ("own block size", "test"), defaultBlock (defaultSize), currentBlock (currentSize) {}

    juce::StringArray getOutputChannelNames() override  { return { "L", "R" }; }
    juce::StringArray getInputChannelNames() override   { return { "In" }; }
    juce::Array<double> getAvailableSampleRates() override  { return { 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override  { return { defaultBlock, currentBlock }; }
    int getDefaultBufferSize() override  { return defaultBlock; }
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override  { return {}; }
    void close() override {}
    bool isOpen() override  { return true; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override  { return true; }
    juce::String getLastError() override  { return {}; }
    int getCurrentBufferSizeSamples() override  { return currentBlock; }
    double getCurrentSampleRate() override  { return 48000.0; }
    int getCurrentBitDepth() override  { return 32; }
    juce::BigInteger getActiveOutputChannels() const override  { return 3; }
    juce::BigInteger getActiveInputChannels() const override   { return 1; }
    int getOutputLatencyInSamples() override  { return 0; }
    int getInputLatencyInSamples() override   { return 0; }

    const int defaultBlock, currentBlock;
};
} // namespace

TEST (UtilityCallback, SilenceNoiseIsTinyAndTheSameOnBothSides)
{
    AppState state;
    ActionBridgeUtilityCallback u (state);

    EXPECT_EQ (runUtility (u).getMagnitude (0, blockSize), 0.0f);   // off by default

    u.noiseEnabled = 1;
    float peak = 0.0f;
    for (int i = 0; i < 200; ++i)   // more than the whole table
    {
        auto b = runUtility (u);
        peak = std::max (peak, b.getMagnitude (0, 0, blockSize));
        for (int s = 0; s < blockSize; ++s)
            ASSERT_EQ (b.getSample (0, s), b.getSample (1, s));
    }
    EXPECT_LE (peak, 0.00015f);
    EXPECT_GT (peak, 0.0001f);

    // A mono output carries it too.
    EXPECT_GT (runUtility (u, 1).getMagnitude (0, blockSize), 0.0f);
}

TEST (UtilityCallback, StartRequestRunsTheMetronomeInThatBlock)
{
    AppState state;
    QuorAudio::Metronome metronome;
    state.metronome = &metronome;
    ActionBridgeUtilityCallback u (state);

    runUtility (u);
    EXPECT_FALSE (metronome.running);

    // As the controller starts a run: the metronome's own request, then the start byte.
    metronome.requestStart();
    u.startRequest.exchange (1);
    {
        juce::AudioBuffer<float> b (2, blockSize);
        const zvtest::AllocationGuard guard;
        u.getNextAudioBlock (juce::AudioSourceChannelInfo (&b, 0, blockSize));
        EXPECT_EQ (guard.allocations(), 0);
    }
    EXPECT_TRUE (metronome.running);
    EXPECT_EQ (u.startRequest.load(), 0);
    state.metronome = nullptr;
}

TEST (DroneToneHandOff, AudioThreadQueuesMessageThreadStartsAndStops)
{
    juce::ScopedJuceInitialiser_GUI juce;
    DroneToneHandOff handOff;
    std::vector<std::pair<float, float>> started;
    std::vector<int> stopped;
    int stopsAsked = 0;
    handOff.startTone = [&] (float note, float level) { started.emplace_back (note, level); return 20 + (int) started.size(); };
    handOff.stopTone = [&] (int slot) { stopped.push_back (slot); };
    handOff.stopMetronome = [&] { ++stopsAsked; };

    int a = -1, b = -1;
    {
        const zvtest::AllocationGuard guard;   // the hooks as the audio thread calls them
        a = handOff.getCallbacks().start (57.0f, -6.0f, 0.8f);
        b = handOff.getCallbacks().start (64.5f, -6.0f, 0.5f);
        handOff.getCallbacks().stop (a);
        EXPECT_TRUE (handOff.requestMetronomeStop());
        EXPECT_FALSE (handOff.requestMetronomeStop());   // raised once, not per block
        EXPECT_EQ (guard.allocations(), 0);
    }
    EXPECT_GE (a, 0);
    EXPECT_NE (a, b);
    EXPECT_TRUE (started.empty());   // nothing happens on the audio thread

    handOff.drain();
    ASSERT_EQ (started.size(), 2u);
    EXPECT_FLOAT_EQ (started[0].first, 57.0f);
    EXPECT_FLOAT_EQ (started[0].second, 0.8f);
    ASSERT_EQ (stopped.size(), 1u);
    EXPECT_EQ (stopped[0], 21);   // the tone slot the first start was given
    EXPECT_EQ (stopsAsked, 1);
    EXPECT_FALSE (handOff.isMetronomeStopPending());

    // Ids are reused once stopped; every id can be held, one more start is refused.
    handOff.getCallbacks().stop (b);
    handOff.drain();
    EXPECT_EQ (handOff.getNumReservedIds(), 0);
    for (int i = 0; i < DroneToneHandOff::numVoiceIds; ++i)
        EXPECT_GE (handOff.getCallbacks().start (60.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ (handOff.getCallbacks().start (60.0f, 0.0f, 1.0f), -1);
}

TEST (DroneToneHandOff, PollsOnlyWhileTheMetronomeRunsOrAToneIsHeld)
{
    juce::ScopedJuceInitialiser_GUI juce;
    DroneToneHandOff handOff;
    bool running = false;
    std::vector<int> started, stopped;
    handOff.isSequencerLive = [&] { return running; };
    handOff.startTone = [&] (float, float) { started.push_back (7); return 7; };
    handOff.stopTone = [&] (int slot) { stopped.push_back (slot); };
    const auto runLoop = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (60); };

    EXPECT_FALSE (handOff.isPolling());   // an idle program does not poll

    // A start wakes it; the sequencer's notes are served by the poll alone.
    running = true;
    handOff.wake();
    const int id = handOff.getCallbacks().start (57.0f, 0.0f, 1.0f);
    runLoop();
    EXPECT_EQ (started.size(), 1u);
    EXPECT_TRUE (handOff.isPolling());

    // Stopped with a tone still held: the poll goes on until its stop is served.
    running = false;
    runLoop();
    EXPECT_TRUE (handOff.isPolling());
    handOff.getCallbacks().stop (id);
    runLoop();
    EXPECT_EQ (stopped, std::vector<int> { 7 });
    EXPECT_FALSE (handOff.isPolling());
}

TEST (InputMonitor, PanLawAndLevels)
{
    const float centre = std::pow (10.0f, -0.15f);
    struct Case { float pan, gain, left, right; };
    for (const auto c : { Case { 0.5f, 1.0f, centre, centre }, Case { 0.0f, 1.0f, 1.0f, 0.0f },
                          Case { 1.0f, 1.0f, 0.0f, 1.0f }, Case { 0.5f, 0.5f, 0.5f * centre, 0.5f * centre } })
    {
        ActionBridgePassthroughCallback m;
        m.targetPan = c.pan;
        m.targetGain = c.gain;
        runMonitor (m, 2);                 // the first block ramps up from silence
        auto steady = runMonitor (m, 2);
        EXPECT_NEAR (steady.getSample (0, 10), c.left, 1e-5f) << c.pan << " " << c.gain;
        EXPECT_NEAR (steady.getSample (1, 10), c.right, 1e-5f);
    }
}

TEST (InputMonitor, ChangesRampOverOneBlock)
{
    ActionBridgePassthroughCallback m;
    m.targetPan = 0.0f;
    m.targetGain = 1.0f;
    runMonitor (m, 2);
    runMonitor (m, 2);

    // Level 1 -> 0.5 at full left: one block ramps, the next holds 0.5.
    m.targetGain = 0.5f;
    auto ramp = runMonitor (m, 2);
    EXPECT_FLOAT_EQ (ramp.getSample (0, 0), 1.0f);
    EXPECT_NEAR (ramp.getSample (0, blockSize / 2), 0.75f, 1e-5f);
    EXPECT_NEAR (runMonitor (m, 2).getSample (0, 0), 0.5f, 1e-6f);

    // Switched off: one fading block, then silence (also when the pan moves meanwhile).
    m.targetGain = 0.0f;
    auto fade = runMonitor (m, 2);
    EXPECT_NEAR (fade.getSample (0, 0), 0.5f, 1e-6f);
    EXPECT_LT (fade.getSample (0, blockSize - 1), 0.01f);
    m.targetPan = 1.0f;
    auto silent = runMonitor (m, 2);
    EXPECT_EQ (silent.getMagnitude (0, blockSize), 0.0f);
    EXPECT_FLOAT_EQ (m.getCurrentPan(), 1.0f);
}

TEST (InputMonitor, MonoOutputCarriesTheInputUnchanged)
{
    ActionBridgePassthroughCallback m;
    m.targetGain = 1.0f;
    runMonitor (m, 1);
    auto out = runMonitor (m, 1);
    EXPECT_FLOAT_EQ (out.getSample (0, 0), 1.0f);
    EXPECT_FLOAT_EQ (out.getSample (0, blockSize - 1), 1.0f);
}

TEST (InputMonitor, BlocksAllocateNothingAfterTheDeviceStarts)
{
    zvtest::RenderSpec spec;
    spec.blocks = zvtest::BlockSizes::regular (blockSize);
    zvtest::OfflineAudioDevice device (spec);
    ActionBridgePassthroughCallback m;
    m.audioDeviceAboutToStart (&device);

    juce::AudioBuffer<float> in (1, blockSize), out (2, blockSize);
    in.clear();
    const zvtest::AllocationGuard guard;
    for (int i = 0; i < 4; ++i)
        m.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 1, out.getArrayOfWritePointers(), 2,
                                            blockSize, {});
    EXPECT_EQ (guard.allocations(), 0);
}

TEST (InputMonitor, ADeviceBlockOfAnySizeAllocatesNothingAndKeepsTheOneBlockRamp)
{
    // The default and current sizes differ both ways; the last device delivers longer blocks
    // than it announced. Sharing the input with the left output is the in-place case.
    struct Case { int defaultSize, currentSize, block; bool inPlace; };
    for (const auto c : { Case { 256, 1024, 1024, false }, Case { 1024, 256, 256, false },
                          Case { 256, 256, 1000, false }, Case { 256, 256, 1000, true } })
    {
        DeviceAtItsOwnBlockSize device (c.defaultSize, c.currentSize);
        ActionBridgePassthroughCallback m;
        m.targetPan = 0.5f;
        m.targetGain = 1.0f;
        m.audioDeviceAboutToStart (&device);

        const float centre = ActionBridgePassthroughCallback::leftGain (0.5f, 1.0f);
        auto signal = zvtest::TestSignals::sine (440.0, 48000.0, c.block, 0.5f, 2);
        juce::AudioBuffer<float> in (1, c.block), out (2, c.block);
        for (int b = 0; b < 2; ++b)
        {
            in.copyFrom (0, 0, signal, 0, 0, c.block);
            out.makeCopyOf (signal);   // stale content, and the input in the in-place case
            const float* input = c.inPlace ? out.getReadPointer (0) : in.getReadPointer (0);
            {
                const zvtest::AllocationGuard guard;
                m.audioDeviceIOCallbackWithContext (&input, 1, out.getArrayOfWritePointers(), 2, c.block, {});
                EXPECT_EQ (guard.allocations(), 0) << c.currentSize << " " << c.block << " block " << b;
            }

            // The first block ramps up from silence over its whole length, the second holds.
            for (int i = 0; i < c.block; ++i)
            {
                const float expected = signal.getSample (0, i) * centre * (b == 0 ? (float) i / (float) c.block : 1.0f);
                ASSERT_NEAR (out.getSample (0, i), expected, 1e-5f) << c.block << " " << c.inPlace << " block " << b << " at " << i;
                ASSERT_NEAR (out.getSample (1, i), expected, 1e-5f) << c.block << " block " << b << " at " << i;
            }
        }
    }
}
