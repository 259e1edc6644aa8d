#pragma once

#include "shell/PageWindow.h"

class LayoutPresetManagerComponent;

/** The layout manager in a window of its own: the window-layout and custom-view preset lists. */
class LayoutManagerWindow final : public PageWindow
{
public:
    explicit LayoutManagerWindow (juce::Rectangle<int> bounds);

    /** Rebuilds both lists from the configuration. */
    void refreshPresets();

    LayoutPresetManagerComponent* presetManager;
};
