#pragma once

#include "app/CustomWindowLayoutState.h"
#include "pages/ZorventaTunerPage.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/ShowingWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class DrawableHolder;
class PitchStatsBar;
class PresetTabComponent;
class QuorTextButton;

/** The page the user assembles: a header bar (temperament toggle, statistics column with the
    practice time and streak, metronome toggle, "Presets" button) over an area divided into
    panes by splitting any pane in two, side by side or stacked, again and again. Each pane
    shows one of eleven displays, a page of the program made for that pane alone. The bars
    between the halves of a split can be dragged.

    The tree lies in (0, H, width, height - H) with H = min (height, 64). A new view's area is
    empty until its owner calls resetLayout or setLayoutState.
*/
class CustomLayoutView final : public juce::Component,
                               public ZorventaTunerPage,
                               public juce::Button::Listener,
                               public GenericItemChooser::Listener,
                               private juce::MultiTimer,
                               private juce::ChangeListener
{
public:
    class PaneTree;
    class Pane;

    CustomLayoutView();
    ~CustomLayoutView() override;

    /** One empty pane over the whole area. */
    void resetLayout();
    /** Replaces the tree by the stored one and lays the view out. */
    void setLayoutState (const CustomWindowLayoutState& state);
    /** Gives the view the tree on a later pass of the message loop (nothing happens when the
        view is gone by then). Until it arrives, getLayoutState reports it. */
    void postLayoutState (const CustomWindowLayoutState& state);
    /** True while a posted tree has not arrived yet. */
    bool isLayoutStatePending() const noexcept { return pendingLayout != nullptr; }
    /** The record of the current tree (or of the posted one, until it arrives). */
    CustomWindowLayoutState getLayoutState() const;

    void splitPane (bool vertical, Pane* pane);
    void closePane (Pane* pane);

    /** The root node, for owners that clear or read the tree directly. */
    PaneTree& getRoot() noexcept { return *root; }

    /** The area the tree is laid out in (below the header). */
    juce::Rectangle<int> getTreeArea() const;

    //==============================================================================
    // Header actions

    void showKeyTemperamentPopup();
    void toggleCustomTemperament();
    void onMetronomeToggleClicked();
    void showSavePresetDialog();
    void saveLayoutPreset (const juce::String& name);
    void showLayoutManager();
    void closeLayoutManager();

    /** The header's texts and toggle states from the configuration and the engines. */
    void updateHeaderLabels();
    /** The in-tune bar and its seconds from the live tuner (while "show_percent_intune"). */
    void refreshTunerStatsDisplay();
    /** The practice time and streak labels, at most every half second. */
    void updatePracticeTimeLabels();
    /** The highlight over the statistics shows while a timed practice event runs. */
    void updateTimedEventHighlight();

    /** "%dh%dm%ds", "%dm%ds" or "%ds" of a number of seconds. */
    static juce::String formatPracticeTime (double seconds);
    /** A timed event's elapsed time and, in brackets, the seconds left, counted up to whole ones. */
    static juce::String timedEventText (double elapsed, double duration);
    /** The key note shown: key - transposition (or + 12 when the transposition is 6 or more). */
    static int keyNoteFor (float keyNote, int transposeNote);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override;
    void itemChosen (GenericItemChooser* chooser, int index) override;

    // For the owner's windows and tests
    QuorTextButton& getPresetsButton() noexcept { return *presetsButton; }
    QuorTextButton& getMetronomeToggle() noexcept { return *metronomeToggle; }
    QuorTextButton& getTemperamentButton() noexcept { return *temperamentButton; }
    juce::Label& getTempoLabel() noexcept { return *tempoLabel; }
    juce::Label& getTemperamentLabel() noexcept { return *temperamentLabel; }
    juce::Label& getKeyNoteLabel() noexcept { return *keyNoteLabel; }
    juce::Label& getTimeCounterLabel() noexcept { return *timeCounterLabel; }
    juce::Label& getStreakLabel() noexcept { return *streakDaysLabel; }
    juce::Label& getTotalDurationLabel() noexcept { return *totalDurationLabel; }
    juce::Label& getTapStatsLabel() noexcept { return *tapStatsLabel; }
    PitchStatsBar& getStatsBar() noexcept { return *statsBar; }
    juce::Component& getHighlight() noexcept;
    PresetTabComponent* getLayoutManager() const noexcept { return layoutManager.get(); }
    juce::CallOutBox* getLayoutManagerCallOut() const noexcept { return layoutManagerCallOut.get(); }
    juce::Rectangle<int> getTapArea() const;

    static constexpr int headerHeight = 64;
    static constexpr int longPressMs = 750;

    /** Whether the header's 50 ms refresh runs: while the view shows or a press is held. */
    bool isTickRunning() const noexcept  { return isTimerRunning (0); }

private:
    void timerCallback (int timerID) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void runTemperamentAction (bool longPress);
    void updateTick();
    void setLayoutManager (std::unique_ptr<PresetTabComponent> manager);

    std::unique_ptr<CustomWindowLayoutState> pendingLayout;
    std::unique_ptr<PresetTabComponent> layoutManager;
    std::unique_ptr<juce::CallOutBox> layoutManagerCallOut;
    std::unique_ptr<PaneTree> root;

    std::unique_ptr<QuorTextButton> metronomeToggle, temperamentButton, presetsButton;
    std::unique_ptr<juce::Label> metroStaticLabel, tempoLabel, temperamentStaticLabel, temperamentLabel, keyNoteLabel;
    juce::FlexBox statsColumn, headerRow, timeStreakRow;
    juce::FlexItem* statsItem = nullptr;
    std::unique_ptr<juce::Label> timeCounterLabel, streakDaysLabel;
    std::unique_ptr<juce::ImageComponent> lightningImage;
    std::unique_ptr<PitchStatsBar> statsBar;
    std::unique_ptr<juce::Label> tapStatsLabel, totalDurationLabel;
    std::unique_ptr<DrawableHolder> highlight;

    double lastPracticeTimeUpdate = 0.0;
    bool pressedInTapArea = false;
    juce::uint32 longPressDeadline = 0;
    bool longPressFired = false;
    ShowingWatcher showingWatcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLayoutView)
};
