#pragma once

#include "app/ViewContext.h"

#include "pages/ZorventaTunerPage.h"
#include "pages/analysis/AudioLiveScrollingDisplay.h"
#include "pages/analysis/ColourKey.h"
#include "pages/analysis/HarmonicsView.h"
#include "pages/analysis/IntervalTrainerView.h"
#include "pages/analysis/SpectralView.h"
#include "pages/common/NoteNameButtonLook.h"
#include "pages/metronome/TempoFlasher.h"
#include "pages/recording/RecordPlaySidebar.h"
#include "pages/recording/RecordPlaybackView.h"
#include "pages/tuner/TargetSmiley.h"
#include "pages/tuner/TunerOptionView.h"
#include "pages/tuner/TunerOptionViewManager.h"
#include "widgets/DelayedCalls.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/ParticleSystem.h"
#include "widgets/PitchStatsBar.h"
#include "widgets/QuorChoiceButton.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/QuorSlider.h"
#include "widgets/QuorTextButton.h"
#include "widgets/VisualTouchInterface.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <set>
#include <vector>

/** The analysis tab's page: one of five live plots of the input (the waveform with its pitch
    trace, the spectrum, the harmonics, the note staff, the interval trainer) beside the tuner
    read-outs (note, cents, frequency, the target or bar tuner), with the status line of a
    recording or an analysed playback, the in-tune statistics, the practice and streak
    counters, the quick-transposition buttons and the record/play side panel.

    It is made in three settings: the tab (its plot choice is stored in "show_active_plot"),
    a detached analysis window, and a pane of a split layout (without the header buttons, the
    plot chooser and the read-out and status rows).

    The page is inert until it is shown: showing it puts the visible scrolling display into
    the controller's listening chain and starts the 50 ms timers (a page shown before the
    engines exist joins the chain on the first tick that finds it); hiding it, a suspend of the
    application and its destruction take every display out of the chain again before
    anything else goes.

    Message thread only; the scrolling displays also run on the audio thread while they are
    in the chain.
*/
class AnalysisPage final : public ZorventaTunerPage,
                           public juce::Component,
                           private juce::Timer,
                           private juce::ChangeListener,
                           private juce::Button::Listener,
                           private juce::Slider::Listener,
                           private RecordPlaySidebar::Listener,
                           private QuorChoiceButton::Listener,
                           private GenericItemChooser::Listener,
                           public TunerOptionViewManager
{
    // First: the children's initialisers below name it.
    const ViewContext context;

public:
    /** The plots, by plot type. */
    enum PlotType { waveformPlot = 0, spectrumPlot = 1, harmonicsPlot = 2, staffPlot = 3, trainerPlot = 4 };

    /** saveSelectedPlot: the plot chooser's choice is stored (the tab). showHeaderControls:
        the metronome and temperament buttons, the plot chooser and the read-out and status
        rows are there (the tab and a detached window; a split-layout pane goes without). */
    AnalysisPage (ViewContext context, bool saveSelectedPlot, bool showHeaderControls);
    ~AnalysisPage() override;

    //==============================================================================
    // What the owner (the application shell) does for the page; each does nothing while unset.

    /** The side panel's "Show Files": the owner opens the recordings. */
    std::function<void()> onShowFilesRequested;
    /** A tap on the statistics or on the practice time: the practice-timer menu beside it. */
    std::function<void (juce::Component& anchor)> onShowPracticeTimerMenu;
    /** Shows a help bubble pointing at a control; unset, the bubble goes through the
        controller without a target. */
    std::function<void (const juce::String& text, int milliseconds, juce::Component* target, int width)> onBubbleMessage;

    //==============================================================================
    // Plots and their place in the listening chain (AnalysisPage.cpp).

    /** Shows the plot of that type (0..4); another value changes nothing but the stored type. */
    void setPlotType (int type);
    int getPlotType() const noexcept  { return plotType; }

    /** Hooks the visible scrolling display into the listening chain, starts the visible
        plot's timer and stops the hidden ones', takes the display settings from the
        configuration and restarts the page's timer. */
    void refreshDisplays();
    /** Stops the page's timer and the plots' timers and takes both scrolling displays out of
        the listening chain. */
    void detachDisplays();

    /** Grows the current plot over the whole page, or shrinks it back to its place. */
    void toggleExpandedPlot();
    bool isPlotExpanded() const noexcept  { return plotExpanded; }

    /** Listens to the transport, the recorder and the shared broadcasters once the transport
        exists; true when connected (now or before). */
    bool connectChangeListeners();
    void disconnectChangeListeners();
    bool areChangeListenersConnected() const noexcept  { return listenersConnected; }

    /** Refreshes the practice time and the streak (at most twice a second, while a session
        is open). */
    void updatePracticeCounters();

    /** True while both page timers would be running (the page shows). */
    bool isPageTimerRunning() const noexcept  { return isTimerRunning(); }

    //==============================================================================
    // Controls and the status line (AnalysisPageControls.cpp).

    /** Makes every control, toggle and label show the configuration and the engine state. */
    void updateControls();
    /** The status line: the running recording with its length, or the playing file. */
    void updateInfoText();
    /** Pushes the display settings into the plots and the side panel. */
    void applyDisplaySettings();

    /** A recorded length as the status line shows it: "3.0s", "3s", "1m5s", "1h2m5s". */
    static juce::String formatRecordedTime (float seconds);
    /** A practice duration as the counters show it: "%ds", "%dm%ds" or "%dh%dm%ds". */
    static juce::String formatCounterTime (double seconds);

    //==============================================================================
    // Live read-outs (AnalysisPageReadouts.cpp).

    /** One tick of the target style's read-outs (note, cents, frequency, the target view and
        its tone wheel, the statistics); nothing while there is no live tuner. */
    void updateTargetReadouts();
    /** One tick of the bar style's read-outs. */
    void updateBarReadouts();

    /** True while the note labels carry the in-tune colour. */
    bool isShowingInTune() const noexcept  { return inTuneShown; }
    /** The transposed medium mean of the last tick with a live tuner (0 or below: none). */
    float getLastShownNote() const noexcept  { return lastShownNote; }

    //==============================================================================
    // The user's input (AnalysisPageInput.cpp).

    /** Shows the page's own record/play side panel while the shared open state is set,
        unless the shell shows its own on every page. */
    void updateRecordPlayVisibility();
    bool isSidebarShown() const noexcept  { return sidebarShown; }

    /** Opens the plot-configuration menu beside its button. */
    void showPlotConfigMenu();
    /** The temperament button's click, and its right click or long press. */
    void temperamentClicked();
    void temperamentHeld();
    /** Selects quick-transposition slot i (0..3). */
    void selectQuickTranspose (int slot);
    /** Stops the note played by a tap on the note name (unless the sustain holds it). */
    void stopTapTone();
    /** The note a tap on the note name plays for a shown note: the nearest note moved by whole
        octaves into [lowest, highest] (clamped when the range is narrower than an octave). */
    static int tapToneNote (float shownNote, int lowest, int highest) noexcept;

    /** The call-out the page opened last, while it is open. */
    juce::CallOutBox* getOpenCallOut() const noexcept  { return openCallOut.getComponent(); }
    /** The plot-configuration menu while it is open. */
    GenericItemChooser* getPlotConfigMenu() const noexcept  { return plotConfigMenu.getComponent(); }
    bool isTapToneActive() const noexcept  { return tapToneActive; }

    //==============================================================================
    // Labels the controls set (AnalysisPageControls.cpp), for the tests.
    juce::Label& getTransposeLabel() noexcept                  { return transposeLabel; }
    juce::Label& getReferenceLabel() noexcept                  { return aRefLabel; }
    juce::Label& getKeyNoteLabel() noexcept                    { return keyNoteLabel; }
    juce::Label& getTemperamentLabel() noexcept                { return temperamentLabel; }

    //==============================================================================
    // Layout (AnalysisPageLayout.cpp).

    /** The band of the plot's toolbar at the last layout (page coordinates). */
    juce::Rectangle<int> getPlotToolbarBand() const noexcept   { return plotToolbarBand; }
    juce::Rectangle<int> getOptionsHintShownBounds() const noexcept  { return optionsHintShownBounds; }
    juce::ImageComponent& getOptionsHintImage() noexcept       { return optionsHintImage; }

    //==============================================================================
    // Read-outs (AnalysisPageReadouts.cpp).
    juce::Label& getOctaveNumLabel() noexcept                  { return octaveNumLabel; }
    juce::Label& getTotalDurationLabel() noexcept              { return totalDurationLabel; }

    //==============================================================================
    // The children, for the shell, the tests and the gallery.

    AudioLiveScrollingDisplay& getWaveformScroller() noexcept  { return waveformScroller; }
    AudioLiveScrollingDisplay& getStaffScroller() noexcept     { return staffScroller; }
    SpectralView& getSpectralView() noexcept                   { return spectralView; }
    HarmonicsView& getHarmonicsView() noexcept                 { return harmonicsView; }
    IntervalTrainerView& getIntervalTrainerView() noexcept     { return intervalTrainerView; }
    ColourKey& getColourKey() noexcept                         { return colourKey; }
    TunerOptionView& getTunerOptionView() noexcept             { return tunerOptionView; }
    RecordPlaySidebar& getRecordPlaySidebar() noexcept         { return recordPlaySidebar; }
    RecordPlaybackView& getPlayRecView() noexcept              { return playRecView; }
    QuorChoiceButton& getPlotTypeChooser() noexcept            { return plotTypeChooser; }
    QuorChoiceButton& getClefChooser() noexcept                { return clefChooser; }
    QuorTextButton& getMetronomeButton() noexcept              { return metronomeButton; }
    QuorTextButton& getTemperamentButton() noexcept            { return temperamentButton; }
    QuorTextButton& getModeButton() noexcept                   { return modeButton; }
    QuorDrawableButton& getPlotConfigButton() noexcept         { return plotConfigButton; }
    QuorDrawableButton& getThemeButton() noexcept              { return themeButton; }
    QuorSlider& getTimeSpanSlider() noexcept                   { return timeSpanSlider; }
    QuorSlider& getAmpScaleSlider() noexcept                   { return ampScaleSlider; }
    QuorTextButton& getQuickTransposeButton (int i) noexcept   { return *quickTransposeButtons[(size_t) i]; }
    int getNumQuickTransposeButtons() const noexcept           { return (int) quickTransposeButtons.size(); }
    PitchStatsBar& getPitchStatsBar() noexcept                 { return pitchStatsBar; }
    juce::Label& getInfoTextLabel() noexcept                   { return infoTextLabel; }
    juce::Label& getNoteNameLabel() noexcept                   { return noteNameLabel; }
    juce::Label& getCentsOffsetLabel() noexcept                { return centsOffsetLabel; }
    juce::Label& getHertzLabel() noexcept                      { return hertzLabel; }
    juce::Label& getTimeCounterLabel() noexcept                { return timeCounterLabel; }
    juce::Label& getRecHintLabel() noexcept                    { return recHintLabel; }
    TargetSmiley& getSmiley() noexcept                         { return smiley; }

    /** The areas the page's taps act on, from the last layout (page coordinates; empty when
        the item was not laid out). */
    juce::Rectangle<float> getNoteArea() const noexcept        { return noteArea; }
    juce::Rectangle<float> getReferenceArea() const noexcept   { return referenceArea; }
    juce::Rectangle<float> getStatsArea() const noexcept       { return statsArea; }
    juce::Rectangle<float> getActivityArea() const noexcept    { return activityArea; }
    juce::Rectangle<int> getRecHintShownBounds() const noexcept  { return recHintShownBounds; }
    /** The bounds the plots take when not expanded. */
    juce::Rectangle<int> getPlotBounds() const                 { return dummyParent.getBounds(); }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** How far a swipe from the left strip must go to open the side panel. */
    static constexpr int sidebarSwipeOpenDistance = 40;
    static constexpr int timerPeriodMs = 50;

private:
    //==============================================================================
    // Construction and lifecycle (AnalysisPage.cpp, AnalysisPageChildren.cpp).
    void createChildren();
    void createPlots();
    void createReadouts();
    void createToolbar();
    void createHeaderRow();
    void createSidePanel();
    void createChoosers();
    void createCounters();
    void createQuickTransposeButtons();
    void storeLabelFonts();
    void settleChildren();
    void listenToChildren();
    void attachVisibleDisplays();
    /** The display settings, the sliders and the controls from the configuration: the part of
        a refresh that leaves the listening chain and the engine alone. */
    void showSettings();
    juce::Component* getCurrentPlot() noexcept;
    void bringPlotControlsToFront();
    void timerCallback() override;
    void showOptionsHint();

    //==============================================================================
    // Controls and the status line (AnalysisPageControls.cpp).
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void mirrorPlotToolbar (const ZVConfig&);
    void applyTunerStyle();
    int currentTunerStyle() const noexcept;   ///< the stored style, clamped to 0 ... 2
    void showModeAndRange (const ZVConfig&);
    void showHeaderState (AppState&);
    void showTemperament (AppState&);
    void showKeyReferenceAndTransposition (ZVConfig&);
    void showPracticeHighlight (const AppState&);

    //==============================================================================
    // Read-outs (AnalysisPageReadouts.cpp).
    struct ReadoutTick;
    bool readLiveTuner (ReadoutTick&);
    void setReadoutNoteColour (juce::Colour);
    void showReadoutTexts (const ReadoutTick&, bool names, bool cents);
    bool followInTuneColour (bool inTune);
    void updateStatisticsBar (const ReadoutTick&, bool targetStyle);
    void fadeStatisticsBar();
    void showTargetLabels (bool names, bool cents);
    void showHeardTargetReadouts (const ReadoutTick&, bool names, bool cents, bool wheel);
    void showTargetLevel (const ReadoutTick&);
    void moveTargetView (const ReadoutTick&);
    void turnToneWheel (const ReadoutTick&);
    void followTargetIdle (bool heard, bool wheel);
    void revealWheelAfterTouch();
    void showBarLabels();
    void measureBarCents (ReadoutTick&);
    void moveTunerBar (const ReadoutTick&);
    void followBarIdle (bool heard);
    void showLevelAndHousekeep (const ReadoutTick&);
    bool isWheelUntouched() const noexcept;

    //==============================================================================
    // The user's input (AnalysisPageInput.cpp).
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override {}
    void recordPlayStateChanged (RecordPlaySidebar*) override;
    void showFilesRequested (RecordPlaySidebar*) override;
    void choiceButtonSelected (QuorChoiceButton*, int index, int ident) override;
    void itemChosen (GenericItemChooser*, int index) override;
    /** Installs the callbacks of the buttons, sliders, choosers and side panel the page
        answers; run once the children exist. */
    void connectInputCallbacks();
    void metronomeClicked();
    void startTapTone();
    bool isInSwipeStrip (juce::Point<float> pagePosition) const;
    void finishPageTap (const juce::MouseEvent& pageEvent, juce::Point<float> pagePosition);

    //==============================================================================
    // Layout (AnalysisPageLayout.cpp).
    /** One pass of resized: its flex boxes, rebuilt from empty, and its steps. */
    struct LayoutPass;

    //==============================================================================
    const bool saveSelectedPlot, showHeaderControls;

    // Declared before every child that uses them.
    ZVTBigTextLookAndFeel bigText13 { 13.0f };
    NoteNameButtonLook quickTransposeLook { 20.0f };   ///< the quick buttons name notes in the current system
    TargetSmiley smiley { context };
    ParticleSystem particles;
    juce::HashMap<juce::Component*, juce::Font> labelFonts { 101 };

    const juce::Colour inTuneColour { 0xff00ff33 }, noPitchColour { 0xff666666 };
    juce::Colour normalColour { juce::Colours::white };   ///< noteNameLabel's colour after construction
    const juce::Colour plainTextColour { 0xccffffff }, changedTextColour { 0xffffb200 };

    //==============================================================================
    // Children, in creation order (later ones above). Those marked "header" become children
    // only with the header controls.
    TempoFlasher tempoFlasher { context };
    juce::Component graphDummyParent, dummyParent;
    SpectralView spectralView;
    IntervalTrainerView intervalTrainerView { context };
    TunerOptionView tunerOptionView { context, this, 1 };
    juce::Label infoTextLabel;
    AudioLiveScrollingDisplay waveformScroller, staffScroller;
    ColourKey colourKey;
    HarmonicsView harmonicsView;
    juce::Label noteNameLabel, sharpFlatLabel, octaveNumLabel, centsOffsetLabel, centsStaticLabel,
                equalCentsOffsetLabel, hertzLabel;
    QuorTextButton modeButton { "mode Button" };
    juce::Label skillModeLabel, skillRangeLabel, transposeLabel, aRefLabel;
    QuorSlider timeSpanSlider;
    juce::Label freezeLabel;
    QuorSlider ampScaleSlider;
    QuorTextButton showWaveformOnlyButton { "showWaveformOnlyButton" }, showTuningOnlyButton { "showTuningOnlyButton" },
                   showBothWTButton { "showBothWTButton" };
    juce::TextButton showFreqButton { "showFreqButton" }, showHarmonicsButton { "showHarmonicsButton" };
    QuorTextButton metronomeButton { "metronomeButton" };              // header
    juce::Label metroTempoLabel, metroStaticLabel;
    QuorTextButton temperamentButton { "temperamentButton" };          // header
    juce::Label temperamentLabel, temperamentStaticLabel, keyNoteLabel;
    juce::ImageButton showPlayRecButton { "showPlayRecButton" };
    RecordPlaybackView playRecView { false, true, context };
    RecordPlaySidebar recordPlaySidebar { true, context };
    juce::Label recHintLabel;
    juce::ImageComponent optionsHintImage;
    QuorChoiceButton plotTypeChooser { context, {} };                  // header
    QuorChoiceButton clefChooser { context, {} };
    QuorDrawableButton themeButton { "themeButton", juce::DrawableButton::ImageOnButtonBackground };
    juce::DrawableRectangle highlightShape;   ///< the practice highlight behind the activity counters
    PitchStatsBar pitchStatsBar;
    juce::Label tapStatsLabel, totalDurationLabel, timeCounterLabel, streakDaysLabel;
    juce::ImageComponent streakImage;
    std::vector<std::unique_ptr<QuorTextButton>> quickTransposeButtons;
    QuorDrawableButton plotConfigButton { "plotConfigButton", juce::DrawableButton::ImageFitted };
    VisualTouchInterface visualTouchInterface { context };

    //==============================================================================
    // Page state.
    int plotType = waveformPlot;
    bool plotExpanded = false;
    bool listenersConnected = false;
    bool displaysAwaitChain = false;      ///< shown while there was no listening chain yet
    bool sidebarShown = false;
    bool inTuneShown = false;
    float lastShownNote = 0.0f;
    double wheelRootValue = 60.0;         ///< the tone wheel's root (middle C) for tempering its angle
    bool optionsHintShown = false;
    double wheelRevealSeconds = 1.5;
    juce::uint32 lastPracticeRefreshMs = 0;
    juce::uint32 relayoutDueMs = 0;       ///< 0: none

    // Layout results (AnalysisPageLayout.cpp).
    bool isPortrait = false, isTall = false;
    juce::Rectangle<float> noteArea, referenceArea, statsArea, activityArea;
    juce::Rectangle<int> recHintShownBounds, recHintHiddenBounds, optionsHintShownBounds, optionsHintHiddenBounds;
    juce::Rectangle<float> highlightBox;
    juce::Rectangle<int> plotToolbarBand;

    // Gesture state (AnalysisPageInput.cpp), set on a press and cleared on its release.
    bool tapToneActive = false, referencePressed = false, swipeArmed = false, areaPressed = false,
         swipeConsumed = false;
    int expandPending = 0;
    juce::int64 tapToneStartMs = 0;
    std::set<int> activeTouches;

    juce::Component::SafePointer<juce::CallOutBox> openCallOut;
    juce::Component::SafePointer<GenericItemChooser> plotConfigMenu;

    /** The page's delayed hints; declared last, so they go first. */
    DelayedCalls delayedCalls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnalysisPage)
};
