// The rings between the tuner's threads: the input ring the device callback fills, and the
// published rings of history points and note events that the worker fills for the pages.

#include "TunerTestSupport.h"
#include "support/AllocationGuard.h"

#include "audio/pitch/tuner/TunerPublishedRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace tunertest;
using QuorAudio::TunerHistoryPoint;
using QuorAudio::TunerPublishedRing;

namespace QuorAudio
{
    inline bool operator== (const TunerHistoryPoint& a, const TunerHistoryPoint& b)
    {
        return a.note == b.note && a.brightness == b.brightness && a.time == b.time && a.level == b.level
            && a.clarity == b.clarity && a.voiced == b.voiced && a.reservedInt == b.reservedInt;
    }
}

namespace
{
    /** A point whose every field comes from n (and the variant v of a rewrite), so a point
        made of two writes shows. */
    TunerHistoryPoint pointOf (std::uint32_t n, int v = 0)
    {
        TunerHistoryPoint p;
        p.note = (float) (n % 100000) + 0.5f * (float) v;
        p.brightness = -(float) (n % 1000);
        p.time = (double) n;
        p.level = (float) (n % 777) + (float) v;
        p.clarity = v == 0 ? 0.25f : 0.75f;
        p.voiced = (n & 1u) != 0;
        p.reservedInt = (int) n;
        return p;
    }

    bool isWhole (const TunerHistoryPoint& p, std::uint32_t n)
    {
        return p == pointOf (n, 0) || p == pointOf (n, 1);
    }
}

// Before, the writer of a full ring moved the reader's read count on itself, while the
// reader could be copying the very slot it was overwriting.
TEST (TunerRings, AFullRingDropsItsOldestWithoutMovingTheReadersPlace)
{
    TunerPublishedRing<TunerHistoryPoint> ring (8);
    for (std::uint32_t i = 0; i < 20; ++i)
        ring.push (pointOf (i));

    EXPECT_EQ (ring.getReadCount(), 0u);   // only the reader moves it
    EXPECT_EQ (ring.firstUnread(), 12u);   // the eight newest are left
    EXPECT_EQ (ring.getNumReady(), 8);

    TunerHistoryPoint p;
    EXPECT_FALSE (ring.read (5, p));       // dropped
    for (std::uint32_t i = 12; i < 20; ++i)
    {
        ASSERT_TRUE (ring.read (i, p));
        EXPECT_TRUE (isWhole (p, i));
    }
    EXPECT_FALSE (ring.read (20, p));      // not written yet

    // A rewrite reaches only what is still in the ring.
    ring.rewrite (19, pointOf (19, 1));
    ring.rewrite (3, pointOf (3, 1));
    ASSERT_TRUE (ring.read (19, p));
    EXPECT_EQ (p, pointOf (19, 1));
    ASSERT_TRUE (ring.peek (18, p));
    EXPECT_EQ (p, pointOf (18));
    EXPECT_FALSE (ring.peek (3, p));

    ring.setReadCount (16);
    EXPECT_EQ (ring.getNumReady(), 4);
    ring.setReadCount (2);                 // never back
    EXPECT_EQ (ring.getReadCount(), 16u);
    ring.consumeAll();
    EXPECT_EQ (ring.getNumReady(), 0);
}

// The worker writes and revises points as fast as it can into a small ring that is always
// full; the reader drains it as the pages do. Every point it keeps is whole, and in order.
TEST (TunerRings, AReaderNeverKeepsATornPoint)
{
    TunerPublishedRing<TunerHistoryPoint> ring (16);
    constexpr std::uint32_t total = 400000;
    std::atomic<bool> done { false };

    std::thread writer ([&]
    {
        for (std::uint32_t i = 0; i < total; ++i)
        {
            ring.push (pointOf (i));
            if (i > 0 && i % 3 == 0)
                ring.rewrite (i - 1, pointOf (i - 1, 1));
        }
        done = true;
    });

    std::uint32_t kept = 0, last = 0;
    bool any = false;
    while (! done.load() || ring.getNumReady() > 0)
    {
        const auto first = ring.firstUnread();
        const auto end = ring.getWriteCount();
        for (int k = 0; k < ring.span (first, end); ++k)
        {
            TunerHistoryPoint p;
            const auto i = first + (std::uint32_t) k;
            if (ring.read (i, p))
            {
                ASSERT_TRUE (isWhole (p, i)) << i;
                ASSERT_TRUE (! any || i > last) << i;
                last = i;
                any = true;
                ++kept;
            }
        }
        ring.setReadCount (end);
    }
    writer.join();
    EXPECT_GT (kept, 0u);
}

// The device callback only copies and publishes: no lock (signalling the worker's event
// would lock its mutex), no allocation, no release.
TEST (TunerRings, TheDeviceCallbackTakesNoLock)
{
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    const auto tone = zvtest::TestSignals::sine (440.0, rate, 48000);
    std::vector<float> out (512);
    float* outs[] = { out.data(), out.data() };

    std::int64_t locks = 0, heap = 0;
    for (int pos = 0; pos + 480 <= tone.getNumSamples(); pos += 480)
    {
        const float* ins[] = { tone.getReadPointer (0, pos) };
        {
            const zvtest::AllocationGuard guard;
            tuner->audioDeviceIOCallbackWithContext (ins, 1, outs, 2, 480, {});
            locks += guard.lockWaits();
            heap += guard.allocations() + guard.frees();
        }
        tuner->processWaitingInput();
    }
    EXPECT_EQ (locks, 0);
    EXPECT_EQ (heap, 0);
    EXPECT_NEAR (tuner->detectedNote.get(), 69.0, 0.01);
}

// The worker is not woken by the device: it finds the input by looking every few
// milliseconds, and a stop request still ends it at once.
TEST (TunerRings, TheWorkerFindsInputWithoutBeingWoken)
{
    const double rate = 48000.0;
    QuorAudio::AudioTuner tuner (rate);
    tuner.pendingFrameSize = 2048;
    tuner.prepared = false;
    const auto tone = zvtest::TestSignals::sine (440.0, rate, 24000);
    for (int pos = 0; pos + 512 <= tone.getNumSamples(); pos += 512)
    {
        // Five times as fast as a device delivers it: the worker, which waits about a block
        // between looks, still finds it all before the ring fills.
        tuner.pushInputSamples (512, tone.getReadPointer (0, pos));
        std::this_thread::sleep_for (std::chrono::microseconds (2000));
    }

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    // The worker takes a block from the ring before it analyses it: both must be done.
    while ((tuner.getNumWaitingInputSamples() >= 512 || tuner.sampleClock.get() <= 20000)
           && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_LT (tuner.getNumWaitingInputSamples(), 512);
    EXPECT_GT (tuner.sampleClock.get(), 20000);

    const auto stopping = std::chrono::steady_clock::now();
    tuner.stopButlerThread();
    EXPECT_LT (std::chrono::duration<double> (std::chrono::steady_clock::now() - stopping).count(), 1.0);
}
