#pragma once

#include "app/ViewContext.h"
#include "widgets/DelayedCalls.h"
#include "pages/ZorventaTunerPage.h"
#include "pages/tonegen/IntervalChooser.h"
#include "pages/tonegen/KeyStringGridListener.h"
#include "pages/tonegen/ToneWheelListener.h"
#include "pages/metronome/TempoFlasher.h"
#include "pages/recording/RecordPlaySidebar.h"
#include "pages/recording/RecordPlaybackView.h"
#include "widgets/PitchStatsBar.h"
#include "widgets/PitchTargetView.h"
#include "widgets/PitchTunerBar.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/QuorTextButton.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ZVConfig;
class ToneWheel;
class ToneGridView;
class KeyStringGrid;
class CustomPianoKeyboardWrapper;
class TemperamentStore;
class KeyboardOptionsViewNav;
struct TunerFields;

/** How a tone generator page plays: 0 pitch wheel, 1 string tuner, 2 keyboard, 3 pitch grid. */
enum TonePlayType
{
    tonePlayWheel = 0,
    tonePlayStrings = 1,
    tonePlayKeyboard = 2,
    tonePlayGrid = 3
};

/** What the readouts show for one reading of the live tuner (pure: no page, no engine). */
struct ToneReadout
{
    bool stable = false, steady = false, inTune = false;
    int shownNote = 0;              ///< heard note minus the key offset, rounded
    float cents = 0.0f;             ///< from the (tempered) target
    double hertz = 0.0;
    float inTuneLimit = 0.0f;       ///< of the current instrument mode and range
    juce::String noteName, accidental, octave, centsText, equalCentsText, hertzText;

    /** heardNote: the main smoother's mean; slowNote its slow mean (used under
        "use_slow_response"); store may be null (equal temperament). */
    static ToneReadout compute (double heardNote, double slowNote, bool stable, bool steady,
                                int keyOffset, const ZVConfig& config, const TemperamentStore* store);

    /** The in-tune limit in cents of the current mode ("damp_mode") at its own range index. */
    static float currentInTuneLimit (const ZVConfig& config);
};

