// A chooser's current row is selected and scrolled into view by the least movement.
#include "widgets/ListRowReveal.h"

#include <gtest/gtest.h>

namespace
{
struct Rows : juce::ListBoxModel
{
    int getNumRows() override { return 30; }
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    void selectedRowsChanged (int row) override { reported.push_back (row); }
    std::vector<int> reported;
};
} // namespace

TEST (ListRowReveal, SelectsTheRowAndScrollsByTheLeastThatShowsIt)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Rows rows;
    juce::ListBox list ("list", &rows);
    list.setRowHeight (40);
    list.setBounds (0, 0, 200, 200);   // five rows in view

    struct Case { int from, row, expectedTop; };
    for (const auto& c : { Case { 0, 2, 0 },        // already in view: no movement
                           Case { 0, 10, 240 },     // below: its bottom edge at the view's bottom
                           Case { 600, 3, 120 },    // above: its top edge at the view's top
                           Case { 0, 29, 1000 } })  // the last row: the end of the list
    {
        list.getViewport()->setViewPosition (0, c.from);
        rows.reported.clear();
        ListRowReveal::selectAndReveal (list, c.row, 40);
        EXPECT_EQ (list.getSelectedRow(), c.row);
        EXPECT_EQ (list.getViewport()->getViewPositionY(), c.expectedTop) << "row " << c.row;
        EXPECT_EQ (rows.reported, std::vector<int> { c.row });
    }

    list.getViewport()->setViewPosition (0, 400);
    ListRowReveal::selectAndReveal (list, -1, 40);
    EXPECT_EQ (list.getNumSelectedRows(), 0);
    EXPECT_EQ (list.getViewport()->getViewPositionY(), 400);
}
