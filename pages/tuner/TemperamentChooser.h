#pragma once

#include "app/ViewContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The list of temperaments: the user's own first, each tagged "User", then the factory ones.

    Clicking a row makes that temperament current in the TemperamentStore at once, stores its
    name in "custom_temperament" and sends a change message. In selection mode several user
    rows can be marked (for sharing or deleting); marking rows leaves the current temperament
    alone, and factory rows never join a multiple selection.

    The names are a snapshot taken by reloadNames.
*/
class TemperamentChooser final : public juce::Component,
                                 public juce::ListBoxModel,
                                 public juce::ChangeBroadcaster
{
public:
    enum ColourIds
    {
        factoryTextColourId = 0x1002830,
        selectedFillColourId = 0x1002840,
        userTextColourId = 0x1002850
    };

    /** Lists and chooses the temperaments of the context's store and configuration. */
    explicit TemperamentChooser (ViewContext context);
    ~TemperamentChooser() override;

    /** Reads the names from the store (nothing happens while there is no store). */
    void reloadNames();

    /** Selects and reveals the row of the store's current temperament (a user temperament
        wins over a factory one of the same name, as in the store), without a change message. */
    void selectCurrentTemperament();

    /** The name of the row last made current here; empty for none. */
    juce::String getSelectedName() const;
    bool isUserTemperamentSelected() const noexcept  { return selectedIndex >= 0 && selectedIndex < userNames.size(); }
    int getSelectedIndex() const noexcept            { return selectedIndex; }

    void setMultiSelectMode (bool on);
    bool isMultiSelectMode() const noexcept  { return selectionMode; }

    /** The marked user rows' names, in row order. */
    juce::StringArray getSelectedUserNames() const;
    void deselectAll();
    void selectAllUserTemperaments();
    void deselectFactoryRows();

    /** The name of a row; empty outside the list. */
    juce::String getNameOfRow (int row) const;
    int getNumUserRows() const noexcept  { return userNames.size(); }

    juce::ListBox& getList() noexcept  { return list; }

    static constexpr int rowHeight = 40;

    // juce::ListBoxModel
    int getNumRows() override  { return userNames.size() + factoryNames.size(); }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    juce::String getNameForRow (int row) override  { return getNameOfRow (row); }
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;

    void resized() override;
    void paint (juce::Graphics&) override {}

private:
    const ViewContext context;
    void makeCurrent (int row);

    juce::ListBox list;
    juce::Font rowFont { 16.0f };
    juce::StringArray factoryNames, userNames;
    int selectedIndex = -1;
    bool selectionMode = false;
    bool selectingFromCode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemperamentChooser)
};
