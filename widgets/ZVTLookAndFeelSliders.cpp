// ZVTLookAndFeel: the drawing and layout of sliders.

#include "ZVTLookAndFeel.h"

#include <cmath>

namespace
{
// Draws sliders and sets up their text boxes, buttons and value popups. The code divides on
// whether a style is one of the two bar styles: a bar is a filled rectangle with a thin mark and
// may carry its text on top, while the other linear styles get a rounded track with a thumb or
// pointers. Drawing, text box creation and layout all ask the same test, so they have to keep
// agreeing on it. Two optional properties on the slider, "noFill" and "fromCentre", change how a
// bar is painted.
bool isBarStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearBar || style == juce::Slider::LinearBarVertical;
}
} // namespace

void ZVTLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                       float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                       juce::Slider& slider)
{
    const float fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;
    const auto& props = slider.getProperties();
    // Only the presence of the property counts, not its value: one set to false still switches the
    // fill off. It is consulted for bar styles alone.
    const bool noFill = props.contains ("noFill");

    if (isBarStyle (style))
    {
        const bool horizontal = style == juce::Slider::LinearBar;
        const bool fromCentre = props.contains ("fromCentre");
        // A horizontal bar fills from the left edge to the value, a vertical one from the bottom
        // up to it.
        if (! noFill)
        {
            g.setColour (slider.findColour (juce::Slider::backgroundColourId));
            g.fillRect (fx, fy, fw, fh);
            g.setColour (slider.findColour (juce::Slider::trackColourId));
            if (fromCentre)
            {
                // The fill spans the middle and the value, whichever comes first. In a bar from 0
                // to 100, a value at 30 fills 30 to 50 and a value at 70 fills 50 to 70.
                const float cx = fx + fw * 0.5f, cy = fy + fh * 0.5f;
                if (horizontal)
                    g.fillRect (juce::jmin (cx, sliderPos), fy + 0.5f, std::abs (sliderPos - cx), fh - 1.0f);
                else
                    g.fillRect (fx + 0.5f, juce::jmin (cy, sliderPos), fw - 1.0f, std::abs (cy - sliderPos));
            }
            else if (horizontal)
                g.fillRect (fx, fy + 0.5f, sliderPos - fx, fh - 1.0f);
            else
                g.fillRect (fx + 0.5f, sliderPos, fw - 1.0f, fy + fh - sliderPos);
        }
        // The mark is drawn even with "noFill", where it is the only sign of the value. It begins
        // one pixel before the value's position.
        const float mark = fromCentre ? 2.0f : 3.0f;
        g.setColour (slider.findColour (juce::Slider::thumbColourId));
        if (horizontal)
            g.fillRect (sliderPos - 1.0f, fy + 0.5f, mark, fh - 1.0f);
        else
            g.fillRect (fx + 0.5f, sliderPos - 1.0f, fw - 1.0f, mark);
        // Bars are finished here; the track, thumb and pointers below belong to the other styles.
        return;
    }

    const bool horizontal = slider.isHorizontal();
    const bool twoValue = style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical;
    const bool threeValue = style == juce::Slider::ThreeValueHorizontal || style == juce::Slider::ThreeValueVertical;
    // A quarter of the size across the track, at most 10: a horizontal slider 24 high gets a track
    // 6 thick.
    const float trackWidth = juce::jmin (10.0f, horizontal ? 0.25f * fh : 0.25f * fw);

    // The start is the low end of the range: left when horizontal, bottom when vertical. The
    // single-value fill further down grows from this point.
    const juce::Point<float> start = horizontal ? juce::Point<float> (fx, fy + fh * 0.5f)
                                                : juce::Point<float> (fx + fw * 0.5f, fy + fh);
    const juce::Point<float> end = horizontal ? juce::Point<float> (fx + fw, fy + fh * 0.5f)
                                              : juce::Point<float> (fx + fw * 0.5f, fy);
    const juce::PathStrokeType stroke (trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path background;
    background.startNewSubPath (start);
    background.lineTo (end);
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.strokePath (background, stroke);

    juce::Point<float> from, to, thumb;
    if (twoValue || threeValue)
    {
        from = horizontal ? juce::Point<float> (minSliderPos, fh * 0.5f) : juce::Point<float> (fw * 0.5f, minSliderPos);
        // With three values the coloured part stops at the current value; with two it runs on to
        // the maximum.
        const float toPos = threeValue ? sliderPos : maxSliderPos;
        to = horizontal ? juce::Point<float> (toPos, fh * 0.5f) : juce::Point<float> (fw * 0.5f, toPos);
        thumb = horizontal ? juce::Point<float> (sliderPos, fh * 0.5f) : juce::Point<float> (fw * 0.5f, sliderPos);
    }
    else
    {
        from = start;
        to = horizontal ? juce::Point<float> (sliderPos, fy + fh * 0.5f) : juce::Point<float> (fx + fw * 0.5f, sliderPos);
        thumb = to;
    }
    juce::Path value;
    value.startNewSubPath (from);
    value.lineTo (to);
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.strokePath (value, stroke);

    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    // A two-value slider has no current value to show, so it gets the pointers but no round thumb.
    if (! twoValue)
    {
        // The number is used as the full width of the circle.
        const float diameter = (float) getSliderThumbRadius (slider);
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (thumb));
    }

    if (twoValue || threeValue)
    {
        // One pointer lies on either side of the track's centre line, so the two do not cover each
        // other when minimum and maximum meet. For a horizontal slider 40 high at y = 0, the track
        // is 10 thick and s is 15: the minimum's pointer takes y 5 to 20 and the maximum's takes
        // 20 to 35.
        const float s = 1.5f * trackWidth;
        const float sr = juce::jmin (trackWidth, 0.4f * (horizontal ? fh : fw));
        const auto colour = slider.findColour (juce::Slider::thumbColourId);
        if (horizontal)
        {
            drawPointer (g, minSliderPos - sr, juce::jmax (0.0f, fy + fh * 0.5f - s), s, colour, 2);
            drawPointer (g, maxSliderPos - 0.75f * trackWidth, juce::jmin (fy + fh * 0.5f, fy + fh - s), s, colour, 4);
        }
        else
        {
            drawPointer (g, juce::jmax (0.0f, fx + fw * 0.5f - 2.0f * trackWidth), minSliderPos - trackWidth, s, colour, 1);
            drawPointer (g, juce::jmin (fx + fw * 0.5f, fx + fw - 2.0f * trackWidth), maxSliderPos - sr, s, colour, 3);
        }
    }
}

int ZVTLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    // Measured across the direction of travel, from the whole component: a horizontal slider 24
    // high gives 19, and one 40 high reaches the limit of 30. The framework's own slider layout
    // also asks for this number to indent the track's ends, so changing it moves the track as well
    // as resizing the thumb.
    const float cross = slider.isHorizontal() ? (float) slider.getHeight() : (float) slider.getWidth();
    return juce::jmin (30, (int) (0.8f * cross));
}

void ZVTLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                       float startAngle, float endAngle, juce::Slider& slider)
{
    // Leaves a margin of 3 pixels on each side, never going below zero for tiny sliders.
    const float w = juce::jmax (0.0f, (float) width - 6.0f), h = juce::jmax (0.0f, (float) height - 6.0f);
    const juce::Point<float> centre ((float) x + 3.0f + w * 0.5f, (float) y + 3.0f + h * 0.5f);
    const float radius = juce::jmin (w, h) * 0.5f;
    const float lineW = juce::jmin (8.0f, radius * 0.3f);
    // The arc runs along the middle of its stroke, so half the line width is taken off to keep the
    // outer edge at the radius. A 66 by 66 area gives radius 30, line width 8 and arc radius 26.
    const float arcRadius = radius - lineW * 0.5f;
    // Here sliderPos is a proportion of the range from 0 to 1, not a pixel position as in
    // drawLinearSlider.
    const float toAngle = startAngle + sliderPos * (endAngle - startAngle);
    const juce::PathStrokeType stroke (lineW, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path outline;
    outline.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, endAngle, true);
    // The rotary colours are read from the look-and-feel, so a colour set on a single slider has
    // no effect here.
    g.setColour (findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (outline, stroke);

    // A disabled slider loses its value arc but keeps the outline and the thumb, so its position
    // can still be read.
    if (slider.isEnabled())
    {
        juce::Path value;
        value.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, toAngle, true);
        g.setColour (findColour (juce::Slider::rotarySliderFillColourId));
        g.strokePath (value, stroke);
    }

    // Arc angles count clockwise from the top, whereas cosine and sine start at the right, hence
    // the quarter turn taken off. An angle of 0 gives an offset of (0, -arcRadius), straight up.
    const juce::Point<float> thumb (centre.x + arcRadius * std::cos (toAngle - juce::MathConstants<float>::halfPi),
                                    centre.y + arcRadius * std::sin (toAngle - juce::MathConstants<float>::halfPi));
    g.setColour (findColour (juce::Slider::thumbColourId));
    g.fillEllipse (juce::Rectangle<float> (lineW * 2.0f, lineW * 2.0f).withCentre (thumb));
}

