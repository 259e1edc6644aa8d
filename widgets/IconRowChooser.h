#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** A short pop-up list of rows, each an icon beside its text, from which a tab's page kind is
    picked (the metronome's simple or advanced kind, the Sound page's play type). The row of
    the kind in use is drawn in its own colour; a click on a row goes to rowChosen, where the
    chooser tells its listeners (which may delete it).
*/
class IconRowChooser : public juce::Component,
                       public juce::ListBoxModel
{
public:
    enum ColourIds
    {
        rowTextColourId        = 0x1002830,
        selectedRowColourId    = 0x1002840,
        currentRowTextColourId = 0x1002850
    };

    /** Rows of the given texts and icons (an invalid image leaves its row without one), with
        no row current until setCurrentRow. */
    IconRowChooser (const juce::StringArray& rowTexts, std::vector<juce::Image> rowIcons, int width, int height);
    ~IconRowChooser() override;

    /** Marks the row drawn as the current one and refreshes the list. */
    void setCurrentRow (int row);
    int getCurrentRow() const noexcept  { return currentRow; }

    juce::ListBox& getListBox() noexcept  { return listBox; }

    /** The icon of a row, or an invalid image. */
    virtual const juce::Image& getIcon (int row) const;

    /** The embedded picture of that resource name, or an invalid image. */
    static juce::Image embeddedIcon (const char* resourceName);

    int getNumRows() override;
    juce::String getNameForRow (int row) override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

protected:
    /** A click on a row. */
    virtual void rowChosen (int row) = 0;

private:
    juce::ListBox listBox;
    juce::Font rowFont { 16.0f };
    juce::StringArray items;
    std::vector<juce::Image> icons;
    int currentRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconRowChooser)
};
