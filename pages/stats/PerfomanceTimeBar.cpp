/*
 * Paints a time as text over a partly filled bar; the text is made in setValues, so paint only
 * draws it.
 */
#include "pages/stats/PerfomanceTimeBar.h"

#include <cmath>

void PerfomanceTimeBar::setValues (float newSeconds, float newFraction)
{
    seconds = newSeconds;
    fraction = newFraction;
    // lrintf rounds halves to even, so 1.5 s and 2.5 s both read "2 s".
    text = seconds < 1.0f ? juce::String ("<1 s") : juce::String ((int) std::lrintf (seconds)) + " s";
    repaint();
}

void PerfomanceTimeBar::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // A fraction above 1 stops at the full width, and a negative one fills nothing.
    const int filled = juce::jmin (w, (int) ((float) w * fraction));

    g.setColour (juce::Colour (barColour));
    g.fillRect (0, 10, juce::jmax (0, filled), juce::jmax (0, h - 20));

    g.setColour (juce::Colours::white);
    g.setFont (14.0f);
    g.drawText (text, 0, 0, w, h, juce::Justification::centred, true);
}
