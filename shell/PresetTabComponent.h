#pragma once

#include "shell/LayoutPresetComponent.h"
#include "shell/RefreshPresetsBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class CustomLayoutView;
class MainComponent;

/** A list of layout presets, window layouts or custom-view layouts, as rows that can be
    selected (Shift extends, Alt toggles), renamed by a double-click, dragged by their handle
    to another place and switched to; buttons save the current layout as a new preset, replace
    the selected one (window layouts only) and delete the selected ones.

    Every list listens to the main component's RefreshPresetsBroadcaster: a change made in one
    list rebuilds all of them, and a rebuild clears the selection, so that the buttons never
    act on rows the user no longer sees selected.
*/
class PresetTabComponent final : public juce::Component,
                                 public juce::Button::Listener,
                                 public juce::DragAndDropContainer,
                                 public juce::DragAndDropTarget,
                                 public RefreshPresetsListener
{
public:
    /** view: the custom layout view that "Switch To" applies custom-view presets to (may be
        null); windowLayouts: which list is shown; onFinished runs after "Switch To" and for
        the close button. */
    PresetTabComponent (CustomLayoutView* view, bool windowLayouts, bool hasTitle, bool hasClose,
                        std::function<void()> onFinished);
    ~PresetTabComponent() override;

    void refreshPresets() override;

    void saveNewPreset();
    void replaceSelectedPreset();
    void deleteSelectedPresets();
    void confirmReplace();
    void confirmDelete();

    void selectRow (int index, bool extendRange, bool toggle);
    void clearSelection();

    void switchToPreset (int index);
    void renamePreset (int index);
    void movePreset (int from, int to);
    /** The row whose middle is nearest to the point's height (first on a tie), -1 without rows. */
    int getRowIndexNearest (juce::Point<int> pointInThis) const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void buttonClicked (juce::Button*) override;
    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDropped (const SourceDetails&) override;

    // For owners and tests
    const juce::StringArray& getNames() const noexcept { return names; }
    const juce::Array<int>& getSelection() const noexcept { return selection; }
    int getNumRows() const noexcept { return rows.size(); }
    LayoutPresetComponent* getRow (int index) const noexcept { return rows[index]; }
    juce::TextButton& getDeleteButton() noexcept { return deleteButton; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton* getReplaceButton() const noexcept { return replaceButton.get(); }
    juce::TextButton* getCloseButton() const noexcept { return closeButton.get(); }
    juce::Label* getTitleLabel() const noexcept { return titleLabel.get(); }
    juce::Component& getRowHolder() noexcept { return rowHolder; }
    bool showsWindowLayouts() const noexcept { return windowLayouts; }

    std::function<void()> finishedCallback;

private:
    void announceChange();
    void updateButtons();
    int listSize() const;

    juce::StringArray names;
    juce::OwnedArray<LayoutPresetComponent> rows;
    juce::Viewport viewport;
    juce::Component rowHolder;
    juce::TextButton deleteButton, saveButton;
    std::unique_ptr<juce::TextButton> replaceButton, closeButton;
    std::unique_ptr<juce::Label> titleLabel;
    juce::Component::SafePointer<CustomLayoutView> view;
    bool windowLayouts, hasTitle, hasClose;
    juce::Array<int> selection;
    juce::Component::SafePointer<MainComponent> broadcastOwner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetTabComponent)
};
