#include "pages/metronome/MetTypeChooser.h"

#include "resources/EmbeddedResources.h"

namespace
{
    juce::Image embeddedImage (const char* name)
    {
        int size = 0;
        if (const auto* data = EmbeddedResources::getNamedResource (name, size); data != nullptr && size > 0)
            return juce::ImageCache::getFromMemory (data, size);
        return {};
    }
}

MetTypeChooser::MetTypeChooser()
{
    items.add (juce::translate ("Simple"));
    items.add (juce::translate ("Advanced"));
    simpleIcon = embeddedImage ("metro_icon_png");
    advancedIcon = embeddedImage ("metro_plus_icon_png");

    setColour (rowTextColourId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.8f));
    setColour (selectedRowColourId, juce::Colour (0x803d70c8));
    setColour (currentRowTextColourId, juce::Colour::fromFloatRGBA (0.4f, 0.8f, 1.0f, 0.9f));

    listBox.setModel (this);
    listBox.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
    listBox.setColour (juce::ListBox::textColourId, juce::Colour (0xccf5f5f5));
    listBox.setRowHeight (44);
    listBox.getViewport()->setScrollBarsShown (false, false, false, false);
    listBox.getViewport()->setSingleStepSizes (20, 44);
    addAndMakeVisible (listBox);

    setSize (165, 92);
}

MetTypeChooser::~MetTypeChooser()
{
    listBox.setModel (nullptr);
}

void MetTypeChooser::setCurrentRow (int row)
{
    currentRow = row;
    listBox.updateContent();
    listBox.repaint();
}

void MetTypeChooser::notifyTypeChosen (MetTypeChooser* chooser, int row)
{
    if (chooser == nullptr)
        return;

    // A listener may close the call-out and so delete the chooser.
    const juce::Component::BailOutChecker checker (chooser);
    chooser->listeners.callChecked (checker, [chooser, row] (Listener& l) { l.metTypeChosen (chooser, row); });
}

int MetTypeChooser::getNumRows()
{
    return items.size();
}

juce::String MetTypeChooser::getNameForRow (int row)
{
    return juce::isPositiveAndBelow (row, items.size()) ? items[row] : juce::String();
}

void MetTypeChooser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (selected)
        g.fillAll (findColour (selectedRowColourId));

    g.setColour (findColour (row == currentRow ? currentRowTextColourId : rowTextColourId));
    g.setFont (rowFont);

    const int iw = (int) (0.75 * height);
    const auto& icon = row == 0 ? simpleIcon : row == 1 ? advancedIcon : juce::Image();

    if (icon.isValid())
        g.drawImageWithin (icon, 2, 2, iw, height - 4,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);

    g.drawFittedText (getNameForRow (row), iw + 10, 0, width - iw - 8, height,
                      juce::Justification::centredLeft, 1, 0.5f);
}

void MetTypeChooser::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    notifyTypeChosen (this, row);
}

void MetTypeChooser::resized()
{
    listBox.setBounds (getLocalBounds().reduced (2));
}
