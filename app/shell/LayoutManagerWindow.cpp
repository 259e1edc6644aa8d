/*
 * Opens a window on a placeholder page that it owns and deletes.
 */
#include "app/shell/LayoutManagerWindow.h"

#include "pages/PlaceholderPage.h"

LayoutManagerWindow::LayoutManagerWindow (juce::Rectangle<int> bounds) : PageWindow (TRANS ("Layouts"), bounds)
{
    holdPage (new PlaceholderPage ("layoutManagerView", "Layouts"), true);
}
