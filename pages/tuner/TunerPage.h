#pragma once

#include "app/ViewContext.h"

#include "widgets/DelayedCalls.h"
#include "pages/ZorventaTunerPage.h"
#include "pages/metronome/TempoFlasher.h"
#include "pages/recording/RecordPlaySidebar.h"
#include "pages/recording/RecordPlaybackView.h"
#include "pages/tonegen/IntervalChooser.h"
#include "pages/tuner/TargetSmiley.h"
#include "pages/tuner/TunerOptionView.h"
#include "pages/tuner/TunerOptionViewManager.h"
#include "pages/tuner/TunerPageMetrics.h"
#include "pages/common/TunerReadout.h"
#include "widgets/ParticleSystem.h"
#include "widgets/PitchStatsBar.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/QuorTextButton.h"
#include "widgets/VisualTouchInterface.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The tuner tab's page: the live note name, cents and frequency of the input around the
    visual tuner (target face, tuner bar and pitch wheel), with the header buttons for the
    metronome and the temperament, the instrument mode button, the reference-tone row and
    the in-tune statistics.

    While the page is showing, a 50 ms timer reads the live tuner of AppState (nothing is
    shown until the engine exists) and moves the labels and the visual tuner; labels are grey
    while no pitch is heard and green while the note is within the in-tune range of the mode.

    Touches: the transposition text opens the transposition chooser, the note name plays the
    note last heard, the statistics open the practice-timer menu (a long press: the
    statistics options), and a swipe from the left edge opens the record/play sidebar.
