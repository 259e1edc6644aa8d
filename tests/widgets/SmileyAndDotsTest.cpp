#include "SmallWidgetsTestSupport.h"

#include "widgets/PageSelectorView.h"
#include "widgets/QuorSmiley.h"

using smallwidgets_test::mouseAt;

TEST (QuorSmiley, FaceGeometryAndExpressions)
{
    juce::ScopedJuceInitialiser_GUI gui;
    QuorSmiley s;
    s.setSize (100, 60);
    EXPECT_EQ (s.getFaceArea(), juce::Rectangle<float> (26.0f, 6.0f, 48.0f, 48.0f));
    EXPECT_FALSE (s.getMouth().getFill().colour.isOpaque());
    EXPECT_NEAR (s.getEyes().getStrokeType().getStrokeThickness(), 4.8f, 1e-4f);
    EXPECT_NEAR (s.getMouth().getStrokeType().getStrokeThickness(), 1.92f, 1e-4f);

    // The expression changes at once, without a size change.
    const int layouts = s.getLayoutCount();
    s.setBigSmile (true);
    EXPECT_EQ (s.getMouth().getFill().colour, juce::Colours::black);
    EXPECT_NEAR (s.getEyes().getStrokeType().getStrokeThickness(), 7.2f, 1e-4f);
    EXPECT_GT (s.getLayoutCount(), layouts);

    s.setBigSmile (false);
    EXPECT_TRUE (s.getMouth().getFill().colour.isTransparent());
    EXPECT_NEAR (s.getEyes().getStrokeType().getStrokeThickness(), 4.8f, 1e-4f);

    // A layout with nothing changed rebuilds nothing.
    const int before = s.getLayoutCount();
    s.resized();
    EXPECT_EQ (s.getLayoutCount(), before);

    // Painted: green disc in the middle, black eye, clear corners.
    juce::Image image (juce::Image::ARGB, 100, 60, true);
    {
        juce::Graphics g (image);
        s.paintEntireComponent (g, false);
    }
    EXPECT_EQ (image.getPixelAt (50, 20).getGreen(), 255);                              // the disc
    EXPECT_TRUE (image.getPixelAt (1, 1).isTransparent());
    const auto eye = image.getPixelAt (26 + juce::roundToInt (0.3333f * 48 / 1.04f), 6 + juce::roundToInt (0.3333f * 48 / 1.04f));
    EXPECT_LT (eye.getGreen(), 60);

    // Nothing to see at 0 x 0.
    QuorSmiley empty;
    juce::Image blank (juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g (blank);
        empty.paintEntireComponent (g, false);
    }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_TRUE (blank.getPixelAt (x, y).isTransparent());
}

//==============================================================================
namespace
{
    struct PageDots : ::testing::Test
    {
        PageDots()
        {
            dots.setSize (300, 30);
            dots.setNumPages (12);
            dots.onPageChanged = [this] (int p) { reports.push_back (p); };
        }

        void press (int x)             { dots.mouseDown (mouseAt (dots, juce::Point<int> (x, 15))); }
        void dragTo (int x)            { dots.mouseDrag (mouseAt (dots, juce::Point<int> (x, 15), true)); }
        void release (int x)           { dots.mouseUp (mouseAt (dots, juce::Point<int> (x, 15))); }
        void tap (int x)               { press (x); release (x); }
        float dotX (int page) const    { return dots.getFirstDotX() + (float) (page * dots.getDotSpacing()); }

        juce::ScopedJuceInitialiser_GUI gui;
        PageSelectorView dots;
        std::vector<int> reports;
    };
}

