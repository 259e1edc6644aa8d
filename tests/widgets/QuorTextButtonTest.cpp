/*
 * Drives a text button through its callbacks, blinking, shapes and fill colours. Mouse tests put
 * the button in a TestWindow and count callbacks in a Calls struct hooked up by connect, while
 * most shape and colour checks ask the button directly. Timed behaviour such as a long press or a
 * blink needs pump to run the message loop, so the lengths of the pumps are part of what is
 * tested.
 */
#include "WidgetTestSupport.h"

#include "widgets/QuorTextButton.h"

#include <gtest/gtest.h>

using widgettest::pump;
using widgettest::TestWindow;

namespace
{
struct Calls
{
    int primary = 0, right = 0, middle = 0, longPress = 0;
};

// Sets only the callbacks asked for and leaves the others empty, so a test can see what happens
// without them. The lambdas hold calls by reference, so it must outlive any click on the button.
void connect (QuorTextButton& button, Calls& calls, bool primary, bool right, bool middle, bool longPress)
{
    if (primary)
        button.onPrimaryClick = [&calls] { ++calls.primary; };
    if (right)
        button.onRightClick = [&calls] { ++calls.right; };
    if (middle)
        button.onMiddleClick = [&calls] { ++calls.middle; };
    if (longPress)
        button.onLongPress = [&calls] { ++calls.longPress; };
}
} // namespace

TEST (QuorTextButton, EachMouseButtonCallsOnlyItsOwnCallback)
{
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    const juce::ModifierKeys middle (juce::ModifierKeys::middleButtonModifier);

    struct Case { const char* name; juce::ModifierKeys mouse; bool setPrimary, setRight, setMiddle; Calls expected; };
    // The last two rows show that a right or middle click does not fall back to the primary
    // callback when its own is unset.
    const Case cases[] = {
        { "left, all set", left, true, true, true, { 1, 0, 0, 0 } },
        { "right, all set", right, true, true, true, { 0, 1, 0, 0 } },
        { "middle, all set", middle, true, true, true, { 0, 0, 1, 0 } },
        { "right, only primary set", right, true, false, false, { 0, 0, 0, 0 } },
        { "middle, only primary set", middle, true, false, false, { 0, 0, 0, 0 } },
    };
    for (auto& c : cases)
    {
        QuorTextButton button ("Start");
        button.setSize (120, 40);
        Calls calls;
        connect (button, calls, c.setPrimary, c.setRight, c.setMiddle, false);
        int frameworkClicks = 0;
        button.onClick = [&frameworkClicks] { ++frameworkClicks; };

        TestWindow window (button);
        window.click ({ 60.0f, 20.0f }, c.mouse);
        EXPECT_EQ (calls.primary, c.expected.primary) << c.name;
        EXPECT_EQ (calls.right, c.expected.right) << c.name;
        EXPECT_EQ (calls.middle, c.expected.middle) << c.name;
        EXPECT_EQ (frameworkClicks, 1) << c.name;   // the framework's own notification is unaffected
    }
}

TEST (QuorTextButton, ClickFromCodeIsAPrimaryClick)
{
    QuorTextButton button ("Start");
    Calls calls;
    connect (button, calls, true, true, true, false);
    button.triggerClick();
    // triggerClick posts a message instead of clicking at once, so the count would still be 0
    // without this pump.
    pump (50);
    EXPECT_EQ (calls.primary, 1);
    EXPECT_EQ (calls.right + calls.middle, 0);
}

TEST (QuorTextButton, HoldingPastTheLongPressTimeReplacesTheClick)
{
    struct Case { const char* name; bool withLongPress; int holdMs; int expectedPrimary, expectedLongPress; };
    // The rows place the long-press time between 200 and 1000 ms. Without a long-press callback a
    // one-second hold still ends as a click.
    const Case cases[] = {
        { "held 1 s with long press", true, 1000, 0, 1 },
        { "short press with long press", true, 200, 1, 0 },
        { "held 1 s without long press", false, 1000, 1, 0 },
    };
    for (auto& c : cases)
    {
        QuorTextButton button ("Tap");
        button.setSize (120, 40);
        Calls calls;
        connect (button, calls, true, false, false, c.withLongPress);

        TestWindow window (button);
        window.move ({ 60.0f, 20.0f });
        window.press ({ 60.0f, 20.0f });
        pump (c.holdMs);
        window.release ({ 60.0f, 20.0f });
        pump (20);
        EXPECT_EQ (calls.primary, c.expectedPrimary) << c.name;
        EXPECT_EQ (calls.longPress, c.expectedLongPress) << c.name;

        // The next short press is a click again.
        window.click ({ 60.0f, 20.0f });
        // A long press must not leave the button ignoring the next click: the first row goes from
        // 0 to 1 here, the second from 1 to 2.
        EXPECT_EQ (calls.primary, c.expectedPrimary + 1) << c.name;
    }
}

