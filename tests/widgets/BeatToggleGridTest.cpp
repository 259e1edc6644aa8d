/*
 * Checks a beat grid's rows, pad geometry, fonts, colours, touch gestures and attached components.
 * A gesture test lays out one row, sends touches to the grid's handlers at pad centres, and
 * compares the delegate's text log with the expected sequence, so both the order and the arguments
 * of the callbacks count. The log and the grid's touch state carry over within a test, which is
 * why logs are cleared and touches lifted between steps. Long presses are mostly triggered by
 * calling the timer callback directly; two tests let real time pass instead, one of them with
 * mouse input through a window.
 */
#include "SmallWidgetsTestSupport.h"

#include "widgets/BeatToggleGrid.h"

#include <vector>

using smallwidgets_test::mouseAt;

namespace
{
    // Turns each gesture callback into one line of text, so a whole gesture can be compared as a
    // single vector. For example, a drag from pad 0 to pad 1 and a release there ends in "dragged
    // 0>1", "released 1 moved".
    struct RecordingDelegate : BeatToggleGridDelegate
    {
        bool beatToggleGridPressed (BeatToggleGrid&, int pad, const juce::MouseEvent&) override
        {
            log.push_back ("pressed " + std::to_string (pad));
            return true;
        }

        bool beatToggleGridDragged (BeatToggleGrid&, int from, int to, const juce::MouseEvent&) override
        {
            log.push_back ("dragged " + std::to_string (from) + ">" + std::to_string (to));
            return true;
        }

        bool beatToggleGridReleased (BeatToggleGrid&, int pad, const juce::MouseEvent&, bool moved) override
        {
            log.push_back ("released " + std::to_string (pad) + (moved ? " moved" : ""));
            return true;
        }

        // Answers without logging, so the expected logs need not account for how often the grid
        // asks.
        bool beatToggleGridAcceptsInput (BeatToggleGrid&) override  { return true; }

        bool beatToggleGridLongPressed (BeatToggleGrid&, int pad) override
        {
            log.push_back ("long " + std::to_string (pad));
            return true;
        }

        std::vector<std::string> log;
    };

    using Log = std::vector<std::string>;

    struct BeatGrid : ::testing::Test
    {
        // Declared first so that JUCE is running before the grid is built and is shut down after
        // the grid is gone. The delegate, declared last, is destroyed before the grid that points
        // to it.
        juce::ScopedJuceInitialiser_GUI gui;
        BeatToggleGrid grid;
        RecordingDelegate delegate;

        /** A 400 x 100 grid of n pads in one row, with the delegate installed. */
        void makeRow (int n)
        {
            // Size and grouping are set before the pads are made, so the pads can be placed and
            // touched as soon as this returns.
            grid.setSize (400, 100);
            grid.setGroupingForMeter (1, n);
            grid.setNumberOfPads (n);
            grid.setDelegate (&delegate);
        }

        // Reads the current layout on each call, so pads must be laid out before a touch is aimed
        // at them.
        juce::Point<int> centreOf (int pad) const  { return grid.getPadBounds (pad).getCentre(); }
        juce::MouseEvent at (int pad)              { return mouseAt (grid, centreOf (pad)); }

        // The source number tells fingers apart: down, drag and up of one gesture must use the
        // same one. These calls go straight to the grid's handlers and need no window.
        void down (int source, int pad)  { grid.handleTouchDown (source, at (pad)); }
        void drag (int source, int pad)  { grid.handleTouchDrag (source, at (pad)); }
        void up (int source, int pad)    { grid.handleTouchUp (source, at (pad)); }
    };

    std::vector<int> sizesOf (const BeatToggleGrid& g)
    {
        std::vector<int> v;

        for (auto s : g.getSegmentSizes())
            v.push_back (s);

        return v;
    }
}

