#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The short list a tab button opens to pick its page's kind (tuner type, Sound play type,
    simple or advanced metronome). A click on a row calls onChosen with the row.
*/
class TabTypeChooser final : public juce::Component,
                             private juce::ListBoxModel
{
public:
    TabTypeChooser (const juce::String& name, const juce::StringArray& rows, int selectedRow);

    std::function<void (TabTypeChooser&, int row)> onChosen;

    const juce::StringArray& getRows() const noexcept { return rows; }
    int getSelectedRow() const noexcept { return selectedRow; }

    /** Chooses a row as a click on it does. */
    void chooseRow (int row);

    void resized() override;

    static constexpr int rowHeight = 40;

private:
    int getNumRows() override { return rows.size(); }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    juce::StringArray rows;
    int selectedRow;
    juce::ListBox list;
};
