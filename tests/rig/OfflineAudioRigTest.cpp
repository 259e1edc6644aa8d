/*
 * Checks the test support code itself: the offline rig that drives device callbacks and audio
 * sources, the signal helpers, and the guard that counts allocations, frees, lock waits and
 * message posts. The two small classes below produce output that depends on every frame they
 * handle, so a lost, repeated or misplaced block shows up in the rendered buffer. The guard tests
 * compare exact counts, so threads, locks and buffers are set up before the guard opens or before
 * a baseline is read, and volatile pointers keep the compiler from removing the allocations being
 * counted.
 */
#include "support/AllocationGuard.h"
#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include "support/TestScratch.h"

using namespace zvtest;

namespace
{
// Copies input channel 0 to every output, doubled, and logs the block sizes it was given.
class RecordingCallback final : public juce::AudioIODeviceCallback
{
public:
    void audioDeviceIOCallbackWithContext (const float* const* in, int numIn, float* const* out, int numOut,
                                           int n, const juce::AudioIODeviceCallbackContext&) override
    {
        // The sum of these sizes must equal the length of the render, which catches skipped and
        // extra blocks.
        blocks.push_back (n);  // reserved in aboutToStart, so no allocation here
        for (int ch = 0; ch < numOut; ++ch)
            for (int i = 0; i < n; ++i)
                out[ch][i] = numIn > 0 ? 2.0f * in[0][i] : 0.0f;
    }
    void audioDeviceAboutToStart (juce::AudioIODevice* d) override
    {
        started = true;
        rate = d->getCurrentSampleRate();
        bufferSize = d->getCurrentBufferSizeSamples();
        // Room for the longest log needed here: 20000 frames in blocks of 1 make 20000 entries.
        // Going past the reserve would make push_back allocate inside the callback and upset the
        // allocation test.
        blocks.reserve (100000);
    }
    void audioDeviceStopped() override { stopped = true; }

    std::vector<int> blocks;
    bool started = false, stopped = false;
    double rate = 0;
    int bufferSize = 0;
};

// Writes a running frame number to channel 0, so output frame i must hold exactly i. The counter
// is not reset by prepareToPlay, and floats hold whole numbers exactly far beyond the 1000 frames
// rendered here.
class RampSource final : public juce::AudioSource
{
public:
    void prepareToPlay (int, double) override { prepared = true; }
    void releaseResources() override { released = true; }
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override
    {
        for (int i = 0; i < info.numSamples; ++i)
            info.buffer->setSample (0, info.startSample + i, (float) (frame++));
    }
    bool prepared = false, released = false;
    int frame = 0;
};
} // namespace

TEST (OfflineAudioRig, DeliversInputBlockByBlockForEveryBlockPattern)
{
    const auto input = TestSignals::noise (20000, 0.4f);
    struct Case { const char* name; BlockSizes blocks; };
    const Case cases[] = {
        { "regular 1", BlockSizes::regular (1) },
        { "regular 512", BlockSizes::regular (512) },
        { "regular 8192", BlockSizes::regular (8192) },
        { "cycle", BlockSizes::cycle ({ 13, 1, 4096, 7 }) },
        { "random", BlockSizes::random (42) },
    };
    for (const auto& c : cases)
    {
        // A fresh callback for each case, as its block log and flags would otherwise carry over
        // from the previous pattern.
        RecordingCallback cb;
        RenderSpec spec;
        spec.sampleRate = 44100.0;
        spec.blocks = c.blocks;
        const auto out = OfflineAudioRig::render (cb, input, 20000, spec);

        SCOPED_TRACE (c.name);
        EXPECT_TRUE (cb.started);
        EXPECT_TRUE (cb.stopped);
        EXPECT_DOUBLE_EQ (cb.rate, 44100.0);
        EXPECT_EQ (std::accumulate (cb.blocks.begin(), cb.blocks.end(), 0), 20000);
        for (int n : cb.blocks)
        {
            // A zero-length block or one above the announced buffer size would break callbacks
            // that size their buffers in aboutToStart.
            EXPECT_GE (n, 1);
            EXPECT_LE (n, cb.bufferSize);
        }
        ASSERT_EQ (out.getNumChannels(), 2);
        // Stepping by 37, a prime, lands on changing positions within the blocks while keeping the
        // number of checks low.
        for (int i = 0; i < 20000; i += 37)
        {
            ASSERT_FLOAT_EQ (out.getSample (0, i), 2.0f * input.getSample (0, i)) << "frame " << i;
            ASSERT_FLOAT_EQ (out.getSample (1, i), 2.0f * input.getSample (0, i));
        }
    }
}

