/*
 * Builds the face's paths from the component's size and draws them as disc, mouth and eyes, in
 * that order. The constructor, resized and setBigSmile all go through layoutFace, which fills the
 * drawables that paint then uses.
 */
#include "widgets/QuorSmiley.h"

QuorSmiley::QuorSmiley()
{
    setInterceptsMouseClicks (false, false);

    face.setStrokeFill (faceColour);
    face.setFill (faceFillColour);

    mouth.setStrokeFill (juce::Colours::black);
    mouth.setStrokeType (juce::PathStrokeType (4.0f, juce::PathStrokeType::beveled, juce::PathStrokeType::butt));

    eyes.setStrokeFill (juce::Colours::black);
    eyes.setStrokeType (juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    eyes.setFill (juce::Colours::transparentBlack);

    layoutFace (true);
}

void QuorSmiley::setBigSmile (bool big)
{
    bigSmile = big;
    layoutFace (true);
}

void QuorSmiley::resized()
{
    layoutFace (false);
}

void QuorSmiley::layoutFace (bool force)
{
    // Changing the expression leaves the bounds as they were, so setBigSmile must force the
    // rebuild or the old mouth would stay.
    if (! force && getBounds() == lastBounds)
        return;

    lastBounds = getBounds();
    ++layoutCount;

    const float w = (float) getWidth(), h = (float) getHeight();
    const float m = juce::jmin (w, h);
    // Centres a square of 80% of the shorter side: at 100 by 60, d is 48, x is 26 and y is 6.
    const float x = w / 2.0f - 0.4f * m, y = h / 2.0f - 0.4f * m, d = 0.8f * m;

    juce::Path disc;
    disc.addEllipse (x, y, d, d);
    face.setPath (disc);
    faceArea = { x, y, d, d };

    // The factors 1.04 and 1 / 1.04 are the face's own proportions; the smile is not quite symmetric.
    smilePath.clear();
    smilePath.startNewSubPath (x + 0.2f * d / 1.04f, y + 0.6f * d * 1.04f);
    smilePath.quadraticTo (x + 0.5f * d * 1.04f, y + 1.04f * d, x + 0.8f * d * 1.04f, y + 0.6f * d * 1.04f);
    // Copied before closing, so the plain smile stays an open curve.
    bigSmilePath = smilePath;
    bigSmilePath.closeSubPath();

    mouth.setStrokeType (juce::PathStrokeType (0.04f * d, juce::PathStrokeType::beveled, juce::PathStrokeType::butt));

    if (bigSmile)
    {
        mouth.setPath (bigSmilePath);
        mouth.setFill (juce::Colours::black);
    }
    else
    {
        mouth.setPath (smilePath);
        // Filling an open path closes it implicitly, so the plain smile needs a transparent fill,
        // also to replace the black left by a big one.
        mouth.setFill (juce::Colours::transparentBlack);
    }

    const float eyeY = y + 0.3333f * d / 1.04f;
    const float leftEye = x + 0.3333f * d / 1.04f;
    const float rightEye = x + 0.666667f * d * 1.04f;

    juce::Path dots;
    dots.startNewSubPath (leftEye, eyeY);
    // The line is almost without length; the stroke's round caps make it a dot, so the stroke
    // width sets the eye's size.
    dots.lineTo (leftEye + 0.001f, eyeY);
    dots.startNewSubPath (rightEye, eyeY);
    dots.lineTo (rightEye - 0.001f, eyeY);
    eyes.setPath (dots);
    eyes.setStrokeType (juce::PathStrokeType ((bigSmile ? 0.15f : 0.1f) * d, juce::PathStrokeType::curved,
                                              juce::PathStrokeType::rounded));
    repaint();
}

void QuorSmiley::paint (juce::Graphics& g)
{
    face.draw (g, 1.0f);
    mouth.draw (g, 1.0f);
    eyes.draw (g, 1.0f);
}
