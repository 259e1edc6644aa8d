/*
 * Puts a LayoutPresetManagerComponent into a page window and passes refreshPresets() on to its two
 * lists through the raw pointer set in the constructor.
 */
#include "shell/LayoutManagerWindow.h"

#include "shell/LayoutPresetManagerComponent.h"
#include "shell/PresetTabComponent.h"

LayoutManagerWindow::LayoutManagerWindow (juce::Rectangle<int> bounds)
    : PageWindow (juce::translate ("Layout Manager")), presetManager (new LayoutPresetManagerComponent())
{
    holdPage (presetManager, true, bounds);
    presetManager->visibilityChanged();
}

void LayoutManagerWindow::refreshPresets()
{
    presetManager->getWindowLayoutList().refreshPresets();
    presetManager->getCustomViewList().refreshPresets();
}
