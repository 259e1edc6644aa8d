#pragma once

#include "app/ViewContext.h"
#include "widgets/VisualTouchInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The pop-up list of instrument sounds: the patch manager's patches under the headings
    KEYBOARD, WOODWIND, BRASS, STRINGS and OTHER, with the loaded patch selected. A tap on a
    patch loads it, remembers it for the current playing mode and closes the pop-up.
*/
class InstrumentChooser : public juce::Component,
                          public juce::ListBoxModel,
                          public juce::Button::Listener
{
public:
    struct Row
    {
        int index = 0;          ///< the family's position (heading) or the patch's place in its family
        juce::String text;
        bool isHeader = false;
    };

    /** A chooser over the context's patch manager; a choice is loaded by its controller. */
    explicit InstrumentChooser (const ViewContext& context);
    ~InstrumentChooser() override;

    /** Rebuilds the rows from the patch manager and selects the loaded patch. */
    void refreshInstrumentList();

    /** Selects and shows the loaded patch's row (the last one of that name). */
    void selectCurrentInstrumentRow();

    const juce::Array<Row>& getRows() const noexcept  { return rows; }
    int getCurrentRow() const noexcept                { return currentRow; }
    juce::ListBox& getListBox() noexcept              { return listBox; }

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    juce::String getNameForRow (int row) override;
    void listBoxItemClicked (int, const juce::MouseEvent&) override {}
    void selectedRowsChanged (int lastRowSelected) override;
    void buttonClicked (juce::Button*) override {}
    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    int rowHeight() const;

    const ViewContext context;
    juce::ListBox listBox;
    juce::Font rowFont { 16.0f };
    juce::Font smallFont { 15.0f };
    juce::Array<Row> rows;
    int numRows = 0;
    int currentRow = -1;
    juce::StringArray familyKeys { "Keyboard", "Woodwind", "Brass", "Strings", "Other" };
    juce::StringArray familyNames;
    std::unique_ptr<VisualTouchInterface> touchOverlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InstrumentChooser)
};
