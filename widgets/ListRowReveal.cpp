/*
 * Selects the row with the list's own scrolling turned off, then moves the viewport itself.
 */
#include "widgets/ListRowReveal.h"

void ListRowReveal::selectAndReveal (juce::ListBox& list, int row, int rowHeight)
{
    if (row < 0)
    {
        list.deselectAllRows();
        return;
    }

    list.selectRow (row, true, true);

    auto* viewport = list.getViewport();

    if (viewport == nullptr)
        return;

    const int top = viewport->getViewPositionY();
    const int height = viewport->getViewHeight();

    // With 44 pixel rows and a 200 pixel view at 0, row 5 ends at 264, so the view moves to 64.
    if (row * rowHeight < top)
        viewport->setViewPosition (0, row * rowHeight);
    else if ((row + 1) * rowHeight > top + height)
        viewport->setViewPosition (0, juce::jmax (0, (row + 1) * rowHeight - height));
}
