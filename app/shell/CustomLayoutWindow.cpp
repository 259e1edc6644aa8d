/*
 * Opens a window on a new layout view that it owns, and keeps its own copy of the layout state it
 * was given.
 */
#include "app/shell/CustomLayoutWindow.h"

#include "app/shell/CustomLayoutView.h"
#include "app/shell/WindowCloser.h"

CustomLayoutWindow::CustomLayoutWindow (WindowCloser& closer, juce::Rectangle<int> bounds,
                                        const CustomWindowLayoutState& state)
    : PageWindow (TRANS ("Custom Layout"), bounds), layout (state)
{
    holdPage (new CustomLayoutView(), true);

    onCloseButton = [this, &closer]
    {
        // Deleting the window inside its own close callback would destroy the running function, so
        // the request is queued; a window already gone by then is skipped.
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::Component> (this), &closer]
        {
            if (safe != nullptr)
                closer.closeWindow (safe.getComponent());
        });
    };
}