TEST_F (BeatGrid, RowsFollowTheMeterCode)
{
    // The rows need not add up to the beats: code 250 with 8 beats gives 3 + 3, and code 396 with
    // 9 beats gives a single row of 5.
    struct Case { int code, beats; std::vector<int> rows; };
    // In the fallback cases at the end, the row count is the beats divided by eight, rounded up.
    // 17 beats need 3 rows; 17 / 3 is 5, so the rows are 5, 5 and the remaining 7. Zero beats
    // still yield one row, of size 0.
    const std::vector<Case> cases {
        { 4, 4, { 4 } },            { 104, 3, { 3 } },            { 105, 9, { 4, 5 } },
        { 107, 6, { 4, 2 } },       { 108, 9, { 5, 4 } },         { 110, 11, { 4, 4, 3 } },
        { 113, 14, { 4, 4, 4, 2 } }, { 116, 5, { 5 } },           { 204, 12, { 12 } },
        { 205, 7, { 4, 3 } },       { 209, 8, { 5, 3 } },         { 212, 10, { 4, 4, 2 } },
        { 215, 13, { 4, 4, 4, 1 } }, { 216, 6, { 3, 3 } },        { 250, 8, { 3, 3 } },
        { 303, 9, { 3, 3, 3 } },    { 418, 10, { 10 } },          { 419, 3, { 3 } },
        { 396, 9, { 5 } },          { 398, 7, { 4, 3 } },         { 401, 5, { 2, 3 } },
        { 400, 5, { 3, 2 } },       { 403, 7, { 2, 2, 3 } },      { 404, 7, { 2, 3, 2 } },
        { 402, 7, { 3, 2, 2 } },    { 405, 9, { 2, 2, 2, 3 } },   { 406, 9, { 2, 2, 3, 2 } },
        { 407, 9, { 2, 3, 2, 2 } }, { 408, 9, { 3, 2, 2, 2 } },   { 450, 10, { 3, 3, 4 } },
        { 451, 10, { 3, 3, 4 } },   { 420, 4, { 4 } },            { 430, 8, { 4, 4 } },
        { 460, 11, { 4, 4, 3 } },   { 462, 12, { 4, 4, 4 } },     { 463, 14, { 4, 4, 4, 2 } },
        { 465, 13, { 4, 4, 4, 1 } },
        // Codes no rule names: rows of at most eight, the last one taking the remainder.
        { 0, 8, { 8 } },            { 0, 9, { 4, 5 } },           { -3, 13, { 6, 7 } },
        { 999, 17, { 5, 5, 7 } },   { 304, 16, { 8, 8 } },        { 395, 1, { 1 } },
        { 0, 0, { 0 } },
    };

    for (const auto& c : cases)
    {
        // A fresh grid for each case, so rows left by the previous meter cannot hide a wrong
        // result.
        BeatToggleGrid g;
        g.setGroupingForMeter (c.code, c.beats);
        EXPECT_EQ (sizesOf (g), c.rows) << "meter " << c.code << ", " << c.beats << " beats";
        EXPECT_EQ (g.getNumberOfSegments(), (int) c.rows.size()) << "meter " << c.code;
    }
}

TEST_F (BeatGrid, SegmentCountKeepsSizesWhenUnchangedAndGuardsIndexes)
{
    grid.setNumberOfSegments (2);
    grid.setSegmentSize (3, 0);
    grid.setSegmentSize (4, 1);
    grid.setSegmentSize (9, 2);    // beyond the rows: ignored
    grid.setSegmentSize (9, -1);
    // Setting the same count again must leave the sizes 3 and 4 alone.
    grid.setNumberOfSegments (2);
    EXPECT_EQ (sizesOf (grid), (std::vector<int> { 3, 4 }));

    // A different count resets all sizes to 0, including those of rows that existed before, so
    // sizes have to be set after the count.
    grid.setNumberOfSegments (3);
    EXPECT_EQ (sizesOf (grid), (std::vector<int> { 0, 0, 0 }));
}

