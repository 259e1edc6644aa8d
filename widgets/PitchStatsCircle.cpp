/*
 * Draws the three shares as an in-tune disc inside out-of-tune and far-out half rings, whose upper
 * and lower thickness follows two weights. setValues and resized both lead to updateDrawing, which
 * rebuilds the paths and switches to the smiley when the in-tune share is high. The hidden flag
 * blocks that rebuild, but new values and bounds are still stored for the next one.
 */
#include "widgets/PitchStatsCircle.h"

namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;

    /** A half ring stroked along a circle of the given radius, angles clockwise from twelve. */
    void setHalfRing (juce::DrawablePath& d, juce::Point<float> centre, float radius, float thickness,
                      float from, float to, juce::Colour colour)
    {
        juce::Path p;
        p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
        d.setPath (p);
        // A visible fill would paint the open arc as a half disc, so only the stroke has a colour.
        d.setFill (juce::Colours::transparentBlack);
        d.setStrokeFill (colour);
        d.setStrokeType (juce::PathStrokeType (juce::jmax (0.0f, thickness)));
    }
}

PitchStatsCircle::PitchStatsCircle()
{
    // Keeps updateDrawing from doing anything until all children are in place.
    hidden = true;
    ringHolder.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (ringHolder);

    for (auto* d : { &disc, &upperOutArc, &upperFarArc, &lowerOutArc, &lowerFarArc })
    {
        d->setInterceptsMouseClicks (false, false);
        ringHolder.addAndMakeVisible (d);
    }

    smiley.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (smiley);
    hidden = false;
}

PitchStatsCircle::~PitchStatsCircle() = default;

void PitchStatsCircle::setValues (float inTune, float outOfTune, float farOut, float a, float b,
                                  int upper, int lower)
{
    // Capped before the comparison because the stored shares are capped too: 1.2 sent twice counts
    // as unchanged the second time.
    inTune = juce::jmin (inTune, 1.0f);
    outOfTune = juce::jmin (outOfTune, 1.0f);
    farOut = juce::jmin (farOut, 1.0f);

    if (inTune == inTuneRatio && outOfTune == outOfTuneRatio && farOut == farOutRatio && a == extraA && b == extraB
        && upper == upperWeight && lower == lowerWeight)
        return;

    inTuneRatio = inTune;
    outOfTuneRatio = outOfTune;
    farOutRatio = farOut;
    extraA = a;
    extraB = b;
    upperWeight = upper;
    lowerWeight = lower;
    updateDrawing();
}

void PitchStatsCircle::setHidden (bool shouldBeHidden)
{
    // Clearing the flag shows nothing by itself; the children return with the next updateDrawing.
    hidden = shouldBeHidden;

    if (hidden)
    {
        disc.setVisible (false);
        smiley.setVisible (false);
        ringHolder.setVisible (false);
    }
}

void PitchStatsCircle::updateDrawing()
{
    if (hidden)
        return;

    const float w = (float) getWidth(), h = (float) getHeight();
    const float d = juce::jmin (w - 2.0f, h - 2.0f);
    float dIn = d * inTuneRatio, dOut = d * outOfTuneRatio, dFar = d * farOutRatio;

    if (d != 0.0f)
    {
        // This is the total of the three shares, so the diameters are scaled to add up to d: with
        // d = 100, shares 0.4, 0.2 and 0.2 become 50, 25 and 25.
        const float sum = (dIn + dOut + dFar) / d;

        if (sum > 0.0f)
        {
            dIn /= sum;
            dOut /= sum;
            dFar /= sum;
        }
    }

    float su = 0.0f, sl = 0.0f;
    const int n = upperWeight + lowerWeight;

    // Weights 3 and 1 give 0.75 and 0.25, then 1 and 1/3. With both weights 0 the rings get no
    // thickness and only the disc remains.
    if (n >= 1)
    {
        su = (float) upperWeight / (float) n;
        sl = (float) lowerWeight / (float) n;

        // The dominant side is drawn at full size (the lower one on a tie), the other in
        // proportion to it.
        if (su > sl)
        {
            sl /= su;
            su = 1.0f;
        }
        else
        {
            su /= sl;
            sl = 1.0f;
        }
    }

    const float r0 = dIn / 2.0f;
    centreX = w / 2.0f;
    centreY = h / 2.0f;
    const juce::Point<float> c (centreX, centreY);

    // Emphasis by opacity, applied to the colours (a faded child would be composited
    // through a layer on every paint).
    const bool inTuneLeads = inTuneRatio > outOfTuneRatio && inTuneRatio > farOutRatio;
    const bool outLeads = ! inTuneLeads && outOfTuneRatio > inTuneRatio && outOfTuneRatio > farOutRatio;
    discOpacity = inTuneLeads ? 1.0f : 0.85f;
    outOpacity = inTuneLeads ? 0.85f : (outLeads ? 1.0f : 0.85f);
    farOpacity = inTuneLeads || outLeads ? 0.85f : 1.0f;
    const auto outColour = outOfTuneColour.withMultipliedAlpha (outOpacity);
    const auto farColour = farOutColour.withMultipliedAlpha (farOpacity);

    juce::Path dot;
    dot.addEllipse (juce::Rectangle<float> (dIn, dIn).withCentre (c));
    disc.setPath (dot);
    disc.setFill (inTuneColour.withMultipliedAlpha (discOpacity));
    disc.setStrokeType (juce::PathStrokeType (0.0f));

    // A stroke lies half on each side of its path, so each radius is the ring's inner edge plus
    // half its thickness. Diameters 50, 25 and 25 with su = 1 put the upper rings at radii 25 to
    // 37.5 and 37.5 to 50, which is d / 2.
    setHalfRing (upperOutArc, c, r0 + 0.25f * su * dOut, 0.5f * su * dOut, -pi / 2.0f, pi / 2.0f, outColour);
    setHalfRing (upperFarArc, c, r0 + 0.5f * su * dOut + 0.25f * su * dFar, 0.5f * su * dFar, -pi / 2.0f, pi / 2.0f, farColour);
    setHalfRing (lowerOutArc, c, r0 + 0.25f * sl * dOut, 0.5f * sl * dOut, pi / 2.0f, 3.0f * pi / 2.0f, outColour);
    setHalfRing (lowerFarArc, c, r0 + 0.5f * sl * dOut + 0.25f * sl * dFar, 0.5f * sl * dFar, pi / 2.0f, 3.0f * pi / 2.0f, farColour);

    // Tests the share as stored, before normalising. The disc is a child of ringHolder, so hiding
    // the holder hides it too.
    if (inTuneRatio >= 0.8f)
    {
        smiley.setVisible (true);
        disc.setVisible (true);
        ringHolder.setVisible (false);
        smiley.setBigSmile (inTuneRatio > 0.9f);
        smiley.resized();
    }
    else
    {
        smiley.setVisible (false);
        disc.setVisible (true);
        ringHolder.setVisible (true);
    }
}

void PitchStatsCircle::paint (juce::Graphics&) {}

void PitchStatsCircle::resized()
{
    const auto area = getLocalBounds();
    // Both children fill the component, so the centre computed from its size also holds in
    // ringHolder's coordinates.
    smiley.setBounds (area);
    ringHolder.setBounds (area);
    updateDrawing();
}