TEST (OfflineAudioRig, RandomBlockSizesAreRepeatableAndInRange)
{
    // Two generators with the same seed must step in unison, or a failure found with random blocks
    // could not be replayed.
    auto a = BlockSizes::random (7, 1, 8192), b = BlockSizes::random (7, 1, 8192);
    bool sawSmall = false, sawLarge = false;
    for (int i = 0; i < 2000; ++i)
    {
        const int n = a.next();
        ASSERT_EQ (n, b.next());
        ASSERT_GE (n, 1);
        ASSERT_LE (n, 8192);
        // Over 2000 draws both ends of the range have to turn up, so a generator stuck in a narrow
        // band fails even though its values are in range.
        sawSmall |= n < 100;
        sawLarge |= n > 8000;
    }
    EXPECT_TRUE (sawSmall);
    EXPECT_TRUE (sawLarge);
}

TEST (OfflineAudioRig, RendersAudioSourcesAndCallsObserverBeforeEachBlock)
{
    RampSource src;
    RenderSpec spec;
    spec.numOutputChannels = 1;
    spec.blocks = BlockSizes::cycle ({ 100, 3 });
    std::vector<std::pair<int, int>> seen;
    // The observer is given the first frame and the length of each block, logged here to check
    // order and coverage.
    const auto out = OfflineAudioRig::render (src, nullptr, 1000, spec,
                                              [&] (int first, int n) { seen.emplace_back (first, n); });
    EXPECT_TRUE (src.prepared);
    EXPECT_TRUE (src.released);
    for (int i = 0; i < 1000; ++i)
        ASSERT_FLOAT_EQ (out.getSample (0, i), (float) i);
    ASSERT_FALSE (seen.empty());
    EXPECT_EQ (seen[0], std::make_pair (0, 100));
    EXPECT_EQ (seen[1], std::make_pair (100, 3));
    // Nine rounds of 100 + 3 cover 927 frames, so the following block of 100 has to be cut to 73
    // to end exactly at 1000.
    EXPECT_EQ (seen.back().first + seen.back().second, 1000);
}

TEST (OfflineAudioRig, WavFilesRoundTrip)
{
    const auto file = zvtest::testScratch().getChildFile ("roundtrip.wav");
    const auto sine = TestSignals::sine (1000.0, 48000.0, 4800, 0.5f, 2);
    ASSERT_TRUE (TestSignals::writeWav (sine, 48000.0, file, 24));

    juce::AudioBuffer<float> back;
    double rate = 0;
    ASSERT_TRUE (TestSignals::readAudioFile (file, back, rate));
    EXPECT_DOUBLE_EQ (rate, 48000.0);
    ASSERT_EQ (back.getNumChannels(), 2);
    ASSERT_EQ (back.getNumSamples(), 4800);
    // One 24-bit step is about 1.2e-7, so the tolerance allows for rounding but would catch a file
    // stored at 16 bits. Channel 1 is compared so that a lost or silent second channel shows.
    for (int i = 0; i < 4800; ++i)
        ASSERT_NEAR (back.getSample (1, i), sine.getSample (1, i), 1.0e-6);

    EXPECT_FALSE (TestSignals::readAudioFile (file.getSiblingFile ("missing.wav"), back, rate));
}

