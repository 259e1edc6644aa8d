// The tuner type chooser reports every row click, the same row again included.

#include "PageTestWindow.h"

#include "pages/tuner/TunerTypeChooser.h"

#include <gtest/gtest.h>

namespace
{
struct Recorder final : TunerTypeChooser::Listener
{
    void tunerTypeChosen (TunerTypeChooser*, int row) override  { rows.push_back (row); }
    std::vector<int> rows;
};
} // namespace

TEST (TunerTypeChooser, ReportsEachClickedRowToEveryListener)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TunerTypeChooser chooser;
    EXPECT_EQ (chooser.getWidth(), 165);
    EXPECT_EQ (chooser.getHeight(), 92);
    EXPECT_EQ (chooser.getNumRows(), 2);
    EXPECT_EQ (chooser.getNameForRow (1), juce::translate ("String Tuner"));
    // The unset index is 2, one past the last of the two rows, rather than -1.
    EXPECT_EQ (chooser.getCurrentIndex(), 2) << "no row is current until it is set";

    Recorder first, second;
    chooser.addListener (&first);
    chooser.addListener (&second);
    // Both listeners are already registered, yet the lists expected below start with 1: setting
    // the row from code is not reported, only clicks are.
    chooser.setCurrentIndex (0);
    pagetest::TestWindow window (chooser);

    // Row 0 is current here, so the first click changes the row, the second repeats it and the
    // third goes back.
    window.clickRow (chooser.getList(), 1);
    window.clickRow (chooser.getList(), 1);
    window.clickRow (chooser.getList(), 0);
    EXPECT_EQ (first.rows, (std::vector<int> { 1, 1, 0 }));
    EXPECT_EQ (second.rows, first.rows);

    chooser.removeListener (&second);
    window.clickRow (chooser.getList(), 1);
    EXPECT_EQ (first.rows.size(), 4u);
    EXPECT_EQ (second.rows.size(), 3u);
}
