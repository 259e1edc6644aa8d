#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Shows a chooser's current row: the row is selected (the list's listener hears of it, so a
    chooser marks the row as its own first), then the list scrolls by the least that brings the
    whole row of that height into view, to its top edge when it lies above and to its bottom
    edge when below; a list already showing it does not move. A row below zero clears the
    selection instead.
*/
namespace ListRowReveal
{
void selectAndReveal (juce::ListBox& list, int row, int rowHeight);
} // namespace ListRowReveal
