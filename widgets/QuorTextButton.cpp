/*
 * Turns clicks, held presses and blinking into callbacks and alpha changes, and builds the shape
 * that is both painted and hit-tested. A press starts the long-press timer; once that has fired,
 * longPressFired makes clicked drop the click that follows on release. resized rebuilds hitPath
 * and outlinePath through buildShape, and paintButton and hitTest share hitPath, so the visible
 * and the clickable area agree.
 */
#include "QuorTextButton.h"

#include "ZVTLookAndFeel.h"

#include <cmath>

namespace
{
// The framework's angle (clockwise from 12 o'clock) of a direction.
float angleOf (float dx, float dy) { return std::atan2 (dy, dx) + juce::MathConstants<float>::halfPi; }

// Continues the current sub-path with an arc about (cx, cy) between two directions.
void arcBetween (juce::Path& p, float cx, float cy, float r, float dx1, float dy1, float dx2, float dy2)
{
    // The last argument, false, joins the arc to the current point instead of starting a new
    // sub-path. Straight up, (0, -1), gives -pi/2 + pi/2 = 0, as the framework expects.
    p.addCentredArc (cx, cy, r, r, 0.0f, angleOf (dx1, dy1), angleOf (dx2, dy2), false);
}
} // namespace

QuorTextButton::QuorTextButton (const juce::String& name) : juce::TextButton (name)
{
    setTitle (name);
}

QuorTextButton::~QuorTextButton()
{
    // Both timers end here, before the members their callback uses are destroyed.
    stopTimer (longPressTimer);
    stopTimer (blinkTimer);
}

void QuorTextButton::setShapeStyle (int style) { shapeStyle = style; }
void QuorTextButton::setCornerRadius (float radius) { cornerRadius = radius; }
void QuorTextButton::setArcRadius (float radius) { arcRadius = radius; }

void QuorTextButton::setBlinking (bool shouldBlink)
{
    if (shouldBlink)
    {
        // The first dimming comes one interval after this call, not at once.
        startTimer (blinkTimer, blinkIntervalMs);
        return;
    }
    stopTimer (blinkTimer);
    blinkDimmed = false;
    if (getAlpha() != 1.0f)
        setAlpha (1.0f);
}

void QuorTextButton::mouseDown (const juce::MouseEvent& e)
{
    juce::TextButton::mouseDown (e);
    // A long press leaves the flag set, so each new press has to clear it.
    longPressFired = false;
    if (onLongPress)
        startTimer (longPressTimer, longPressMs);
}

void QuorTextButton::mouseUp (const juce::MouseEvent& e)
{
    // The click may delete the button (a page closed by its own button).
    const juce::Component::SafePointer<QuorTextButton> alive (this);
    juce::TextButton::mouseUp (e);
    // The base call runs clicked, hence the check after it. On a release before the long press is
    // due the timer is still running, and would fire later if it were not stopped.
    if (alive != nullptr && onLongPress)
        stopTimer (longPressTimer);
}

void QuorTextButton::clicked (const juce::ModifierKeys& mods)
{
    // The base class still sends a click when a long press is released; this drops it for the
    // callbacks below.
    if (longPressFired)
        return;
    if (mods.isRightButtonDown())
    {
        if (onRightClick)
            onRightClick();
    }
    else if (mods.isMiddleButtonDown())
    {
        if (onMiddleClick)
            onMiddleClick();
    }
    else if (onPrimaryClick)
        onPrimaryClick();
}

void QuorTextButton::timerCallback (int timerId)
{
    if (timerId == longPressTimer)
    {
        // These timers repeat, so this one is stopped at its first tick to give one long press per
        // hold.
        stopTimer (longPressTimer);
        if (onLongPress)
            onLongPress();
        longPressFired = true;
    }
    else if (timerId == blinkTimer)
    {
        blinkDimmed = ! blinkDimmed;
        setAlpha (blinkDimmed ? 0.65f : 1.0f);
    }
}

bool QuorTextButton::hitTest (int x, int y)
{
    // The last argument is the tolerance for flattening curves into lines, not a margin around the
    // shape.
    return hitPath.contains ((float) x, (float) y, 1.0f);
}

void QuorTextButton::resized()
{
    buildShape (shapeStyle, (float) getWidth(), (float) getHeight(), cornerRadius, arcRadius, hitPath, outlinePath);
}

