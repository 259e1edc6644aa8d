// The lock-free source player: what the source is given and what reaches the outputs (against
// JUCE's own player, for any number of channels, without allocating), and the hand-over of
// sources while the audio thread plays, which never waits and never touches a source that
// setSource has let go.

#include "app/SourcePlayer.h"
#include "support/AllocationGuard.h"
#include "support/OfflineAudioRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
/** Remembers the channels it was given and what they held, then adds its channel's number
    to each. */
struct ProbeSource final : juce::AudioSource
{
    ProbeSource()  { seen.reserve (256); }

    void prepareToPlay (int, double) override  { ++prepares; }
    void releaseResources() override           { ++releases; }

    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override
    {
        seen.clear();
        for (int ch = 0; ch < info.buffer->getNumChannels(); ++ch)
        {
            auto* data = info.buffer->getWritePointer (ch, info.startSample);
            seen.push_back (data[info.numSamples - 1]);
            for (int i = 0; i < info.numSamples; ++i)
                data[i] += (float) (ch + 1);
        }
    }

    int prepares = 0, releases = 0;
    std::vector<float> seen;
};

/** Counts blocks played after it was let go (releaseResources) and before it was taken on
    again (prepareToPlay). */
struct HandedOverSource final : juce::AudioSource
{
    void prepareToPlay (int, double) override  { lettingGo.store (false); }
    void releaseResources() override           { lettingGo.store (true); }

    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override
    {
        if (lettingGo.load())
            usedAfterRelease.fetch_add (1);
        info.clearActiveBufferRegion();
        blocks.fetch_add (1);
    }

    std::atomic<bool> lettingGo { false };
    std::atomic<int> usedAfterRelease { 0 }, blocks { 0 };
};

struct PlayedBlock
{
    std::vector<float> outputs;   // last sample of each output channel
    std::vector<float> seen;      // what the source found in each of its channels
    std::int64_t allocations = 0; // made by the player in its callbacks
};

/** Two blocks of blockSize samples on a device that announced blocks of 64: input k holds
    0.1 * (k + 1), outputs start as garbage. */
template <typename Player>
PlayedBlock playOneBlock (int numInputs, int numOutputs, float gain, int blockSize = 64)
{
    zvtest::RenderSpec spec;
    spec.numInputChannels = numInputs;
    spec.numOutputChannels = numOutputs;
    spec.blocks = zvtest::BlockSizes::regular (64);
    zvtest::OfflineAudioDevice device (spec);

    ProbeSource source;
    Player player;
    player.audioDeviceAboutToStart (&device);
    player.setSource (&source);
    player.setGain (gain);

    juce::AudioBuffer<float> in (juce::jmax (1, numInputs), blockSize), out (numOutputs, blockSize);
    for (int k = 0; k < numInputs; ++k)
        juce::FloatVectorOperations::fill (in.getWritePointer (k), 0.1f * (float) (k + 1), blockSize);
    for (int ch = 0; ch < numOutputs; ++ch)
        juce::FloatVectorOperations::fill (out.getWritePointer (ch), 9.0f, blockSize);

    PlayedBlock played;

    // Twice: the first block ramps from the old gain, the second plays at the new one.
    for (int b = 0; b < 2; ++b)
    {
        const zvtest::AllocationGuard guard;
        player.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), numInputs, out.getArrayOfWritePointers(),
                                                 numOutputs, blockSize, {});
        played.allocations += guard.allocations();
    }

    for (int ch = 0; ch < numOutputs; ++ch)
        played.outputs.push_back (out.getSample (ch, blockSize - 1));
    played.seen = source.seen;

    player.setSource (nullptr);
    player.audioDeviceStopped();
    EXPECT_EQ (source.releases, 1);
    return played;
}
} // namespace

