/*
 * Shows a fixed list of choices and reports the clicked row through onChosen. Rows are initialised
 * before the list, which uses this object as its model.
 */
#include "app/shell/TabTypeChooser.h"

TabTypeChooser::TabTypeChooser (const juce::String& name, const juce::StringArray& rowTexts, int selected)
    : rows (rowTexts), selectedRow (selected), list (name, this)
{
    setName (name);
    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.selectRow (selected);
    addAndMakeVisible (list);
    // Tall enough for every row without scrolling: three rows give 200 x 120.
    setSize (200, rowHeight * rows.size());
}

void TabTypeChooser::resized()
{
    list.setBounds (getLocalBounds());
}

void TabTypeChooser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (selected)
        g.fillAll (juce::Colour (0xff003366));

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (16.0f));
    // Leaves a 10-pixel margin on both sides; an out-of-range row draws an empty string.
    g.drawText (rows[row], 10, 0, width - 20, height, juce::Justification::centredLeft);
}

void TabTypeChooser::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    chooseRow (row);
}

void TabTypeChooser::chooseRow (int row)
{
    // Stored first, so that getSelectedRow already gives the new row inside the callback.
    selectedRow = row;

    if (onChosen)
        onChosen (*this, row);
}
