#include "shell/PlayFilesWindow.h"

#include "pages/PlaceholderPage.h"

PlayFilesWindow::PlayFilesWindow()
    : PageWindow (juce::translate ("Media Files"), DocumentWindow::minimiseButton | DocumentWindow::closeButton)
{
    auto* view = new PlaceholderPage ("playRecView", "Media Files");
    view->setComponentID ("playRecView");
    holdPage (view, true, { 100, 100, 480, 320 });
    onCloseButton = [this] { setVisible (false); };
}
