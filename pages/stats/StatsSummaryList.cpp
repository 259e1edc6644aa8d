/*
 * Paints a title and a column of caption and value rows straight from stored data, without child
 * components. setRows replaces the data and repaints but leaves the size alone, so the owner must
 * size the component from getContentHeight afterwards. No background is filled here.
 */
#include "pages/stats/StatsSummaryList.h"

void StatsSummaryList::setRows (const juce::String& newTitle, juce::Array<Row> newRows)
{
    title = newTitle;
    rows = std::move (newRows);
    repaint();
}

int StatsSummaryList::getContentHeight() const noexcept
{
    // Three rows need 44 + 3 * 30 + 10 = 144 pixels, the last 10 being space below the rows.
    return titleHeight + rows.size() * rowHeight + 10;
}

void StatsSummaryList::paint (juce::Graphics& g)
{
    auto area = getLocalBounds().reduced (14, 0);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (22.0f));
    g.drawFittedText (title, area.removeFromTop (titleHeight), juce::Justification::centred, 1);

    for (auto& row : rows)
    {
        auto line = area.removeFromTop (rowHeight);
        g.setColour (juce::Colour (0x33ffffff));
        // Drawn while line still spans the full row; the caption below cuts off its left half and
        // leaves the rest for the value.
        g.drawHorizontalLine (line.getBottom() - 1, (float) line.getX(), (float) line.getRight());
        g.setFont (juce::Font (16.0f));
        g.setColour (juce::Colours::white.withAlpha (0.7f));
        g.drawFittedText (row.caption, line.removeFromLeft (line.getWidth() / 2), juce::Justification::centredLeft, 1);
        g.setColour (juce::Colour (0xff66ccff));
        g.drawFittedText (row.value, line, juce::Justification::centredRight, 1);
    }
}

// Fractions are cut off and negative input becomes "0:00". For 3725.9, s is 3725: 1 hour, 62 % 60
// = 2 minutes and 5 seconds, so "1:02:05".
juce::String formatStatsDuration (double seconds)
{
    const int s = (int) juce::jmax (0.0, seconds);
    const int hours = s / 3600, minutes = (s / 60) % 60, rest = s % 60;

    if (hours > 0)
        return juce::String (hours) + ":" + juce::String (minutes).paddedLeft ('0', 2) + ":" + juce::String (rest).paddedLeft ('0', 2);

    return juce::String (minutes) + ":" + juce::String (rest).paddedLeft ('0', 2);
}
