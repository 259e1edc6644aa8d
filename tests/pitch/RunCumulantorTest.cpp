/*
 * Runs the same checks on two accumulator types through a typed suite, so both must keep the same
 * rules for weight, mean and variance. The second argument of add scales the weight gathered so
 * far: 1 keeps it all, 0 drops it.
 */
#include "audio/pitch/RunCumulantor.h"

#include <gtest/gtest.h>

template <typename T>
class RunCumulantorTest : public testing::Test {};
using Precisions = testing::Types<stats::RunCumulantor1D, stats::RunCumulantor1DD>;
TYPED_TEST_SUITE (RunCumulantorTest, Precisions);

TYPED_TEST (RunCumulantorTest, ExactWithoutDecay)
{
    TypeParam c;
    EXPECT_EQ (c.weight, 0);
    for (int x : { 1, 2, 3 })
        c.add (x, 1);
    EXPECT_NEAR (c.weight, 3.0, 1e-6);
    EXPECT_NEAR (c.mean, 2.0, 1e-6);
    // The squared deviations 1, 0 and 1 add up to 2, divided by the weight 3 and not by 2.
    EXPECT_NEAR (c.variance, 2.0 / 3.0, 1e-6);

    // Population variance of a longer series.
    TypeParam d;
    const double xs[] = { 4, 7, 13, 16, -2, 0.5 };
    double sum = 0, sq = 0;
    for (double x : xs) { d.add (x, 1); sum += x; }
    const double mean = sum / 6;
    for (double x : xs) sq += (x - mean) * (x - mean);
    EXPECT_NEAR (d.mean, mean, 1e-5);
    EXPECT_NEAR (d.variance, sq / 6, 1e-4);
}

TYPED_TEST (RunCumulantorTest, DecayZeroKeepsOnlyLatest)
{
    TypeParam c;
    for (int x : { 5, 9, -4 })
        c.add (x, 1);
    c.add (11, 0);
    EXPECT_EQ (c.weight, 1);
    EXPECT_EQ (c.mean, 11);
    EXPECT_EQ (c.variance, 0);
}

TYPED_TEST (RunCumulantorTest, DecayedWeightApproachesLimit)
{
    TypeParam c;
    for (int i = 0; i < 200; ++i)
        c.add (i % 2 ? 1 : -1, 0.5);
    // Each step halves the weight and adds 1, which settles where w = 0.5w + 1, at 2.
    EXPECT_NEAR (c.weight, 2.0, 1e-6);

    TypeParam fresh;
    fresh.add (7.5, 0.3);
    // A first sample has no earlier weight to decay, so the factor 0.3 has no effect.
    EXPECT_EQ (fresh.weight, 1);
    EXPECT_EQ (fresh.mean, 7.5);
}

TYPED_TEST (RunCumulantorTest, ResetsAndCopies)
{
    TypeParam c;
    c.add (1, 1); c.add (5, 1);
    TypeParam copy = c;
    EXPECT_EQ (copy.mean, c.mean);
    EXPECT_EQ (copy.variance, c.variance);

    // After the reset the next sample must stand alone, with nothing left of 1 and 5.
    c.resetWeight();
    c.add (42, 1);
    EXPECT_EQ (c.weight, 1);
    EXPECT_EQ (c.mean, 42);
    EXPECT_EQ (c.variance, 0);

    c.start (3);
    EXPECT_EQ (c.weight, 1);
    EXPECT_EQ (c.mean, 3);
    c.clear();
    EXPECT_EQ (c.weight, 0);
    EXPECT_EQ (c.mean, 0);
    EXPECT_EQ (c.variance, 0);
}
