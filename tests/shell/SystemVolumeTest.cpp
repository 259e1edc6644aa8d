#include "shell/SystemVolume.h"

#include <gtest/gtest.h>

#include <cmath>

// Whatever the machine has, the answers agree with each other: without a "Master" control
// the volume reads 0 and cannot be set; with one, a set value reads back (and is restored).
TEST (SystemVolume, AnswersAgreeWithAvailability)
{
    if (! SystemVolume::isAvailable())
    {
        EXPECT_EQ (SystemVolume::getGain(), 0.0f);
        EXPECT_FALSE (SystemVolume::setGain (0.5f));
        GTEST_SKIP() << "this machine has no ALSA \"Master\" control";
    }

    const float before = SystemVolume::getGain();
    EXPECT_GE (before, 0.0f);
    EXPECT_LE (before, 1.0f);

    ASSERT_TRUE (SystemVolume::setGain (0.25f));
    EXPECT_NEAR (SystemVolume::getGain(), 0.25f, 0.05f);
    EXPECT_FALSE (SystemVolume::setGain (std::nanf ("")));
    EXPECT_TRUE (SystemVolume::setGain (before));
}
