#pragma once

#include "app/ViewContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The narrow pop-up list of intervals from an octave down to an octave up (row r is r - 12
    semitones), named by the rhythm vocabulary's short interval names. The owner says which of
    its interval slots is edited (tag) and which interval it holds; a choice is reported with
    the tag to the listeners, which close the pop-up.
*/
class IntervalChooser : public juce::Component,
                        public juce::ListBoxModel,
                        public juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void intervalChosen (IntervalChooser*, int /*tag*/, int /*semitones*/) {}
    };

    /** A chooser named by the context's rhythm vocabulary. */
    explicit IntervalChooser (const ViewContext& context);
    ~IntervalChooser() override;

    /** Fills the rows from the rhythm vocabulary (nothing while it does not exist). */
    void refreshIntervalList();

    /** Selects and shows the row of currentInterval, without telling the listeners. */
    void selectCurrentIntervalRow();
    void setCurrentInterval (int semitones);

    juce::ListBox& getListBox() noexcept  { return listBox; }
    int getCurrentRow() const noexcept    { return currentRow; }

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    juce::String getNameForRow (int row) override;
    void listBoxItemClicked (int, const juce::MouseEvent&) override {}
    void selectedRowsChanged (int lastRowSelected) override;
    void buttonClicked (juce::Button*) override {}
    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::ListenerList<Listener> listeners;
    int currentInterval = 0;
    int tag = 0;

private:
    const juce::StringArray* intervalNames() const;

    const ViewContext context;
    juce::ListBox listBox;
    juce::Font rowFont { 16.0f };
    juce::Font smallFont { 15.0f };
    int numRows = 0;
    int currentRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntervalChooser)
};
