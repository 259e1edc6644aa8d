/*
 * Shows the user's and the factory temperament names as one list and makes the clicked one
 * current. The list's selection callback leads to makeCurrent, which updates the configuration and
 * the store and then sends the change message; selections made by code set selectingFromCode
 * first, so they stay off that path. The names are a snapshot: run reloadNames after the store has
 * changed and before selectCurrentTemperament searches them.
 */
#include "pages/tuner/TemperamentChooser.h"

#include "app/AppState.h"
#include "audio/pitch/TemperamentStore.h"
#include "widgets/ListRowReveal.h"

TemperamentChooser::TemperamentChooser (ViewContext c) : context (c)
{
    setName ("temperamentTable");
    list.setModel (this);
    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colour::fromFloatRGBA (0.05f, 0.05f, 0.05f, 1.0f));
    list.setColour (juce::ListBox::textColourId, juce::Colour (0xffe8eef4).withAlpha ((juce::uint8) 0xcc));
    list.setOutlineThickness (0);
    list.getViewport()->setScrollBarsShown (true, false);
    list.getViewport()->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    list.getViewport()->setSingleStepSizes (20, 40);
    addAndMakeVisible (list);

    setColour (factoryTextColourId, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 0.8f, 0.9f));
    setColour (userTextColourId, juce::Colour::fromFloatRGBA (0.8f, 1.0f, 0.8f, 0.9f));
    setColour (selectedFillColourId, juce::Colour (0x804d7fb9));
}

TemperamentChooser::~TemperamentChooser()
{
    // The list holds a plain pointer to this model, so it is detached before destruction goes on.
    list.setModel (nullptr);
}

void TemperamentChooser::reloadNames()
{
    auto* store = context.shared().temperamentStore;

    if (store == nullptr)
        return;

    store->getBuiltInTemperamentNames (factoryNames);
    store->getUserTemperamentNames (userNames);
    list.updateContent();
    // A rename leaves the row count as it was, so the visible rows are told to redraw as well.
    list.repaint();
}

juce::String TemperamentChooser::getNameOfRow (int row) const
{
    if (row < 0)
        return {};

    if (row < userNames.size())
        return userNames[row];

    // With two user names, row 3 is factoryNames[1]. StringArray gives an empty string past its
    // end, which covers rows beyond the list.
    return factoryNames[row - userNames.size()];
}

juce::String TemperamentChooser::getSelectedName() const
{
    return getNameOfRow (selectedIndex);
}

void TemperamentChooser::selectCurrentTemperament()
{
    auto* state = &context.shared();
    const juce::String current (juce::CharPointer_UTF8 (state->config.custom_temperament.c_str()));

    // The first row of the name: the user's own before a factory one, as the store selects.
    int found = -1;

    for (int row = 0; row < getNumRows() && found < 0; ++row)
        if (getNameOfRow (row) == current)
            found = row;

    // Must be set before the selection, because the list calls selectedRowsChanged while selecting
    // and that would store the name and send a change message. The old value returns when the
    // scope ends.
    const juce::ScopedValueSetter<bool> fromCode (selectingFromCode, true);
    // Becomes -1 when no row has the name, and getSelectedName is then empty.
    selectedIndex = found;

    ListRowReveal::selectAndReveal (list, found, rowHeight);
}

void TemperamentChooser::setMultiSelectMode (bool on)
{
    selectionMode = on;
    list.setMultipleSelectionEnabled (on);
    // A plain click then toggles a row, so several can be marked without modifier keys.
    list.setClickingTogglesRowSelection (on);
}

juce::StringArray TemperamentChooser::getSelectedUserNames() const
{
    juce::StringArray names;

    // User rows come first, so this bound leaves out a factory row even when it is selected.
    for (int row = 0; row < userNames.size(); ++row)
        if (list.isRowSelected (row))
            names.add (userNames[row]);

    return names;
}

// Clears the marks in the list; selectedIndex stays, so getSelectedName still gives the row last
// made current.
void TemperamentChooser::deselectAll()
{
    const juce::ScopedValueSetter<bool> fromCode (selectingFromCode, true);
    list.deselectAllRows();
}

void TemperamentChooser::selectAllUserTemperaments()
{
    const juce::ScopedValueSetter<bool> fromCode (selectingFromCode, true);
    list.deselectAllRows();

    // The last argument keeps the rows already marked; with true, only the last user row would end
    // up selected.
    for (int row = 0; row < userNames.size(); ++row)
        list.selectRow (row, true, false);
}

void TemperamentChooser::deselectFactoryRows()
{
    const juce::ScopedValueSetter<bool> fromCode (selectingFromCode, true);

    for (int row = userNames.size(); row < getNumRows(); ++row)
        list.deselectRow (row);
}

//==============================================================================
void TemperamentChooser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row < 0 || row >= getNumRows())
        return;

    if (selected)
        g.fillAll (findColour (selectedFillColourId));

    g.setFont (rowFont);
    const bool user = row < userNames.size();

    if (user)
    {
        g.setColour (juce::Colour (0xffd3d3d3));
        g.drawText (juce::translate ("User"), width - 40, 0, 34, height, juce::Justification::centredRight, true);
    }

    g.setColour (findColour (user ? userTextColourId : factoryTextColourId));
    // Translated for display only; the stored name stays untranslated. At a width of 300 a user
    // name runs from 4 to 256 and its tag from 260 to 294, so the two never overlap.
    g.drawText (juce::translate (getNameOfRow (row)), 4, 0, width - (user ? 48 : 4), height,
                juce::Justification::centredLeft, true);
}

void TemperamentChooser::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (! selectionMode)
        return;

    // Factory rows never join a multiple selection: a click marks that row alone.
    if (row >= userNames.size() && row < getNumRows())
    {
        list.selectRow (row, false, true);
        // selectRow may already have led to makeCurrent through selectedRowsChanged; a second call
        // for the same row returns at once.
        makeCurrent (row);
    }
}

void TemperamentChooser::selectedRowsChanged (int lastRowSelected)
{
    // Marking user rows for sharing or deleting leaves the temperament in use alone.
    if (selectingFromCode || (selectionMode && lastRowSelected < userNames.size()))
        return;

    makeCurrent (lastRowSelected);
}

void TemperamentChooser::makeCurrent (int row)
{
    if (row == selectedIndex)
        return;

    const auto name = getNameOfRow (row);
    selectedIndex = row;

    // Row -1, reported when nothing is selected, clears the index but leaves the configuration and
    // the store alone and sends no message.
    if (name.isEmpty())
        return;

    auto* state = &context.shared();
    state->config.custom_temperament = name.toStdString();

    if (state->temperamentStore != nullptr)
        state->temperamentStore->selectTemperament (name);

    // Change messages are delivered later from the message loop, so listeners find the
    // configuration and the store already updated.
    sendChangeMessage();
}

void TemperamentChooser::resized()
{
    list.setBounds (getLocalBounds().reduced (2));
}
