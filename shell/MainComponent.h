#pragma once

#include "app/ZVConfig.h"
#include "shell/RefreshPresetsBroadcaster.h"
#include "shell/WindowCloser.h"
#include "pages/ZorventaTunerPage.h"
#include "pages/metronome/MetTypeChooser.h"
#include "pages/recording/RecordPlaySidebar.h"
#include "pages/stats/SessionTimeRange.h"
#include "pages/tonegen/TonePlayTypeChooser.h"
#include "pages/tuner/TunerTypeChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <array>
#include <memory>
#include <vector>

class TunerPage;
class MetronomePage;
class ToneGenPage;
class AnalysisPage;
class PreferencesView;
class CustomLayoutView;
class VisualTouchInterface;
class TunerWindow;
class SoundWindow;
class MetronomeWindow;
class PreferencesWindow;
class LayoutManagerWindow;
class AnalysisWindow;
class CustomLayoutWindow;
class PlayFilesWindow;
class PageWindow;
class ImageSpinner;
class SwipeOutMixerView;
class GenericItemChooser;
class GenericItemChooserItem;
class CountInView;
class StatsPage;
class SessionPage;
class StreaksOnboardView;
class PitchStretchViewNav;
class TimerDisplayView;

/** The content of the main window: the six tabs ("Tuner", "Sound", "Analysis", "Metro",
    "Custom", "Prefs") with their pages, the windows pages are detached into, the menu bar and
    the overlays over the tabs (swipe-down metronome panel, activity spinner, file-drop veil,
    touch indicators, tooltips, bubbles).

    Its constructor registers it in AppState, runs ActionBridge's start-up, installs the
    interface translation and then builds the tabs and pages, so the first frame is painted
    before any engine exists. The attached flags of the window records in the configuration
    are the single source of truth: every attach or detach writes its flag before any window
    is created or deleted.

    It answers commands 19 to 29 (detach and attach pages, open extra windows) and passes the
    others on to the application.
*/
class MainComponent final : public juce::Component,
                            public juce::Button::Listener,
                            public juce::MultiTimer,
                            public juce::ApplicationCommandTarget,
                            public RecordPlaySidebar::Listener,
                            public WindowCloser,
                            public ZorventaTunerPage,
                            public juce::FileDragAndDropTarget,
                            public WindowLayoutSource,
                            public TunerTypeChooser::Listener,
                            public TonePlayTypeChooser::Listener,
                            public MetTypeChooser::Listener
{
public:
    class CustomTabbedComponent;
    class CustomTooltipWindow;

    /** Tab indices (the Prefs tab moves to 4 in the phone layout, which has no Custom tab). */
    enum Tab { tunerTab = 0, soundTab = 1, analysisTab = 2, metroTab = 3, customTab = 4 };

    /** Timers beyond the six of the tabs and gestures: the wait for a window to hold the
        tooltip window, the count-in overlay's poll, the open practice-timer panel's countdown
        and the delayed view of a finished event. */
    enum ExtraTimers { tooltipWindowTimer = 6, countInPollTimer = 7, practiceTimerPanelTimer = 8, viewFinishedEventTimer = 9 };

    /** The commands this component answers. */
    enum CommandIDs
    {
        openCustomLayoutWindowCmd = 19,
        toggleTunerWindowCmd = 20,
        togglePitchWheelWindowCmd = 21,
        togglePitchGridWindowCmd = 22,
        toggleStringTunerWindowCmd = 23,
        toggleKeyboardWindowCmd = 24,
        openWaveformAnalysisCmd = 25,
        openSpectralAnalysisCmd = 26,
        openHarmonicAnalysisCmd = 27,
        openNoteStaffCmd = 28,
        toggleMetronomeWindowCmd = 29
    };

    MainComponent();
    ~MainComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void buttonClicked (juce::Button*) override {}

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** The menu bar's model (the application). */
    void setMenuBarModel (juce::MenuBarModel* model);

    //==============================================================================
    // Tabs and pages

    /** Removes all tabs and adds them again with their pages or windows. */
    void rebuildTabs();
    /** Creates the tinted tab icons and puts them on the buttons. */
    void buildTabIcons();
    /** The tab-change handling (run by the tab component). */
    void tabChanged (int newIndex);
    /** Tells the tab's container and page(s) that their visibility changed, so they refresh. */
    void notifyPageShown (int tabIndex);
    /** Makes the next tab after from (cyclically) with an attached page current. */
    void selectNextAvailableTab (int from);
    /** The next tab after from that selectNextAvailableTab takes. */
    static int findNextAvailableTab (int from);
    /** Makes a valid tab current and refreshes it; other indices do nothing. */
    void selectTab (int index);
    int getPrefsTabIndex() const;

    void setTunerAttached (bool attached);
    void setStringTunerAttached (bool attached);
    void setPitchWheelAttached (bool attached);
    void setPitchGridAttached (bool attached);
    void setKeyboardAttached (bool attached);
    void setMetronomeAttached (bool attached);
    void setPreferencesAttached (bool attached);
    void setLayoutManagerAttached (bool attached);
    /** After a Sound mode was detached, shows a mode that is still attached. */
    void selectAttachedSoundMode();
    /** Attaches everything and closes the extra windows. */
    void attachAllPages();
    /** Any page detached or an analysis window open (custom-layout windows do not count). */
    bool hasDetachedWindows() const;

    static bool isTunerAttached();
    static bool isStringTunerAttached();
    static bool isPitchWheelAttached();
    static bool isPitchGridAttached();
    static bool isKeyboardAttached();
    static bool isMetronomeAttached();
    static bool isPreferencesAttached();
    static bool isLayoutManagerAttached();
    static bool isTunerTabAvailable();
    static bool isSoundTabAvailable();

    void openAnalysisWindow (int plotType);
    void openCustomLayoutWindow();
    void closeWindow (juce::Component* window) override;
    /** Shows the "Media Files" window (created on the first request). */
    void showFilesRequested();

    /** The number of open analysis windows. */
    int getNumAnalysisWindows() const noexcept { return (int) analysisWindows.size(); }
    int getNumCustomLayoutWindows() const noexcept { return (int) customLayoutWindows.size(); }

    /** Copies the page windows into the layout (the main window's bounds are copied by the
        caller). */
    void saveWindowStates (WindowLayoutState& layout);
    void captureWindowLayout (WindowLayoutState& layout) override;
    /** Restores a stored window-layout preset: everything attached first, then the preset's
        windows opened. An index out of range changes nothing. */
    void applyWindowLayoutPreset (int index);
    /** Gives the Custom tab the stored tree of the configuration on a later pass of the
        message loop (once the window is on screen). */
    void postCustomLayoutRestore();
    /** Tells every open layout-preset list to rebuild itself. */
    RefreshPresetsBroadcaster& getRefreshPresetsBroadcaster() noexcept { return refreshPresetsBroadcaster; }

    //==============================================================================
    // Page switching

    void switchToTargetTuner();
    void switchToStringTuner();
    /** Connects a tuner page's menus, file browser and bubbles to this component. */
    void installTunerPageHooks (TunerPage& page);
    void installAnalysisPageHooks (AnalysisPage& page);
    /** The Sound tab's mode (TonePlayType). */
    void setSoundPlayType (int playType);
    void showAutoExercisePanel();
    /** The application's back key: closes the current page's topmost pop-up; false when there
        was nothing to close. */
    bool backButtonPressed();
    void setRecordSidebarVisible (bool visible);
    void refreshRecordSidebars();
    void recordPlayStateChanged (RecordPlaySidebar*) override {}
    void showFilesRequested (RecordPlaySidebar*) override { showFilesRequested(); }

    //==============================================================================
    // Commands of the application that act through this component

    void showPreferences();
    void chooseInstrumentSound();
    void showMetronomeOptions();
    bool copySelectedPresets();
    bool pasteCopiedPresets();
    bool isMetronomePresetEditorShowing() const;
    void refreshLayoutManager();
    void showPitchStatsOptions (juce::Component* source);

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override;
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override;
    bool perform (const InvocationInfo&) override;

    //==============================================================================
    // Tab buttons and gestures

    /** A click on a tab button, before the button's own handling; true when handled. */
    bool tabButtonClicked (int tabIndex, const juce::ModifierKeys& modifiers);
    /** The right-click menu of a tab (commands of its pages); nothing for Custom and Prefs. */
    void showTabMenu (int tabIndex);
    /** The commands a tab's menu lists. */
    static juce::Array<juce::CommandID> getTabMenuCommands (int tabIndex);

    /** A row of the Tuner tab's chooser: 0 the target tuner, 1 the string tuner. */
    void tunerTypeChosen (TunerTypeChooser* chooser, int row) override;
    void tonePlayTypeChosen (TonePlayTypeChooser* chooser, int row);
    void playTypeChosen (TonePlayTypeChooser* chooser, int row) override  { tonePlayTypeChosen (chooser, row); }
    void metTypeChosen (MetTypeChooser* chooser, int row) override;

    void showLevelMixer();
    void hideLevelMixer();
    bool isLevelMixerShown() const noexcept { return mixerShown; }
    SwipeOutMixerView* getLevelMixer() const noexcept { return levelMixer.get(); }
    /** Puts the mixer where a drag of the mixer's own header has taken it. */
    void moveLevelMixerWithDrag (const juce::MouseEvent& event);

    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int, int) override;

    //==============================================================================
    // Services

    /** Shows a short message in a bubble for durationMs (never expires below 1); a new bubble
        replaces the previous at once. With a target it points at the target inside the target's
        window, else at the top centre of this component. */
    void showBubbleMessage (const juce::String& text, int durationMs, juce::Component* target, int width);
    void setActivitySpinnerVisible (bool visible);
    /** Re-applies the current tab and refreshes every detached page; relayout also runs their
        layouts while keeping their bounds. */
    void refreshAllPages (bool relayout);
    /** Puts the icon of each tab's current mode on its button (the selected tint on the
        current tab). */
    void updateTabIcons();
    void applyInstrumentRangeToSoundPage();

    /** Shows (creating) or hides (deleting) the statistics overlay over the whole component,
        with a 300 ms fade when animate is set. */
    void showStatsPage (bool show, bool animate);
    bool isStatsPageVisible() const;
    /** Shows the session overlay for a time range (a live session) or a stored timed event
        (range (0, 0) and the event's id); a visible statistics overlay is swapped for it. */
    void showSessionPage (SessionTimeRange range, bool liveSession, juce::int64 timedEventId);
    void hideSessionPage (bool animate);
    /** Shows (creating) the practice-streaks panel over the whole component, with the start
        line of a first showing or of a later one, or hides and deletes it (faded when
        animate). A tap on its circle hides it animated. */
    void showStreaksOnboarding (bool show, bool animate, bool firstTime);
    bool isStreaksPanelShown() const noexcept { return streaksPanelShown; }
    /** Whether the streaks panel, the statistics or the session page covers the window. */
    bool isOverlayShowing() const;
    /** Opens the "Pitch Stretch Options" call-out pointing at source. */
    void showPitchStretchCallout (juce::Component* source);

    //==============================================================================
    // Practice timer

    /** Opens the practice-timer menu in a call-out pointing at source: start, finish or view
        a timed event, the timer panel, the current session or all activity. */
    void showPracticeTimerMenu (juce::Component* source);
    /** Runs the action of the chosen menu row. */
    void practiceTimerMenuItemChosen (GenericItemChooser* chooser, int row);
    /** The menu's rows for the state of the timed events. */
    static juce::Array<GenericItemChooserItem> makePracticeTimerMenuItems (bool eventRuns, bool eventStored);
    /** Opens the practice-timer panel in a call-out pointing at source; while it is open it
        counts the running event down. */
    void showPracticeTimer (juce::Component* source);
    /** The panel's three actions. */
    void startPracticeTimer (bool withMetronome);
    void cancelPracticeTimer (bool stopMetronome);
    static void setPracticeTimerLength (double seconds);
    /** Brings an open panel up to date with the running event (its countdown step). */
    void updatePracticeTimerPanel();

    //==============================================================================
    // For the shell's own windows, the application and tests

    juce::TabbedComponent& getTabs() noexcept;
    juce::BubbleMessageComponent* getCurrentBubble() const noexcept { return currentBubble.get(); }
    const juce::String& getLastBubbleText() const noexcept { return lastBubbleText; }
    ImageSpinner* getActivitySpinner() const noexcept { return activitySpinner.get(); }
    juce::Component* getDropHighlight() const noexcept { return dropHighlightComponent.get(); }
    MetronomePage* getMetronomePanel() const noexcept { return metronomePanel.get(); }
    CountInView* getCountInView() const noexcept { return countInView.get(); }
    RecordPlaySidebar* getRecordSidebar() const noexcept { return recordSidebar.get(); }
    StatsPage* getStatsPage() const noexcept { return statsPage.get(); }
    SessionPage* getSessionPage() const noexcept { return sessionPage.get(); }
    StreaksOnboardView* getStreaksPanel() const noexcept { return streaksPanel.get(); }
    PitchStretchViewNav* getPitchStretchNav() const noexcept { return pitchStretchNav.get(); }
    juce::CallOutBox* getPitchStretchCallOut() const noexcept { return pitchStretchCallOut.get(); }
    TimerDisplayView* getPracticeTimerPanel() const noexcept;
    bool isPanelShown() const noexcept { return panelShown; }
    juce::Rectangle<int> getPanelShownBounds() const noexcept { return panelBoundsShown; }
    juce::Rectangle<int> getPanelHiddenBounds() const noexcept { return panelBoundsHidden; }
    juce::MenuBarComponent* getMenuBar() const noexcept { return menuBar.get(); }
    /** True until the start-up timer has restored the last page (tab changes until then are
        not stored). */
    bool isStartupTabPending() const noexcept { return startupTabPending; }

    CustomTooltipWindow* getTooltipWindow() const noexcept { return tooltipWindow; }

    TunerPage* getTunerPage() const noexcept { return tunerPage.get(); }
    MetronomePage* getMetronomePage() const noexcept { return metronomePage.get(); }
    ToneGenPage* getSoundPage() const noexcept { return soundPage.get(); }
    ToneGenPage* getStringTunerPage() const noexcept { return stringTunerPage.get(); }
    AnalysisPage* getAnalysisPage() const noexcept { return analysisPage.get(); }
    PreferencesView* getPreferencesView() const noexcept { return preferencesView.get(); }
    CustomLayoutView* getCustomLayoutView() const noexcept { return customLayoutView.get(); }

    TunerWindow* getTunerWindow() const noexcept { return tunerWindow.get(); }
    MetronomeWindow* getMetronomeWindow() const noexcept { return metronomeWindow.get(); }
    PreferencesWindow* getPreferencesWindow() const noexcept { return preferencesWindow.get(); }
    SoundWindow* getPitchWheelWindow() const noexcept { return pitchWheelWindow.get(); }
    SoundWindow* getPitchGridWindow() const noexcept { return pitchGridWindow.get(); }
    SoundWindow* getStringTunerWindow() const noexcept { return stringTunerWindow.get(); }
    SoundWindow* getKeyboardWindow() const noexcept { return keyboardWindow.get(); }
    LayoutManagerWindow* getLayoutManagerWindow() const noexcept { return layoutManagerWindow.get(); }
    PlayFilesWindow* getPlayFilesWindow() const noexcept { return playFilesWindow.get(); }
    AnalysisWindow* getAnalysisWindow (int i) const;
    juce::CallOutBox* getOpenChooserCallOut() const;

    /** The icon drawn for a tab (the normal and selected tints of its current mode). */
    const juce::Image& getTabIcon (int tabIndex, bool selected) const;

