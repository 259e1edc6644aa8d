/*
 * Rebuilds the arrow's outline when the size or direction changes, so that painting only draws the
 * stored shape.
 */
#include "pages/analysis/ArrowComponent.h"

ArrowComponent::ArrowComponent()
{
    shape.setFill (juce::Colour (0xff808080));
    shape.setStrokeFill (juce::Colour (0xffffffff));
    shape.setStrokeThickness (1.0f);
}

void ArrowComponent::setDirection (int newDirection)
{
    direction = newDirection;
    resized();
}

juce::Line<float> ArrowComponent::arrowLine() const noexcept
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The int cast drops the fraction, putting the tail on a whole pixel row: a height of 41 gives
    // 18.5, then 18.
    const auto e = (float) (int) (h * 0.5f - 2.0f);

    switch (direction)
    {
        case level: return { 2.0f, e, w, e };
        case up:    return { 4.0f, e, 0.75f * w, 0.25f * h };
        // Values other than level and up also end here and point down.
        default:    return { 4.0f, e, 0.75f * w, 0.75f * h };
    }
}

void ArrowComponent::resized()
{
    juce::Path path;
    path.addArrow (arrowLine(), 4.0f, 12.0f, 16.0f);
    shape.setPath (path);
    repaint();
}

void ArrowComponent::paint (juce::Graphics& g)
{
    shape.draw (g, 1.0f);
}