*/
class TunerPage final : public juce::Component,
                        public ZorventaTunerPage,
                        private juce::Timer,
                        private juce::ChangeListener,
                        private juce::Button::Listener,
                        private IntervalChooser::Listener,
                        private RecordPlaySidebar::Listener,
                        private juce::MidiKeyboardState::Listener,
                        public TunerOptionViewManager
{
    // First: the children's initialisers below name it.
    const ViewContext context;

public:
    /** With showHeaderControls the metronome and temperament buttons, the statistics and
        the practice row are shown (the tab and the tuner window; split panes go without). */
    TunerPage (ViewContext context, bool showHeaderControls);
    ~TunerPage() override;

    //==============================================================================
    /** Shows the page's own record/play sidebar exactly while the shared open state is set,
        unless the application shell shows its sidebar on every page
        ("recordingSidebarAlwaysOn"). Called by the shell when the open state changes. */
    void updateRecordSidebarVisibility();
    /** Shows or hides the page's own sidebar and lays the page out again. */
    void setSidebarShown (bool shouldBeShown);
    bool isSidebarShown() const noexcept  { return sidebarShown; }
    RecordPlaySidebar& getRecordSidebar() noexcept  { return recordSidebar; }

    /** How far a swipe from the left edge must go to open the sidebar. */
    static constexpr int sidebarSwipeOpenDistance = 40;
    /** Presses on the statistics held longer than this (ms) open the statistics options. */
    static constexpr juce::uint32 practiceLongPressMs = 700;

    //==============================================================================
    // What the owner (the application shell) does for the page; each does nothing while unset.

    /** The sidebar's "Show Files": the owner opens the recordings. */
    std::function<void()> onShowFilesRequested;
    /** The tuner-mode button: the owner swaps the tab to the string tuner. */
    std::function<void()> onStringTunerRequested;
    /** A short press on the statistics: the practice-timer menu beside the given bar. */
    std::function<void (juce::Component& anchor)> onShowPracticeTimerMenu;
    /** A long press on the statistics: the statistics options beside the given bar. */
    std::function<void (juce::Component& anchor)> onShowPitchStatsOptions;
    /** Shows a help bubble pointing at a control; unset, the bubble goes through ActionBridge
        without a target. */
    std::function<void (const juce::String& text, int milliseconds, juce::Component* target, int width)> onBubbleMessage;

    //==============================================================================
    /** One tick of the readouts (the timer's work): reads the live tuner and updates the
        labels and the visual tuner. Does nothing while AppState has no live tuner. */
    void updateReadouts();

    /** Refreshes every settings label, the button states and the optional rows. */
    void updateLabels();
    /** Refreshes the visual tuner, the sidebar, the face and the practice highlight. */
    void refreshSubviews();

    /** The last readout taken by updateReadouts. */
    const TunerReadout& getLastReadout() const noexcept  { return lastReadout; }
    /** True while the note labels carry the in-tune colour. */
    bool isShowingInTune() const noexcept  { return inTuneColourShown; }
    /** True while no pitch is heard (the labels are grey). */
    bool isShowingIdle() const noexcept;
    /** The transposed mean of the medium smoother at the last readout with a pitch (0: none). */
    float getLastPitch() const noexcept  { return lastPitch; }

    /** The call-out the page has open (mode, key and temperament, interval, transposition), or null. */
    juce::CallOutBox* getOpenCallOut() const noexcept  { return callOut.getComponent(); }

    /** Opens the transposition chooser pointing at a 5 x 5 area around a page position. */
    void showTransposeChooser (juce::Point<int> at);
    /** Opens the key and temperament pop-up beside the temperament button. */
    void showKeyTemperamentPopup();
    /** Opens the instrument mode and in-tune range panel beside the mode button. */
    void showModeRangeView();
    /** Opens the interval list of reference tone i (0..2) beside its button. */
    void showIntervalChooser (int index);
    /** Switches reference tone i (0..2) on or off. */
    void toggleReferenceDrone (int index);
    /** Switches between the chosen temperament and equal temperament. */
    void toggleTemperament();
    /** The temperament button's tap and its long press (or right click). */
    void onTemperamentTap();
    void onTemperamentHold();

    //==============================================================================
    QuorTextButton& getTemperamentButton() noexcept  { return temperamentButton; }
    QuorTextButton& getModeButton() noexcept         { return modeButton; }
    QuorTextButton& getMetronomeButton() noexcept    { return metronomeButton; }
    QuorDrawableButton& getPitchRefButton() noexcept { return pitchRefButton; }
    QuorDrawableButton& getTunerModeButton() noexcept { return tunerModeButton; }
    QuorTextButton& getHoldFirstButton() noexcept    { return holdFirstButton; }
    QuorTextButton& getKeyFollowButton() noexcept    { return keyFollowButton; }
    QuorTextButton& getIntervalButton (int i) noexcept  { return intervalButtons[(size_t) i]; }
    QuorTextButton& getQuickTransposeButton (int slot) noexcept  { return *quickTransposeButtons[(size_t) slot]; }
    juce::ImageButton& getShowPlayRecButton() noexcept  { return showPlayRecButton; }
    juce::Label& getModeLabel() noexcept             { return skillModeLabel; }
    juce::Label& getRangeLabel() noexcept            { return skillRangeLabel; }
    TempoFlasher& getTempoFlasher() noexcept         { return tempoFlasher; }
    TunerOptionView& getOptionView() noexcept        { return optionView; }
    PitchStatsBar& getStatsBar() noexcept            { return statsBar; }
    TargetSmiley& getSmiley() noexcept               { return smiley; }
    ParticleSystem& getParticles() noexcept          { return particles; }
    juce::Component& getMixerHint() noexcept         { return mixerHint; }

    /** The page areas a press acts on (page coordinates, empty until the first layout). */
    juce::Rectangle<float> getPracticeArea() const noexcept       { return practiceArea; }
    juce::Rectangle<float> getTranspositionArea() const noexcept  { return transpositionArea; }
    juce::Rectangle<float> getPitchWheelArea() const noexcept     { return pitchWheelArea; }
    juce::Rectangle<int> getMixerHintShownBounds() const noexcept { return mixerHintShownBounds; }
    juce::Rectangle<int> getMixerHintRestBounds() const noexcept  { return mixerHintRestBounds; }

    /** Starts the 50 ms readouts after refreshing the labels and the flasher (the page shows). */
    void startReadouts();
    /** Stops the readouts and the flasher and ends the reference-tone mode (the page hides). */
    void stopReadouts();
    /** True between startReadouts and stopReadouts. */
    bool areReadoutsRunning() const noexcept  { return readoutsRunning; }

    /** Names the quick-transpose buttons after their slots and turns on the one in force. */
    void updateQuickTransposeButtons();
    /** Transposes by the quick-transpose slot of a button and announces it. */
    void selectQuickTranspose (int slot);
    /** The metronome button: the first tap only explains it, later taps start and stop it. */
    void metronomeTapped();
    /** The status line of a running recording or of a playing file (hidden otherwise). */
    void updateRecordingStatus();
    /** The practice time of the running session and the streak (at most twice a second). */
    void updatePracticeTime();

    /** Plans the one-time help bubbles for a page just shown: the mode tip 4 s later, or
        once that was seen, the tuner-type tip (each only until its flag is set). */
    void scheduleHelpTips (juce::uint32 now);
    /** Shows a planned help bubble whose time has come (called by the readout timer). */
    void showDueHelpTips (juce::uint32 now);

    /** Hooks for the tuner options, built apart from the page (nothing happens while unset). */
    std::function<void (juce::Component& anchor)> onShowTunerOptions, onShowTargetOptions;
    void showTunerOptions (juce::Component& anchor);
    void showTargetOptions (juce::Component& anchor);

    /** The figures of the last layout. */
    const TunerPageMetrics& getMetrics() const noexcept  { return metrics; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    static constexpr int timerPeriodMs = 50;

private:
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}
    void intervalChosen (IntervalChooser*, int index, int semitones) override;
    void recordPlayStateChanged (RecordPlaySidebar*) override;
    void showFilesRequested (RecordPlaySidebar*) override;
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;

    void createChildren();
    void createHeaderAndStatus();
    void createReferenceRow();
    void updateTimer();
    void updateReferenceRow();
    void setNoteColour (juce::Colour);
    void enterIdle();
    void leaveIdle();
    /** How much the pitch wheel's letters and dividers show while no finger is on it. */
    float wheelAlphaWithoutTouch() const;
    void updateStatistics (const TunerFields&, const TunerReadout&);
    void updateWheel (const TunerReadout&, bool wheelInUse);
    void updateCentreCents (const TunerReadout&, bool target);
    // The readout tick's steps, in the order updateReadouts() takes them.
    struct ReadoutStyle;
    void showNoteAndCentsLabels (const ReadoutStyle&);
    void setNoteAndCentsTexts (const TunerReadout&, const ReadoutStyle&);
    void updateHeardReadouts (const TunerFields&, const TunerReadout&, const ReadoutStyle&);
    void updateSilentReadouts (const TunerFields&, const ReadoutStyle&);
    void updateInTuneColour (bool inTune, bool wheelInUse);
    void updateVisualTuner (const TunerFields&, const TunerReadout&, const ReadoutStyle&);
    void moveTargetFace (const TunerFields&, const TunerReadout&);
    void moveTunerBar (const TunerFields&, const TunerReadout&);
    void showTargetLevel (const TunerFields&);
    void followIdleState (bool heard);
    void returnWheelAfterTouch();
    // The layout's steps, in the order resized() takes them.
    struct LayoutBoxes;
    void buildStatsBox (LayoutBoxes&, bool showTimeStreaks);
    void buildNoteAndCentsBoxes (LayoutBoxes&);
    void buildReferenceBoxes (LayoutBoxes&, bool portrait);
    void buildHeaderRow (LayoutBoxes&, bool portrait, float headerHeight, float statsHeight);
    void applyReadoutFonts();
    void layoutHandPlaced (const juce::Rectangle<int>& content);
    void keepTouchAreas (juce::Rectangle<float> practice, juce::Rectangle<float> pitchWheel,
                         juce::Rectangle<float> transposition);
    void placeHints();
    bool isJapaneseNamingSystem() const;
    void startEntranceHint();
    void showBubble (const char* text, int milliseconds, juce::Component* target);
    bool wheelTouchActiveOrPending() const noexcept  { return touchStartTime != 0.0 || lastTouchTime != 0.0; }
    void showInCallOut (std::unique_ptr<juce::Component> content, juce::Component& target);
    void showInCallOut (std::unique_ptr<juce::Component> content, juce::Rectangle<int> pageArea);
    void announcePitchSettings();

    const bool showHeaderControls;

    // Declared before every child that uses them.
    ZVTBigTextLookAndFeel bigText14 { 14.0f }, bigText20 { 20.0f };
    TargetSmiley smiley { context };
    ParticleSystem particles;

    bool inTuneColourShown = false;
    bool readoutsRunning = false;
    bool hintsScheduled = false;
    int tunerStyleShown = 1;
    float lastPitch = 0.0f;
    float wheelAngle = 0.0f;   ///< radians the wheel mask is turned by
    juce::Image wheelMaskSource, wheelMaskTurned;
    TunerReadout lastReadout;

    const juce::Colour inTuneColour { juce::Colour::fromFloatRGBA (0.0f, 1.0f, 0.2f, 1.0f) };
    const juce::Colour idleColour { juce::Colour::fromFloatRGBA (0.4f, 0.4f, 0.4f, 1.0f) };
    juce::Colour normalColour { juce::Colours::white };
    juce::Colour unchangedColour { 0xffb5b5b5 };
    const juce::Colour changedColour { juce::Colour::fromFloatRGBA (1.0f, 0.7f, 0.0f, 1.0f) };
    const juce::Colour temperedColour { juce::Colour::fromFloatRGBA (1.0f, 0.6f, 0.3f, 1.0f) };

    // Children, in the order they lie on the page (later ones above).
    TempoFlasher tempoFlasher { context };
    TunerOptionView optionView { context, this, 0 };
    juce::Label topTemperamentLabel, noteNameLabel, centsOffsetLabel, centsStaticLabel, sharpFlatLabel, octaveNumLabel,
                transposeLabel, aRefLabel, hertzLabel, equalCentsOffsetLabel, recordingInfoLabel;
    juce::ImageButton showPlayRecButton { "showPlayRecButton" };
    RecordPlaybackView playRecView { false, true, context };
    RecordPlaySidebar recordSidebar { true, context };
    juce::Label recHintLabel;
    juce::ImageComponent mixerHint;
    QuorTextButton metronomeButton { "metronomeButton" };
    juce::Label metroTempoLabel, metroStaticLabel;
    QuorTextButton temperamentButton { "temperamentButton" };
    juce::Label temperamentLabel, temperamentStaticLabel, keyNoteLabel;
    QuorTextButton modeButton { "modeButton" };
    QuorDrawableButton pitchRefButton { "pitchref", QuorDrawableButton::ImageOnButtonBackground };
    QuorTextButton holdFirstButton { "holdFirstButton" };
    std::array<QuorTextButton, 3> intervalButtons { QuorTextButton ("interval1"), QuorTextButton ("interval2"), QuorTextButton ("interval3") };
    juce::Label intervalInfoLabel;
    juce::ImageComponent headphoneImage;
    juce::Label recommendedLabel;
    QuorTextButton keyFollowButton { juce::translate ("Key Follow") };
    juce::Label skillModeLabel, skillRangeLabel;
    PitchStatsBar statsBar;
    juce::Label tapStatsLabel, totalDurationLabel, timeCounterLabel, streakDaysLabel;
    juce::ImageComponent streakIcon;
    QuorDrawableButton tunerModeButton { "tunermode", QuorDrawableButton::ImageOnButtonBackground };
    std::vector<std::unique_ptr<QuorTextButton>> quickTransposeButtons;
    VisualTouchInterface touchOverlay { context };

    // Layout results.
    TunerPageMetrics metrics;
    juce::Rectangle<float> practiceArea, transpositionArea, pitchWheelArea;
    juce::Rectangle<int> recHintPeekBounds, recHintRestBounds, mixerHintShownBounds, mixerHintRestBounds;
    float practiceHighlightAlpha = 0.0f;

    // Press state, set on mouse-down and cleared on mouse-up.
    bool practicePressed = false, transposePressed = false, tonePlaying = false, swipeTracking = false;
    juce::uint32 mouseDownTime = 0;

    bool sidebarShown = false;
    juce::uint32 recordingSeenSince = 0, lastPracticeTimeUpdate = 0;
    juce::uint32 modeTipDue = 0, tunerTypeTipDue = 0;
    juce::MidiKeyboardState* listenedKeyboard = nullptr;
    juce::Component::SafePointer<juce::CallOutBox> callOut;
    juce::Component::SafePointer<IntervalChooser> openIntervalChooser;

    /** The page's hints and tips that wait a while; declared last, so they go first. */
    DelayedCalls delayedCalls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerPage)
};
