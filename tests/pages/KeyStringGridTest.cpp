// The string pads: pad layout with and without sections, section buttons, pictures,
// indicator states and the per-touch reports of presses, slides and releases.

#include "ToneControlsTestSupport.h"

#include "pages/tonegen/KeyStringGrid.h"

namespace
{
    // Turns each callback into a short string in arrival order, so a test checks kind, pad and
    // sequence of the reports with one vector comparison. The grid and event pointers are ignored.
    struct Recorder : KeyStringGridListener
    {
        std::vector<juce::String> calls;
        void padPressed (KeyStringGrid*, int pad, const juce::MouseEvent*) override          { calls.push_back ("pressed " + juce::String (pad)); }
        void padDragged (KeyStringGrid*, int from, int to, const juce::MouseEvent*) override { calls.push_back ("dragged " + juce::String (from) + "-" + juce::String (to)); }
        void padReleased (KeyStringGrid*, int pad, const juce::MouseEvent*) override         { calls.push_back ("released " + juce::String (pad)); }
    };

    class KeyStringGridTest : public ::testing::Test
    {
    protected:
        // Sets the pad and section counts first, then each section's size and name by index, and
        // calls rebuildPads last, when all the values are in place. It may run repeatedly on the
        // same grid, which also exercises the change from one layout to another.
        void fill (int pads, std::vector<int> sections, int width = 420, int height = 200)
        {
            grid.setSize (width, height);
            grid.setNumPads (pads);
            grid.setSectionCount ((int) sections.size());
            for (size_t i = 0; i < sections.size(); ++i)
            {
                grid.setSectionSize (sections[i], (int) i);
                grid.setSectionName ("S" + juce::String ((int) i), (int) i);
            }
            grid.rebuildPads (true);
        }

        juce::Point<int> centreOf (int pad) const { return grid.getPad (pad)->getBounds().getCentre(); }
        // These helpers pass a null event, so the touch handlers have to work from the source
        // number and the point alone.
        void down (int source, juce::Point<int> p) { grid.handleTouchDown (source, p, nullptr); }
        void drag (int source, juce::Point<int> p) { grid.handleTouchDrag (source, p, nullptr); }
        // A release carries no position: the pad it reports has to come from what the grid
        // remembers for that source.
        void up (int source)                       { grid.handleTouchUp (source, nullptr); }

        // Declared before the grid because members are built in order and destroyed in reverse:
        // JUCE is running before the first component exists and shuts down after the last one is
        // gone.
        juce::ScopedJuceInitialiser_GUI gui;
        KeyStringGrid grid;
        Recorder recorder;
    };
}