void QuorTextButton::buildShape (int style, float W, float H, float corner, float arc, juce::Path& hit,
                                 juce::Path& outline)
{
    hit.clear();
    outline.clear();
    // Shapes 5 to 8: R spans the arc through two opposite corners; g is W unless the button
    // is more than twice as tall as wide.
    const float R = arc > 0.0f ? arc : (H > 0.0f ? (W * W + H * H) / (2.0f * H) : 0.0f);
    const float g = juce::jmax (H, 2.0f * W) / 2.0f;

    // Example for shape 5 at 60 by 30 with arc 0: R is 4500 / 60 = 75 and g is 60. The centre is
    // (0, -45), and the directions (0, 45) and (60, 45) carry the arc from (0, 30) to (60, 0), the
    // two opposite corners.
    switch (style)
    {
        // Shapes 1 to 4 fill the whole corner piece but stroke only its curve, so the straight
        // sides carry no line.
        case 1:
            hit.startNewSubPath (0, 0); hit.lineTo (W, 0); hit.quadraticTo (W, H, 0, H); hit.lineTo (0, 0);
            outline.startNewSubPath (W, 0); outline.quadraticTo (W, H, 0, H);
            break;
        case 2:
            hit.startNewSubPath (W, 0); hit.lineTo (W, H); hit.quadraticTo (0, H, 0, 0); hit.lineTo (W, 0);
            outline.startNewSubPath (W, H); outline.quadraticTo (0, H, 0, 0);
            break;
        case 3:
            hit.startNewSubPath (0, H); hit.lineTo (0, 0); hit.quadraticTo (W, 0, W, H); hit.lineTo (0, H);
            outline.startNewSubPath (0, 0); outline.quadraticTo (W, 0, W, H);
            break;
        case 4:
            hit.startNewSubPath (W, H); hit.lineTo (0, H); hit.quadraticTo (0, 0, W, 0); hit.lineTo (W, H);
            outline.startNewSubPath (0, H); outline.quadraticTo (0, 0, W, 0);
            break;
        case 5:
            hit.startNewSubPath (0, 0); hit.lineTo (0, H);
            arcBetween (hit, g - W, H - R, R, W - g, R - H, 2 * W - g, R - H);
            hit.lineTo (0, 0);
            // The outline ends at the top-left corner without returning down the left side, which
            // stays unstroked. Shape 6 likewise leaves out its right side by starting a new
            // sub-path.
            outline.startNewSubPath (0, H); outline.lineTo (0, H);
            arcBetween (outline, g - W, H - R, R, W - g, R - H, 2 * W - g, R - H);
            outline.lineTo (0, 0);
            break;
        case 6:
            hit.startNewSubPath (0, 0);
            arcBetween (hit, g, H - R, R, g - 2 * W, R - H, W - g, R - H);
            hit.lineTo (W, 0); hit.lineTo (0, 0);
            outline.startNewSubPath (0, 0);
            arcBetween (outline, g, H - R, R, g - 2 * W, R - H, W - g, R - H);
            outline.startNewSubPath (W, 0); outline.lineTo (0, 0);
            break;
        case 7:
            hit.startNewSubPath (0, H); hit.lineTo (0, 0);
            arcBetween (hit, g - W, R, R, W - g, H - R, 2 * W - g, H - R);
            hit.lineTo (0, H);
            outline = hit;
            break;
        case 8:
            hit.startNewSubPath (0, H);
            arcBetween (hit, g, R, R, g - 2 * W, H - R, W - g, H - R);
            hit.lineTo (W, H); hit.lineTo (0, H);
            outline = hit;
            break;
        case 9:
            hit.startNewSubPath (0, 0); hit.quadraticTo (W, 0, W, H / 2); hit.quadraticTo (W, H, 0, H);
            // Copied before the closing line is added, so the straight left edge is filled but not
            // stroked. Shapes 10 and 11 do the same for their right and top edges.
            outline = hit;
            hit.lineTo (0, 0);
            break;
        case 10:
            hit.startNewSubPath (W, 0); hit.quadraticTo (0, 0, 0, H / 2); hit.quadraticTo (0, H, W, H);
            outline = hit;
            hit.lineTo (W, 0);
            break;
        case 11:
            hit.startNewSubPath (0, 0); hit.quadraticTo (W / 2, H, W, 0);
            outline = hit;
            hit.lineTo (0, 0);
            break;
        case 12:
        {
            const float u = juce::jmax (H, W) / 2.0f;
            // The derived radius is that of a circle through both bottom corners that touches the
            // top edge. At 80 by 20 it is 6400 / 160 + 10 = 50, with the centre at (40, 50).
            const float r = arc > 0.0f ? arc : (H > 0.0f ? W * W / (8.0f * H) + H / 2.0f : 0.0f);
            hit.startNewSubPath (0, H);
            arcBetween (hit, u, r, r, u - W, H - r, W - u, H - r);
            hit.lineTo (0, H);
            outline = hit;
            break;
        }
        default:
            // The half-pixel inset keeps the outline's stroke inside the component, where it would
            // otherwise be clipped; jmax covers sizes below one pixel.
            hit.addRoundedRectangle (0.5f, 0.5f, juce::jmax (W - 1.0f, 0.0f), juce::jmax (H - 1.0f, 0.0f), corner);
            outline = hit;
            break;
    }
}

void QuorTextButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto fill = findColour (getToggleState() ? buttonOnColourId : buttonColourId);
    // Pressed wins over highlighted. Brightness is capped at 1: 0.4 becomes 0.72 when pressed and
    // 0.52 when highlighted, while a black fill stays black.
    if (down)
        fill = fill.withBrightness (juce::jmin (1.0f, fill.getBrightness() * 1.8f));
    else if (highlighted)
        fill = fill.withBrightness (juce::jmin (1.0f, fill.getBrightness() * 1.3f));
    g.setColour (fill);
    g.fillPath (hitPath);

    // isColourSpecified looks at the button itself, so an outline colour set only in a
    // look-and-feel is not used.
    g.setColour (isColourSpecified (outlineColourId) ? findColour (outlineColourId) : juce::Colour (0x804c4c4c));
    g.strokePath (outlinePath, juce::PathStrokeType (0.5f));

    if (auto* zvt = dynamic_cast<ZVTLookAndFeel*> (&getLookAndFeel()))
    {
        // Shapes 3 and 4 move the text towards their straight upright side, away from the curve.
        // Under another look-and-feel the shape has no say in the text's place.
        const auto justification = shapeStyle == 3   ? juce::Justification::centredLeft
                                   : shapeStyle == 4 ? juce::Justification::centredRight
                                                     : juce::Justification::centred;
        zvt->drawButtonTextWithJustification (g, *this, highlighted, down, justification);
    }
    else
    {
        getLookAndFeel().drawButtonText (g, *this, highlighted, down);
    }
}
