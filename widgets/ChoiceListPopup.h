#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The plain scrolling list a QuorChoiceButton opens in its call-out: one 40-pixel row per
    entry (image at the left, then the name), single or multiple selection. A click on a row
    reports it; in multiple selection it also toggles the row. */
class ChoiceListPopup : public juce::Component,
                        private juce::ListBoxModel
{
public:
    struct Row
    {
        juce::String name;
        juce::Image image;
    };

    ChoiceListPopup (juce::Array<Row> rows, bool multipleSelection);
    ~ChoiceListPopup() override;

    static constexpr int rowHeight = 40;

    /** Called with the clicked row. */
    std::function<void (int index)> onItemChosen;
    /** Called when the set of selected rows changed, with the row that changed last. */
    std::function<void (int lastIndex)> onSelectionChanged;

    /** Highlights rows without reporting them and scrolls the first into view. */
    void setSelectedRows (const juce::SparseSet<int>& rows);
    juce::SparseSet<int> getSelectedRows() const { return list.getSelectedRows(); }

    /** The height that shows every row, at most maxHeight. */
    int getIdealHeight (int maxHeight) const;

    void resized() override;

    juce::ListBox& getList() noexcept { return list; }

private:
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;

    juce::Array<Row> rows;
    juce::ListBox list;
    bool settingRows = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceListPopup)
};
