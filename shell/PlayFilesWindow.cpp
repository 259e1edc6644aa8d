#include "shell/PlayFilesWindow.h"

#include "pages/recording/RecordPlaybackView.h"

PlayFilesWindow::PlayFilesWindow()
    : PageWindow (juce::translate ("Media Files"), DocumentWindow::minimiseButton | DocumentWindow::closeButton)
{
    // Free-standing: its own title row; the title bar closes the window, so no Close.
    view = new RecordPlaybackView (false, false);
    view->setName ("playRecView");
    view->setComponentID ("playRecView");
    holdPage (view, true, { 100, 100, 480, 320 });
    onCloseButton = [this] { setVisible (false); };
}
