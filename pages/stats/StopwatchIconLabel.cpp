/*
 * Draws a label's text with a stopwatch symbol 5 pixels to its right. iconBounds measures the text
 * and places the symbol by the justification; paint then fits the text against the symbol's left
 * edge, so the symbol must be placed first.
 */
#include "pages/stats/StopwatchIconLabel.h"

StopwatchIconLabel::StopwatchIconLabel (const juce::String& componentName, const juce::String& text)
    : juce::Label (componentName, text)
{
    addAndMakeVisible (icon);
}

juce::Rectangle<int> StopwatchIconLabel::iconBounds() const
{
    const int w = getWidth(), h = getHeight();
    const auto j = getJustificationType();
    const float tw = getFont().getStringWidthFloat (getText());

    float x = 0.0f;
    if (j.testFlags (juce::Justification::left))
        x = tw + 5.0f;
    else if (j.testFlags (juce::Justification::right))
        x = (float) (w - 20);
    else
        x = (float) (w / 2) - (tw + 25.0f) / 2.0f + tw + 5.0f;   // text, gap and symbol centred together

    // The middle case: a height of 40 gives 9, against 0 at the top and 19 at the bottom.
    int y = h / 2 - 11;
    if (j.testFlags (juce::Justification::top))
        y = 0;
    else if (j.testFlags (juce::Justification::bottom))
        y = h - 21;

    return { (int) x, y, 20, 20 };
}

// A change of font or justification does not lead here by itself, so set both before the label is
// laid out or given new text.
void StopwatchIconLabel::resized()
{
    icon.setBounds (iconBounds());
}

void StopwatchIconLabel::textWasChanged()
{
    // The symbol follows the text.
    resized();
}

void StopwatchIconLabel::paint (juce::Graphics& g)
{
    const auto iconArea = icon.getBounds();
    const auto vertical = getJustificationType().getOnlyVerticalFlags();
    g.setColour (findColour (juce::Label::textColourId));
    g.setFont (getFont());
    // Right-justified whatever the label's own horizontal setting, so the text ends at the gap.
    // Centred in 200 pixels, a text 95 wide puts the symbol at 100 - 60 + 95 + 5 = 140 and runs
    // from 40 to 135.
    g.drawText (getText(), juce::Rectangle<int> (0, 0, juce::jmax (0, iconArea.getX() - 5), getHeight()),
                juce::Justification (vertical | juce::Justification::right), true);
}
