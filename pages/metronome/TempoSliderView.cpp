/*
 * Turns drag positions into a tempo or percentage and draws it as a filled bar with tick marks and
 * optional numbers. beginDrag takes a snapshot of the values, and dragTo adds scaled pixel steps
 * to a running delta from that start, so a gesture must begin with beginDrag. adjustMode selects
 * the limits, start value, delta and target that dragTo works on. The delta stays unrounded even
 * when the stored value is rounded, so slow drags still add up.
 */
#include "pages/metronome/TempoSliderView.h"
#include "pages/metronome/MetronomeBeatMath.h"

#include <cmath>

namespace
{
    const juce::Colour textColour = juce::Colour::fromFloatRGBA (0.8f, 0.8f, 0.5f, 0.8f);
}

TempoSliderView::TempoSliderView()
    : tempoTextColour (textColour), percentTextColour (textColour),
      baseTextColour (textColour), adjustedTextColour (textColour)
{
    setOpaque (false);
}

TempoSliderView::~TempoSliderView() = default;

// The value is stored unclamped; only the bar is limited to the range. During a gesture the next
// dragTo overwrites it, because startTempo is not moved.
void TempoSliderView::setTempo (double newTempo)
{
    if (newTempo != tempo)
    {
        tempo = newTempo;
        repaint();
    }
}

void TempoSliderView::setAdjustPercent (double newPercent)
{
    if (newPercent != adjustPercent)
    {
        adjustPercent = newPercent;
        repaint();
    }
}

void TempoSliderView::beginDrag (juce::Point<float> p)
{
    lastDragPoint = p;
    startTempo = tempo;
    startPercent = adjustPercent;
    tempoDelta = percentDelta = 0.0;
    repaint();
}

void TempoSliderView::dragTo (juce::Point<float> p)
{
    const double minimum = adjustMode ? adjustMin : tempoMin;
    const double maximum = adjustMode ? adjustMax : tempoMax;
    // A reference, so both the added step and the correction at a limit carry over to the next
    // call.
    double& delta = adjustMode ? percentDelta : tempoDelta;
    const double start = adjustMode ? startPercent : startTempo;
    const bool round = adjustMode ? roundPercent : roundTempo;

    double d, length;

    // A square view counts as vertical here and in paint, so both must keep the same strict
    // comparison.
    if (getWidth() > getHeight())
    {
        d = (double) (p.x - lastDragPoint.x);
        length = getWidth();
    }
    else
    {
        // Screen y grows downwards; the swapped operands make an upward move positive.
        d = (double) (lastDragPoint.y - p.y);
        length = getHeight();
    }

    lastDragPoint = p;

    if (length <= 0.0)
        return;

    // Slow moves count less (down to a quarter), fast ones up to three times.
    const double m = std::abs (d);
    // With 10..300 BPM over a length of 290, one pixel is worth 1 BPM: a 1 pixel step gives 0.5
    // BPM, 4 pixels give 8, and 10 pixels give 30 because the factor stops at 3. Both branches
    // give 1 at 2 pixels, so there is no jump.
    const double factor = m < 2.0 ? juce::jlimit (0.25, 1.0, m / 2.0) : juce::jlimit (1.0, 3.0, m / 2.0);
    delta += (maximum - minimum) / length * factor * d;

    const double u = start + delta;

    // From a start of 280 with a maximum of 300, a delta of 50 is cut back to 20.
    if (u > maximum)
        delta = maximum - start;
    else if (u < minimum)
        delta = minimum - start;

    double value = juce::jlimit (minimum, maximum, u);

    // Only the copy is rounded. Three steps of 0.4 from 120 show 120, 121, 121 while delta reaches
    // 1.2.
    if (round)
        value = std::nearbyint (value);

    double& target = adjustMode ? adjustPercent : tempo;

    if (value != target)
    {
        target = value;
        repaint();
    }
}

double TempoSliderView::getValueFraction() const noexcept
{
    const double minimum = adjustMode ? adjustMin : tempoMin;
    const double maximum = adjustMode ? adjustMax : tempoMax;
    const double v = adjustMode ? adjustPercent : tempo;
    // An empty or reversed range gives 0 instead of a division by zero. In 10..300, a tempo of 155
    // gives 0.5.
    return maximum > minimum ? juce::jlimit (0.0, 1.0, (v - minimum) / (maximum - minimum)) : 0.0;
}

