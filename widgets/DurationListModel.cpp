#include "DurationListModel.h"

DurationListModel::DurationListModel (int maximum)
{
    for (int i = 0; i <= maximum; ++i)
        texts.add (juce::String (i));
}

void DurationListModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (! juce::isPositiveAndBelow (row, texts.size()))
        return;
    if (rowIsSelected)
        g.fillAll (selectedColour);
    g.setColour (textColour);
    g.setFont (font);
    g.drawText (texts[row], 3, 0, width - 6, height, juce::Justification::centredRight, false);
}

void DurationListModel::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (row != lastClickedRow && onRowClicked)
        onRowClicked (row);
    lastClickedRow = row;
}
