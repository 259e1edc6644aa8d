/*
 * Builds a window around its own split-pane view, fills the panes by a posted call and reads the
 * layout back from that view.
 */
#include "shell/CustomLayoutWindow.h"

#include "shell/CustomLayoutView.h"
#include "shell/WindowCloser.h"

CustomLayoutWindow::CustomLayoutWindow (WindowCloser& closer, juce::Rectangle<int> bounds,
                                        const CustomWindowLayoutState& state)
    : PageWindow (juce::translate ("Custom Layout"), DocumentWindow::minimiseButton | DocumentWindow::closeButton),
      layoutView (new CustomLayoutView())
{
    setBounds (bounds);
    setVisible (true);
    toFront (true);

    layoutView->setBounds (0, 0, bounds.getWidth(), bounds.getHeight());
    holdPage (layoutView, true, bounds, false);

    // The panes come once the window is on screen.
    layoutView->postLayoutState (state);

    onCloseButton = [this, &closer]
    {
        // Posted because closing may delete this window while its own callback is still running. A
        // second request finds the SafePointer empty; the closer is held by reference and must
        // outlive the call.
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::Component> (this), &closer]
        {
            if (safe != nullptr)
                closer.closeWindow (safe.getComponent());
        });
    };
}

CustomWindowLayoutState CustomLayoutWindow::getLayoutState() const
{
    return layoutView->getLayoutState();
}