TEST_F (BeatGrid, OneRowOfFourIsEvenAndCentred)
{
    // Four pads of 96 with three gaps of 2 take 390 of the 400 pixels, leaving a margin of 5 on
    // each side. Vertically the row covers 2 to 88, which leaves 12 pixels free below it.
    makeRow (4);
    const std::vector<juce::Rectangle<int>> expected { { 5, 2, 96, 86 }, { 103, 2, 96, 86 },
                                                       { 201, 2, 96, 86 }, { 299, 2, 96, 86 } };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (grid.getPadBounds (i), expected[(size_t) i]) << "pad " << i;
        EXPECT_TRUE (grid.getPad (i)->isVisible());
    }

    // Equal margins left and right.
    EXPECT_EQ (grid.getPadBounds (0).getX(), grid.getWidth() - grid.getPadBounds (3).getRight());
    // Default labels count from 1 while pad indexes count from 0.
    EXPECT_EQ (grid.getPad (2)->label.getText(), "3");
    // Indexes past the end or below zero give an empty rectangle, so callers can ask without
    // checking the range first.
    EXPECT_TRUE (grid.getPadBounds (4).isEmpty());
    EXPECT_TRUE (grid.getPadBounds (-1).isEmpty());
}

TEST_F (BeatGrid, ShorterRowsShareTheWidthOfTheLongest)
{
    // Four rows of 48 with gaps of 2 run from 2 to 200, with the same 12 pixels free below as in
    // the one-row layout. A row of two is 2 x 129 + 2 = 260 wide, so it starts at (400 - 260) / 2
    // = 70. Pad indexes run along each row and then on to the next: the second row holds pads 2 to
    // 4.
    grid.setSize (400, 212);
    grid.setGroupingForMeter (407, 9);
    grid.setNumberOfPads (9);

    // Rows 2, 3, 2, 2: the row of three sets the pad width (129), the others are centred.
    const std::vector<juce::Rectangle<int>> expected {
        { 70, 2, 129, 48 }, { 201, 2, 129, 48 },
        { 5, 52, 129, 48 }, { 136, 52, 129, 48 }, { 267, 52, 129, 48 },
        { 70, 102, 129, 48 }, { 201, 102, 129, 48 },
        { 70, 152, 129, 48 }, { 201, 152, 129, 48 } };

    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (grid.getPadBounds (i), expected[(size_t) i]) << "pad " << i;
}

TEST_F (BeatGrid, PadsOutsideTheRowsAreHidden)
{
    // A new grid has no rows: every pad is hidden.
    grid.setSize (300, 100);
    grid.setNumberOfPads (3);

    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (grid.getPad (i)->isVisible());

    // The point is the middle of the grid; a hidden pad must not be hit there.
    EXPECT_EQ (grid.getPadIndexAt ({ 150, 50 }), -1);

    // Meter 250 with 8 beats: two rows of three; pads 6 and 7 belong to no row.
    grid.setGroupingForMeter (250, 8);
    grid.setNumberOfPads (8);

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (grid.getPad (i)->isVisible(), i < 6) << "pad " << i;

    // A row of size 0 holds no pad and makes every pad 0 wide.
    grid.setNumberOfSegments (3);
    // Going from two rows to three has just cleared all sizes, so after this call the rows are 3,
    // 0 and 0. Pad 3 is then the first pad outside them.
    grid.setSegmentSize (3, 0);
    grid.layoutPads();
    EXPECT_EQ (grid.getPadBounds (0).getWidth(), 0);
    EXPECT_FALSE (grid.getPad (3)->isVisible());
}