TEST (QuorTextButton, BlinkingDimsAndStoppingRestoresFullAlpha)
{
    QuorTextButton button ("Rec");
    button.setBlinking (true);
    EXPECT_TRUE (button.isBlinking());
    pump (QuorTextButton::blinkIntervalMs + 150);
    // One byte step is 1/255, about 0.0039, so a tolerance of 0.005 allows for the rounding of
    // 0.65.
    EXPECT_NEAR (button.getAlpha(), 0.65f, 0.005f);   // alpha is kept as a byte

    button.setBlinking (false);
    EXPECT_FALSE (button.isBlinking());
    EXPECT_FLOAT_EQ (button.getAlpha(), 1.0f);
    // Waits past another interval to show that no tick left over from blinking dims the button
    // again.
    pump (QuorTextButton::blinkIntervalMs + 50);
    EXPECT_FLOAT_EQ (button.getAlpha(), 1.0f);
}

TEST (QuorTextButton, ShapesHitOnlyInsideTheirOutline)
{
    // 120 x 48 buttons; for each shape a point inside and one outside.
    struct Case { int style; juce::Point<int> inside, outside; };
    // Styles 5 to 8 repeat the points of 1 to 4, so this table checks which corner a shape fills
    // but not whether its edge is straight or curved.
    const Case cases[] = {
        { 0, { 60, 24 }, { 0, 0 } },      // rounded corner
        { 1, { 5, 5 }, { 117, 45 } },     // straight sides meet top-left
        { 2, { 115, 5 }, { 3, 45 } },     // top-right
        { 3, { 5, 43 }, { 117, 3 } },     // bottom-left
        { 4, { 115, 43 }, { 3, 3 } },     // bottom-right
        { 5, { 5, 5 }, { 117, 45 } },
        { 6, { 115, 5 }, { 3, 45 } },
        { 7, { 5, 43 }, { 117, 3 } },
        { 8, { 115, 43 }, { 3, 3 } },
        { 9, { 100, 24 }, { 117, 2 } },   // rounded at the right
        { 10, { 20, 24 }, { 2, 2 } },     // rounded at the left
        { 11, { 60, 10 }, { 60, 40 } },   // bowl hanging from the top
        { 12, { 60, 4 }, { 3, 3 } },      // dome touching the top edge
        { 99, { 60, 24 }, { 0, 0 } },     // unknown styles draw shape 0
    };
    for (auto& c : cases)
    {
        QuorTextButton button ("b");
        button.setShapeStyle (c.style);
        button.setSize (120, 48);
        EXPECT_TRUE (button.hitTest (c.inside.x, c.inside.y)) << "style " << c.style;
        EXPECT_FALSE (button.hitTest (c.outside.x, c.outside.y)) << "style " << c.style;
    }
}

TEST (QuorTextButton, ArcRadiusIsDerivedFromTheSizeUnlessSet)
{
    // 120 x 40, style 5: R = (14400 + 1600) / 80 = 200 about (0, -160); at x = 60 the arc lies
    // at y = -160 + sqrt(200^2 - 60^2) = 30.8.
    QuorTextButton button ("b");
    // The derived circle passes through (0, 40) and (120, 0), which fixes its radius. The two
    // probes lie 1.5 px above and below the arc.
    button.setShapeStyle (5);
    button.setSize (120, 40);
    EXPECT_TRUE (button.getHitPath().contains (60.0f, 29.3f));
    EXPECT_FALSE (button.getHitPath().contains (60.0f, 32.3f));

    // A set radius of 100 about (0, -60): at x = 60 the arc lies at y = 20.
    button.setArcRadius (100.0f);
    // Setting an unchanged size triggers no layout, so the height goes to 41 and back to get one
    // with the new radius. The point (60, 21.5) lies inside the derived arc, so its miss below
    // shows that the set radius is in use.
    button.setSize (120, 41);
    button.setSize (120, 40);
    EXPECT_TRUE (button.getHitPath().contains (60.0f, 18.5f));
    EXPECT_FALSE (button.getHitPath().contains (60.0f, 21.5f));
}

TEST (QuorTextButton, ClicksOutsideTheShapeDoNotPress)
{
    QuorTextButton button ("b");
    button.setShapeStyle (1);
    button.setSize (120, 48);
    Calls calls;
    connect (button, calls, true, false, false, false);

    TestWindow window (button);
    // This point is within the button's bounds but outside its shape, so the click has to be
    // turned away by the hit test.
    window.click ({ 117.0f, 45.0f });
    EXPECT_EQ (calls.primary, 0);
    window.click ({ 10.0f, 10.0f });
    EXPECT_EQ (calls.primary, 1);
}

TEST (QuorTextButton, DownAndHoverBrightenTheFill)
{
    QuorTextButton button ("");
    button.setSize (40, 20);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour::fromHSV (0.6f, 0.5f, 0.4f, 1.0f));
    auto centreBrightness = [&] (juce::Button::ButtonState state)
    {
        button.setState (state);
        return widgettest::paintToImage (button).getPixelAt (20, 10).getBrightness();
    };
    // Starting from 0.4, hovering gives 1.3 times and pressing 1.8 times the brightness, both
    // below 1, so clipping cannot hide a difference.
    EXPECT_NEAR (centreBrightness (juce::Button::buttonNormal), 0.4f, 0.01f);
    EXPECT_NEAR (centreBrightness (juce::Button::buttonOver), 0.52f, 0.01f);
    EXPECT_NEAR (centreBrightness (juce::Button::buttonDown), 0.72f, 0.01f);
}
