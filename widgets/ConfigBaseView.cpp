#include "ConfigBaseView.h"

#include "ConfigNavigationController.h"

ConfigBaseView::ConfigBaseView (ViewContext c) : rowContext (c) {}

ConfigBaseView::~ConfigBaseView()
{
    rows.clear (true);
}

void ConfigBaseView::pushView (ConfigBaseView* subView)
{
    if (auto* controller = findParentComponentOfClass<ConfigNavigationController>())
    {
        navController = controller;
        controller->pushView (this, subView);
    }
}

void ConfigBaseView::goBack()
{
    if (navController != nullptr)
        navController->goBack();
}

void ConfigBaseView::updateLayout()
{
    layoutBox.items.clear();
    layoutBox.items.minimiseStorageOverheads();
    layoutBox.flexDirection = juce::FlexBox::Direction::column;
    contentHeight = 0;
    for (auto* row : rows)
    {
        const int h = row->rowHeight > 0 ? row->rowHeight : defaultRowHeight;
        const int s = row->spacerBefore;
        if (s > 0)
            layoutBox.items.add (juce::FlexItem().withMinWidth (80.0f).withMinHeight ((float) s).withFlex (0.0f, 1.0f));
        layoutBox.items.add (juce::FlexItem (*row).withMinWidth (80.0f).withMinHeight ((float) h).withFlex (0.0f, 1.0f));
        contentHeight += h + juce::jmax (0, s);
    }
}

void ConfigBaseView::resized()
{
    layoutBox.performLayout (getLocalBounds().toFloat());
}

ConfigurationRowView* ConfigBaseView::addRow (std::unique_ptr<ConfigurationRowView> row, bool copyFont)
{
    if (copyFont && rowFont)
        row->font = *rowFont;
    row->updateStyle();
    row->updateLayout();
    if (row->rowType == ConfigurationRowView::normalRow)
        rowIdToIndex.emplace (row->rowId, rows.size());   // the first row with an id keeps it
    auto* added = rows.add (row.release());
    addAndMakeVisible (*added);
    return added;
}

juce::Slider* ConfigBaseView::addSliderRow (int rowId, const juce::String& text, int spacerBefore)
{
    auto* slider = new juce::Slider();
    slider->setSliderStyle (juce::Slider::LinearBar);
    slider->setTextBoxStyle (juce::Slider::TextBoxRight, true, 100, 24);
    slider->setSliderSnapsToMousePosition (false);
    slider->setScrollWheelEnabled (false);
    slider->setColour (juce::Slider::textBoxTextColourId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 0.7f, 0.7f));
    slider->setTitle (text);
    slider->addListener (this);
    auto row = std::make_unique<ConfigurationRowView> (text, rowId, slider, spacerBefore, 0, false, true);
    row->clickable = false;
    row->textFraction = 0.25f;
    addRow (std::move (row));
    return slider;
}

QuorChoiceButton* ConfigBaseView::addChoiceRow (int rowId, const juce::String& text, int spacerBefore, bool withToggle)
{
    auto* choice = new QuorChoiceButton (rowContext, {});
    choice->addChoiceListener (this);
    auto row = std::make_unique<ConfigurationRowView> (text, rowId, choice, spacerBefore, 0, withToggle, false);
    row->clickable = false;
    row->textFraction = 0.35f;
    addRow (std::move (row));
    return choice;
}

juce::Label* ConfigBaseView::addLabelRow (int rowId, const juce::String& text, int spacerBefore, int rowHeight,
                                          float textFraction)
{
    auto* value = new juce::Label();
    value->setJustificationType (juce::Justification::centredRight);
    value->setColour (juce::Label::textColourId, juce::Colour::fromFloatRGBA (0.9f, 0.9f, 0.9f, 0.7f));
    if (rowFont)
        value->setFont (*rowFont);
    value->addListener (this);
    // The value is shown, not edited here: a press on it is a press on the row.
    value->setInterceptsMouseClicks (false, false);
    auto row = std::make_unique<ConfigurationRowView> (text, rowId, value, spacerBefore, rowHeight, false, false);
    value->setTitle (text);
    value->setWantsKeyboardFocus (true);
    row->clickable = true;
    row->textFraction = textFraction;
    row->addListener (this);
    addRow (std::move (row));
    return value;
}

juce::ToggleButton* ConfigBaseView::addToggleRow (int rowId, const juce::String& text, int spacerBefore)
{
    auto* toggle = new juce::ToggleButton (text);
    toggle->setTitle (text);
    toggle->addListener (this);
    auto row = std::make_unique<ConfigurationRowView> (juce::String(), rowId, toggle, spacerBefore, 0, false, false);
    row->textFraction = 0.0f;
    row->minTextWidth = 0;
    row->clickable = false;
    addRow (std::move (row), false);
    return toggle;
}

void ConfigBaseView::addClickableRow (int rowId, const juce::String& text, int spacerBefore, int rowHeight)
{
    auto row = std::make_unique<ConfigurationRowView> (text, rowId, nullptr, spacerBefore, rowHeight, false, false);
    row->clickable = true;
    row->textFraction = 1.0f;
    row->setText (text);
    row->addListener (this);
    row->setAccessoryType (ConfigurationRowView::checkMarkAccessory);
    addRow (std::move (row));
}

ConfigurationRowView* ConfigBaseView::addSectionHeader (const juce::String& text, int rowHeight)
{
    return addRow (std::make_unique<ConfigurationRowView> (text, (int) ConfigurationRowView::sectionHeaderRow, rowHeight));
}

ConfigurationRowView* ConfigBaseView::addDescriptionRow (const juce::String& text, int rowHeight)
{
    return addRow (std::make_unique<ConfigurationRowView> (text, (int) ConfigurationRowView::descriptionRow, rowHeight));
}

ConfigurationRowView* ConfigBaseView::getRow (int rowId)
{
    const auto found = rowIdToIndex.find (rowId);
    if (found == rowIdToIndex.end() || found->second >= rows.size())
        return nullptr;
    return rows[found->second];
}

void ConfigBaseView::clearRows()
{
    rows.clear (true);
    rows.minimiseStorageOverheads();
    rowIdToIndex.clear();
}