TEST_F (BeatGrid, LabelFontFollowsPadHeightTextLengthAndCap)
{
    makeRow (4);   // labels scale 0.7 while no pad components show

    struct Case { juce::String text; int padHeight; float height; };
    // Heights are rounded to the nearest whole number: 15.75 becomes 16 and 9.45 becomes 9. Texts
    // of four or more characters get the 0.6 factor, and the cap of 52 comes after it: "ABCDEF" at
    // 200 gives 0.6 x 140 = 84, then 52.
    const std::vector<Case> cases {
        { "1", 46, 32.0f },        // 0.7 x 46 = 32.2
        { "12", 46, 32.0f },
        { "123", 46, 32.0f },
        { "1234", 46, 19.0f },     // 0.6 of it: 19.3
        { "1", 10, 16.0f },        // the floor 0.7 x 18 / 0.8 = 15.75
        { "Ⅳ♯♭♮", 10, 9.0f },      // four code points: floor 9.45
        { "1", 200, 52.0f },       // capped
        { "ABCDEF", 200, 52.0f },  // 84 before the cap
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (grid.getLabelFont (c.text, c.padHeight).getHeight(), c.height) << c.text << " @" << c.padHeight;

    // The layout gives every pad its font: 86 pixels high pads get the cap.
    EXPECT_FLOAT_EQ (grid.getPad (0)->label.getFont().getHeight(), 52.0f);

    // While the owner's components show, labels drop to 0.3 of the pad.
    juce::Component extra[4];

    for (auto& e : extra)
        grid.padComponents.add (&e);

    // The pads already existed when the components were added to the list. After this call each
    // component checked below sits inside the pad of the same index, and that pad's tag is the
    // index.
    grid.setPadComponentsVisible (true);
    EXPECT_FLOAT_EQ (grid.getLabelFont ("1", 46).getHeight(), 14.0f);   // 13.8
    EXPECT_EQ (extra[2].getParentComponent(), grid.getPad (2));
    EXPECT_EQ (grid.getPadTag (2), 2);
    EXPECT_TRUE (extra[2].isVisible());
    // The bounds are relative to the pad and rounded: 4.8, 30.1, 86.4 and 51.6 become 5, 30, 86
    // and 52.
    EXPECT_EQ (extra[2].getBounds(), juce::Rectangle<int> (5, 30, 86, 52));   // 0.05, 0.35, 0.9, 0.6 of 96 x 86

    grid.setPadComponentsVisible (false);
    EXPECT_FALSE (extra[2].isVisible());
    grid.setNumberOfPads (0);   // pads go before the owner's components
}

TEST_F (BeatGrid, PadColoursFollowTheirFlags)
{
    makeRow (3);
    // Reads the colour from the pad's background shape, so the checks see what is drawn and not
    // just the stored flag.
    auto fillOf = [this] (int i) { return grid.getPad (i)->background.getFill().colour; };

    EXPECT_EQ (fillOf (0), grid.padOffColour);
    EXPECT_EQ (grid.padOffColour, juce::Colour (0x994c4c4c));   // 0.3f x 255 lies just below 76.5

    grid.setPadOn (true, 0);
    EXPECT_EQ (fillOf (0), grid.padOnColour);

    grid.setPadAccent (true, 0);   // accent wins over on
    EXPECT_EQ (fillOf (0), grid.accentColour);
    // This switch takes no pad index, so pad 0 is refreshed before its colour is read again.
    grid.setAlternateAccent (true);
    grid.refreshPad (0);
    EXPECT_EQ (fillOf (0), grid.accentAlternateColour);

    // The highlight is a shape of its own, separate from the background that shows on and accent.
    // The last argument picks the alternate highlight colour.
    grid.setPadHighlight (true, 1, false);
    EXPECT_TRUE (grid.getPad (1)->highlight.isVisible());
    EXPECT_EQ (grid.getPad (1)->highlight.getFill().colour, grid.highlightColour);
    grid.setPadHighlight (true, 1, true);
    EXPECT_EQ (grid.getPad (1)->highlight.getFill().colour, grid.highlightAlternateColour);
    grid.setPadHighlight (false, 1, false);
    EXPECT_FALSE (grid.getPad (1)->highlight.isVisible());

    grid.setPadEnabled (false, 2);
    EXPECT_FLOAT_EQ (grid.getPad (2)->getAlpha(), 0.4f);
    EXPECT_FALSE (grid.isPadEnabled (2));
    grid.setPadEnabled (true, 2);
    EXPECT_FLOAT_EQ (grid.getPad (2)->getAlpha(), 1.0f);

    grid.setPadLabel ("A", 1);
    EXPECT_EQ (grid.getPad (1)->label.getText(), "A");

    // Indexes outside the pads are ignored by every setter.
    for (int bad : { -1, 3, 100 })
    {
        // With three pads, 3 is the first index past the end. Pad 1 is checked afterwards to show
        // that no bad index was redirected to an existing pad.
        grid.setPadOn (true, bad);
        grid.setPadAccent (true, bad);
        grid.setPadHighlight (true, bad, false);
        grid.setPadEnabled (false, bad);
        grid.setPadLabel ("x", bad);
    }

    EXPECT_EQ (grid.getPad (1)->label.getText(), "A");
    EXPECT_FALSE (grid.getPad (1)->on);
}

TEST_F (BeatGrid, RebuildAndShrinkKeepPadsInStep)
{
    makeRow (5);
    grid.setPadOn (true, 1);
    grid.setNumberOfPads (3);
    EXPECT_EQ (grid.getNumChildComponents(), 3);
    EXPECT_TRUE (grid.getPad (1)->on);   // kept without a rebuild

    // The flags live in the pads, so replacing the pads loses them. A pointer obtained from getPad
    // before a rebuild must be fetched again.
    grid.updateGrid (true);
    EXPECT_EQ (grid.getNumChildComponents(), 3);
    EXPECT_FALSE (grid.getPad (1)->on);  // fresh pads after a rebuild
    EXPECT_EQ (grid.getPad (5), nullptr);
}

//==============================================================================
TEST_F (BeatGrid, TapsAndDragsReachTheDelegateInOrder)
{
    makeRow (4);

    // Presses trigger at mouse-down by default.
    down (0, 1);
    EXPECT_EQ (delegate.log, (Log { "pressed 1" }));
    EXPECT_EQ (grid.getPressedPad(), 1);
    up (0, 1);
    EXPECT_EQ (delegate.log, (Log { "pressed 1", "released 1" }));

    // Deferred: a tap reports pressed and released together at the release.
    delegate.log.clear();
    grid.setTriggersOnMouseDown (false);
    down (0, 2);
    EXPECT_TRUE (delegate.log.empty());
    up (0, 2);
    EXPECT_EQ (delegate.log, (Log { "pressed 2", "released 2" }));

    // Deferred drag: pressed for the start pad comes with the first change of pad.
    delegate.log.clear();
    down (0, 0);
    // Moving within the start pad is no change of pad, so the deferred press stays unreported.
    drag (0, 0);
    EXPECT_TRUE (delegate.log.empty());
    drag (0, 1);
    drag (0, 2);
    EXPECT_EQ (grid.getPressedPad(), 2);

    // Empty space between the pads keeps the gesture on its last pad.
    const auto gap = juce::Point<int> (grid.getPadBounds (2).getRight(), 50);
    // Pad 2 covers x from 201 up to but not including 297, and pad 3 starts at 299, so x = 297
    // falls in the two-pixel gap.
    ASSERT_EQ (grid.getPadIndexAt (gap), -1);
    grid.handleTouchDrag (0, mouseAt (grid, gap, true));
    grid.handleTouchUp (0, mouseAt (grid, gap, true));
    EXPECT_EQ (delegate.log, (Log { "pressed 0", "dragged 0>1", "dragged 1>2", "released 2 moved" }));
    EXPECT_FALSE (grid.isTouchDown (0));
    EXPECT_EQ (grid.getPressedPad(), 2);   // kept after the release

    // Without dragging, the touch stays on its first pad.
    delegate.log.clear();
    grid.setTriggersOnMouseDown (true);
    grid.setDragEnabled (false);
    down (0, 0);
    drag (0, 3);
    up (0, 3);
    // The finger ended over pad 3, yet the release names pad 0 and is not marked as moved.
    EXPECT_EQ (delegate.log, (Log { "pressed 0", "released 0" }));

    // A press outside every pad starts nothing.
    delegate.log.clear();
    grid.handleTouchDown (0, mouseAt (grid, gap));
    grid.handleTouchUp (0, mouseAt (grid, gap));
    EXPECT_TRUE (delegate.log.empty());
}

TEST_F (BeatGrid, EachTouchSourceIsTrackedOnItsOwn)
{
    makeRow (4);
    grid.setTriggersOnMouseDown (false);

    down (0, 0);
    down (1, 3);
    drag (0, 1);
    EXPECT_EQ (grid.getPadUnderTouch (0), 1);
    EXPECT_EQ (grid.getPadUnderTouch (1), 3);

    drag (1, 2);
    up (1, 2);
    up (0, 1);
    // One log covers both fingers in the order of their events. Source 0 moves first and brings
    // out its deferred "pressed 0"; source 1 then adds "dragged 3>2" with no "pressed 3" before
    // it. Each release names the pad its own source had reached.
    EXPECT_EQ (delegate.log, (Log { "pressed 0", "dragged 0>1", "dragged 3>2", "released 2 moved", "released 1 moved" }));

    // A source that was never pressed on the grid is ignored.
    delegate.log.clear();
    drag (5, 1);
    up (5, 1);
    EXPECT_TRUE (delegate.log.empty());
}

TEST_F (BeatGrid, LongPressWatchesTheMostRecentPressOnly)
{
    makeRow (4);

    // The gesture receives the fixture, so each case can use its touch helpers and stop with
    // fingers still down.
    struct Case { const char* name; std::function<void (BeatGrid&)> gesture; Log expected; };
    const std::vector<Case> cases {
        { "held still", [] (BeatGrid& t) { t.down (0, 2); }, { "pressed 2", "long 2" } },
        { "moved to another pad", [] (BeatGrid& t) { t.down (0, 2); t.drag (0, 3); },
          { "pressed 2", "dragged 2>3" } },
        { "lifted", [] (BeatGrid& t) { t.down (0, 2); t.up (0, 2); }, { "pressed 2", "released 2" } },
        { "second finger", [] (BeatGrid& t) { t.down (0, 0); t.down (1, 3); }, { "pressed 0", "pressed 3", "long 3" } },
        { "second finger lifted", [] (BeatGrid& t) { t.down (0, 0); t.down (1, 3); t.up (1, 3); },
          { "pressed 0", "pressed 3", "released 3" } },
    };

    for (const auto& c : cases)
    {
        delegate.log.clear();
        c.gesture (*this);
        // Calls the long-press timer's callback by hand instead of waiting. It is called even
        // after a move or a lift, so the grid itself has to know that no press is being watched.
        // When the second finger is lifted, the watch does not go back to the first one.
        grid.timerCallback (1);
        EXPECT_EQ (delegate.log, c.expected) << c.name;

        // Lifts whatever the case left pressed, so the next case starts without touches. The lines
        // this adds are cleared at the top of the loop.
        for (int s = 0; s < 2; ++s)
            grid.handleTouchUp (s, at (0));
    }

    // With dragging off a move cannot cancel it.
    grid.setDragEnabled (false);
    delegate.log.clear();
    down (0, 1);
    drag (0, 2);
    grid.timerCallback (1);
    up (0, 2);
    EXPECT_EQ (delegate.log, (Log { "pressed 1", "long 1", "released 1" }));
}

TEST_F (BeatGrid, LongPressCanEndItsGesture)
{
    makeRow (4);
    // From here on a long press uses up its touch: the drag and release that follow report
    // nothing.
    grid.setLongPressEndsGesture();

    down (0, 1);
    grid.timerCallback (1);
    drag (0, 2);
    up (0, 2);
    EXPECT_EQ (delegate.log, (Log { "pressed 1", "long 1" }));

    // The next press starts afresh.
    down (0, 0);
    up (0, 0);
    EXPECT_EQ (delegate.log, (Log { "pressed 1", "long 1", "pressed 0", "released 0" }));
}

TEST_F (BeatGrid, LongPressFiresFromTheTimerAfterHalfASecond)
{
    makeRow (4);
    down (0, 1);
    // The first wait ends well before the half second, the second well after it at about 750 ms in
    // total. The log must gain exactly one "long 1", and the timer must have stopped by itself.
    smallwidgets_test::pump (150);
    EXPECT_EQ (delegate.log, (Log { "pressed 1" }));
    smallwidgets_test::pump (600);
    EXPECT_EQ (delegate.log, (Log { "pressed 1", "long 1" }));
    EXPECT_FALSE (grid.isTimerRunning (1));
    up (0, 1);
}

TEST_F (BeatGrid, ADeletedDelegateGetsNoFurtherCallbacks)
{
    makeRow (4);
    auto other = std::make_unique<RecordingDelegate>();
    grid.setDelegate (other.get());

    down (0, 1);
    EXPECT_EQ (other->log, (Log { "pressed 1" }));
    // Nobody calls setDelegate again; the grid has to notice the deletion by itself and report a
    // null delegate.
    other.reset();
    EXPECT_EQ (grid.getDelegate(), nullptr);

    drag (0, 2);
    grid.timerCallback (1);
    up (0, 2);   // nothing to call, nothing crashes
    // The touch is still followed to its end without a delegate, so no source stays marked as
    // down.
    EXPECT_FALSE (grid.isTouchDown (0));
}

TEST_F (BeatGrid, RealMouseThroughAWindow)
{
    makeRow (4);
    grid.setTriggersOnMouseDown (false);
    // The window is local to the test and is therefore destroyed before the fixture's grid that it
    // shows.
    smallwidgets_test::TestWindow window (grid, 400, 100);

    const auto p1 = centreOf (1).toFloat(), p2 = centreOf (2).toFloat();
    // The second argument is the button state. The pointer first arrives at pad 1 with the button
    // up, so the next call is a press in place.
    window.mouse (p1, false);
    window.mouse (p1, true);
    window.mouse (p2, true);
    window.mouse (p2, false);
    EXPECT_EQ (delegate.log, (Log { "pressed 1", "dragged 1>2", "released 2 moved" }));

    // Held: the long press arrives from the grid's own timer.
    delegate.log.clear();
    window.mouse (p1, true);
    smallwidgets_test::pump (700);
    window.mouse (p1, false);
    // Presses are deferred here, so the long press comes first and the release then reports both
    // "pressed 1" and "released 1".
    EXPECT_EQ (delegate.log, (Log { "long 1", "pressed 1", "released 1" }));
}

TEST_F (BeatGrid, OwnerComponentsAttachByPadIndexAndStayTheOwners)
{
    // These live on the test's stack while the grid belongs to the fixture and outlives them, so
    // the test has to detach them before it ends.
    juce::Component first, second;
    grid.padComponents.add (&first);
    grid.padComponents.add (&second);
    makeRow (3);

    // Created with a component: tag = index; without: tag 0 and nothing attached.
    EXPECT_EQ (grid.getPad (1)->getExtraComponent(), &second);
    EXPECT_EQ (grid.getPadTag (1), 1);
    EXPECT_EQ (grid.getPad (2)->getExtraComponent(), nullptr);
    EXPECT_EQ (grid.getPadTag (2), 0);
    EXPECT_FALSE (second.isVisible()) << "hidden until the grid shows its pad components";
    EXPECT_EQ (grid.getPad (0)->label.getJustificationType(), juce::Justification::centred);

    grid.setPadComponentsVisible (true);
    EXPECT_TRUE (first.isVisible());
    EXPECT_TRUE (first.isAlwaysOnTop());
    // Label alignment is checked after a rebuild because it is given to a pad when the pad is
    // created.
    grid.updateGrid (true);   // new pads take the top-aligned labels of the components' layout
    EXPECT_EQ (grid.getPad (0)->label.getJustificationType(), juce::Justification::centredTop);
    EXPECT_EQ (first.getParentComponent(), grid.getPad (0));

    grid.setPadValue (2, 42);
    EXPECT_EQ (grid.getPadValue (2), 42);
    // Pad 2 has no component and had tag 0; a tag can still be set by hand, separately from the
    // pad's value.
    grid.setPadTag (2, 7);
    EXPECT_EQ (grid.getPadTag (2), 7);

    // Pads go, the owner's components survive.
    grid.setNumberOfPads (0);
    EXPECT_EQ (first.getParentComponent(), nullptr);
    // The list holds plain pointers to the two local components, so it is emptied before they go
    // out of scope.
    grid.padComponents.clear();
}
