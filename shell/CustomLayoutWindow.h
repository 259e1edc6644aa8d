#pragma once

#include "app/CustomWindowLayoutState.h"
#include "shell/PageWindow.h"

class CustomLayoutView;
class WindowCloser;

/** One more custom-layout window with a split-pane view of its own. The window shows first;
    its panes arrive by a posted call. Its close button asks the closer to delete it. */
class CustomLayoutWindow final : public PageWindow
{
public:
    CustomLayoutWindow (WindowCloser& closer, juce::Rectangle<int> bounds, const CustomWindowLayoutState& layout);

    /** The view's tree, or the stored one while it has not arrived yet. */
    CustomWindowLayoutState getLayoutState() const;

    CustomLayoutView* layoutView;
};
