/*
 * Shows texts and icons in a list box that uses this object as its model. The list asks for the
 * row count and has each row painted through the overrides here, and a click goes on to rowChosen.
 * The current row is separate from the list's own selection: one sets the text colour, the other
 * the background.
 */
#include "widgets/IconRowChooser.h"

#include "widgets/EmbeddedPictures.h"

IconRowChooser::IconRowChooser (const juce::StringArray& rowTexts, std::vector<juce::Image> rowIcons, int width, int height)
    : listBox ({}, this), items (rowTexts), icons (std::move (rowIcons))
{
    setColour (rowTextColourId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.8f));
    setColour (selectedRowColourId, juce::Colour (0x803d70c8));
    setColour (currentRowTextColourId, juce::Colour::fromFloatRGBA (0.4f, 0.8f, 1.0f, 0.9f));

    listBox.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
    listBox.setColour (juce::ListBox::textColourId, juce::Colour (0xccf5f5f5));
    listBox.setRowHeight (44);
    listBox.getViewport()->setScrollBarsShown (false, false, false, false);
    listBox.getViewport()->setSingleStepSizes (20, 44);
    addAndMakeVisible (listBox);

    setSize (width, height);
    // Makes the list read its row count from items, which is filled by now.
    listBox.updateContent();
}

IconRowChooser::~IconRowChooser()
{
    // The list is destroyed after items and icons, being declared before them, so it must let go
    // of its model first.
    listBox.setModel (nullptr);
}

void IconRowChooser::setCurrentRow (int row)
{
    currentRow = row;
    listBox.updateContent();
    listBox.repaint();
}

const juce::Image& IconRowChooser::getIcon (int row) const
{
    static const juce::Image none;
    // There may be fewer icons than texts: with three texts and two icons, row 2 gets the shared
    // empty image, which is static so that the returned reference stays valid.
    return juce::isPositiveAndBelow (row, (int) icons.size()) ? icons[(size_t) row] : none;
}

juce::Image IconRowChooser::embeddedIcon (const char* resourceName)
{
    return EmbeddedPictures::get (resourceName);
}

int IconRowChooser::getNumRows()
{
    return items.size();
}

juce::String IconRowChooser::getNameForRow (int row)
{
    return juce::isPositiveAndBelow (row, items.size()) ? items[row] : juce::String();
}

void IconRowChooser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (selected)
        g.fillAll (findColour (selectedRowColourId));

    // In a 44 pixel row this is 33, so the text starts at 43, with or without an icon.
    const int iw = (int) (0.75f * (float) height);

    if (const auto& icon = getIcon (row); icon.isValid())
        g.drawImageWithin (icon, 2, 2, iw, height - 4,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);

    g.setColour (findColour (row == currentRow ? currentRowTextColourId : rowTextColourId));
    g.setFont (rowFont);
    g.drawFittedText (getNameForRow (row), iw + 10, 0, width - iw - 8, height, juce::Justification::centredLeft, 1, 0.5f);
}

void IconRowChooser::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    // Must stay the last step, as rowChosen may delete this object.
    rowChosen (row);
}

void IconRowChooser::resized()
{
    listBox.setBounds (getLocalBounds().reduced (2));
}
