#include "pages/tonegen/TonePlayTypeChooser.h"

#include "resources/EmbeddedResources.h"

namespace
{
    juce::Image loadIcon (const char* resourceName)
    {
        int size = 0;

        if (auto* data = EmbeddedResources::getNamedResource (resourceName, size); data != nullptr && size > 0)
            return juce::ImageCache::getFromMemory (data, size);

        return {};
    }
}

TonePlayTypeChooser::TonePlayTypeChooser()
    : listBox ({}, this)
{
    items.add (TRANS ("Pitch Wheel"));
    items.add (TRANS ("Pitch Grid"));
    items.add (TRANS ("Keyboard"));

    wheelIcon = loadIcon ("wheel2_icon_png");
    keyboardIcon = loadIcon ("grandpiano_icon_png");
    gridIcon = loadIcon ("grid_icon1_png");

    listBox.setColour (juce::ListBox::outlineColourId, juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 0.0f));
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
    listBox.setColour (juce::ListBox::textColourId, juce::Colour (0xccf5f5f5));
    setColour (rowTextColourId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.8f));
    setColour (selectedRowColourId, juce::Colour (0x803d70c8));
    setColour (currentRowTextColourId, juce::Colour::fromFloatRGBA (0.4f, 0.8f, 1.0f, 0.9f));

    listBox.setRowHeight (44);
    listBox.getViewport()->setScrollBarsShown (false, false, false, false);
    listBox.getViewport()->setSingleStepSizes (20, 44);
    addAndMakeVisible (listBox);

    setSize (165, 138);
    listBox.updateContent();
}

TonePlayTypeChooser::~TonePlayTypeChooser()
{
    listBox.setModel (nullptr);
}

void TonePlayTypeChooser::setCurrentRow (int row)
{
    currentRow = row;
    listBox.updateContent();
    listBox.repaint();
}

const juce::Image& TonePlayTypeChooser::getIcon (int row) const
{
    return row == 0 ? wheelIcon : row == 1 ? gridIcon : keyboardIcon;
}

int TonePlayTypeChooser::getNumRows()  { return items.size(); }

juce::String TonePlayTypeChooser::getNameForRow (int row)
{
    return juce::isPositiveAndBelow (row, items.size()) ? items[row] : juce::String();
}

void TonePlayTypeChooser::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    chooseRow (row);
}

void TonePlayTypeChooser::chooseRow (int row)
{
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this, row] (Listener& l) { l.playTypeChosen (this, row); });
}

void TonePlayTypeChooser::paintListBoxItem (int row, juce::Graphics& g, int w, int h, bool selected)
{
    if (selected)
    {
        g.setColour (findColour (selectedRowColourId));
        g.fillRect (0, 0, w, h);
    }

    const int iw = (int) (0.75f * (float) h);
    const auto& icon = getIcon (row);

    if (icon.isValid())
        g.drawImageWithin (icon, 2, 2, iw, h - 4,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);

    g.setColour (findColour (row == currentRow ? currentRowTextColourId : rowTextColourId));
    g.setFont (rowFont);
    g.drawFittedText (getNameForRow (row), iw + 10, 0, w - iw - 8, h, juce::Justification::centredLeft, 1, 0.5f);
}

void TonePlayTypeChooser::resized()
{
    listBox.setBounds (getLocalBounds().reduced (2));
}