TEST (SourcePlayer, GivesTheSourceWhatJucesPlayerGivesIt)
{
    struct Layout { int inputs, outputs; float gain; };
    // Beyond 32 channels a buffer wrapping the device's channels allocates its channel list.
    const Layout layouts[] = { { 1, 2, 1.0f }, { 2, 2, 0.5f }, { 3, 2, 1.0f }, { 0, 2, 2.0f }, { 2, 1, 1.0f },
                               { 40, 40, 0.5f }, { 2, 40, 1.0f }, { 40, 2, 1.0f } };

    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (testing::Message() << layout.inputs << " in, " << layout.outputs << " out, gain " << layout.gain);
        const auto ours = playOneBlock<SourcePlayer> (layout.inputs, layout.outputs, layout.gain);
        const auto juces = playOneBlock<juce::AudioSourcePlayer> (layout.inputs, layout.outputs, layout.gain);
        EXPECT_EQ (ours.seen, juces.seen);
        EXPECT_EQ (ours.outputs, juces.outputs);
        EXPECT_EQ (ours.allocations, 0);
    }
}

TEST (SourcePlayer, PlaysABlockLongerThanTheDeviceAnnouncedWholeWithoutAllocating)
{
    for (const int blockSize : { 65, 200 })
    {
        SCOPED_TRACE (blockSize);
        const auto ours = playOneBlock<SourcePlayer> (3, 2, 0.5f, blockSize);
        const auto juces = playOneBlock<juce::AudioSourcePlayer> (3, 2, 0.5f, blockSize);
        EXPECT_EQ (ours.seen, juces.seen);
        EXPECT_EQ (ours.outputs, juces.outputs);
        EXPECT_EQ (ours.allocations, 0);
    }
}

TEST (SourcePlayer, WithoutASourceTheOutputsAreSilent)
{
    zvtest::RenderSpec spec;
    zvtest::OfflineAudioDevice device (spec);
    SourcePlayer player;
    player.audioDeviceAboutToStart (&device);

    juce::AudioBuffer<float> in (1, 32), out (2, 32);
    in.clear();
    juce::FloatVectorOperations::fill (out.getWritePointer (0), 9.0f, 32);
    juce::FloatVectorOperations::fill (out.getWritePointer (1), 9.0f, 32);
    player.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 1, out.getArrayOfWritePointers(), 2, 32, {});
    EXPECT_EQ (out.getMagnitude (0, 32), 0.0f);
}

TEST (SourcePlayer, HandsSourcesOverWhileTheAudioThreadPlaysWithoutWaiting)
{
    zvtest::RenderSpec spec;
    spec.blocks = zvtest::BlockSizes::regular (16);
    zvtest::OfflineAudioDevice device (spec);

    HandedOverSource a, b;
    SourcePlayer player;
    player.audioDeviceAboutToStart (&device);
    player.setSource (&a);

    std::atomic<bool> stop { false };
    std::atomic<std::int64_t> audioLocks { -1 }, audioAllocations { -1 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> in (1, 16), out (2, 16);
        in.clear();
        const zvtest::AllocationGuard guard;
        while (! stop.load())
            player.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 1, out.getArrayOfWritePointers(), 2,
                                                     16, {});
        audioLocks = guard.lockWaits() + guard.busyTryLocks();
        audioAllocations = guard.allocations();
    });

    // Back and forth between the two and silence, each source handed over while it plays;
    // each let-go source may be freed at once.
    juce::AudioSource* const order[] = { &b, nullptr, &a, &b, &a };
    for (int round = 0; round < 1000; ++round)
    {
        auto* next = static_cast<HandedOverSource*> (order[round % 5]);
        player.setSource (next);
        if (next != nullptr)
            for (const int played = next->blocks.load(); next->blocks.load() < played + 2;)
                std::this_thread::yield();
    }

    stop = true;
    audio.join();
    player.setSource (nullptr);

    EXPECT_EQ (a.usedAfterRelease.load(), 0);
    EXPECT_EQ (b.usedAfterRelease.load(), 0);
    EXPECT_GT (a.blocks.load(), 0);
    EXPECT_GT (b.blocks.load(), 0);
    EXPECT_EQ (audioLocks.load(), 0);
    EXPECT_EQ (audioAllocations.load(), 0);
}
