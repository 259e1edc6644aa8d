#include "ChoiceListPopup.h"

ChoiceListPopup::ChoiceListPopup (juce::Array<Row> r, bool multipleSelection) : rows (std::move (r))
{
    list.setModel (this);
    list.setRowHeight (rowHeight);
    list.setMultipleSelectionEnabled (multipleSelection);
    list.setClickingTogglesRowSelection (multipleSelection);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (list);
}

ChoiceListPopup::~ChoiceListPopup()
{
    list.setModel (nullptr);
}

void ChoiceListPopup::setSelectedRows (const juce::SparseSet<int>& selected)
{
    const juce::ScopedValueSetter<bool> quiet (settingRows, true);
    list.setSelectedRows (selected, juce::dontSendNotification);
    if (! selected.isEmpty())
        list.scrollToEnsureRowIsOnscreen (selected[0]);
}

int ChoiceListPopup::getIdealHeight (int maxHeight) const
{
    return juce::jmin (maxHeight, juce::jmax (1, rows.size()) * rowHeight);
}

void ChoiceListPopup::resized()
{
    list.setBounds (getLocalBounds());
}

int ChoiceListPopup::getNumRows() { return rows.size(); }

void ChoiceListPopup::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (! juce::isPositiveAndBelow (row, rows.size()))
        return;
    if (selected)
        g.fillAll (findColour (juce::Slider::thumbColourId));

    auto area = juce::Rectangle<int> (0, 0, width, height).reduced (6, 0);
    const auto& entry = rows.getReference (row);
    if (entry.image.isValid())
    {
        g.drawImageWithin (entry.image, area.getX(), 4, height - 8, height - 8,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
        area.removeFromLeft (height - 4);
    }
    g.setColour (findColour (juce::Label::textColourId));
    g.setFont ((float) height * 0.4f);
    g.drawFittedText (entry.name, area, juce::Justification::centredLeft, 1, 0.7f);
}

void ChoiceListPopup::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (onItemChosen)
        onItemChosen (row);
}

void ChoiceListPopup::selectedRowsChanged (int lastRowSelected)
{
    if (! settingRows && onSelectionChanged)
        onSelectionChanged (lastRowSelected);
}
