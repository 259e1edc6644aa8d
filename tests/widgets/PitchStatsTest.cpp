// The pitch statistics bar (segment bounds and percentage labels) and circle (disc and half
// rings, weights, the face and the emphasis).

#include "SmallWidgetsTestSupport.h"

#include "widgets/PitchStatsBar.h"
#include "widgets/PitchStatsCircle.h"

namespace
{
    // Members are built top to bottom and destroyed in reverse, so JUCE's message system is
    // running before the component exists and stops only after it is gone.
    struct StatsBar : ::testing::Test
    {
        juce::ScopedJuceInitialiser_GUI gui;
        PitchStatsBar bar;
    };

    struct StatsCircle : ::testing::Test
    {
        juce::ScopedJuceInitialiser_GUI gui;
        PitchStatsCircle circle;

        // The expected lengths below are shares of this diameter: the full edge lies at radius 50
        // and the centre at (51, 61).
        StatsCircle()  { circle.setSize (102, 122); }   // d = 100

        /** The radius and thickness of a half ring, from its path and stroke. */
        static std::pair<float, float> ring (juce::DrawablePath& arc)
        {
            // A half ring spans its whole diameter sideways, so half the width of its path is the
            // radius. The path is the middle line of the stroke, which reaches half a thickness
            // further in and out.
            return { arc.getPath().getBounds().getWidth() / 2.0f, arc.getStrokeType().getStrokeThickness() };
        }
    };
}

// One bar goes through all the cases in turn, so a row with empty texts also shows that labels set
// by an earlier row are cleared.
TEST_F (StatsBar, SegmentsShareTheWidthOverlapByAPixelAndLabelWideOnes)
{
    struct Case
    {
        int width;
        float in, out, far;
        juce::Rectangle<int> inBounds, outBounds, farBounds;
        const char* inText; const char* outText; const char* farText;
    };
    // The bounds follow from the shares divided by their sum. In the first row the nominal edges
    // are 50 and 80: the second segment starts one pixel early at 49 and still ends at 80 (31
    // wide), the third starts two early at 78 and ends at 100. Segments 31 pixels wide or narrower
    // stay without text here, those of 50 or more have one, and a single digit is padded with a
    // space. With all shares zero there is nothing to divide by, and only the overlaps of 0, 1 and
    // 2 pixels remain.
    const Case cases[] = {
        { 100, 0.5f, 0.3f, 0.2f, { 0, 0, 50, 20 }, { 49, 0, 31, 20 }, { 78, 0, 22, 20 }, "50%", "", "" },
        // shares that do not add up to 1 fill the bar; the texts print the raw shares
        { 200, 1.0f, 1.0f, 2.0f, { 0, 0, 50, 20 }, { 49, 0, 51, 20 }, { 98, 0, 102, 20 }, "100%", "100%", "200%" },
        { 1000, 0.08f, 0.02f, 0.0f, { 0, 0, 800, 20 }, { 799, 0, 201, 20 }, { 998, 0, 2, 20 }, " 8%", " 2%", "" },
        { 300, 0.0f, 0.0f, 0.0f, { 0, 0, 0, 20 }, { -1, 0, 1, 20 }, { -2, 0, 2, 20 }, "", "", "" },
    };

    for (const auto& c : cases)
    {
        bar.setSize (c.width, 20);
        bar.setRatios (c.in, c.out, c.far);
        EXPECT_EQ (bar.getInTuneLabel().getBounds(), c.inBounds) << c.width;
        EXPECT_EQ (bar.getOutOfTuneLabel().getBounds(), c.outBounds) << c.width;
        EXPECT_EQ (bar.getFarOutLabel().getBounds(), c.farBounds) << c.width;
        EXPECT_EQ (bar.getInTuneLabel().getText(), c.inText) << c.width;
        EXPECT_EQ (bar.getOutOfTuneLabel().getText(), c.outText) << c.width;
        EXPECT_EQ (bar.getFarOutLabel().getText(), c.farText) << c.width;
    }

    // Both segments are far wider than a label needs (120 and 81 pixels), so the empty texts can
    // only come from the switch, which takes effect without new ratios.
    bar.setSize (200, 20);
    bar.setRatios (0.6f, 0.4f, 0.0f);
    EXPECT_EQ (bar.getInTuneLabel().getText(), "60%");
    bar.setShowPercentages (false);
    EXPECT_EQ (bar.getInTuneLabel().getText(), "");
    EXPECT_EQ (bar.getOutOfTuneLabel().getText(), "");
}