TEST (OfflineAudioRig, OnsetsFindClicksAfterQuietGaps)
{
    auto b = TestSignals::silence (1000);
    // 10, 11 and 12 lie closer together than the gap of 50 and count as one onset at 10; 500 and
    // 990 each follow a long enough silence.
    for (int at : { 10, 11, 12, 500, 990 })
        b.setSample (0, at, 0.9f);
    const auto found = TestSignals::onsets (b, 0, 0.5f, 50);
    ASSERT_EQ (found.size(), 3);
    EXPECT_EQ (found[0], 10);
    EXPECT_EQ (found[1], 500);
    EXPECT_EQ (found[2], 990);
}

TEST (AllocationGuard, CountsAllocationsInsideItsScopeOnly)
{
    std::unique_ptr<int> outside (new int (1));
    // Declared outside the guarded scope so that the vector can be deleted after the guard has
    // closed.
    std::vector<int>* inside = nullptr;
    {
        AllocationGuard guard;
        EXPECT_EQ (guard.allocations(), 0);
        inside = new std::vector<int> (10);  // the vector and its storage
        EXPECT_EQ (guard.allocations(), 2);
        {
            AllocationGuard nested;
            int* volatile p = new int (2);  // volatile: the compiler may not drop the pair
            delete p;
            // The nested guard starts from zero, yet the outer one sees the same allocation too: 2
            // + 1 = 3 below.
            EXPECT_EQ (nested.allocations(), 1);
        }
        EXPECT_EQ (guard.allocations(), 3);
    }
    delete inside;

    // A callback that only writes into its buffers allocates nothing.
    RecordingCallback cb;
    RenderSpec spec;
    OfflineAudioDevice device (spec);
    // Called before the guard opens, because the reserve in it allocates. The push_back in the
    // callback then fits into that capacity.
    cb.audioDeviceAboutToStart (&device);
    juce::AudioBuffer<float> in (1, 512), out (2, 512);
    in.clear();
    float* outs[2] = { out.getWritePointer (0), out.getWritePointer (1) };
    const float* ins[1] = { in.getReadPointer (0) };
    AllocationGuard quiet;
    cb.audioDeviceIOCallbackWithContext (ins, 1, outs, 2, 512, {});
    EXPECT_EQ (quiet.allocations(), 0);
}

TEST (AllocationGuard, OtherThreadsAreNotCounted)
{
    AllocationGuard guard;
    std::atomic<bool> go { false }, done { false };
    std::thread other ([&] {
        // Spins instead of waiting on an event, so the thread does nothing countable until the
        // baseline has been read.
        while (! go.load()) {}
        for (int i = 0; i < 100; ++i)
        {
            int* volatile p = new int (i);
            delete p;
        }
        done = true;
    });
    // Read after the thread was created, since starting one may allocate on this thread. Only the
    // difference across the other thread's 100 allocations matters.
    const auto before = guard.allocations();
    go = true;
    while (! done.load()) {}
    EXPECT_EQ (guard.allocations(), before);
    other.join();
}

TEST (AllocationGuard, CountsTheCAllocatorAndReleases)
{
    AllocationGuard guard;

    void* volatile a = std::malloc (16);
    EXPECT_EQ (guard.allocations(), 1);
    void* volatile b = std::calloc (4, 8);
    EXPECT_EQ (guard.allocations(), 2);
    // Growing a block by realloc counts as one more allocation and not as a free, which is why
    // frees() is still 0 further down.
    a = std::realloc (a, 4096);
    EXPECT_EQ (guard.allocations(), 3);
    // The size is a multiple of the alignment (256 = 4 * 64), as C11 asks of aligned_alloc.
    void* volatile c = std::aligned_alloc (64, 256);
    void* d = nullptr;
    EXPECT_EQ (posix_memalign (&d, 64, 256), 0);
    EXPECT_EQ (guard.allocations(), 5);
    EXPECT_EQ (guard.frees(), 0);

    std::free (a);
    std::free (b);
    std::free (c);
    std::free (d);
    std::free (nullptr);   // releases nothing
    // Four live blocks, four frees: a, which realloc replaced, counts once, and the null adds
    // nothing.
    EXPECT_EQ (guard.frees(), 4);

    // A string that outgrows its inline buffer allocates through operator new, once.
    {
        AllocationGuard nested;
        std::string* volatile s = new std::string (100, 'x');
        delete s;
        // One allocation for the string object and one for its 100 characters; deleting it
        // releases both.
        EXPECT_EQ (nested.allocations(), 2);
        EXPECT_EQ (nested.frees(), 2);
    }

    // JUCE's heap blocks go through malloc, which operator new alone never saw.
    {
        AllocationGuard nested;
        juce::HeapBlock<float> block (1000);
        float* volatile escaped = block.get();   // the pair may not be optimised away
        juce::ignoreUnused (escaped);
        EXPECT_EQ (nested.allocations(), 1);
    }
}

