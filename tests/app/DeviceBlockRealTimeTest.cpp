// A whole device block of the running program allocates nothing: listening chain with the
// live tuner, input monitor, utility source starting the metronome and ringing the chime that
// ends a timed event, mixing chain with the synthesiser (16 voices) and the clicking metronome.

#include "WholeDeviceBlock.h"
#include "support/AllocationGuard.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

TEST (DeviceBlock, AllocatesNothingWithEveryEngineRunning)
{
    zvtest::WholeDeviceBlock program (256);
    ASSERT_TRUE (program.clickLoaded);

    auto input = zvtest::TestSignals::sine (440.0, program.rate, program.block, 0.3f, 1);
    float peak = 0.0f;

    // The chime starts in the first block and again while it still rings.
    auto& chime = program.utility.endChime;
    chime.trigger();

    for (int b = 0; b < 400; ++b)
    {
        if (b == 100)
            chime.trigger();

        const zvtest::AllocationGuard guard;
        program.process (input);
        ASSERT_EQ (guard.allocations(), 0) << "block " << b;
        peak = std::max (peak, program.output.getMagnitude (0, 0, program.block));
    }

    EXPECT_TRUE (program.metronome.running);
    EXPECT_EQ (chime.getNumStarted(), 2);
    EXPECT_GT (peak, 0.1f);
}