TEST_F (StatsBar, LabelsCarryTheSegmentColoursAndAFontOfSixTenthsOfTheHeight)
{
    bar.setSize (300, 24);
    // Six tenths of 24 is 14.4; the font gets the whole number 14.
    EXPECT_EQ (bar.getInTuneLabel().getFont().getHeight(), 14.0f);
    EXPECT_EQ (bar.getInTuneLabel().findColour (juce::Label::backgroundColourId), juce::Colour (0xcc33b233));
    EXPECT_EQ (bar.getOutOfTuneLabel().findColour (juce::Label::backgroundColourId), juce::Colour (0xcccc801a));
    EXPECT_EQ (bar.getFarOutLabel().findColour (juce::Label::backgroundColourId), juce::Colour (0xccb23333));
    EXPECT_EQ (bar.getFarOutLabel().findColour (juce::Label::textColourId), juce::Colour (0xffc8c8c8));
    // The labels share one look and feel of their own, separate from the one the bar itself uses.
    EXPECT_EQ (&bar.getInTuneLabel().getLookAndFeel(), &bar.getOutOfTuneLabel().getLookAndFeel());
    EXPECT_NE (&bar.getInTuneLabel().getLookAndFeel(), &bar.getLookAndFeel());

    // A bar of no width keeps its segments.
    bar.setRatios (0.5f, 0.5f, 0.0f);
    const auto before = bar.getInTuneLabel().getBounds();
    bar.setSize (0, 24);
    EXPECT_EQ (bar.getInTuneLabel().getBounds(), before);
}

// Radii build up from the centre in shares of 50. The in-tune share 0.5 gives a disc of radius 25,
// 0.3 a ring 15 thick with its middle line at 25 + 7.5, and 0.2 a ring 10 thick at 25 + 15 + 5.
// The last two arguments are the weights of the upper and lower side; the heavier one keeps these
// sizes, and the other has its thicknesses scaled by the ratio of the weights while the disc stays
// whole.
TEST_F (StatsCircle, RingsLieOutsideTheDiscAndTheDominantSideReachesTheEdge)
{
    circle.setValues (0.5f, 0.3f, 0.2f, 0.0f, 0.0f, 30, 10);

    EXPECT_NEAR (circle.getDisc().getPath().getBounds().getWidth(), 50.0f, 0.01f);
    EXPECT_EQ (circle.getDisc().getPath().getBounds().getCentre(), juce::Point<float> (51.0f, 61.0f));

    // Upper side dominant (drawn at full size); the lower side in proportion, 10 / 30 of it.
    struct Case { juce::DrawablePath& arc; float radius, thickness; };
    const Case cases[] = {
        { circle.getUpperOutArc(), 25.0f + 7.5f, 15.0f },
        { circle.getUpperFarArc(), 25.0f + 15.0f + 5.0f, 10.0f },
        { circle.getLowerOutArc(), 25.0f + 7.5f / 3.0f, 15.0f / 3.0f },
        { circle.getLowerFarArc(), 25.0f + 15.0f / 3.0f + 5.0f / 3.0f, 10.0f / 3.0f },
    };
    for (auto& c : cases)
    {
        const auto [radius, thickness] = ring (c.arc);
        EXPECT_NEAR (radius, c.radius, 0.05f);
        EXPECT_NEAR (thickness, c.thickness, 1e-4f);
    }
    // This adds up the expected numbers themselves: 45 + 5 is the outer edge, half of the diameter
    // of 100.
    EXPECT_NEAR (cases[1].radius + cases[1].thickness / 2.0f, 50.0f, 1e-4f);

    // The upper arcs lie above the centre, the lower ones below it.
    EXPECT_LE (circle.getUpperOutArc().getPath().getBounds().getBottom(), 61.01f);
    EXPECT_GE (circle.getLowerOutArc().getPath().getBounds().getY(), 60.99f);

    // Equal weights draw both halves at full size; shares not adding up to 1 are scaled.
    circle.setValues (1.0f, 0.6f, 0.4f, 0.0f, 0.0f, 7, 7);
    EXPECT_NEAR (circle.getDisc().getPath().getBounds().getWidth(), 50.0f, 0.01f);
    EXPECT_EQ (ring (circle.getUpperFarArc()), ring (circle.getLowerFarArc()));
    EXPECT_NEAR (ring (circle.getLowerFarArc()).first, 45.0f, 0.05f);

    // No weights: no rings at all.
    circle.setValues (0.5f, 0.3f, 0.2f, 0.0f, 0.0f, 0, 0);
    EXPECT_EQ (ring (circle.getUpperOutArc()).second, 0.0f);
    EXPECT_EQ (ring (circle.getLowerFarArc()).second, 0.0f);
}

