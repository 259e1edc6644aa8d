#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The rows of one column of a DurationChooser: the numbers 0 to a maximum. A click reports
    its row, but a second click on the same row reports nothing; keyboard selection reports
    nothing either. */
class DurationListModel : public juce::ListBoxModel
{
public:
    /** maximum + 1 rows, 0 to maximum. */
    explicit DurationListModel (int maximum);

    int getNumRows() override { return texts.size(); }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    juce::String getNameForRow (int row) override { return texts[row]; }
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    std::function<void (int)> onRowClicked;
    juce::StringArray texts;
    juce::Font font { 18.0f };
    juce::Colour textColour = juce::Colour::fromFloatRGBA (0.8f, 0.8f, 0.8f, 0.8f);
    juce::Colour selectedColour = juce::Colour::fromFloatRGBA (0.1f, 0.8f, 0.8f, 0.3f);
    int lastClickedRow = -1;
};
