#pragma once

#include "app/ViewContext.h"
#include "pages/metronome/MetroPresetViewButton.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MetronomePage;
class MetroPresetsViewComponent;
class QuorDrawableButton;
class QuorTextButton;

/** Told when the strip has applied a preset. */
class MetroPresetsViewListener
{
public:
    virtual ~MetroPresetsViewListener() = default;
    virtual void metroPresetSelected (MetroPresetsViewComponent*, int /*presetIndex*/) {}
};

/** The preset strip of the metronome page: the presets of the current group as a scrollable
    row of cells, with the group, auto-advance, loop, drone, assistant and count-in buttons.

    It shows which preset plays, which one the metronome is about to switch to, the selected
    range and the progress through the preset and through the group or range, and turns
    taps, drags, swipes and menu choices into calls on the engine controller and the group.
    The page calls refresh after every change of group, preset or auto-advance, and
    updatePlayPosition from its periodic update while presets auto-advance.
*/
class MetroPresetsViewComponent : public juce::Component,
                                  public juce::Button::Listener,
                                  public MetroPresetViewButtonListener,
                                  public GenericItemChooser::Listener,
                                  private juce::MultiTimer
{
public:
    /** The strip of the context's current group, for the owner page (null without one). */
    MetroPresetsViewComponent (ViewContext context, MetronomePage* owner);
    ~MetroPresetsViewComponent() override;

    /** Answers true for the page's main controls while the assistant call-out is modal. */
    std::function<bool (const juce::Component*)> assistantPassThrough;

    void refresh();
    void setupSingleRowLayout();
    void setupTwoRowLayout();
    void setTwoRowLayout (bool twoRows);
    /** The same as setupSingleRowLayout and setupTwoRowLayout. */
    void useSingleRowLayout() { setupSingleRowLayout(); }
    void useTwoRowLayout()    { setupTwoRowLayout(); }
    bool isTwoRowLayout() const noexcept { return twoRowLayout; }

    void updatePlayPosition();
    void updateGroupDisplay();
    void rebuildPresetButtons();
    void layoutPresetButtons();
    void ensurePresetVisible (int presetIndex);

    void setDroneHintVisible (bool visible);
    void toggleCountIn();
    void showCountInOptions();
    void showAssistant();
    void dismissAssistant();
    void updateAssistantCallOutBounds();
    void updateCountInCallOutBounds();

    // Selection, ranges and menus
    void choosePreset (MetroPresetViewButton* button);
    void selectPresetAndNotify (int presetIndex);
    void showGroupMenu();
    void openPresetGroups (bool showGroupList);
    void openPresetEditor (int presetIndex);
    void switchPresetGroup (bool next);
    int addNewPreset();

    bool copyPresetsInOverlay();
    bool pastePresetsInOverlay();
    bool canCopyPresets();
    bool canPastePresets();
    bool handleBackNavigation();
    void resizeOverlays();

    void addListener (MetroPresetsViewListener* l)    { listeners.add (l); listenerAdded = true; }
    void removeListener (MetroPresetsViewListener* l) { listeners.remove (l); }
    static void notifyPresetSelected (MetroPresetsViewComponent* strip, int presetIndex);

    /** Preset progress p = (frac ((1 - r) b) + t - 1) / L; 0 while stopped or when the
        length L is not positive. */
    static double presetProgress (bool running, double remainingBarFraction, int beatsPerBar,
                                  int beatCounter, double lengthInBeats);
    /** Overall progress (k + p) / N, or through the range rs..re when both are set. */
    static double overallProgress (int entry, double p, int numEntries, int rangeStart, int rangeEnd);
    /** The cells that fit: W / 64 (W / 94 above 700), made odd, at least 1. */
    static int visibleCellCount (int viewportWidth);
    /** The title: the group's name with its range as " [#s- ]" or " [#s-e]". */
    static juce::String groupTitle (const juce::String& name, int rangeStart, int rangeEnd, bool autoAdvance);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void buttonClicked (juce::Button*) override;

    void presetButtonMenuRequested (MetroPresetViewButton*) override;
    void presetButtonDoubleClicked (MetroPresetViewButton*) override;
    void presetButtonDragged (MetroPresetViewButton*) override;
    void presetButtonTapped (MetroPresetViewButton*) override;
    void itemChosen (GenericItemChooser*, int index) override;

    // Children (public for the page's layout and the tests)
    ZVTBigTextLookAndFeel countInLookAndFeel { 13.0f };
    std::unique_ptr<QuorDrawableButton> groupEditorButton, autoAdvanceButton, loopButton, addPresetButton,
                                        assistantButton, droneButton;
    std::unique_ptr<QuorTextButton> countInButton;
    juce::Label droneHintLabel, groupNameLabel, presetNameLabel, countInHintLabel;
    juce::Viewport presetViewport;
    juce::Component presetContainer;
    juce::OwnedArray<MetroPresetViewButton> presetButtons;
    double groupProgress = 0.0;
    juce::ProgressBar groupProgressBar { groupProgress };

    int getMenuPresetIndex() const noexcept { return menuPresetIndex; }
    int getLastShownPresetIndex() const noexcept { return lastShownPresetIndex; }
    bool isGroupButtonLongPressed() const noexcept { return groupButtonLongPressed; }

    static constexpr int swipeThreshold = 30;

private:
    ZVConfig& config() const noexcept  { return context.config(); }

    const ViewContext context;
    void timerCallback (int id) override;
    void fadeCountInHintOut (int ms);
    void setAutoAdvanceImage (bool single);

    enum TimerIds { countInHintTimer = 1002, groupButtonHoldTimer = 1004, droneHintTimer = 1005 };

    bool twoRowLayout = true;
    juce::ListenerList<MetroPresetsViewListener> listeners;
    bool listenerAdded = false;
    juce::FlexBox mainBox, toolbarRowBox, presetRowBox;
    MetronomePage* ownerPage = nullptr;
    int menuPresetIndex = 0;
    int lastShownPresetIndex = 0;
    bool swipeDetected = false, swipeUpward = true, dragArmed = false;
    bool groupButtonLongPressed = false, droneHintShown = false;
    juce::Component* pressedComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetroPresetsViewComponent)
};

/** A new strip in the context for a page (the page owns it). */
std::unique_ptr<MetroPresetsViewComponent> makeMetroPresetsViewComponent (ViewContext context, MetronomePage* page);