// The face appears from 0.8 inclusive, the big smile only above 0.9. In the first four cases the
// shares sum to 1, so scaling does not move a value off its threshold. Face and rings exclude each
// other, and the kind of smile is checked only while the face shows.
TEST_F (StatsCircle, EightyPercentInTuneShowsTheFaceAndNinetyItsBigSmile)
{
    struct Case { float in; bool face; bool big; };
    for (const auto& c : { Case { 0.79f, false, false }, Case { 0.8f, true, false }, Case { 0.9f, true, false },
                           Case { 0.91f, true, true }, Case { 1.5f, true, true } })
    {
        circle.setValues (c.in, 1.0f - c.in, 0.0f, 0.0f, 0.0f, 1, 1);
        EXPECT_EQ (circle.getSmiley().isVisible(), c.face) << c.in;
        EXPECT_EQ (circle.getRingHolder().isVisible(), ! c.face) << c.in;
        if (c.face)
        {
            EXPECT_EQ (circle.getSmiley().isBigSmile(), c.big) << c.in;
        }
    }
    EXPECT_EQ (circle.inTuneRatio, 1.0f);   // limited to 1
}

TEST_F (StatsCircle, TheLeadingShareIsEmphasisedAndTiesGoToFarOut)
{
    struct Case { float in, out, far; float disc, outArcs, farArcs; };
    // Disc or out-of-tune rings are emphasised only when their share is strictly the largest;
    // otherwise the far rings are. That is why 0.4, 0.4, 0.2 emphasises far out although it is the
    // smallest share, and why all zeros do the same.
    const Case cases[] = {
        { 0.6f, 0.3f, 0.1f, 1.0f, 0.85f, 0.85f },
        { 0.2f, 0.5f, 0.3f, 0.85f, 1.0f, 0.85f },
        { 0.2f, 0.3f, 0.5f, 0.85f, 0.85f, 1.0f },
        { 0.4f, 0.4f, 0.2f, 0.85f, 0.85f, 1.0f },
        { 0.0f, 0.0f, 0.0f, 0.85f, 0.85f, 1.0f },
    };
    for (const auto& c : cases)
    {
        circle.setValues (c.in, c.out, c.far, 0.0f, 0.0f, 2, 1);
        // Colours hold alpha in 8 bits, so 0.85 comes back as 217 / 255 = 0.851; the tolerance
        // stays below one such step.
        EXPECT_NEAR (circle.getDisc().getFill().colour.getFloatAlpha(), c.disc, 0.003f) << c.in << " " << c.out;
        EXPECT_NEAR (circle.getUpperOutArc().getStrokeFill().colour.getFloatAlpha(), c.outArcs, 0.003f);
        EXPECT_NEAR (circle.getLowerOutArc().getStrokeFill().colour.getFloatAlpha(), c.outArcs, 0.003f);
        EXPECT_NEAR (circle.getUpperFarArc().getStrokeFill().colour.getFloatAlpha(), c.farArcs, 0.003f);
        EXPECT_NEAR (circle.getLowerFarArc().getStrokeFill().colour.getFloatAlpha(), c.farArcs, 0.003f);
    }
}

TEST_F (StatsCircle, AHiddenCircleIgnoresUpdatesUntilShownAgain)
{
    circle.setValues (0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 1, 1);
    circle.setHidden (true);
    EXPECT_FALSE (circle.getRingHolder().isVisible());
    EXPECT_FALSE (circle.getSmiley().isVisible());

    // The disc must keep its old width of 50 while hidden. The new shares are still stored,
    // because the redraw after showing it again gives 95 without another call of setValues.
    circle.setValues (0.95f, 0.05f, 0.0f, 0.0f, 0.0f, 1, 1);
    EXPECT_FALSE (circle.getSmiley().isVisible());
    EXPECT_NEAR (circle.getDisc().getPath().getBounds().getWidth(), 50.0f, 0.01f);

    circle.setHidden (false);
    circle.updateDrawing();
    EXPECT_TRUE (circle.getSmiley().isVisible());
    EXPECT_NEAR (circle.getDisc().getPath().getBounds().getWidth(), 95.0f, 0.01f);
}
