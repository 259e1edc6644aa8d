/*
 * Checks press timing by feeding a component synthetic mouse events and calling its timer callback
 * directly, with a clock moved by hand, so only one test waits for real time. A press starts a
 * timer, a tick compares the clock with the press, and a release is a tap only if no long press
 * was reported. The legend tests go from arithmetic to pixels: divisions follow from the width,
 * labels from divisions and spacing.
 */
#include "SmallWidgetsTestSupport.h"

#include "widgets/LongPressableComponent.h"
#include "widgets/PitchTunerBarLegend.h"

using smallwidgets_test::mouseAt;

namespace
{
    struct CountingPressable : LongPressableComponent
    {
        CountingPressable()
        {
            setSize (100, 40);
            clock = [this] { return now; };
        }

        void longPressed() override  { ++longs; }
        void tapped() override       { ++taps; }

        // Starts well above the 1000 ms delay, so the hold must be measured as a difference of two
        // readings; 5000 on its own would already pass as a long press.
        juce::int64 now = 5000;
        int longs = 0, taps = 0;
    };

    struct LongPress : ::testing::Test
    {
        // Declared before c, so JUCE is initialised before the component is built and shut down
        // after it is destroyed.
        juce::ScopedJuceInitialiser_GUI gui;
        CountingPressable c;

        void press()    { c.mouseDown (mouseAt (c, juce::Point<int> (10, 10))); }
        void release()  { c.mouseUp (mouseAt (c, juce::Point<int> (10, 10))); }
    };
}

TEST_F (LongPress, HeldForTheDelayIsOneLongPressAndNoTap)
{
    // 999 and 1000 ms sit either side of the default delay, which is inclusive.
    struct Case { int heldMs; int longs, taps; };

    for (const auto& k : { Case { 999, 0, 1 }, Case { 1000, 1, 0 }, Case { 2500, 1, 0 }, Case { 0, 0, 1 } })
    {
        c.longs = c.taps = 0;
        press();
        EXPECT_TRUE (c.isTimerRunning (c.longPressTimerId));

        c.now += k.heldMs;
        c.timerCallback (c.longPressTimerId);
        c.timerCallback (c.longPressTimerId);   // a late second tick reports nothing more
        release();

        EXPECT_EQ (c.longs, k.longs) << k.heldMs << " ms";
        EXPECT_EQ (c.taps, k.taps) << k.heldMs << " ms";
        EXPECT_FALSE (c.isTimerRunning (c.longPressTimerId));
        EXPECT_FALSE (c.pressed);
    }
}

TEST_F (LongPress, OtherTimersAndTicksAfterTheReleaseAreIgnored)
{
    press();
    c.now += 5000;
    c.timerCallback (c.longPressTimerId + 1);
    EXPECT_EQ (c.longs, 0);

    // Although the press lasted 5000 ms, no tick with its own id arrived, so this release counts
    // as a tap.
    release();
    c.timerCallback (c.longPressTimerId);   // no press in progress
    EXPECT_EQ (c.longs, 0);
    EXPECT_EQ (c.taps, 1);

    // A new press restarts the timing and clears the fired mark.
    press();
    c.now += 1000;
    c.timerCallback (c.longPressTimerId);
    // Pressed again with no release between: the next tick must find 10 ms, not 1010, so the
    // release is a second tap and longs stays at 1.
    press();
    EXPECT_FALSE (c.longPressFired);
    c.now += 10;
    c.timerCallback (c.longPressTimerId);
    release();
    EXPECT_EQ (c.longs, 1);
    EXPECT_EQ (c.taps, 2);
}

TEST_F (LongPress, TheRealTimerAndClockReportAHeldPress)
{
    CountingPressable real;
    real.clock = [] { return (juce::int64) juce::Time::getMillisecondCounterHiRes(); };
    real.longPressDelayMs = 300;

    real.mouseDown (mouseAt (real, juce::Point<int> (5, 5)));
    smallwidgets_test::pump (100);
    EXPECT_EQ (real.longs, 0);
    smallwidgets_test::pump (500);
    EXPECT_EQ (real.longs, 1);
    real.mouseUp (mouseAt (real, juce::Point<int> (5, 5)));
    EXPECT_EQ (real.taps, 0);
}

