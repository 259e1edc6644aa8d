#pragma once

#include "app/CustomWindowLayoutState.h"
#include "app/shell/PageWindow.h"

class WindowCloser;

/** One more custom-layout window with a split-pane view of its own. Its close button asks the
    closer to delete it. */
class CustomLayoutWindow final : public PageWindow
{
public:
    CustomLayoutWindow (WindowCloser& closer, juce::Rectangle<int> bounds, const CustomWindowLayoutState& layout);

    const CustomWindowLayoutState& getLayoutState() const noexcept { return layout; }

private:
    CustomWindowLayoutState layout;
};
