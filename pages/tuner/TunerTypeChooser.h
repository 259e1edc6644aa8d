#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The two-row list with which the user switches the tuner tab between the target tuner and
    the string tuner. It only shows the rows and reports the clicked one to its listeners;
    the owner swaps the page.
*/
class TunerTypeChooser final : public juce::Component,
                               public juce::ListBoxModel
{
public:
    enum ColourIds
    {
        normalTextColourId = 0x1002860,
        currentTextColourId = 0x1002870,
        selectedFillColourId = 0x1002880
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** row 0: target tuner, 1: string tuner. */
        virtual void tunerTypeChosen (TunerTypeChooser*, int row) = 0;
    };

    TunerTypeChooser();
    ~TunerTypeChooser() override;

    /** The row drawn as current (no row until it is set). */
    void setCurrentIndex (int index);
    int getCurrentIndex() const noexcept  { return currentIndex; }

    void addListener (Listener* l)     { listeners.addIfNotAlreadyThere (l); }
    void removeListener (Listener* l)  { listeners.removeFirstMatchingValue (l); }

    juce::ListBox& getList() noexcept  { return list; }

    /** Reports a row to every listener, as a click on it does. */
    void chooseRow (int row);

    int getNumRows() override  { return names.size(); }
    juce::String getNameForRow (int row) override  { return names[row]; }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    void resized() override;
    void paint (juce::Graphics&) override {}

private:
    juce::ListBox list;
    juce::StringArray names;
    juce::Image icons[2];
    juce::Font rowFont { 16.0f };
    int currentIndex = 2;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerTypeChooser)
};
