#pragma once

#include "app/shell/PageWindow.h"

/** The layout manager, shown only as a window. Its preset lists are not built yet: it shows
    its title. */
class LayoutManagerWindow final : public PageWindow
{
public:
    explicit LayoutManagerWindow (juce::Rectangle<int> bounds);

    /** Rebuilds the window-layout list after a preset changed. */
    void refreshPresets() {}
};
