#pragma once

#include "GenericItemChooserItem.h"
#include "VisualTouchInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The popup list through which pages offer a choice: a scrolling list of
    GenericItemChooserItem rows, usually in a call-out box pointing at the control that opened
    it. A click (or Return) on an enabled row tells the listeners, then onItemChosen, and with
    dismissOnChoice closes the enclosing call-out box. Disabled rows cannot be chosen.

    The chooser sizes itself: getNeededWidth() wide and one row height per item high (see
    setRowHeight, setMaxHeight and setItems for the exact rules).
*/
class GenericItemChooser : public juce::Component,
                           public juce::ListBoxModel,
                           public juce::Button::Listener
{
public:
    enum ColourIds
    {
        textColourId = 0x1002830,
        selectedColourId = 0x1002840,
        selectedTextColourId = 0x1002850,
        separatorColourId = 0x1002860,
        disabledTextColourId = 0x1002870,
        disabledBackgroundColourId = 0x1002880
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void itemChosen (GenericItemChooser* /*chooser*/, int /*index*/) {}
        virtual void selectedRowsChanged (GenericItemChooser* /*chooser*/, int /*lastRowSelected*/) {}
    };

    /** A chooser of items in a context (its touch overlay follows that context's settings). */
    GenericItemChooser (ViewContext context, const juce::Array<GenericItemChooserItem>& items, int ident = 0,
                        bool allowMultipleSelection = false);
    ~GenericItemChooser() override;

    /** Row height h; height = items x (h + 2), but at most a positive maxHeight. */
    void setRowHeight (int h);
    /** Limits the height (0: no limit) and sizes the chooser as setRowHeight does. */
    void setMaxHeight (int m);
    /** Replaces the items and sets the height to row height x items, keeping the scroll position. */
    void setItems (const juce::Array<GenericItemChooserItem>& items);
    /** The widest name (with its image and check mark) + 20, at least 80; secondary texts
        are not measured. */
    int getNeededWidth() const;
    /** Highlights rows without notification and remembers them (see keepStoredSelection). */
    void setSelectedRows (const juce::SparseSet<int>& rows, bool scrollToFirst = true);
    void getSelectedRows (juce::SparseSet<int>& out) const;
    /** The row whose text is drawn in the selected text colour. */
    void setCurrentIndex (int index);
    int getCurrentIndex() const noexcept { return currentIndex; }
    void setAllowMultipleSelection (bool allow);
    /** A row's area in the list's coordinates (scrolled rows move up). */
    juce::Rectangle<int> getRowPosition (int row) const;

    int getIdent() const noexcept { return ident; }
    int getRowHeight() const noexcept { return rowHeight; }
    const juce::Array<GenericItemChooserItem>& getItems() const noexcept { return items; }
    /** The item at index; an empty item out of range. */
    GenericItemChooserItem getItem (int index) const { return items[index]; }
    juce::ListBox& getListBox() noexcept { return listBox; }

    void addListener (Listener* l) { listeners.add (l); }
    void removeListener (Listener* l) { listeners.remove (l); }

    /** A chooser in a call-out box that owns it, pointing at area (in parent's coordinates,
        on the screen without a parent); onChosen is called with the chosen row and the box
        closes. selectedIndex (when 0 or more) is shown as the current row. */
    static juce::CallOutBox* launchPopupChooser (ViewContext context, const juce::Array<GenericItemChooserItem>& items,
                                                 juce::Rectangle<int> area, juce::Component* parent,
                                                 std::function<void (GenericItemChooser*, int)> onChosen,
                                                 int selectedIndex = -1);
    /** The same, telling listener (when not null) and limiting the height to a positive maxHeight. */
    static juce::CallOutBox* launchPopupChooser (ViewContext context, const juce::Array<GenericItemChooserItem>& items,
                                                 juce::Rectangle<int> area, juce::Component* parent,
                                                 Listener* listener, int ident, int selectedIndex = -1,
                                                 int maxHeight = 0);

    // juce::ListBoxModel
    int getNumRows() override { return numRows; }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    juce::String getNameForRow (int row) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRowSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void deleteKeyPressed (int) override {}

    void buttonClicked (juce::Button*) override {}
    void paint (juce::Graphics&) override {}
    void resized() override;

    /** Called with the chosen row after the listeners. */
    std::function<void (GenericItemChooser*, int)> onItemChosen;
    /** Close the enclosing call-out box when a row is chosen. */
    bool dismissOnChoice = true;
    /** Selected rows show a check mark at the right instead of a filled background. */
    bool showCheckMarks = false;
    /** Images keep their aspect ratio and use the row height less 2. */
    bool keepImageAspect = false;
    /** Clicks leave the highlighted rows alone; only setSelectedRows changes them. */
    bool keepStoredSelection = false;
    /** Disabled rows are drawn as headers with rounded top corners. */
    bool disabledRowsAsHeaders = false;
    juce::Font textFont { 16.0f };
    juce::Font secondaryFont { 14.0f };

private:
    void applySelectionFlags();
    void updateSize();
    void report (int row);

    const ViewContext context;
    juce::ListenerList<Listener> listeners;
    juce::ListBox listBox;
    int numRows = 0;
    int rowHeight = 42;
    int maxHeight = 0;
    juce::Array<GenericItemChooserItem> items;
    juce::SparseSet<int> storedSelection;
    juce::Image checkImage;
    juce::Image disclosureImage;
    std::unique_ptr<VisualTouchInterface> touchOverlay;
    int currentIndex = -1;
    int ident = 0;
    bool allowMultipleSelection = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenericItemChooser)
};

/** The part of c (in c's coordinates) that is really visible on its display: the display's
    user area less its safe-area and keyboard insets, intersected with c. Empty when they do
    not overlap; c's local bounds when no display holds it. */
juce::Rectangle<int> getSafeDisplayArea (juce::Component& c);