void TempoSliderView::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float iw = juce::jmax (w - 4.0f, 0.0f), ih = juce::jmax (h - 4.0f, 0.0f);
    const bool horizontal = w > h;
    const double minimum = adjustMode ? adjustMin : tempoMin;
    const double maximum = adjustMode ? adjustMax : tempoMax;
    const float f = (float) getValueFraction();

    const juce::Rectangle<float> frame (2.0f, 2.0f, iw, ih);
    g.setColour (juce::Colour::fromFloatRGBA (0.7f, 0.7f, 0.7f, 0.9f));
    g.drawRoundedRectangle (frame, 4.0f, 3.0f);
    g.setColour (juce::Colour::fromFloatRGBA (0.0588f, 0.1215f, 0.1725f, 1.0f));
    g.fillRoundedRectangle (frame, 4.0f);

    g.setColour (juce::Colour::fromFloatRGBA (0.1f, 0.2f, 0.4f, 1.0f));
    // The vertical bar grows from the bottom: with ih 200 and f 0.25 it starts at 152 and is 50
    // high, ending at the frame's lower edge, 202.
    if (horizontal)
        g.fillRoundedRectangle (2.0f, 2.0f, iw * f, ih, 4.0f);
    else
        g.fillRoundedRectangle (2.0f, ih - ih * f + 2.0f, iw, ih * f, 4.0f);

    // One section per ten units: 10..300 gives 29 sections and 28 inner lines. The minimum of 1
    // keeps the spacing division valid for very small ranges.
    const int n = juce::jmax (1, (int) std::round ((maximum - minimum) / 10.0));
    const float spacing = (horizontal ? iw : ih) / (float) n;
    g.setColour (juce::Colour::fromFloatRGBA (0.7f, 0.7f, 0.7f, 0.5f));

    for (int i = 1; i < n; ++i)
    {
        const float at = (float) i * spacing + 2.0f;
        if (horizontal)
            g.drawLine (at, 2.0f, at, 8.0f, 1.0f);
        else
            g.drawLine (2.0f, at, 8.0f, at, 1.0f);
    }

    if (! showValueText)
        return;

    // Text shrinks with the width but never grows past its nominal size; a horizontal view 150
    // wide halves the fonts.
    const float s = juce::jmin (1.0f, horizontal ? w / 300.0f : w / 100.0f);
    const int wi = getWidth(), hi = getHeight();

    if (! adjustMode)
    {
        g.setColour (tempoTextColour);
        const auto text = juce::String::formatted ("%.4g", MetronomeBeatMath::tempoForText (tempo));
        if (horizontal)
        {
            g.setFont (40.0f * s);
            g.drawText (text, 5, 10, wi - 20, 50, juce::Justification::centred);
        }
        else
        {
            g.setFont (30.0f * s);
            g.drawText (text, 5, hi / 2 - 60, wi - 10, 50, juce::Justification::centred);
        }
        return;
    }

    // 120 BPM at +25 % leads to 150.
    const double adjusted = tempo + tempo * adjustPercent * 0.01;
    const auto percentText = juce::String::formatted ("%+d %%", (int) std::nearbyint (adjustPercent));
    const auto adjustedText = juce::String::formatted ("%d", (int) std::nearbyint (adjusted));
    const auto baseText = juce::String::formatted ("%.4g", MetronomeBeatMath::tempoForText (tempo));

    // The three texts share one rectangle here and are kept apart by their justification alone;
    // the vertical layout stacks them instead.
    if (horizontal)
    {
        g.setFont (28.0f * s);
        g.setColour (baseTextColour);
        g.drawText (baseText, 10, 10, wi - 20, 50, juce::Justification::centredLeft);
        g.setColour (adjustedTextColour);
        g.drawText (adjustedText, 10, 10, wi - 20, 50, juce::Justification::centredRight);
        g.setFont (40.0f * s);
        g.setColour (percentTextColour);
        g.drawText (percentText, 10, 10, wi - 20, 50, juce::Justification::centred);
    }
    else
    {
        g.setFont (20.0f * s);
        g.setColour (percentTextColour);
        g.drawText (percentText, 5, hi / 2 - 60, wi - 10, 50, juce::Justification::centred);
        g.setFont (30.0f * s);
        g.setColour (baseTextColour);
        g.drawText (baseText, 5, 10, wi - 10, 50, juce::Justification::centred);
        g.setColour (adjustedTextColour);
        g.drawText (adjustedText, 5, hi - 60, wi - 10, 50, juce::Justification::centred);
    }
}
