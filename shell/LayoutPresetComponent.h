#pragma once

#include "widgets/QuorDrawableButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** One row of a layout-preset list: a drag handle, the preset's name (renamed by a
    double-click) and a "Switch To" button. Its component ID is its index in decimal.
*/
class LayoutPresetComponent final : public juce::Component,
                                    public juce::Button::Listener,
                                    public juce::Label::Listener
{
public:
    LayoutPresetComponent (const juce::String& name, int index, std::function<void (int)> onSwitch,
                           std::function<void (int)> onRename);
    ~LayoutPresetComponent() override;

    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept { return selected; }
    juce::String getPresetName() const { return nameLabel.getText(); }
    int getIndex() const noexcept { return index; }

    QuorDrawableButton& getDragHandle() noexcept { return dragHandle; }
    juce::Label& getNameLabel() noexcept { return nameLabel; }
    juce::TextButton& getSwitchButton() noexcept { return switchButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void labelTextChanged (juce::Label*) override;

private:
    QuorDrawableButton dragHandle;
    juce::Label nameLabel;
    juce::TextButton switchButton;
    std::function<void (int)> switchCallback, renameCallback;
    int index;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayoutPresetComponent)
};