/** The "Sound" page: sounds reference tones and drones through the controller's tone slots and
    shows live readouts of the note heard on the input.

    One class serves the sound tab, the string-tuner tab, the detached sound windows and the
    custom-layout panes; the play type and two flags choose the variant. The page never drives
    the synthesiser itself: every tone is a tone slot of ActionBridge. The readouts run on a
    50 ms timer while the page is showing; hiding the page stops its timers and the microphone
    control but leaves sounding tones alone.

    The playing controls of each play type (pitch wheel, string pads, keyboard, pitch grid) and
    the choosers are separate widgets; the page keeps their places in its layout.
*/
class ToneGenPage final : public ZorventaTunerPage,
                          public juce::Component,
                          private juce::MultiTimer,
                          private juce::MidiKeyboardState::Listener,
                          private ToneWheelListener,
                          private KeyStringGridListener,
                          private IntervalChooser::Listener,
                          private juce::ChangeListener,
                          private juce::Button::Listener,
                          private RecordPlaySidebar::Listener
{
public:
    /** A page of the play type that works in the context: its configuration, controller and
        engines (none where the context has none). */
    ToneGenPage (ViewContext context, int playType, bool showTunerDisplay, bool isFullPage);
    ~ToneGenPage() override;

    int getPlayType() const noexcept { return playType; }

    /** Changes the play type (the shell's play-type choice); the owner then refreshes the page. */
    void setPlayType (int newPlayType);

    //==============================================================================
    // Entry points of the shell, the controller and the remote control.

    /** Re-applies the display preferences to the children. */
    void applyDisplayOptions();
    /** Brings every label, caption and toggle in line with the settings. */
    void updateSettingsLabels();
    /** Shows or hides the page's record/play strip from the shared sidebar state; never
        while the shell shows its own strip on every page. */
    void updateRecordPlayVisibility();
    /** Adapts the octave to the note range of the loaded instrument. */
    void applyInstrumentNoteRange();
    /** Opens the instrument chooser at its button (once the chooser exists). */
    void showInstrumentChooser();
    /** Shows or hides the auto-exercise panel's place on the page. */
    void setAutoExercisePanelVisible (bool show);
    /** The back key: closes the page's pop-up, or else its record/play strip (stopping a
        running recording); false when nothing was open. */
    bool handleBackButton();

    /** The page's own record/play strip (shown by a swipe from the left edge). */
    RecordPlaySidebar& getRecordPlaySidebar() noexcept { return *recordPlaySidebar; }
    bool isRecordSidebarShown() const noexcept         { return recordSidebarShown; }

    /** The red hint that follows a swipe from the left edge, and the mixer hint that slides
        in at the right edge each time the page is shown. */
    juce::Label& getRecHintLabel() noexcept            { return *recHintLabel; }
    juce::Component& getHintImage() noexcept           { return *hintImage; }
    juce::Rectangle<int> getHintImageShownBounds() const noexcept { return hintImageShownBounds; }
    juce::Rectangle<int> getRecHintShownBounds() const noexcept   { return recHintShownBounds; }
    /** The keyboard's drag hint, shown for a while on the first show of a keyboard page. */
    juce::Label& getKeyDragLabel() noexcept            { return *keyDragLabel; }

    /** The touch areas of the last layout: a tap on the readouts opens the transposition
        chooser, one on the statistics box the practice menus (empty where there is none). */
    juce::Rectangle<float> getReadoutBoxArea() const noexcept { return readoutBoxArea; }
    juce::Rectangle<float> getStatsBoxArea() const noexcept   { return statsBoxArea; }

    /** Opens the keyboard options at their button (true), or closes them. */
    void showKeyboardOptions (bool show);
    /** The box that shows the keyboard options; the page keeps it once it has opened it. */
    juce::CallOutBox* getKeyboardOptionsCallOut() const noexcept { return keyboardOptionsCallOut.get(); }

    /** The pop-up the page opened last (a chooser or an option page), or null. */
    juce::CallOutBox* getActiveCallOut() const noexcept { return activeCallOut.getComponent(); }

    /** The string tuner's target-tuner button: the shell switches the tuner tab's page. */
    std::function<void()> onTargetTunerRequested;

    //==============================================================================
    /** One pass of the readouts over the live tuner (the 50 ms timer's work). */
    void updateReadouts();
    /** Takes the tuner display settings and starts the readout timer. */
    void refreshOnShow();
    /** Stops the timers and turns the microphone control off. */
    void stopPageActivity();

    /** note minus the configuration's notation shift: sounding to written pitch. */
    static float toWrittenNote (float note, const ZVConfig& config);
    /** The octave of a note: 60 is in octave 4. */
    static int octaveOf (float note) noexcept;
    /** "%dh%dm%ds", "%dm%ds" or "%ds" of whole seconds (negative values count as 0). */
    static juce::String formatTimeText (double seconds);
    /** The session label's text: a timed event's elapsed and remaining time, or the session's. */
    static juce::String sessionText (double elapsed, double plannedDuration, bool timedEvent);

    int getOctave() const noexcept           { return octave; }
    bool isTallLayout() const noexcept       { return tallLayout; }
    bool areReadoutsLit() const noexcept     { return readoutsLit; }
    bool isTapToneActive() const noexcept    { return tapToneActive; }
    float getLastInTuneNote() const noexcept { return lastInTuneNote; }
    void setLastInTuneNote (float n) noexcept { lastInTuneNote = n; }
    bool isReadoutTimerRunning() const       { return isTimerRunning (readoutTimer); }

    /** Children by role, for the shell and the tests. */
    juce::Label& getNoteNameLabel() noexcept      { return *noteNameLabel; }
    juce::Label& getOctaveNumLabel() noexcept     { return *octaveNumLabel; }
    juce::Label& getCentsLabel() noexcept         { return *centsOffsetLabel; }
    juce::Label& getHertzLabel() noexcept         { return *hertzLabel; }
    juce::Label& getTransposeLabel() noexcept     { return *transposeLabel; }
    juce::Label& getARefLabel() noexcept          { return *aRefLabel; }
    juce::Label& getKeyNoteLabel() noexcept       { return *keyNoteLabel; }
    juce::Label& getTemperamentLabel() noexcept   { return *temperamentLabel; }
    juce::String getTuningLabelText() const       { return tuningLabel->getText(); }
    juce::String getInstrumentLabelText() const   { return instrumentLabel->getText(); }
    juce::Label& getSessionLabel() noexcept       { return *timeCounterLabel; }
    QuorTextButton& getSustainButton() noexcept   { return *sustainButton; }
    QuorTextButton& getSusButton() noexcept       { return *susButton; }
    QuorTextButton& getChordHoldButton() noexcept { return *chordHoldButton; }
    QuorTextButton& getOctaveUpButton() noexcept  { return *octaveUpButton; }
    QuorTextButton& getOctaveDownButton() noexcept { return *octaveDownButton; }
    QuorTextButton& getIntervalButton (int i)     { return *intervalButtons[(size_t) juce::jlimit (0, 2, i)]; }
    QuorTextButton& getQuickTransposeButton (int i) { return *quickTransposeButtons[(size_t) juce::jlimit (0, 3, i)]; }
    QuorTextButton* getTemperamentButton() noexcept { return temperamentButton.get(); }
    QuorTextButton* getMetronomeToggleButton() noexcept { return metronomeToggleButton.get(); }
    QuorDrawableButton* getKeyboardOptionsButton() noexcept { return keyboardOptionsButton.get(); }
    QuorDrawableButton& getMicButton() noexcept   { return *micButton; }
    QuorTextButton& getVibratoButton() noexcept   { return *vibratoButton; }
    QuorTextButton& getInstrumentButton() noexcept { return *chooseInstrumentButton; }
    PitchTunerBar& getTunerBar() noexcept         { return *pitchTunerBar; }
    PitchTargetView& getTargetView() noexcept     { return *pitchTargetView; }
    /** The place the layout keeps for the play type's own control (wheel, pads, keyboard, grid). */
    juce::Component& getPlayArea() noexcept       { return *playArea; }
    ToneWheel& getToneWheel() noexcept            { return *toneWheel; }
    KeyStringGrid& getStringPads() noexcept       { return *keyStringGrid; }
    CustomPianoKeyboardWrapper& getPianoKeyboard() noexcept { return *pianoKeyboard; }
    ToneGridView& getToneGridView() noexcept      { return *toneGridView; }
    TempoFlasher& getTempoFlasher() noexcept      { return *tempoFlasher; }
    QuorTextButton& getTranspositionButton() noexcept { return *transpositionButton; }
    QuorTextButton& getStringTuningButton() noexcept  { return *chooseStringTuningButton; }
    juce::MidiKeyboardState& getPageKeyboardState() noexcept { return *keyboardState; }

    /** The string-pad gestures (the grid's listener calls; public for the tests' touches). */
    void padPressed (KeyStringGrid*, int pad, const juce::MouseEvent*) override;
    void padDragged (KeyStringGrid*, int fromPad, int toPad, const juce::MouseEvent*) override;
    void padReleased (KeyStringGrid*, int pad, const juce::MouseEvent*) override;
    void allPadsOff() override;
    /** Strikes every latched string again (the play timer's work). */
    void restrikeHeldPads();
    /** Fills the string pads from the selected string tuning. */
    void updateStringTuning();

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    static constexpr int readoutTimer = 0, playTimer = 1;
    /** The hint image slides in this long after a show, and out again as long after that. */
    static constexpr int hintDelayMs = 2000, hintSlideMs = 300;
    static constexpr juce::uint32 keyDragHintMs = 8000;
    /** A tap on the statistics box no longer than this opens the practice timer menu. */
    static constexpr juce::uint32 statsTapMaxMs = 700;
    /** How far a swipe from the left edge goes before the record/play strip opens, and how far
        back it goes to close it. */
    static constexpr int sidebarOpenSwipe = 40, sidebarCloseSwipe = 30, sidebarWidth = 44;
    static constexpr int readoutIntervalMs = 50;

private:
    void timerCallback (int timerId) override;
    void toneWheelOctaveChanged (int newOctave) override;
    void intervalChosen (IntervalChooser*, int tag, int semitones) override;
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override;
    void recordPlayStateChanged (RecordPlaySidebar*) override;
    void showFilesRequested (RecordPlaySidebar*) override;

    void createChildren();
    /** The tempo flasher, the metronome and temperament controls of the top row, the mode
    button and the play area with the wheel and the grid. */
    void createTopRowAndPlayArea();
    /** The microphone, scroll-lock, exercise and live-statistics buttons. */
    void createToolButtons();
    /** The listening drones' interval buttons, "Hold First", the hints, key follow and vibrato. */
    void createDroneAndToneToggles();
    /** The mode captions and the practice statistics box. */
    void createStatsBox();
    /** The octave buttons, the tuner displays and the note readouts. */
    void createOctaveControlsAndReadouts();
    /** Sustain, chord hold and the instrument, transposition and string-tuning choosers. */
    void createSoundChoosers();
    /** The key, reference and frequency labels, the touch children and the top hints. */
    void createInfoLabels();
    /** The target-tuner and keyboard-options buttons, the quick transpositions, the piano,
    the string pads and the hints over them. */
    void createPlayingControls();
    juce::Label& makeLabel (std::unique_ptr<juce::Label>& member, const char* name, const juce::String& text,
                            float fontHeight, int justification, juce::Colour colour, bool shown = true);
    QuorTextButton& makeTextButton (std::unique_ptr<QuorTextButton>& member, const juce::String& name,
                                    const juce::String& text, bool shown = true);

    // Layout
    void layoutWheel (juce::Rectangle<int> area);
    /** The wheel's arrangements; each lays out main (holding top) and keeps the statistics box. */
    void layoutWheelTall (juce::Rectangle<int> area, juce::FlexBox& main, const juce::FlexBox& top, juce::FlexBox& wheelBox);
    void layoutWheelWide (juce::Rectangle<int> area, juce::FlexBox& main, const juce::FlexBox& top, juce::FlexBox& wheelBox);
    /** Sustain, the readouts and the octave buttons inside the wheel's ring. */
    void layoutWheelCentre (juce::Rectangle<int> inner);
    void placeWheelCentreCaptions (juce::Rectangle<int> inner);
    void placeWheelInfoAndExerciseButton (juce::Rectangle<int> area, juce::Rectangle<int> wheelBounds);
    void layoutOtherTypes (juce::Rectangle<int> area);
    void fillReadoutColumns (juce::FlexBox& centsColumn, juce::FlexBox& infoColumn);
    /** The arrangements of the other play types; the boxes passed in must outlive the layout,
        because the boxes added to them refer to them. */
    void layoutOtherTypesTall (juce::Rectangle<int> area, juce::FlexBox& main, const juce::FlexBox& top,
                               juce::FlexBox& centsColumn, juce::FlexBox& infoColumn, juce::FlexBox& mainArea);
    void layoutOtherTypesWide (juce::Rectangle<int> area, juce::FlexBox& main, const juce::FlexBox& top,
                               juce::FlexBox& centsColumn, juce::FlexBox& infoColumn, juce::FlexBox& mainArea);
    void addTallPadControls (juce::FlexBox& controls, juce::FlexBox& controlRow, juce::FlexBox& choiceRow,
                             juce::FlexBox& mainArea, juce::FlexBox& quick, bool showQuick);
    void addWidePadControls (juce::FlexBox& controls, juce::FlexBox& controlRow, juce::FlexBox& mainArea,
                             juce::FlexBox& quick, bool showQuick);
    void fillStringsTunerBlock (juce::FlexBox& tunerRow, juce::FlexBox& tunerLine, juce::FlexBox& tunerBlock,
                                juce::FlexBox& centsColumn, juce::FlexBox& infoColumn);
    juce::FlexBox padsTunerBlock (juce::FlexBox& tunerRow, juce::FlexBox& centsColumn, juce::FlexBox& infoColumn);
    void placeOtherTypesInfo();
    void placeCaptions (juce::Rectangle<int> area);
    void rescaleFonts();
    juce::FlexBox topRow();
    juce::FlexBox quickTransposeRow();
    void addStringsControls (juce::FlexBox& controls, juce::FlexBox& choiceRow, juce::FlexBox& mainArea);
    void addPadToggles (juce::FlexBox& row, float buttonWidth, float buttonHeight, float gap);
    void keepStatsBoxArea (const juce::FlexBox& top);
    void setPlayTypeVisibility();

    // Touch areas and hints
    void createTouchChildren();
    void placeHints();
    void startShowHints();
    void hideKeyDragHintIfDue();
    void setRecHintHidden();

    // Readouts
    void showReadoutChildren (bool showTuner, bool showCents, bool showName);
    void showHeardNote (const ToneReadout&, const TunerFields&, const ZVConfig&, bool showTuner, bool showCents, bool showName);
    void wakeReadouts (const TunerFields&);
    void setReadoutTexts (const ToneReadout&, const ZVConfig&, bool showCents, bool showName);
    void updateInTuneColour (bool inTune, const TunerFields&);
    void showDetectedPitch (const ToneReadout&, const TunerFields&);
    void updateInTuneStats (const TunerFields&);
    void showNoSignal (const TunerFields&);
    void idleReadouts();

    // Settings labels
    void updateOffsets (const ZVConfig&);
    void updateModeCaptions (const ZVConfig&);
    void updateTopRowLabels (const AppState&);
    void updateTemperamentCaption (const ZVConfig&, const TemperamentStore*);
    void updateKeyAndReferenceLabels (const ZVConfig&);
    void updateTranspositionCaptions (const ZVConfig&);
    void updateInstrumentLabel (const AppState&);
    void updateDroneToggles (const ZVConfig&);
    void updateSustainToggles (const ZVConfig&, const ToneSlotEngine*);
    void updateStatsBoxVisibility (const ZVConfig&);

    // Playing
    void noteNamePressed (juce::Point<int> pagePoint);
    void stopTapTone();
    void shiftHeldOctaveIfDue();
    void selectQuickTranspose (int index);
    void updateQuickTransposeButtons();
    void storeToneOctave (float note);
    void changeOctave (int delta);
    void showIntervalChooser (int drone);

    // Lifecycle and options
    void toggleTemperament();
    void showKeyTemperamentCallout();
    void showVibratoOptions();
    void updateRecordingStatus();
    void updateSessionTimeLabel();
    void registerListeners();
    void applyReadoutColour (juce::Colour, bool mainOnly);
    juce::CallOutBox& launchCallOut (std::unique_ptr<juce::Component> content, juce::Component& target);
    void showTransposeChooser (juce::Rectangle<int> target, bool consumeDismissClicks);
    void showStringTuningChooser();

    const ViewContext context;
    const bool showTunerDisplay, isFullPage;
    int playType;

    // Declared ahead of the children that use them, so that they are deleted after them.
    ZVTBigTextLookAndFeel bigTextLnf30 { 30.0f }, bigTextLnf40 { 40.0f }, bigTextLnf13 { 13.0f }, bigTextLnf20 { 20.0f };

    std::array<juce::Colour, 7> readoutColours;
    juce::HashMap<juce::Component*, float> labelFontHeights;

    bool readoutsLit = false, listenersRegistered = false, pageShown = false;
    bool octaveNeedsInit = true, heightOver500 = false, tallLayout = false, layoutDone = false;
    // Starts set, so that an orchestral tuning already chosen when the page is made keeps the
    // user's temperament; opening the string-tuning chooser clears it.
    bool orchestralTemperamentHandled = true;
    int octave = 4, keyOffset = 0, transposition = 0;
    bool keyboardSyncGuard = false, tapToneActive = false, signalShown = false;
    juce::int64 tapToneStartMs = 0;
    float lastInTuneNote = -1.0f;
    juce::uint32 octaveShiftDueMs = 0;
    bool octaveShiftUpward = false;
    double sessionLabelUpdatedAt = 0.0;

    juce::Component::SafePointer<juce::CallOutBox> activeCallOut;

    bool recordSidebarShown = false, keyDragHintPending = true;
    bool statsAreaPressed = false, transposeAreaPressed = false, recHintDragging = false;
    juce::uint32 keyDragHintValue = 0, lastMouseDownMs = 0;
    juce::Rectangle<int> recHintShownBounds, recHintHiddenBounds, hintImageShownBounds, hintImageHiddenBounds;
    juce::Rectangle<float> readoutBoxArea, statsBoxArea;

    std::unique_ptr<juce::Label> topTemperamentLabel, temperamentStaticLabel, temperamentLabel, skillLabel, rangeLabel,
        noteNameLabel, sharpFlatLabel, octaveNumLabel, centsOffsetLabel, centsStaticLabel, equalCentsOffsetLabel,
        octaveStaticLabel, minusLabelStatic, plusLabelStatic, sustainStaticLabel, octaveButtonNumLabel,
        instrumentStaticLabel, instrumentLabel, transpositionStaticLabel, transposeLabel, transposeInfoLabel,
        tuningStaticLabel, tuningLabel, hiddenInfoLabel, keyNoteLabel, aRefLabel, hertzLabel, metroStaticLabel,
        tempoLabel, topInfoLabel, recordingInfoLabel, intervalInfoLabel, octaveHoldLabel, tapStatsLabel,
        totalDurationLabel, timeCounterLabel, streakDaysLabel, keyDragLabel, recHintLabel, recommendedLabel;

    std::unique_ptr<QuorTextButton> metronomeToggleButton, temperamentButton, modeButton, octaveDownButton,
        octaveUpButton, sustainButton, susButton, chordHoldButton, chooseInstrumentButton, transpositionButton,
        chooseStringTuningButton, holdFirstButton, keyFollowButton, vibratoButton;
    std::array<std::unique_ptr<QuorTextButton>, 3> intervalButtons;
    std::vector<std::unique_ptr<QuorTextButton>> quickTransposeButtons;
    std::unique_ptr<QuorDrawableButton> micButton, scrollLockButton, exerciseCreatorButton, liveStatsButton,
        targetTunerButton, keyboardOptionsButton;

    std::unique_ptr<PitchTargetView> pitchTargetView;
    std::unique_ptr<PitchTunerBar> pitchTunerBar;
    std::unique_ptr<PitchStatsBar> pitchStatsBar;
    std::unique_ptr<juce::Component> playArea;        ///< where the play type's own control goes
    std::unique_ptr<juce::Component> exercisePanel;   ///< the auto-exercise panel's place

    std::unique_ptr<RecordPlaySidebar> recordPlaySidebar;
    std::unique_ptr<RecordPlaybackView> recordPlaybackView;
    std::unique_ptr<juce::ImageComponent> hintImage, streakImage, recommendedImage;
    /** Kept between layouts: the top row's statistics box refers to them. */
    juce::FlexBox streakRowFlex, statsColumnFlex;

    std::unique_ptr<KeyboardOptionsViewNav> keyboardOptionsNav;
    std::unique_ptr<juce::CallOutBox> keyboardOptionsCallOut;   // shows keyboardOptionsNav, does not own it

    std::unique_ptr<juce::MidiKeyboardState> keyboardState;
    std::unique_ptr<TempoFlasher> tempoFlasher;
    std::unique_ptr<ToneWheel> toneWheel;
    std::unique_ptr<ToneGridView> toneGridView;
    std::unique_ptr<CustomPianoKeyboardWrapper> pianoKeyboard;
    std::unique_ptr<KeyStringGrid> keyStringGrid;

    /** A string pad's tone: the page keeps its own record of which slot sounds which pad for
        which touch, so that a release never reaches a slot another control holds. */
    struct PadTone { int slot = -1, pad = -1, touch = -1; double pressTime = 0.0; };
    std::vector<PadTone> padTones;
    juce::SortedSet<int> activeTouches, heldPads;
    double padRestrikeSeconds = 2.25, lastPadStartTime = 0.0;
    int lastStringNote = -1;
    float padNote (int pad) const;
    void showStringPadStates (double heardNote);
    void stopPadTone (size_t index);

    /** The page's hints and tips that wait a while; declared last, so they go first. */
    DelayedCalls delayedCalls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToneGenPage)
};
