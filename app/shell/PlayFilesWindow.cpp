/*
 * Shows an owned placeholder page; closing only hides the window, so it can be shown again.
 */
#include "app/shell/PlayFilesWindow.h"

#include "pages/PlaceholderPage.h"

PlayFilesWindow::PlayFilesWindow() : PageWindow (TRANS ("Media Files"), { 100, 100, 480, 320 })
{
    auto* view = new PlaceholderPage ("playRecView", "Media Files");
    view->setSize (480, 320);
    holdPage (view, true);
    onCloseButton = [this] { setVisible (false); };
}
