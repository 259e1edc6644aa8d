#pragma once

#include "GenericItemChooser.h"
#include "QuorChoiceLookAndFeel.h"
#include "QuorTextButton.h"

#include <memory>

/** A button that shows the chosen entry of a list (text, optional image, a small drop-down
    arrow) and, when clicked, opens the entries in a call-out box next to it. Single or
    multiple selection; every entry has an integer id; choices go to the listeners.
*/
class QuorChoiceButton : public QuorTextButton,
                         private GenericItemChooser::Listener,
                         private juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** An entry was chosen; ident is its id, or 0 when it has none. */
        virtual void choiceButtonSelected (QuorChoiceButton*, int /*index*/, int /*ident*/) {}
        /** The set of selected rows changed; lastIndex is the row that changed last. */
        virtual void choiceButtonSelectionChanged (QuorChoiceButton*, int /*lastIndex*/) {}
    };

    struct Item
    {
        juce::String name;
        juce::Image image;
    };

    /** text is the label's text until an entry is selected; the chooser it opens works in the
        context (its touch overlay follows that context's settings). */
    QuorChoiceButton (ViewContext context, const juce::String& text);
    ~QuorChoiceButton() override;

    void addItem (const juce::String& name, int ident);
    void addItemWithImage (const juce::String& name, int ident, const juce::Image& image);

    /** Makes index the current (and only selected) entry; an index out of range leaves the
        text as it was. */
    void setSelectedIndex (int index);
    /** Selects the first entry with the id; nothing changes when no entry has it. */
    void setSelectedId (int ident);
    /** In single selection, takes a valid index as the current entry and shows its text;
        the selected rows stay and nothing is repainted. */
    void setSelectedIndexTextOnly (int index);

    int getSelectedIndex() const noexcept { return selectedIndex; }
    const juce::SparseSet<int>& getSelectedRows() const noexcept { return selectedRows; }
    /** The current entry's name; empty when the current index is out of range. */
    juce::String getSelectedItemText() const;
    int getNumItems() const noexcept { return items.size(); }
    const juce::Label& getLabel() const noexcept { return *label; }

    void addChoiceListener (Listener*);
    void removeChoiceListener (Listener*);

    bool showArrow = true;
    bool allowMultipleSelection = false;
    bool dismissOnChoice = true;

    /** Reports the entry at index as chosen, as the chooser does on a click. */
    void itemChosen (int index);
    /** Takes rows as the selection, as the chooser does when its selection changes. */
    void selectedRowsChanged (const juce::SparseSet<int>& rows, int lastIndex);

    /** Opens the entries in a GenericItemChooser in a call-out box pointing at the button
        (as a click does). */
    void showChooser();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void itemChosen (GenericItemChooser*, int index) override;
    void selectedRowsChanged (GenericItemChooser*, int lastIndex) override;
    void updateButtonText();
    void dismissCallOut();

    const ViewContext context;
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<juce::Label> label;
    juce::Array<Item> items;
    juce::Array<int> ids;
    juce::SparseSet<int> selectedRows;
    int selectedIndex = 0;
    QuorChoiceLookAndFeel choiceLookAndFeel;
    juce::Component::SafePointer<GenericItemChooser> openChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorChoiceButton)
};
