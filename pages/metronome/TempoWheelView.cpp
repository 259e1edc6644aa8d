/*
 * Turns pointer positions into angles around the wheel's centre, sums them over a gesture and
 * derives the tempo or percentage from that sum. beginDrag records the start values and first
 * angle that dragTo depends on. The summed angle also becomes the drawn rotation, so the spokes
 * and the value stop together at a limit.
 */
#include "pages/metronome/TempoWheelView.h"
#include "pages/metronome/MetronomeBeatMath.h"

#include <cmath>

namespace
{
    const juce::Colour textColour = juce::Colour::fromFloatRGBA (0.8f, 0.8f, 0.5f, 0.8f);
}

TempoWheelView::TempoWheelView()
    : tempoTextColour (textColour), percentTextColour (textColour),
      baseTextColour (textColour), adjustedTextColour (textColour)
{
    setOpaque (false);
}

TempoWheelView::~TempoWheelView() = default;

void TempoWheelView::setRotation (double newRotation)
{
    if (newRotation != rotation)
    {
        rotation = newRotation;
        repaint();
    }
}

// The result lies in -pi..pi. Because y grows downwards, a point to the right gives 0, one below
// gives pi/2, and clockwise turns increase the angle.
double TempoWheelView::angleOf (juce::Point<float> p) const
{
    const auto c = getBounds().toFloat().getCentre();
    return std::atan2 ((double) (p.y - c.y), (double) (p.x - c.x));
}

void TempoWheelView::beginDrag (juce::Point<float> p)
{
    startTempo = tempo;
    startPercent = adjustPercent;
    // Each gesture measures its turn from zero, so the spokes return to their base position here.
    rotation = accumulatedAngle = 0.0;
    lastAngle = angleOf (p);
    repaint();
}

void TempoWheelView::dragTo (juce::Point<float> p)
{
    constexpr double pi = juce::MathConstants<double>::pi;
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    const double a = angleOf (p);
    // Going from 3.1 to -3.1 gives -6.2, which the correction below turns into about 0.08. A move
    // of more than half a turn between two calls is therefore read as the shorter way round.
    double step = a - lastAngle;

    // atan2 jumps between pi and -pi on the left: a step across it is a short step.
    if (std::abs (step) > pi)
        step = a < 0.0 ? (a + twoPi) - lastAngle : a - (lastAngle + twoPi);

    accumulatedAngle += step;

    const double perRadian = adjustMode ? percentPerRadian : bpmPerRadian;
    const double start = adjustMode ? startPercent : startTempo;
    const double minimum = adjustMode ? adjustMin : tempoMin;
    const double maximum = adjustMode ? adjustMax : tempoMax;
    // A clockwise quarter turn adds 30 BPM, or 25 % in adjust mode.
    const double v = accumulatedAngle * perRadian + start;

    // From 290 BPM with a maximum of 300 the angle is held at 30 degrees.
    if (v > maximum)
        accumulatedAngle = (maximum - start) / perRadian;
    else if (v < minimum)
        accumulatedAngle = (minimum - start) / perRadian;

    double value = juce::jlimit (minimum, maximum, v);

    // The angle keeps the fraction that rounding drops, so small turns still accumulate.
    if (adjustMode ? roundPercent : roundTempo)
        value = std::nearbyint (value);

    (adjustMode ? adjustPercent : tempo) = value;

    // This also redraws the numbers: within a gesture the value depends only on the angle, so an
    // unchanged angle needs no repaint.
    setRotation (accumulatedAngle);
    lastAngle = a;
}

void TempoWheelView::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float iw = juce::jmax (w - 8.0f, 0.0f), ih = juce::jmax (h - 8.0f, 0.0f);

    g.setColour (juce::Colour::fromFloatRGBA (0.7f, 0.7f, 0.7f, 0.9f));
    g.drawEllipse (4.0f, 4.0f, iw, ih, 5.0f);
    g.setColour (juce::Colour::fromFloatRGBA (0.0588f, 0.1215f, 0.1725f, 1.0f));
    g.fillEllipse (4.0f, 4.0f, iw, ih);

    const float cx = iw / 2.0f + 4.0f, cy = ih / 2.0f + 4.0f;
    // Based on the width alone, which suits a square view: at 300 wide the spokes end at 144, just
    // inside the ellipse's 146.
    const float radius = w * 0.96f * 0.5f;
    juce::Path spokes;

    // Twenty spokes 18 degrees apart close the circle, each covering the outer fifth of the
    // radius.
    for (int k = 0; k < 20; ++k)
    {
        const float angle = (float) (rotation + k * juce::MathConstants<double>::pi / 10.0);
        const float dx = std::cos (angle), dy = std::sin (angle);
        spokes.startNewSubPath (cx + 0.8f * radius * dx, cy + 0.8f * radius * dy);
        spokes.lineTo (cx + radius * dx, cy + radius * dy);
    }

    g.setColour (juce::Colour::fromFloatRGBA (0.7f, 0.7f, 0.7f, 0.5f));
    g.strokePath (spokes, juce::PathStrokeType (1.0f));

    if (! showValueText)
        return;

    const float s = juce::jmin (1.0f, w / 300.0f);
    const int wi = getWidth(), hi = getHeight();

    if (! adjustMode)
    {
        g.setFont (52.0f * s);
        g.setColour (tempoTextColour);
        g.drawText (juce::String::formatted ("%.4g", MetronomeBeatMath::tempoForText (tempo)), 0, 10, wi, 80, juce::Justification::centred);
        return;
    }

    const double adjusted = tempo + tempo * adjustPercent * 0.01;
    g.setFont (45.0f * s);
    g.setColour (percentTextColour);
    g.drawText (juce::String::formatted ("%+d %%", (int) std::nearbyint (adjustPercent)),
                10, 10, wi - 20, 60, juce::Justification::centred);
    // The adjusted and base tempos share one rectangle at mid height, one at each side.
    g.setFont (38.0f * s);
    g.setColour (adjustedTextColour);
    g.drawText (juce::String::formatted ("%d", (int) std::nearbyint (adjusted)),
                10, hi / 2 - 20, wi - 20, 40, juce::Justification::centredRight);
    g.setColour (baseTextColour);
    g.drawText (juce::String::formatted ("%.4g", MetronomeBeatMath::tempoForText (tempo)), 10, hi / 2 - 20, wi - 20, 40, juce::Justification::centredLeft);
}