TEST_F (KeyStringGridTest, PadLayoutWithAndWithoutSections)
{
    struct Case
    {
        const char* name;
        int pads, width;
        std::vector<int> sections;
        // -1 leaves the selection as fill produced it; other values are the index of the section
        // button to click.
        int select;
        std::vector<int> shown;
        int padWidth, top;
        bool bar;
    };
    // The widths agree with (width - 5) / pads - 1 in whole numbers: 415 / 4 = 103, less the
    // one-pixel gap, gives 102; 100 / 4 - 1 gives 24.
    const Case cases[] {
        { "four pads, 105 wide",             4, 105, { 4 },        -1, { 0, 1, 2, 3 },    24, 4,  false },
        { "three sections, the middle one", 14, 420, { 6, 4, 4 },   1, { 6, 7, 8, 9 },   102, 41, true  },
        { "one section",                     5, 420, { 5 },        -1, { 0, 1, 2, 3, 4 }, 82, 4,  false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fill (c.pads, c.sections, c.width);
        if (c.select >= 0)
            grid.getSectionButton (c.select)->triggerClick();
        // triggerClick only posts a message, so the click takes effect while this loop runs.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        std::vector<int> shown;
        for (int i = 0; i < grid.getNumPads(); ++i)
            if (grid.getPad (i)->isVisible())
                shown.push_back (i);
        EXPECT_EQ (shown, c.shown);
        EXPECT_EQ (grid.getSectionBar().isVisible(), c.bar);

        // Positions count the visible pads, not the pad indexes: with section 1 selected, pad 6
        // sits at x = 5 and pad 7 at 5 + 103 = 108.
        for (size_t k = 0; k < shown.size(); ++k)
            EXPECT_EQ (grid.getPad (shown[k])->getBounds(),
                       juce::Rectangle<int> (5 + (int) k * (c.padWidth + 1), c.top, c.padWidth, 200 - c.top));
    }

    // Hidden pads cannot be hit.
    fill (14, { 6, 4, 4 });
    EXPECT_EQ (grid.getSelectedSection(), 2);   // the last section starts selected
    // The point lies in the leftmost visible pad. Sections 0 and 1 hold 6 + 4 pads, so section 2
    // begins at pad 10.
    EXPECT_EQ (grid.getPadIndexAt ({ 10, 100 }), 10);
    // Clicked twice to show that pressing the selected section again leaves it selected instead of
    // toggling it off.
    grid.getSectionButton (1)->triggerClick();
    grid.getSectionButton (1)->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (grid.getSelectedSection(), 1);
    EXPECT_EQ (grid.getPadIndexAt ({ 10, 100 }), 6);
    EXPECT_TRUE (grid.getSectionButton (1)->getToggleState());
    EXPECT_FALSE (grid.getSectionButton (2)->getToggleState());
    EXPECT_EQ (grid.getSectionButton (0)->getButtonText(), "S0");
}

TEST_F (KeyStringGridTest, PicturesByCodeAndCountsFromOutsideDataAreBounded)
{
    struct Case { int code; const char* picture; };
    const Case cases[] { { -4, "guitar_high_png" }, { 0, "guitar_high_png" }, { 3, "guitar_high_png" }, { 5, "guitar_mid_png" },
                         { 6, "guitar_low_png" }, { 8, "bass_round_mid_png" }, { 9, "bass_round_low_png" },
                         { 12, "guitar_high_png" }, { 13, "cello_hi_png" }, { 16, "cello_mid_png" },
                         { 17, "bass_flat_mid_png" }, { 20, "bass_flat_low_png" }, { 21, "guitar_mid_png" } };
    // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    for (auto c : cases)
        EXPECT_STREQ (KeyStringGrid::pictureNameForCode (c.code), c.picture) << c.code;

    fill (2, { 2 });
    grid.setPadImage (6, 1);
    EXPECT_TRUE (grid.getPad (1)->image->getImage().isValid());

    // Negative and too large indexes are ignored; counts are capped.
    grid.setPadLabel ("x", -1);
    // The setters take the value first and the index last: this is state 2 for pad 7, in a grid
    // whose pads are 0 and 1.
    grid.setPadState (2, 7);
    grid.setNumPads (100000);
    EXPECT_EQ (grid.getNumPads(), KeyStringGrid::maxPads);
    grid.setSectionCount (1000);
    EXPECT_EQ (grid.getSectionCount(), KeyStringGrid::maxSections);
    grid.setSectionSize (-5, 0);
}

TEST_F (KeyStringGridTest, IndicatorStatesColourTheLabelAndTheBands)
{
    fill (3, { 3 });
    auto* pad = grid.getPad (1);
    EXPECT_EQ (pad->label->getText(), "Empty");
    grid.setPadLabel ("E2", 1);
    EXPECT_EQ (pad->label->getText(), "E2");

    struct Case { int state; float high, low, frame; };
    // The order matters: each state must also clear what the one before it set, and 0 at the end
    // must clear the frame. The exact float comparisons need the alphas stored as given, not
    // computed.
    for (auto c : { Case { 1, 0.8f, 0, 0 }, Case { 4, 0, 0.8f, 0 }, Case { 5, 0, 0, 0.8f }, Case { 0, 0, 0, 0 } })
    {
        grid.setPadState (c.state, 1);
        EXPECT_EQ (pad->highBandAlpha, c.high);
        EXPECT_EQ (pad->lowBandAlpha, c.low);
        EXPECT_EQ (pad->frameAlpha, c.frame);
        EXPECT_EQ (pad->label->findColour (juce::Label::textColourId),
                   juce::Colour (c.state != 0 ? StringPad::activeTextColour : StringPad::idleTextColour));
    }

    // A highlighted pad fills itself; the sharp band covers the top 40 % of the drawing area.
    grid.setPadHighlighted (true, 1);
    grid.setPadState (2, 1);
    const auto image = tonetest::snapshot (*pad);
    // The pad is 196 high, so the sharp band ends at about y = 78: 30 is inside it, while 100 and
    // 190 are below.
    EXPECT_GT (image.getPixelAt (pad->getWidth() / 2, 30).getRed(), 150);        // far sharp: red band
    EXPECT_LT (image.getPixelAt (pad->getWidth() / 2, 190).getRed(), 100);       // no flat band
    EXPECT_GT (image.getPixelAt (2, 100).getAlpha(), 0);                         // highlighted background
}

TEST_F (KeyStringGridTest, TouchesReportPressesSlidesAndReleasesPerSource)
{
    fill (6, { 6 });
    grid.addListener (&recorder);
    // Added a second time on purpose: each report must still arrive once.
    grid.addListener (&recorder);

    down (0, centreOf (2));
    drag (0, centreOf (2) + juce::Point<int> (3, 3));   // same pad: nothing
    drag (0, centreOf (3));
    // The slide starts from the pad reached last, 3, not from pad 2 where the touch began.
    drag (0, centreOf (4));
    up (0);                                             // wherever it is released
    EXPECT_EQ (recorder.calls, (std::vector<juce::String> { "pressed 2", "dragged 2-3", "dragged 3-4", "released 4" }));
    EXPECT_EQ (grid.getLastPad(), 4);

    // Into a gap and back to the same pad: nothing.
    recorder.calls.clear();
    // getRight() is the first x outside the pad, which is the one-pixel gap before pad 2.
    const auto gap = juce::Point<int> (grid.getPad (1)->getRight(), 100);
    // An assertion that ends the test, because the steps below mean nothing if this point hits a
    // pad.
    ASSERT_EQ (grid.getPadIndexAt (gap), -1);
    down (0, centreOf (1));
    drag (0, gap);
    // Crossing the gap must not forget pad 1, or the return would be reported as a new press.
    drag (0, centreOf (1));
    up (0);
    EXPECT_EQ (recorder.calls, (std::vector<juce::String> { "pressed 1", "released 1" }));

    // A press in a gap reports nothing, its release neither; sliding on to a pad presses it.
    recorder.calls.clear();
    down (0, gap);
    up (0);
    EXPECT_TRUE (recorder.calls.empty());
    down (0, gap);
    // The touch has no pad to slide from yet, so the first pad it reaches is reported as pressed,
    // not dragged.
    drag (0, centreOf (0));
    up (0);
    EXPECT_EQ (recorder.calls, (std::vector<juce::String> { "pressed 0", "released 0" }));

    // Two touches are tracked on their own.
    recorder.calls.clear();
    down (0, centreOf (0));
    down (1, centreOf (5));
    drag (1, centreOf (4));
    // Source 1 moved last, yet this release must name pad 0: the current pad is kept per source.
    up (0);
    up (1);
    EXPECT_EQ (recorder.calls, (std::vector<juce::String> { "pressed 0", "pressed 5", "dragged 5-4", "released 0", "released 4" }));

    // The mouse path takes the event's source.
    recorder.calls.clear();
    // Unlike the helpers above, this passes a real event through the component's own mouse
    // callbacks.
    grid.mouseDown (tonetest::mouseAt (grid, centreOf (3).toFloat()));
    grid.mouseUp (tonetest::mouseAt (grid, centreOf (3).toFloat()));
    EXPECT_EQ (recorder.calls, (std::vector<juce::String> { "pressed 3", "released 3" }));
}