//==============================================================================
TEST (PitchTunerBarLegend, DivisionsKeepTicksAtLeast24PixelsApart)
{
    // Half the width is split into at most 4 parts: 192 gives 96 / 4 = 24, but 191 gives 95.5 / 4
    // = 23.9 and drops to 3. The result stays at 1 even for width 0.
    struct Case { float width; int divisions; };

    for (const auto& c : { Case { 400, 4 }, Case { 192, 4 }, Case { 191, 3 }, Case { 144, 3 }, Case { 100, 2 },
                           Case { 96, 2 }, Case { 95, 1 }, Case { 47, 1 }, Case { 0, 1 } })
        EXPECT_EQ (PitchTunerBarLegend::getDivisionsPerSide (c.width), c.divisions) << c.width;
}

TEST (PitchTunerBarLegend, LabelsNeedRoomAndReadTheSteppedValues)
{
    PitchTunerBarLegend legend;

    // Defaults 40 and 4 in four steps of 9: +13, +22, +31, +40.
    EXPECT_FLOAT_EQ (legend.getTickValue (1, 4), 13.0f);
    EXPECT_FLOAT_EQ (legend.getTickValue (3, 4), 31.0f);
    EXPECT_FLOAT_EQ (legend.getTickValue (4, 4), 40.0f);
    EXPECT_FLOAT_EQ (legend.getTickValue (1, 2), 22.0f);

    // The last tick (j equal to n) needs more room than an inner even one: at 33 pixels tick 2 of
    // 4 is labelled and tick 4 is not.
    struct Case { int j, n; float spacing; bool labelled; };
    const Case cases[] {
        { 1, 4, 25, true },  { 2, 4, 25, false }, { 3, 4, 25, true },  { 4, 4, 25, false },   // narrow: odd ticks only
        { 2, 4, 33, true },  { 4, 4, 33, false }, { 4, 4, 41, true },                         // wide enough for even, then the edge
        { 1, 2, 25, true },  { 2, 2, 25, false }, { 1, 1, 23.5f, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PitchTunerBarLegend::isTickLabelled (c.j, c.n, c.spacing), c.labelled)
            << "j " << c.j << " of " << c.n << " at " << c.spacing;
}

TEST (PitchTunerBarLegend, PaintsTicksAtTheSpacingAndLabelsOnlyWhereTheyFit)
{
    juce::ScopedJuceInitialiser_GUI gui;

    auto render = [] (int w, int h)
    {
        PitchTunerBarLegend legend;
        legend.setSize (w, h);
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        legend.paintEntireComponent (g, false);
        return image;
    };

    auto inkIn = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0)
                    return true;

        return false;
    };

    // 100 wide: ticks at the centre and 25 and 50 pixels out; only the +-22 labels.
    const auto wide = render (100, 40);
    for (int x : { 24, 49, 74 })
        EXPECT_TRUE (inkIn (wide, { x, 1, 2, 3 })) << "tick near " << x;
    EXPECT_FALSE (inkIn (wide, { 35, 0, 4, 4 }));
    // The tick at 75 has a 24-pixel box centred on it, 63 to 87; the left one is centred on 25.
    EXPECT_TRUE (inkIn (wide, { 63, 14, 24, 12 }));    // right label box of j = 1
    EXPECT_TRUE (inkIn (wide, { 13, 14, 24, 12 }));    // left label box
    EXPECT_FALSE (inkIn (wide, { 90, 14, 10, 12 }));   // no edge label

    // Narrower than 48: one division, no label at all.
    const auto narrow = render (46, 40);
    EXPECT_FALSE (inkIn (narrow, { 0, 8, 46, 24 }));
    EXPECT_TRUE (inkIn (narrow, { 22, 1, 2, 3 }));
}