TEST_F (PageDots, DotsAndPillAreCentred)
{
    EXPECT_EQ (dots.getDotSpacing(), 15);
    EXPECT_EQ (dots.getRowWidth(), 180);
    EXPECT_FLOAT_EQ (dots.getFirstDotX(), 67.5f);
    EXPECT_EQ (dots.getPillBounds(), juce::Rectangle<float> (52.5f, 7.5f, 195.0f, 15.0f));
    EXPECT_FLOAT_EQ (dots.getPill().getAlpha(), 0.0f);

    struct Case { int pages, width; float firstDot; };
    for (auto c : { Case { 1, 300, 150.0f }, Case { 2, 100, 42.5f }, Case { 3, 45, 7.5f } })
    {
        PageSelectorView d;
        d.setSize (c.width, 20);
        d.setNumPages (c.pages);
        EXPECT_FLOAT_EQ (d.getFirstDotX(), c.firstDot) << c.pages << " pages in " << c.width;
    }
}

TEST_F (PageDots, TapsStepOnePageTowardsTheTap)
{
    // Page 5's dot is at 142.5.
    struct Case { int from, x, expected; };
    const Case cases[] {
        { 5, 200, 6 }, { 5, 143, 6 }, { 5, 142, 4 }, { 5, 20, 4 },
        { 11, 290, 11 },  // right of the last page stays there, and still reports
        { 0, 5, 0 },      // left of the first likewise
    };

    for (const auto& c : cases)
    {
        dots.setCurrentPage (c.from);
        reports.clear();
        tap (c.x);
        EXPECT_EQ (reports, std::vector<int> { c.expected }) << "from " << c.from << " at " << c.x;
    }

    // A tap exactly on the current dot counts as left of it.
    dots.setSize (301, 30);
    ASSERT_FLOAT_EQ (dotX (5), 143.0f);
    dots.setCurrentPage (5);
    reports.clear();
    tap (143);
    EXPECT_EQ (reports, std::vector<int> { 4 });
}

TEST_F (PageDots, SettersLimitThePageAndNeverReport)
{
    dots.setCurrentPage (20);
    EXPECT_EQ (dots.getCurrentPage(), 11);
    dots.setNumPages (5);
    EXPECT_EQ (dots.getCurrentPage(), 4);
    dots.setCurrentPage (-3);
    EXPECT_EQ (dots.getCurrentPage(), 0);
    EXPECT_TRUE (reports.empty());
}

TEST_F (PageDots, DragsFollowThePointerAndReanchorAtTheEnds)
{
    dots.setCurrentPage (0);
    press (67);
    dragTo (72);                  // 5 pixels: not yet a drag
    EXPECT_FALSE (dots.isDragging());
    dragTo (73);                  // 6 pixels: dragging, anchored here at page 0
    EXPECT_TRUE (dots.isDragging());
    EXPECT_TRUE (reports.empty());

    dragTo (88);
    dragTo (118);
    EXPECT_EQ (reports, (std::vector<int> { 1, 3 }));

    // Far left of the first dot: page 0, and counting starts again from that dot.
    dragTo (10);
    dragTo (82);
    EXPECT_EQ (reports, (std::vector<int> { 1, 3, 0, 1 }));

    // Past the last dot, then back one spacing from it.
    dragTo (299);
    dragTo (232 - 15);
    EXPECT_EQ (dots.getCurrentPage(), 10);

    reports.clear();
    release (217);                // releasing after a drag changes nothing more
    EXPECT_TRUE (reports.empty());
}

TEST_F (PageDots, HoldingStillShowsThePillWithoutChangingThePage)
{
    smallwidgets_test::TestWindow window (dots, 300, 30);
    dots.setCurrentPage (4);

    press ((int) dotX (4));
    smallwidgets_test::pump (450);
    EXPECT_TRUE (dots.isDragging());
    EXPECT_GT (dots.getPill().getAlpha(), 0.9f);
    EXPECT_EQ (dots.getCurrentPage(), 4);

    release ((int) dotX (4));
    EXPECT_TRUE (reports.empty());
    EXPECT_FALSE (dots.getPill().isVisible());   // faded out through a proxy
    smallwidgets_test::pump (300);
}
