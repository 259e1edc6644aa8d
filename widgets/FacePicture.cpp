/*
 * Keeps a picture in both the base class and a ScaledPicture, and paints only the latter.
 */
#include "widgets/FacePicture.h"

void FacePicture::setPicture (const juce::Image& image)
{
    setImage (image);
    picture = ScaledPicture (image);
}

void FacePicture::setOpacity (float newOpacity)
{
    if (newOpacity == opacity)
        return;

    opacity = newOpacity;
    repaint();
}

void FacePicture::paint (juce::Graphics& g)
{
    // Values above 1 are stored as given and limited only here.
    if (opacity > 0.0f)
        picture.draw (g, getLocalBounds().toFloat(), getImagePlacement(), juce::jmin (1.0f, opacity));
}
