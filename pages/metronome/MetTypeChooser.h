#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small pop-up list of the two kinds of metronome, "Simple" (the basic metronome) and
    "Advanced". The owner marks the current kind, adds itself as listener and shows it in a
    call-out box; a click on a row is reported to the listeners. */
class MetTypeChooser : public juce::Component,
                       public juce::ListBoxModel,
                       public juce::Button::Listener
{
public:
    enum ColourIds
    {
        rowTextColourId = 0x1002830,
        selectedRowColourId = 0x1002840,
        currentRowTextColourId = 0x1002850
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void metTypeChosen (MetTypeChooser*, int /*row*/) {}
    };

    MetTypeChooser();
    ~MetTypeChooser() override;

    /** The row drawn in the current-row colour. */
    void setCurrentRow (int row);
    int getCurrentRow() const noexcept { return currentRow; }

    /** Calls metTypeChosen (chooser, row) on every listener; listeners may go during the call. */
    static void notifyTypeChosen (MetTypeChooser* chooser, int row);

    juce::ListenerList<Listener> listeners;

    int getNumRows() override;
    juce::String getNameForRow (int row) override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    void buttonClicked (juce::Button*) override {}
    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::ListBox& getListBox() noexcept { return listBox; }

private:
    juce::ListBox listBox;
    juce::Font rowFont { 16.0f };
    juce::Image simpleIcon, advancedIcon;
    juce::StringArray items;
    int currentRow = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetTypeChooser)
};