juce::Button* ZVTLookAndFeel::createSliderButton (juce::Slider&, bool isIncrement)
{
    // The caller owns the returned button.
    return new juce::TextButton (isIncrement ? "+" : "-", {});
}

juce::Label* ZVTLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The base class makes the label and wires up its colours; the lines below only adjust it
    // before it goes to the caller.
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    label->setKeyboardType (juce::TextInputTarget::numericKeyboard);
    label->setFont (scaledFont (16.0f));
    label->setMinimumHorizontalScale (0.5f);

    const auto position = slider.getTextBoxPosition();
    const bool bar = isBarStyle (slider.getSliderStyle());
    // Positions not named in this chain keep the base class's justification. Top and bottom
    // alignment matter only for bars, where getSliderLayout lays the text over the bar itself.
    if (position == juce::Slider::TextBoxRight)
        label->setJustificationType (juce::Justification::centredRight);
    else if (bar && position == juce::Slider::TextBoxAbove)
        label->setJustificationType (juce::Justification::centredTop);
    else if (bar && position == juce::Slider::TextBoxBelow)
        label->setJustificationType (juce::Justification::centredBottom);

    // This changes the slider, not the label, and so replaces any text box outline colour set on
    // it before.
    if (slider.getSliderStyle() == juce::Slider::LinearBarVertical)
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    return label;
}

int ZVTLookAndFeel::getSliderPopupPlacement (juce::Slider& slider)
{
    // Vertical sliders show the popup at either side, away from the direction of travel. Others
    // show it above, unless the slider is less than 60 pixels from the top of the screen.
    if (slider.isVertical())
        return juce::BubbleComponent::left | juce::BubbleComponent::right;
    if (slider.getScreenY() < 60)
        return juce::BubbleComponent::below;
    return juce::BubbleComponent::above;
}

juce::Slider::SliderLayout ZVTLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    // The base layout stands for the styles that are not bars, and supplies the text box bounds of
    // a bar whose text box position is none of the four handled below.
    auto layout = LookAndFeel_V4::getSliderLayout (slider);
    if (isBarStyle (slider.getSliderStyle()))
    {
        const auto position = slider.getTextBoxPosition();
        layout.sliderBounds = slider.getLocalBounds().reduced (1);
        if (position == juce::Slider::TextBoxAbove || position == juce::Slider::TextBoxBelow)
        {
            // The text box covers the bar's full width, inset 3 pixels at top and bottom: 24 high
            // leaves 18 for the text.
            layout.textBoxBounds = { 0, 3, juce::jmax (0, slider.getWidth()), juce::jmax (0, slider.getHeight() - 6) };
        }
        else if (position == juce::Slider::TextBoxLeft || position == juce::Slider::TextBoxRight)
        {
            // A value beside the bar keeps its own room: the bar's mark never runs through it.
            auto bounds = slider.getLocalBounds();
            // At least 30 pixels are kept for the bar before the text box gets its wish. A slider
            // 100 wide asking for 80 gets a box of 70.
            const int boxWidth = juce::jlimit (0, juce::jmax (0, bounds.getWidth() - 30), slider.getTextBoxWidth());
            const bool right = position == juce::Slider::TextBoxRight;
            layout.textBoxBounds = right ? bounds.removeFromRight (boxWidth) : bounds.removeFromLeft (boxWidth);
            // Must follow the removal above, which has already cut the box out of bounds. Of the
            // 30 pixels left in that example, 2 go to the gap and 1 to each edge, so the bar is 26
            // wide.
            layout.sliderBounds = (right ? bounds.withTrimmedRight (2) : bounds.withTrimmedLeft (2)).reduced (1);
        }
    }
    return layout;
}
