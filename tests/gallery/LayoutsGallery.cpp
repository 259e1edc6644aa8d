// Custom split-pane layouts and the layout-preset manager.

#include "Gallery.h"

#include "app/AppState.h"
#include "shell/CustomLayoutView.h"
#include "shell/LayoutPresetManagerComponent.h"
#include "shell/PresetTabComponent.h"

namespace
{
using State = CustomWindowLayoutState;

// Registers split-pane layouts and the lists that manage saved presets. layoutOf turns a layout
// state into a factory that builds a new view at each call, while the preset shots first fill the
// application's shared configuration and then build a component on it. The configuration is not
// restored, so each of those shots calls fillPresets for itself.
std::function<std::unique_ptr<juce::Component>()> layoutOf (State state, int width, int height)
{
    return [=]
    {
        auto view = std::make_unique<CustomLayoutView>();
        // The view gets its size before its layout state; the renderer later applies the shot's
        // size, which is the same.
        view->setSize (width, height);
        view->setLayoutState (state);
        return view;
    };
}

void fillPresets()
{
    auto& config = AppState::getInstance()->config;
    // A factory runs once per scale. Without clearing, the second run would find three window
    // presets and add three more.
    config.windowLayoutPresets.clear();
    config.customViewLayoutPresets.clear();

    for (const char* name : { "Practice", "Two plots", "Lesson" })
    {
        WindowLayoutPreset preset;
        preset.name = name;
        config.windowLayoutPresets.push_back (preset);
    }

    for (const char* name : { "Tuner and metronome", "Four panes" })
        config.customViewLayoutPresets.push_back ({ State (1), name });
}
} // namespace

ZV_GALLERY_FAMILY (layouts)
{
    // Tuner over spectrum on the left, metronome over pitch wheel on the right.
    const auto four = State::makeSplit (State::makeSplit (State (1), State (7), true, 0.5f),
                                        State::makeSplit (State (11), State (3), true, 0.4f), false, 0.5f);
    family.add ("four-panes", 1400, 900, layoutOf (four, 1400, 900));
    family.add ("one-empty-pane", 800, 700, layoutOf (State (0), 800, 700));
    family.add ("empty-and-split", 1400, 800,
                layoutOf (State::makeSplit (State (0), State (5), false, 0.3f), 1400, 800));

    family.add ("preset-manager", 400, 520, []
    {
        // The presets are in place before the manager is constructed.
        fillPresets();
        auto manager = std::make_unique<LayoutPresetManagerComponent>();
        manager->getWindowLayoutList().setSize (400, 482);
        manager->getWindowLayoutList().selectRow (1, false, false);
        return manager;
    });

    family.add ("custom-view-list-selected", 360, 480, []
    {
        fillPresets();
        // Built after fillPresets too, so that there is a first row to select.
        auto list = std::make_unique<PresetTabComponent> (nullptr, false, true, true, nullptr);
        list->selectRow (0, false, false);
        return list;
    });
}