TEST (AllocationGuard, CountsLocksThatCanWaitButNotTryLocks)
{
    juce::CriticalSection section;
    std::mutex mutex;
    juce::WaitableEvent event;

    AllocationGuard guard;
    {
        const juce::ScopedTryLock tl (section);
        EXPECT_TRUE (tl.isLocked());
    }
    {
        const std::unique_lock<std::mutex> tl (mutex, std::try_to_lock);
        EXPECT_TRUE (tl.owns_lock());
    }
    // Both locks were free and taken by trying, which cannot block, so nothing is counted.
    EXPECT_EQ (guard.lockWaits(), 0);

    { const juce::ScopedLock sl (section); }
    // Counted although nobody else holds the lock: what matters is that the call could wait.
    EXPECT_EQ (guard.lockWaits(), 1);
    { const std::lock_guard<std::mutex> lg (mutex); }
    EXPECT_EQ (guard.lockWaits(), 2);

    // Signalling an event locks its mutex: a wait on the audio thread.
    event.signal();
    // A lower bound, because how many locks signal() takes is up to the library.
    EXPECT_GE (guard.lockWaits(), 3);
    EXPECT_EQ (guard.allocations(), 0);
}

TEST (AllocationGuard, CountsTryLocksThatFoundTheMutexBusyAndMessagePosts)
{
    // Another thread holds both locks while this one tries them.
    juce::CriticalSection section;
    std::mutex mutex;
    std::atomic<bool> held { false }, done { false };
    // The locks have to be held by a different thread: juce::CriticalSection is re-entrant, so a
    // try from its owner would succeed, and trying a std::mutex one already owns is undefined.
    std::thread holder ([&]
    {
        const juce::ScopedLock sl (section);
        const std::lock_guard<std::mutex> lg (mutex);
        held = true;
        while (! done)
            std::this_thread::yield();
    });
    // Without this wait the tries below could run before the holder has its locks, and succeed.
    while (! held)
        std::this_thread::yield();

    {
        AllocationGuard guard;
        EXPECT_FALSE (mutex.try_lock());
        {
            const juce::ScopedTryLock tl (section);
            EXPECT_FALSE (tl.isLocked());
        }
        // One failed try on each lock. A failed try returns at once, so it counts as busy and not
        // as a wait.
        EXPECT_EQ (guard.busyTryLocks(), 2);
        EXPECT_EQ (guard.lockWaits(), 0);
        EXPECT_EQ (guard.messagePosts(), 0);
    }
    done = true;
    holder.join();

    // A free try-lock is not counted; a post to the message thread is.
    const bool ownManager = juce::MessageManager::getInstanceWithoutCreating() == nullptr;
    // Created before the guard opens so that its set-up is not counted. Whether it existed was
    // noted first, so that the end of the test deletes only a manager made here.
    juce::MessageManager::getInstance();
    {
        AllocationGuard guard;
        {
            const juce::ScopedTryLock tl (section);
            EXPECT_TRUE (tl.isLocked());
        }
        EXPECT_TRUE (juce::MessageManager::callAsync ([] {}));
        EXPECT_EQ (guard.busyTryLocks(), 0);
        EXPECT_EQ (guard.messagePosts(), 1);
    }
    if (ownManager)
        juce::MessageManager::deleteInstance();
}