private:
    // The constructor's steps, in the order it takes them.
    /** The hooks through which the pages and the controller reach the shell; starts the engine. */
    void installShellHooks();
    /** The tab bar and the pages it shows. */
    void createPages();
    /** The Sound modes and the layout manager that were detached open again in their windows. */
    void reopenDetachedPageWindows();
    /** The analysis and custom-layout windows of the stored layout open again. */
    void reopenLayoutWindows();
    /** The metronome panel of the compact layout, its hint and the count-in view. */
    void createMetronomePanel();
    /** The record/play strip along the left edge. */
    void createRecordSidebar();
    /** The menu bar, the drop highlight and the touch overlay on top of everything. */
    void createMenuBarAndOverlays();

    void timerCallback (int timerID) override;
    void createTooltipWindowOnceInAWindow();
    void pollCountIn();

    static ZVConfig& config();

    /** The shape of an icon in the two tab tints, appended to the two lists. */
    static void addTintedIconVariants (juce::Array<juce::Image>& normal, juce::Array<juce::Image>& selected,
                                       const juce::Image& source);
    static juce::Image loadIcon (const char* resourceName);
    juce::Component* getTabContainer (int tabIndex) const;
    void setTabButtonAlpha (int tabIndex, bool full);
    void addKeyListenerTo (juce::Component* window);
    void showTypeChooser (int tabIndex, std::unique_ptr<juce::Component> chooser,
                          juce::Component::SafePointer<juce::CallOutBox>& slot, int timerID);
    void bringToFront (juce::Component* window);
    void attachPageToContainer (juce::Component* page, int tabIndex);
    void animateTo (juce::Component& component, juce::Rectangle<int> bounds, int ms);
    void dismissCallOutOf (juce::Component& content);
    void fadeInOverlay (juce::Component& overlay);
    void removeOverlay (juce::Component& overlay, bool animate);
    static ZVConfig::MetronomePreset& activeMetronomePreset();
    juce::Rectangle<int> mixerBounds (bool shown) const;

    RefreshPresetsBroadcaster refreshPresetsBroadcaster;
    std::unique_ptr<PlayFilesWindow> playFilesWindow;
    std::unique_ptr<TunerWindow> tunerWindow;
    std::unique_ptr<MetronomeWindow> metronomeWindow;
    std::unique_ptr<PreferencesWindow> preferencesWindow;
    std::unique_ptr<SoundWindow> pitchWheelWindow, pitchGridWindow, stringTunerWindow, keyboardWindow;
    std::unique_ptr<LayoutManagerWindow> layoutManagerWindow;
    std::vector<std::unique_ptr<AnalysisWindow>> analysisWindows;
    std::vector<std::unique_ptr<CustomLayoutWindow>> customLayoutWindows;
    std::unique_ptr<SwipeOutMixerView> levelMixer;
    std::unique_ptr<TunerPage> tunerPage;
    std::unique_ptr<MetronomePage> metronomePage;
    std::unique_ptr<AnalysisPage> analysisPage;
    std::unique_ptr<ToneGenPage> soundPage;
    std::unique_ptr<ToneGenPage> stringTunerPage;
    std::unique_ptr<PreferencesView> preferencesView;
    std::unique_ptr<CustomLayoutView> customLayoutView;
    CustomTooltipWindow* tooltipWindow = nullptr;   // owned; its destructor clears this pointer

    bool startupTabPending = true;
    bool firstSoundTypeClick = true, firstTunerTypeClick = true, firstMetTypeClick = true;
    bool soundTabJustSelected = false, tunerTabJustSelected = false, metroTabJustSelected = false;
    bool swipeDownArmed = false, mixerSwipeArmed = false, mixerPulledFar = false, mixerShown = false;

    std::unique_ptr<CustomTabbedComponent> tabs;
    std::unique_ptr<ImageSpinner> activitySpinner;
    std::unique_ptr<CountInView> countInView;
    std::unique_ptr<MetronomePage> metronomePanel;
    std::unique_ptr<juce::Label> panelHintLabel;
    std::unique_ptr<RecordPlaySidebar> recordSidebar;
    juce::Rectangle<int> hintBoundsShown, hintBoundsHidden, panelBoundsShown, panelBoundsHidden;
    bool panelDraggingDown = false, panelDraggingUp = false, panelShown = false, portrait = true;

    std::unique_ptr<juce::BubbleMessageComponent> currentBubble;
    std::unique_ptr<StreaksOnboardView> streaksPanel;
    std::unique_ptr<StatsPage> statsPage;
    std::unique_ptr<SessionPage> sessionPage;
    bool streaksPanelShown = false;
    juce::Component::SafePointer<juce::CallOutBox> tonePlayTypeCallOut, tunerTypeCallOut, metTypeCallOut;
    std::unique_ptr<PitchStretchViewNav> pitchStretchNav;
    std::unique_ptr<juce::CallOutBox> pitchStretchCallOut;
    juce::Component::SafePointer<TimerDisplayView> practiceTimerPanel;
    juce::Component::SafePointer<juce::Component> practiceTimerMenuSource;
    juce::int64 eventToView = 0;
    std::array<juce::Array<juce::Image>, 2> tabIcons;       // default icon of each tab: normal, selected
    std::array<juce::Array<juce::Image>, 2> soundIcons, tunerIcons, metroIcons, customIcons, prefsIcons;
    std::unique_ptr<juce::DrawableRectangle> dropHighlight;
    std::unique_ptr<juce::Component> dropHighlightComponent;
    std::unique_ptr<juce::MenuBarComponent> menuBar;
    juce::Component::SafePointer<juce::Component> windowToFront;
    std::unique_ptr<VisualTouchInterface> touchOverlay;
    juce::String lastBubbleText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
