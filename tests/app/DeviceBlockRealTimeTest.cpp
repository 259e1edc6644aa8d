// A whole device block of the running program allocates nothing, waits on no lock, finds no
// lock busy and posts no message: listening chain with the live tuner and the output tuner on
// analysed playback, input monitor with the Link sync, utility source starting the metronome,
// stepping the drone sequencer and ringing the chime that ends a timed event, and the recorder
// recording the mixing chain it runs, with the synthesiser (16 voices) and the clicking
// metronome.

#include "WholeDeviceBlock.h"
#include "support/AllocationGuard.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

TEST (DeviceBlock, NeitherAllocatesNorWaitsWithEveryEngineRunning)
{
    zvtest::WholeDeviceBlock program (256);
    ASSERT_TRUE (program.clickLoaded);
    ASSERT_TRUE (program.recording);
    ASSERT_NE (program.host.getLinkSession(), nullptr);   // synced in every block, alone

    auto input = zvtest::TestSignals::sine (440.0, program.rate, program.block, 0.3f, 1);
    float peak = 0.0f;

    // The chime starts in the first block and again while it still rings.
    auto& chime = program.utility.endChime;
    chime.trigger();

    for (int b = 0; b < 400; ++b)
    {
        if (b == 100)
            chime.trigger();

        const auto recordedBefore = program.recorder.getRecordedSampleCount();
        const zvtest::AllocationGuard guard;
        program.process (input);
        // The one lock a block may take is the framework's threaded writer waking its thread
        // (a signal on its event) when it takes the block; nothing else waits.
        const int writerWakeUps = program.recorder.getRecordedSampleCount() > recordedBefore ? 1 : 0;
        ASSERT_EQ (guard.allocations(), 0) << "block " << b;
        ASSERT_EQ (guard.frees(), 0) << "block " << b;
        ASSERT_EQ (guard.lockWaits(), writerWakeUps) << "block " << b;
        ASSERT_EQ (guard.busyTryLocks(), 0) << "block " << b;
        ASSERT_EQ (guard.messagePosts(), 0) << "block " << b;
        peak = std::max (peak, program.output.getMagnitude (0, 0, program.block));
    }

    EXPECT_TRUE (program.metronome.running);
    EXPECT_EQ (chime.getNumStarted(), 2);
    EXPECT_GT (program.drones.getNumSounding(), 0);
    EXPECT_TRUE (program.recorder.isRecording());
    EXPECT_GT (program.recorder.getRecordedSampleCount(), 0);
    EXPECT_GT (peak, 0.1f);
}
