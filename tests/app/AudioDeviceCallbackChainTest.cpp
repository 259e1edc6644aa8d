// The callback chain: what members hear and what reaches the device outputs, the try-lock,
// membership while a device runs, and that a block allocates nothing.

#include "app/AudioDeviceCallbackChain.h"
#include "support/AllocationGuard.h"
#include "support/OfflineAudioRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** Writes a constant to every output channel and remembers what it was given. */
struct ConstantCallback final : juce::AudioIODeviceCallback
{
    explicit ConstantCallback (float v) : value (v) {}

    void audioDeviceIOCallbackWithContext (const float* const* in, int numIn, float* const* out, int numOut,
                                           int n, const juce::AudioIODeviceCallbackContext&) override
    {
        ++blocks;
        inputChannels = numIn;
        outputChannels = numOut;
        // The last sample of the block is kept, so input that was filled only part of the way
        // shows up. -99 stands for no input and matches no level used in these tests.
        firstInput = numIn > 0 && in[0] != nullptr ? in[0][n - 1] : -99.0f;
        for (int ch = 0; ch < numOut; ++ch)
            juce::FloatVectorOperations::fill (out[ch], value, n);
    }

    void audioDeviceAboutToStart (juce::AudioIODevice* d) override { ++starts; device = d; }
    void audioDeviceStopped() override { ++stops; }

    float value;
    int blocks = 0, starts = 0, stops = 0, inputChannels = 0, outputChannels = 0;
    float firstInput = 0.0f;
    juce::AudioIODevice* device = nullptr;
};

/** One block through the chain: in channels of 0.1 each, outputs prefilled with garbage. */
struct Block
{
    Block (int numIn, int numOut, int n = 64) : input (numIn, n), output (numOut, n), frames (n)
    {
        // Input and output levels differ from each other and from the expected results: 9.0 left
        // in an output means the chain never wrote that channel, even where silence is expected.
        for (int ch = 0; ch < numIn; ++ch)
            juce::FloatVectorOperations::fill (input.getWritePointer (ch), 0.1f, n);
        for (int ch = 0; ch < numOut; ++ch)
            juce::FloatVectorOperations::fill (output.getWritePointer (ch), 9.0f, n);
    }

    void run (AudioDeviceCallbackChain& chain)
    {
        chain.audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), input.getNumChannels(),
                                                output.getArrayOfWritePointers(), output.getNumChannels(),
                                                frames, {});
    }

    // Reads the last frame, so an output written for only part of the block fails the check.
    float out (int ch) const { return output.getSample (ch, frames - 1); }

    juce::AudioBuffer<float> input, output;
    int frames;
};
} // namespace

TEST (AudioDeviceCallbackChain, MixingSumsMembersListeningStaysSilent)
{
    struct Case { bool listenOnly; int members; float expected; };
    // With two members mixing, 0.25 + 0.5 gives 0.75. With listenOnly the same two still run once
    // each, but their output is dropped and the device gets 0. An empty chain has to write silence
    // in both modes.
    for (const auto c : { Case { false, 0, 0.0f }, Case { true, 0, 0.0f },
                          Case { false, 2, 0.75f }, Case { true, 2, 0.0f } })
    {
        AudioDeviceCallbackChain chain;
        chain.listenOnly = c.listenOnly;
        ConstantCallback a (0.25f), b (0.5f);
        if (c.members > 0)
        {
            chain.addCallback (&a);
            chain.addCallback (&b);
        }

        Block block (1, 2);
        block.run (chain);
        EXPECT_FLOAT_EQ (block.out (0), c.expected) << c.listenOnly << " " << c.members;
        EXPECT_FLOAT_EQ (block.out (1), c.expected);
        EXPECT_EQ (a.blocks, c.members > 0 ? 1 : 0);
        // Members hear the device input.
        if (c.members > 0)
        {
            EXPECT_FLOAT_EQ (a.firstInput, 0.1f);
        }
    }
}

TEST (AudioDeviceCallbackChain, BusyLockGivesSilenceAndCallsNoMember)
{
    AudioDeviceCallbackChain chain;
    chain.listenOnly = false;
    ConstantCallback a (0.25f);
    chain.addCallback (&a);

    Block block (1, 2);
    std::atomic<bool> held { false }, release { false };
    std::thread messageThread ([&]
    {
        // The lock is taken on a second thread because a JUCE critical section is re-entrant: held
        // by the thread that runs the block, the try-lock would succeed and the member would be
        // called.
        const juce::ScopedLock sl (chain.getLock());
        held = true;
        while (! release)
            std::this_thread::yield();
    });
    // Without this wait the block could run before the other thread has the lock, and the member
    // would be heard.
    while (! held)
        std::this_thread::yield();

    block.run (chain);
    // The lock is let go only after the block has returned. A chain that waited for it instead of
    // giving up would hang here, since nothing else sets the flag.
    release = true;
    messageThread.join();

    EXPECT_EQ (a.blocks, 0);
    EXPECT_FLOAT_EQ (block.out (0), 0.0f);
    EXPECT_FLOAT_EQ (block.out (1), 0.0f);
}

