/*
 * Fills its bounds with one colour and keeps the opaque flag in step, so translucent colours show
 * what lies behind.
 */
#include "pages/stats/ColourComponent.h"

ColourComponent::ColourComponent (juce::Colour c) : colour (c)
{
    setOpaque (c.isOpaque());
}

void ColourComponent::setColour (juce::Colour newColour)
{
    if (newColour == colour)
        return;

    colour = newColour;
    setOpaque (colour.isOpaque());
    repaint();
}

void ColourComponent::paint (juce::Graphics& g)
{
    g.fillAll (colour);
}
