/*
 * Draws a mirrored scale: paint derives the division count and spacing from the width, lays the
 * same ticks along both edges, then writes labels at mid-height. Label choice and tick values use
 * that same count, so marks and numbers agree.
 */
#include "widgets/PitchTunerBarLegend.h"

PitchTunerBarLegend::PitchTunerBarLegend()
{
    setInterceptsMouseClicks (false, false);
}

int PitchTunerBarLegend::getDivisionsPerSide (float width)
{
    const float half = width / 2.0f;
    int n = 4;
    float s = half / 4.0f;

    // Divisions are dropped until ticks stand 24 pixels apart: width 160 gives 20 at four, then
    // 26.7 at three. Stopping at 1 keeps the divisor above zero.
    while (s < 24.0f && n > 1)
    {
        --n;
        s = half / (float) n;
    }

    return n;
}

float PitchTunerBarLegend::getTickValue (int j, int divisions) const
{
    // From 4 to 40 cents in four divisions the step is 9: tick 1 reads 13, tick 4 reads 40.
    const float step = (outerCents - innerCents) / (float) divisions;
    return innerCents + (float) j * step;
}

bool PitchTunerBarLegend::isTickLabelled (int j, int n, float s)
{
    // Even ticks need s above 32; the outermost needs more than 40, as its label is pushed
    // inwards.
    return ((j % 2) == 1 || 0.75f * s > 24.0f) && (j < n || 0.6f * s > 24.0f);
}

void PitchTunerBarLegend::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float half = w / 2.0f;
    const int n = getDivisionsPerSide (w);
    const float s = half / (float) n;
    const float t = juce::jmin (10.0f, 0.1f * h);

    for (int j = 0; j <= n; ++j)
    {
        const float tickWidth = j == 0 ? 2.0f : 1.0f;
        const float length = j == 0 ? 1.5f * t : t;
        // For j = 0 both positions coincide, so the translucent grey is laid twice and the centre
        // tick looks denser.
        const float leftX = half - (float) j * s - tickWidth / 2.0f;
        const float rightX = (w - half) + (float) j * s - tickWidth / 2.0f;

        for (auto x : { leftX, rightX })
        {
            for (auto y : { 0.75f, h - t - 1.0f })
            {
                g.setColour (juce::Colour::fromFloatRGBA (0.5f, 0.5f, 0.5f, 0.25f));
                g.fillRect (x, y, tickWidth, length);
            }
        }
    }

    g.setFont (labelFont);
    g.setColour (labelColour);
    const int labelY = juce::roundToInt (h / 2.0f - 6.0f);

    for (int j = 1; j <= n; ++j)
    {
        if (! isTickLabelled (j, n, s))
            continue;

        const float v = getTickValue (j, n);
        const float leftTick = half - (float) j * s - 0.5f;
        const float rightTick = (w - half) + (float) j * s - 0.5f;
        // Centred on its tick, the outermost label would hang over the edge.
        const int leftX = j < n ? juce::roundToInt (leftTick - 12.0f) : 3;
        const int rightX = j < n ? juce::roundToInt (rightTick - 12.0f) : (int) w - 24 - 3;

        g.drawFittedText (juce::String::formatted ("%+d", juce::roundToInt (-v)), leftX, labelY, 24, 12,
                          juce::Justification::centred, 1);
        g.drawFittedText (juce::String::formatted ("%+d", juce::roundToInt (v)), rightX, labelY, 24, 12,
                          juce::Justification::centred, 1);
    }
}
