/*
 * Fills a small list box with two rows, each an icon and a translated name, and passes clicks on.
 * The chooser is the list's own model: the list asks it for rows and painting, and a click runs
 * through chooseRow() to the listeners. A click does not move the current mark; that changes only
 * through setCurrentIndex().
 */
#include "pages/tuner/TunerTypeChooser.h"

#include "widgets/EmbeddedPictures.h"

namespace
{
}

TunerTypeChooser::TunerTypeChooser()
{
    setName ("tunerTypeChooser");
    // The order is the row number listeners receive, and the icons must match it.
    names = { juce::translate ("Target Tuner"), juce::translate ("String Tuner") };
    icons[0] = EmbeddedPictures::get ("target_tuner_mono_icon_png");
    icons[1] = EmbeddedPictures::get ("tuningpegs_mono_png");

    list.setModel (this);
    list.setRowHeight (44);
    list.setOutlineThickness (0);
    list.getViewport()->setScrollBarsShown (false, false);
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
    list.setColour (juce::ListBox::textColourId, juce::Colour (0xffe8eef4).withAlpha ((juce::uint8) 0xcc));
    addAndMakeVisible (list);

    setColour (normalTextColourId, juce::Colours::white.withAlpha (0.8f));
    setColour (currentTextColourId, juce::Colour::fromFloatRGBA (0.4f, 0.8f, 1.0f, 0.9f));
    setColour (selectedFillColourId, juce::Colour (0x803d70c8));
    // Two rows of 44 plus the 2 pixel margin above and below make 92.
    setSize (165, 92);
}

TunerTypeChooser::~TunerTypeChooser()
{
    // The list is destroyed after names and icons, so it must not keep this model.
    list.setModel (nullptr);
}

void TunerTypeChooser::setCurrentIndex (int index)
{
    currentIndex = index;
    list.updateContent();
    list.repaint();
}

void TunerTypeChooser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row < 0 || row >= names.size())
        return;

    if (selected)
        g.fillAll (findColour (selectedFillColourId));

    // A row height of 44 gives an icon width of 33 and text from 43.
    const float iconWidth = 0.75f * (float) height;

    if (icons[row].isValid())
        g.drawImageWithin (icons[row], 2, 2, (int) iconWidth, height - 4,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);

    g.setColour (findColour (row == currentIndex ? currentTextColourId : normalTextColourId));
    g.setFont (rowFont);
    g.drawFittedText (names[row], (int) (iconWidth + 10.0f), 0, (int) ((float) width - iconWidth - 8.0f), height,
                      juce::Justification::centredLeft, 1, 0.5f);
}

void TunerTypeChooser::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    chooseRow (row);
}

void TunerTypeChooser::chooseRow (int row)
{
    // A listener may remove itself (or close the chooser's box) while it is told.
    const auto toTell = listeners;

    // Skips a listener that an earlier one has removed.
    for (auto* l : toTell)
        if (listeners.contains (l))
            l->tunerTypeChosen (this, row);
}

void TunerTypeChooser::resized()
{
    list.setBounds (getLocalBounds().reduced (2));
}
