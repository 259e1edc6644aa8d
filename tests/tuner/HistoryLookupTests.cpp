// What the analysis plots read of the live tuner besides its polled results: the smoothed
// history looked up by position on the input clock (by any number of displays, consuming
// nothing), the level gate for a stretch of input, and the energy of each harmonic over the
// current note.

#include "TunerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tunertest;
using Lookup = QuorAudio::AudioTuner::HistoryLookup;

TEST (TunerHistoryLookup, APositionFindsThePointWhoseFrameIsCentredOnItInEveryFrameLayout)
{
    for (const auto& layout : stampLayouts)
    {
        SCOPED_TRACE (layout.frameSize);
        auto tuner = makeOfflineTuner (layout);
        const auto input = pitchStep (layout.rate);
        feed (*tuner, input, layout.rate);
        EXPECT_EQ (tuner->getInputSampleCount(), input.getNumSamples());

        const int hop = layout.frameSize / layout.hopsPerFrame;
        const int step = pitchStepSample (layout.rate);

        // Far enough from the step that the frame centred there holds one note only.
        struct Case { int offset; double note; };
        for (const Case c : { Case { -layout.frameSize, 69.0 }, Case { layout.frameSize, 72.0 } })
        {
            QuorAudio::TunerHistoryPoint point;
            ASSERT_EQ (tuner->findHistoryPoint (step + c.offset, point), Lookup::found) << c.offset;
            EXPECT_LE (std::abs (point.position - (step + c.offset)), hop / 2) << c.offset;
            EXPECT_NEAR (point.note, c.note, 0.05) << c.offset;
        }

        // Positions step by step: the nearest centre every time, so the note changes within a
        // hop of the step itself.
        std::int64_t firstNew = -1;
        for (int p = step - 3 * hop; p <= step + 3 * hop; p += hop / 4)
        {
            QuorAudio::TunerHistoryPoint point;
            ASSERT_EQ (tuner->findHistoryPoint (p, point), Lookup::found);
            EXPECT_LE (std::abs (point.position - p), hop / 2);
            if (firstNew < 0 && point.note > 70.5f)
                firstNew = p;
        }
        ASSERT_GE (firstNew, 0);
        EXPECT_LE (std::abs (firstNew - step), hop) << "the lookup is off the frame centres";

        // Past the newest analysed centre there is nothing yet.
        QuorAudio::TunerHistoryPoint point;
        EXPECT_EQ (tuner->findHistoryPoint (input.getNumSamples() + hop, point), Lookup::notYet);
    }
}

TEST (TunerHistoryLookup, LookupsConsumeNothingAndPointsTheRingDroppedAreGone)
{
    // A 1,024-sample frame analysed every 1,024 samples: the 2,048-point ring holds 43 s.
    auto tuner = makeOfflineTuner (48000.0);
    tuner->pendingFrameSize = 1024;
    tuner->hopsPerFrame = 1;
    tuner->prepared = false;
    feed (*tuner, harmonicTone (440.0, 48000.0, 48000 * 5, { 0.3f }), 48000.0);

    const double unread = tuner->getHistorySpanSeconds();
    QuorAudio::TunerHistoryPoint point;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ (tuner->findHistoryPoint (48000 * 2, point), Lookup::found);
    EXPECT_EQ (tuner->getHistorySpanSeconds(), unread) << "a lookup consumed history";

    feed (*tuner, harmonicTone (440.0, 48000.0, 48000 * 45, { 0.3f }), 48000.0);
    EXPECT_EQ (tuner->findHistoryPoint (48000 * 2, point), Lookup::gone);
    EXPECT_EQ (tuner->findHistoryPoint (48000 * 49, point), Lookup::found);
}

TEST (TunerHistoryLookup, TheLevelGateTakesASoundAndRefusesSilenceAndTheFloor)
{
    auto tuner = makeOfflineTuner (48000.0);
    feed (*tuner, harmonicTone (440.0, 48000.0, 48000, { 0.0f }), 48000.0);   // silence: no floor above the quietest note

    const double toneAtMinus20 = 0.1 * 0.1 / 2.0;
    EXPECT_TRUE (tuner->passesLevelGate (toneAtMinus20));
    EXPECT_FALSE (tuner->passesLevelGate (0.0));
    EXPECT_FALSE (tuner->passesLevelGate (1.0e-14));
    EXPECT_FALSE (tuner->passesLevelGate (-1.0));
    EXPECT_FALSE (tuner->passesLevelGate (std::nan ("")));
}

TEST (TunerHarmonicEnergy, EachHarmonicsMeanLowAndHighFollowTheNoteAndRestartWithANewOne)
{
    float mean = 0, low = 0, high = 0;
    auto tuner = makeOfflineTuner (48000.0);
    ASSERT_TRUE (tuner->getHarmonicEnergy (1, mean, low, high));
    EXPECT_EQ (mean, 0.0f);
    EXPECT_EQ (low, 1.0e9f);
    EXPECT_EQ (high, 0.0f);
    EXPECT_FALSE (tuner->getHarmonicEnergy (0, mean, low, high));
    EXPECT_FALSE (tuner->getHarmonicEnergy (17, mean, low, high));

    // A C4 whose second harmonic is strong, then an E4 whose second is weak.
    feed (*tuner, harmonicTone (exactFrequency (60.0), 48000.0, 48000 * 2, { 0.3f, 0.3f, 0.05f }), 48000.0);
    float means[3] {};
    for (int h = 1; h <= 3; ++h)
    {
        ASSERT_TRUE (tuner->getHarmonicEnergy (h, mean, low, high));
        EXPECT_GT (mean, 0.0f) << h;
        EXPECT_LE (low, mean * 1.0001f) << h;
        EXPECT_GE (high, mean * 0.9999f) << h;
        means[h - 1] = mean;
    }
    EXPECT_NEAR (10.0 * std::log10 (means[0] / means[1]), 0.0, 3.0);
    EXPECT_NEAR (10.0 * std::log10 (means[0] / means[2]), 20.0 * std::log10 (0.3 / 0.05), 3.0);

    feed (*tuner, harmonicTone (exactFrequency (64.0), 48000.0, 48000 * 2, { 0.3f, 0.03f, 0.05f }), 48000.0);
    ASSERT_TRUE (tuner->getHarmonicEnergy (1, mean, low, high));
    const float fundamental = mean;
    ASSERT_TRUE (tuner->getHarmonicEnergy (2, mean, low, high));
    EXPECT_NEAR (10.0 * std::log10 (fundamental / mean), 20.0, 3.0) << "the new note's statistics hold the old one's";
    EXPECT_LT (high, means[1] * 0.1f);
}
