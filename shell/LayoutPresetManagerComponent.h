#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class PresetTabComponent;
class ZVTLookAndFeel;

/** The layout manager: two tabs, "Window Layouts" and "Custom View Presets", each a preset
    list. The custom-view list switches the main window's Custom tab.
*/
class LayoutPresetManagerComponent final : public juce::Component,
                                           public juce::TextEditor::Listener
{
public:
    LayoutPresetManagerComponent();
    ~LayoutPresetManagerComponent() override;

    void resized() override;

    juce::TabbedComponent& getTabs() noexcept { return *tabs; }
    PresetTabComponent& getWindowLayoutList() noexcept { return *windowLayoutList; }
    PresetTabComponent& getCustomViewList() noexcept { return *customViewList; }

private:
    std::unique_ptr<juce::TabbedComponent> tabs;
    std::unique_ptr<PresetTabComponent> windowLayoutList;
    std::unique_ptr<PresetTabComponent> customViewList;
    std::unique_ptr<ZVTLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayoutPresetManagerComponent)
};
