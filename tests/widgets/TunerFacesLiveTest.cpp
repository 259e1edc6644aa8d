// The faces fed from the real tuner engine: generated audio runs through the tuner, and each
// 50 ms tick's results are pushed into the faces as a page does.

#include "SmallWidgetsTestSupport.h"

#include "gallery/LiveTunerHarness.h"

using smallwidgets_test::FreshAppState;

namespace
{
    // Members are built in the order declared, so JUCE and a fresh app state exist before the
    // first face is constructed and go away after the last one. The sizes set in the constructor
    // are fixed because later checks are in pixels: the bar is 400 wide, so its centre lies at
    // 200.
    struct LiveFaces : ::testing::Test
    {
        juce::ScopedJuceInitialiser_GUI gui;
        FreshAppState state;
        PitchTargetView target { ViewContext::program() };
        PitchTunerBar bar { ViewContext::program() };
        PitchStatsBar statsBar;
        PitchStatsCircle circle;

        LiveFaces()
        {
            target.setSize (260, 260);
            bar.setSize (400, 60);
            statsBar.setSize (300, 24);
            circle.setSize (120, 120);
            target.applyRangeSettings (state.config(), 0);
            bar.applyRangeSettings (state.config(), 0);
            bar.toneTarget = nullptr;
        }

        // The readings are replayed in order into the four faces, so once this returns a test sees
        // only the state left by the last one.
        void run (livetuner::Case c)
        {
            for (auto& reading : livetuner::run (livetuner::makeInput (c), state.config()))
            {
                livetuner::push (target, reading);
                livetuner::push (bar, reading);
                livetuner::push (statsBar, reading);
                livetuner::push (circle, reading);
            }
        }
    };
}

TEST_F (LiveFaces, ASteadyA4IsInTuneOnEveryFace)
{
    run (livetuner::Case::steadyA4);

    EXPECT_FALSE (target.idle);
    EXPECT_GE (target.accuracy, 0.0f);
    EXPECT_LE (target.accuracy, 0.25f);
    EXPECT_LT (std::abs (target.pitchOffset), 1.0f);
    // 69 is the MIDI number of A4.
    EXPECT_EQ (target.noteNumber, 69);

    EXPECT_EQ (bar.noteNumber, 69);
    EXPECT_EQ (bar.getNoteLabel().getText(), "A");
    EXPECT_EQ (bar.getOctaveLabel().getText(), "4");
    // Alpha is forced to 1 on both sides, so only the colour is compared and the zone's opacity
    // plays no part.
    EXPECT_EQ (bar.getInTuneZone().getFill().colour.withAlpha (1.0f), bar.indicatorColour.withAlpha (1.0f));
    // The 10 pixels of play equal one cent, as 20 cents fill half of the bar, which is 200 pixels.
    EXPECT_NEAR (bar.getIndicator().getRectangle().getBoundingBox().getCentreX(), 200.0f, 10.0f);

    EXPECT_GT (statsBar.inTuneRatio, 0.9f);
    // 270 of 300 pixels is the same 0.9 share, now read from the label's layout.
    EXPECT_GT (statsBar.getInTuneLabel().getWidth(), 270);
    EXPECT_TRUE (circle.getSmiley().isVisible());
}

TEST_F (LiveFaces, ATone8CentsSharpMovesTheIndicatorsRightAndRingsTheUpperHalf)
{
    run (livetuner::Case::sharp8Cents);

    EXPECT_NEAR (target.pitchOffset, 8.0f, 1.0f);
    EXPECT_GT (target.accuracy, 0.251f);   // beyond wind Medium's 5.5 cents
    EXPECT_GT (target.indicatorColour.getBlue(), 150);

    // 8 of 20 cents: 0.4 of the half width right of the centre.
    EXPECT_NEAR (bar.getIndicator().getRectangle().getBoundingBox().getCentreX(), 200.0f + 0.4f * 200.0f, 12.0f);
    EXPECT_TRUE (bar.getSharpImage().isVisible());
    EXPECT_FALSE (bar.getFlatImage().isVisible());
    EXPECT_EQ (bar.getInTuneZoneOpacity(), 0.5f);   // the pitch is outside the zone

    EXPECT_GT (statsBar.outOfTuneRatio, statsBar.inTuneRatio);
    EXPECT_FALSE (circle.getSmiley().isVisible());
    EXPECT_GT (circle.upperWeight, circle.lowerWeight);
}

TEST_F (LiveFaces, ASlowGlideIsFollowedAcrossTheNote)
{
    // Falls from 30 cents sharp to 12 flat; record the side each tick.
    bool sawSharp = false, sawFlat = false, sawInTune = false;
    // This loop stands in for run() because the checks need the state after each reading, not only
    // after the last.
    for (auto& reading : livetuner::run (livetuner::makeInput (livetuner::Case::slowGlide), state.config()))
    {
        livetuner::push (bar, reading);
        livetuner::push (target, reading);
        // Both faces have been fed by now, so skipping an idle tick drops its checks but no
        // reading.
        if (bar.idle)
            continue;
        sawSharp = sawSharp || bar.getSharpImage().isVisible();
        sawFlat = sawFlat || bar.getFlatImage().isVisible();
        // The lower bound matters: accuracy is negative while there is no pitch, as the silence
        // test shows, and would otherwise count as in tune.
        sawInTune = sawInTune || (target.accuracy >= 0.0f && target.accuracy <= 0.25f);
    }
    EXPECT_TRUE (sawSharp);
    EXPECT_TRUE (sawFlat);
    EXPECT_TRUE (sawInTune);
    // The face must end where the glide ends, so the offset may lie between -15 and -9 cents.
    EXPECT_NEAR (target.pitchOffset, -12.0f, 3.0f);
    EXPECT_TRUE (bar.getFlatImage().isVisible());
}

TEST_F (LiveFaces, SilenceLeavesEveryFaceIdle)
{
    run (livetuner::Case::silence);

    EXPECT_TRUE (target.idle);
    EXPECT_LT (target.accuracy, 0.0f);
    EXPECT_TRUE (bar.idle);
    EXPECT_FALSE (bar.noteNumber.has_value());
    EXPECT_FALSE (bar.getIndicator().isVisible());
    EXPECT_EQ (statsBar.inTuneRatio + statsBar.outOfTuneRatio + statsBar.farOutRatio, 0.0f);
    EXPECT_FALSE (circle.getSmiley().isVisible());
}
