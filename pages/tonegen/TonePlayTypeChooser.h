#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pop-up list of the ways to play the tone generator: "Pitch Wheel", "Pitch Grid" and
    "Keyboard" (rows 0, 1 and 2). A click on a row is reported to the listeners, which turn
    it into a play type and close the pop-up; the row of the current play type is drawn in
    its own colour.
*/
class TonePlayTypeChooser : public juce::Component,
                            public juce::ListBoxModel,
                            public juce::Button::Listener
{
public:
    enum ColourIds
    {
        rowTextColourId        = 0x1002830,
        selectedRowColourId    = 0x1002840,
        currentRowTextColourId = 0x1002850
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void playTypeChosen (TonePlayTypeChooser*, int /*row*/) {}
    };

    TonePlayTypeChooser();
    ~TonePlayTypeChooser() override;

    /** Marks the row drawn as the current one and refreshes the list. */
    void setCurrentRow (int row);
    int getCurrentRow() const noexcept  { return currentRow; }

    juce::ListBox& getListBox() noexcept  { return listBox; }

    /** The icon of a row: the wheel for row 0, the grid for row 1, the piano for any other. */
    const juce::Image& getIcon (int row) const;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    juce::String getNameForRow (int row) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    /** Reports a row to the listeners as a click on it does; they may delete the chooser. */
    void chooseRow (int row);
    void buttonClicked (juce::Button*) override {}
    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::ListenerList<Listener> listeners;

private:
    juce::ListBox listBox;
    juce::Font rowFont { 16.0f };
    juce::Image wheelIcon, keyboardIcon, gridIcon;
    juce::StringArray items;
    int currentRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TonePlayTypeChooser)
};
