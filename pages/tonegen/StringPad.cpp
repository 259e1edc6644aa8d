/*
 * Draws one pad's background and at most one tuning indicator. setState picks the indicator by
 * giving one of three shapes a non-zero alpha, resized builds the shapes for the current size, and
 * paint draws those whose alpha is above zero.
 */
#include "pages/tonegen/StringPad.h"

StringPad::StringPad()
{
    setInterceptsMouseClicks (false, false);
}

StringPad::~StringPad() = default;

void StringPad::setState (int newState)
{
    // An unchanged state returns here, so a new value in one of the colour fields shows up only at
    // the next change of state.
    if (newState == state)
        return;

    state = newState;
    lowBandAlpha = highBandAlpha = frameAlpha = 0.0f;

    switch (state)
    {
        case 1: highBandAlpha = 0.8f; highBand.setFill (nearColour); break;
        case 2: highBandAlpha = 0.8f; highBand.setFill (farColour);  break;
        case 3: lowBandAlpha = 0.8f;  lowBand.setFill (nearColour);  break;
        case 4: lowBandAlpha = 0.8f;  lowBand.setFill (farColour);   break;
        case 5: frameAlpha = 0.8f;    frameShape.setFill (inTuneColour); break;
        // State 0 and unknown values leave all three alphas at 0, but an unknown non-zero value
        // still gives the label its active colour.
        default: break;
    }

    if (label != nullptr)
        label->setColour (juce::Label::textColourId, juce::Colour (state != 0 ? activeTextColour : idleTextColour));

    repaint();
}

void StringPad::setHighlighted (bool shouldBeHighlighted)
{
    if (shouldBeHighlighted == highlighted)
        return;

    highlighted = shouldBeHighlighted;
    repaint();
}

void StringPad::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();

    juce::Path frame;
    frame.addRoundedRectangle (5.0f, 20.0f, w - 10.0f, h - 20.0f, 4.0f);
    frameShape.setPath (frame);

    // For a 60 x 120 pad, b = 0.4 * 100 = 40, rx = 25 and ry = min(20, 25) = 20: the upper band
    // runs from y 20 to 60 with its arch starting at 40, and the lower one from 80 to 120.
    const float b = 0.4f * (h - 20.0f);
    const float rx = (w - 10.0f) / 2.0f;
    const float ry = juce::jmin (b / 2.0f, rx);
    constexpr float k = 0.45f;

    // The top 40 % with one arched lower edge.
    juce::Path high;
    high.startNewSubPath (5.0f, 20.0f);
    high.lineTo (w - 5.0f, 20.0f);
    high.lineTo (w - 5.0f, 20.0f + b - ry);
    high.cubicTo (w - 5.0f, 20.0f + b - k * ry, w - 5.0f - k * rx, 20.0f + b, 5.0f + rx, 20.0f + b);
    high.cubicTo (5.0f + k * rx, 20.0f + b, 5.0f, 20.0f + b - k * ry, 5.0f, 20.0f + b - ry);
    high.closeSubPath();
    highBand.setPath (high);

    // Its mirror image at the bottom.
    const float d = h - b;
    juce::Path low;
    low.startNewSubPath (5.0f, d + ry);
    low.cubicTo (5.0f, d + k * ry, 5.0f + k * rx, d, 5.0f + rx, d);
    low.cubicTo (w - 5.0f - k * rx, d, w - 5.0f, d + k * ry, w - 5.0f, d + ry);
    low.lineTo (w - 5.0f, h);
    low.lineTo (5.0f, h);
    low.closeSubPath();
    lowBand.setPath (low);
}

void StringPad::paint (juce::Graphics& g)
{
    g.fillAll (highlighted ? pressedBackground : normalBackground);

    if (lowBandAlpha > 0.0f)
        lowBand.draw (g, lowBandAlpha);
    if (highBandAlpha > 0.0f)
        highBand.draw (g, highBandAlpha);
    if (frameAlpha > 0.0f)
        frameShape.draw (g, frameAlpha);
}