TEST (AudioDeviceCallbackChain, MembershipFollowsTheDevice)
{
    zvtest::RenderSpec spec;
    zvtest::OfflineAudioDevice device (spec);
    AudioDeviceCallbackChain chain;
    ConstantCallback before (0.0f), during (0.0f), after (0.0f);

    chain.addCallback (&before);
    chain.addCallback (&before);   // no second entry
    chain.addCallback (nullptr);
    // Neither the repeated callback nor the null one counts. With no device running, adding a
    // member does not start it either.
    EXPECT_EQ (chain.getNumCallbacks(), 1);
    EXPECT_EQ (before.starts, 0);

    chain.audioDeviceAboutToStart (&device);
    EXPECT_EQ (before.starts, 1);

    chain.addCallback (&during);   // told at once, exactly once
    chain.addCallback (&during);
    EXPECT_EQ (during.starts, 1);
    EXPECT_EQ (during.device, &device);

    chain.removeCallback (&during);   // not told it stopped
    EXPECT_EQ (during.stops, 0);
    EXPECT_FALSE (chain.contains (&during));

    // The removed member is no longer in the chain, so only the remaining one hears of the stop.
    chain.audioDeviceStopped();
    EXPECT_EQ (before.stops, 1);

    chain.addCallback (&after);    // no device now: not told until the next start
    EXPECT_EQ (after.starts, 0);
    // A new start reaches old and new members alike: the first one is at its second start, the
    // late one at its first.
    chain.audioDeviceAboutToStart (&device);
    EXPECT_EQ (after.starts, 1);
    EXPECT_EQ (before.starts, 2);
}

TEST (AudioDeviceCallbackChain, EveryDeviceStartReachesTheStartHookBeforeAnyMember)
{
    zvtest::RenderSpec first, second;
    second.sampleRate = 44100.0;
    zvtest::OfflineAudioDevice a (first), b (second);
    AudioDeviceCallbackChain chain;
    ConstantCallback member (0.0f);
    chain.addCallback (&member);

    juce::Array<double> rates;
    // -1 means the hook has not run, which tells that apart from a hook that ran while the member
    // had 0 starts.
    int membersStartedBefore = -1;
    chain.onDeviceAboutToStart = [&] (juce::AudioIODevice& device)
    {
        rates.add (device.getCurrentSampleRate());
        // Taken inside the hook, the count shows the order: 0 at the first start and 1 at the
        // second. If members were told first, it would read 1 and 2.
        membersStartedBefore = member.starts;
    };

    chain.audioDeviceAboutToStart (&a);
    EXPECT_EQ (membersStartedBefore, 0);
    chain.audioDeviceStopped();
    chain.audioDeviceAboutToStart (&b);   // a restart at another rate, by whoever restarts it
    EXPECT_EQ (membersStartedBefore, 1);
    EXPECT_EQ (rates, juce::Array<double> ({ first.sampleRate, 44100.0 }));

    // The rate list keeps its two entries, so the hook, which takes a reference to a device, was
    // not called.
    chain.audioDeviceAboutToStart (nullptr);   // no device: nothing to tell
    EXPECT_EQ (rates.size(), 2);
}

TEST (AudioDeviceCallbackChain, MainCallbackFeedsMembersAndOwnsTheOutput)
{
    // A main callback decides the output in both modes. Were the member mixed in as well, the
    // outputs would hold 0.3 + 0.7 = 1.0 rather than 0.3.
    for (const bool listenOnly : { true, false })
    {
        AudioDeviceCallbackChain chain;
        chain.listenOnly = listenOnly;
        ConstantCallback main (0.3f), member (0.7f);
        chain.addCallback (&member);
        chain.setMainCallback (&main);

        Block block (1, 2);
        block.run (chain);
        EXPECT_FLOAT_EQ (block.out (0), 0.3f) << listenOnly;
        EXPECT_FLOAT_EQ (block.out (1), 0.3f);
        EXPECT_FLOAT_EQ (member.firstInput, 0.3f);   // the member hears the main callback
        // Two channels are the main callback's outputs; the device itself has only one input.
        EXPECT_EQ (member.inputChannels, 2);

        // Without a main callback the member is fed from the device again, so its input falls back
        // from 0.3 to 0.1.
        chain.setMainCallback (nullptr);
        Block next (1, 2);
        next.run (chain);
        EXPECT_FLOAT_EQ (member.firstInput, 0.1f);
    }
}

TEST (AudioDeviceCallbackChain, MoreInputsThanOutputs)
{
    AudioDeviceCallbackChain chain;
    chain.listenOnly = false;
    ConstantCallback a (0.25f);
    chain.addCallback (&a);

    // Four inputs against one output: the member is given both counts unchanged, and its single
    // output channel still reaches the device.
    Block block (4, 1);
    block.run (chain);
    EXPECT_EQ (a.inputChannels, 4);
    EXPECT_EQ (a.outputChannels, 1);
    EXPECT_FLOAT_EQ (block.out (0), 0.25f);
}

TEST (AudioDeviceCallbackChain, BlocksAllocateNothingOnceStarted)
{
    zvtest::RenderSpec spec;
    spec.blocks = zvtest::BlockSizes::regular (1024);
    zvtest::OfflineAudioDevice device (spec);
    AudioDeviceCallbackChain chain;
    chain.listenOnly = false;
    ConstantCallback a (0.25f), b (0.5f);
    chain.addCallback (&a);
    chain.addCallback (&b);
    // The start comes before the measured blocks and announces a device with 1024-frame blocks,
    // the longest length used below, so any buffers can be sized before counting begins.
    chain.audioDeviceAboutToStart (&device);

    // Shorter blocks than the device's reuse the scratch buffer too.
    for (const int n : { 1024, 512, 1024, 64, 1024 })
    {
        // The block's own buffers come from the heap, so it is built before the guard starts
        // counting. Going back to 1024 after 512 and 64 would expose a buffer that shrinks and has
        // to grow again.
        Block block (1, 2, n);
        const zvtest::AllocationGuard guard;
        block.run (chain);
        EXPECT_EQ (guard.allocations(), 0) << n;
    }
}
