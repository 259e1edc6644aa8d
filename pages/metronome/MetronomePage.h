#pragma once

#include "app/ViewContext.h"

#include "widgets/DelayedCalls.h"
#include "pages/ZorventaTunerPage.h"
#include "pages/metronome/MetroPresetsViewComponent.h"
#include "pages/metronome/TempoFlasher.h"
#include "pages/metronome/TempoSliderView.h"
#include "pages/metronome/TempoWheelView.h"
#include "widgets/BeatToggleGrid.h"
#include "widgets/BeatToggleGridDelegate.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/PitchStatsCircle.h"
#include "widgets/QuorCallOutBox.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/QuorSlider.h"
#include "widgets/QuorTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MasterTempoAdjustController;
class MetroPolyrhythmConfigView;
class MetronomeOptionsView;
class TapTempoOptionsViewNav;

/** The metronome tab's page; the main component makes a second one as its swipe-down panel.

    Start/stop, the tempo by "-" and "+" (with auto-repeat), the tempo label's keypad, the
    volume, tap tempo with its statistics, the accent, count-in, simple/advanced and visual
    flash buttons, the meter and subdivision choosers, the beat grid (touch toggles a beat:
    on, accented, off) and the options, sound and count-in pages in call-outs.

    Nothing is bound to a setting: updateFromState repaints every control from the
    configuration and the metronome. While the page shows, timer 0 polls the metronome's
    published fields (no lock: they are atomics) every 50 ms (20 ms for a one-beat bar) and
    lights the pad of the beat being heard, allowing for the output latency and the A/V offset.
    Every call-out is created on first use and owned by the page alone.

    Outside the simple metronome the page carries the preset strip. While presets auto-advance
    (preset sequence mode) tempo steps become a tempo-adjust percentage committed to the
    group's presets, the meter, subdivision and polyrhythm buttons and a press on the beat
    grid open the preset-mode menu, and the tick follows the playing preset in the strip.
*/
class MetronomePage final : public juce::Component,
                            public ZorventaTunerPage,
                            private juce::MultiTimer,
                            private juce::ChangeListener,
                            private juce::Button::Listener,
                            private juce::Slider::Listener,
                            private juce::Value::Listener,
                            private GenericItemChooser::Listener,
                            public BeatToggleGridDelegate,
                            public MetroPresetsViewListener
{
    // First: the children's initialisers below name it.
    const ViewContext context;

public:
    /** The page over the context's settings, controller and metronome; it follows the
        context's broadcasts while it shows. */
    explicit MetronomePage (ViewContext context);
    ~MetronomePage() override;

    /** Panel mode: the page serves as the swipe-down panel, in portrait or landscape. */
    bool isPanel = false;
    bool panelPortrait = true;

    /** Marks the page as the swipe-down panel of a portrait (true) or landscape main window. */
    void setPanelLayout (bool portrait);

    /** Picks the arrangement from the panel flags or the page's size and lays it out. */
    void updateLayoutMode();

    /** True while a drag on the page edits beats or the tempo, so the panel must not move. */
    bool isEditingBeats() const noexcept  { return tempoPopupArmed; }

    /** True while a tempo press or a volume drag is in progress. */
    bool isTempoInteractionActive() const;

    /** Opens the metronome options in a call-out at the options button (or closes them). */
    void showMetronomeOptions();
    /** Opens the count-in options in a call-out at the count-in button. */
    void showCountInOptions();
    /** Opens the visual-flash chooser at "visualMetButton" (or closes it). */
    void showVisualFlashChooser();
    /** Opens the sound options in a call-out at the sound button. */
    void showSoundOptions();

    /** The full refresh of every control from the settings and the metronome. Nothing while
        no metronome exists. */
    void updateFromState (bool force);

    /** Writes the tempo label; returns the tempo shown. */
    double showTempo (double bpm);

    /** Rebuilds the main beat grid from the meter and the masks. */
    void updateBeatGrid();

    /** Touch toggle of one pad: off, on, accented, off; the metronome follows. */
    void toggleBeat (int pad);

    /** One tick of the beat display (timer 0's work). */
    void refreshBeatDisplay (bool force, double avSyncOffset);

    /** Shows or hides the tap statistics in place of the bar and elapsed-time labels. */
    void setTapStatsVisible (bool show);

    /** The meter and subdivision choices (what the two choosers' rows do). */
    void chooseMeter (int meterCode);
    void chooseSubdivision (int subdivCode);

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // BeatToggleGridDelegate
    bool beatToggleGridPressed (BeatToggleGrid&, int padIndex, const juce::MouseEvent&) override;
    bool beatToggleGridDragged (BeatToggleGrid&, int fromPad, int toPad, const juce::MouseEvent&) override;
    bool beatToggleGridReleased (BeatToggleGrid&, int, const juce::MouseEvent&, bool) override  { return true; }
    bool beatToggleGridAcceptsInput (BeatToggleGrid&) override  { return true; }
    bool beatToggleGridLongPressed (BeatToggleGrid&, int) override  { return false; }

    // MetroPresetsViewListener
    void metroPresetSelected (MetroPresetsViewComponent*, int presetIndex) override;

    /** True while presets auto-advance (preset sequence mode) in the given configuration. */
    static bool isPresetMode (const ZVConfig& config);

    /** Swaps the presets caption for the presets hint, and back 5 s later (timer 5); nothing
        in the simple metronome. */
    void showPresetHint();
    bool isPresetHintShowing() const noexcept  { return presetHintShowing; }
    juce::Label& getPresetHintLabel() noexcept  { return presetInfoStaticLabel; }

    /** The tempo adjustment panel in a call-out at "masterTempoAdj" (at the tempo label while
        that button is hidden); a second call closes it. */
    void showTempoAdjustment();
    MasterTempoAdjustController* getTempoAdjustment() const noexcept  { return tempoAdjust.get(); }
    juce::CallOutBox* getTempoAdjustmentCallOut() const;

    /** The whole-number tempo box the page keeps hidden: a press opens the keypad on its
        value, and a change goes straight into the tempo setting and the metronome. */
    juce::Slider& getNumericTempoSlider() noexcept  { return numericTempoSlider; }

    /** The preset-mode menu ("Edit Active Preset", "Turn Off Preset Sequence Mode") in a
        call-out at source (a second call closes it). */
    void showPresetOptions (juce::Component& source);

    /** The tempo-adjust ratio a one-off step of delta percent gives from ratio: the percent
        clamped to minTempoPercent..maxTempoPercent and rounded half to even. */
    static double steppedTempoRatio (double ratio, double deltaPercent);
    /** The ratio a repeat step of stepPercent gives: the percent rounded to a multiple of the
        step first (a step of 0 counts as 1). */
    static double repeatedTempoRatio (double ratio, double stepPercent);
    static constexpr double minTempoPercent = -90.0, maxTempoPercent = 300.0;

    /** Timer ids of the page. */
    enum TimerIds
    {
        displayTimer = 0, repeatStartTimer = 1, repeatTimer = 2, tempoPopupTimer = 3,
        presetHintEndTimer = 5, presetHintTimer = 6,
        countInHintTimer = 8, timeCounterTimer = 9, tapOptionsTimer = 10, lockedTimer = 11, tapStatsTimer = 12, tempoPopupCloseTimer = 13
    };

    /** The children tests and the gallery reach by role. */
    juce::Button& getStartStopButton() noexcept    { return startStopButton; }
    juce::Button& getDecreaseButton() noexcept     { return decreaseButton; }
    juce::Button& getIncreaseButton() noexcept     { return increaseButton; }
    juce::Button& getTapButton() noexcept          { return tapButton; }
    juce::Button& getMeterButton() noexcept        { return meterButton; }
    juce::Button& getSubdivisionButton() noexcept  { return subdivButton; }
    juce::Button& getCountInButton() noexcept      { return countInButton; }
    juce::Button& getOptionsButton() noexcept      { return configMetButton; }
    juce::Button& getSoundButton() noexcept        { return soundButton; }
    juce::Button& getModeButton() noexcept         { return metmodeButton; }
    juce::Button& getAccentButton() noexcept       { return accentButton; }
    juce::Label& getTempoLabel() noexcept          { return tempoLabel; }
    TempoWheelView& getTempoWheel() noexcept       { return tempoWheel; }
    TempoFlasher& getTempoFlasher() noexcept       { return tempoFlasher; }
    juce::Button& getVisualFlashButton() noexcept  { return visualMetButton; }
    TempoSliderView& getTempoSlider() noexcept     { return tempoSlider; }
    juce::Button& getPopupModeButton (int mode) noexcept  { return *modeButtons[(size_t) juce::jlimit (0, 2, mode)]; }
    juce::Component& getModeRow() noexcept         { return modeRow; }
    MetroPresetsViewComponent& getPresetStrip() noexcept  { return *presetsView; }
    juce::Label& getPresetCaption() noexcept       { return presetStaticLabel; }
    juce::Button& getMasterTempoAdjButton() noexcept  { return masterTempoAdjButton; }
    juce::Button& getPolyrhythmButton() noexcept   { return polyButton; }
    /** The preset-mode menu (null until first opened) and its call-out (null when closed). */
    GenericItemChooser* getPresetModeChooser() const noexcept  { return presetModeChooser.get(); }
    juce::CallOutBox* getPresetModeCallOut() const;
    /** The tap tempo options (null until first opened). */
    TapTempoOptionsViewNav* getTapOptions() const noexcept  { return tapOptions.get(); }
    /** Opens (true) or closes the tap tempo options call-out at "TAP TEMPO". */
    void showTapTempoOptions (bool show);
    juce::Label& getBarLabel() noexcept            { return barLabel; }
    /** The practice time: the session's, or a practice timer's elapsed and remaining time. */
    juce::Label& getTimeCounterLabel() noexcept    { return timeCounterLabel; }
    /** Timer 9's work: rewrites the practice time at most twice a second. */
    void updateTimeCounter();
    /** Milliseconds until timer 9 ticks next (0 while it is stopped). */
    int getTimeCounterTickInterval() const noexcept  { return isTimerRunning (timeCounterTimer) ? getTimerInterval (timeCounterTimer) : 0; }
    /** Milliseconds until the beat display ticks next (0 while it is stopped). */
    int getBeatDisplayTickInterval() const noexcept  { return isTimerRunning (displayTimer) ? getTimerInterval (displayTimer) : 0; }
    juce::Label& getElapsedTimeLabel() noexcept    { return elapsedTimeLabel; }
    juce::Slider& getVolumeSlider() noexcept       { return volumeSlider; }
    BeatToggleGrid& getBeatGrid() noexcept         { return beatGrid; }
    /** The pad lit by the last tick (-1 none, -2 just reset). */
    int getLitBeat() const noexcept                { return lastBeatShown; }
    /** The beat position the last tick placed under the listener's ear (bar beats, with the
        latency and the A/V offset applied), and the host clock time it is for. */
    double getHeardBeatPosition() const noexcept   { return heardBeatPosition; }
    double getHeardBeatTime() const noexcept       { return heardBeatTime; }
    /** Seconds from a published engine position to its sound at the output. */
    double getOutputLeadSeconds() const noexcept   { return outputLeadSeconds; }
    /** The open call-out of each chooser (null when closed). */
    juce::CallOutBox* getMeterCallOut() const;
    juce::CallOutBox* getSubdivisionCallOut() const;
    juce::CallOutBox* getOptionsCallOut() const;
    /** The polyrhythm page's call-out while it shows, and the page itself once made. */
    juce::CallOutBox* getPolyrhythmCallOut() const;
    MetroPolyrhythmConfigView* getPolyrhythmView() const noexcept { return polyView.get(); }
    GenericItemChooser* getVisualFlashChooser() const noexcept  { return visualChooser.get(); }
    juce::CallOutBox* getKeypadCallOut() const     { return keypadCallOut.getComponent(); }
    MetronomeOptionsView* getOptionsView() const noexcept  { return optionsView.get(); }
    bool usesStandardArrangement() const noexcept  { return standardLayout; }

private:
    QuorAudio::Metronome* engine() const noexcept  { return context.metronome(); }
    ActionBridge* bridge() const noexcept          { return context.controller(); }
    ZVConfig& settings() const noexcept            { return context.config(); }

    void timerCallback (int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void valueChanged (juce::Value&) override;
    void itemChosen (GenericItemChooser*, int index) override;

    void buildChildren();
    /** The tempo flasher and the captions over the choosers, the presets and the volume. */
    void buildFlasherAndCaptions();
    /** The hidden whole-number tempo box, "TAP TEMPO" with its hint, "-", "+" and the tempo label. */
    void buildTempoControls();
    /** The volume slider and the meter and subdivision buttons. */
    void buildVolumeAndChoiceButtons();
    /** Start/stop, the picture buttons from eighth-equals-eighth to polyrhythms and count-in with its hint. */
    void buildTransportAndToggleButtons();
    /** The bar, elapsed-time, tap statistics, mode and practice-time labels and the tap circle. */
    void buildReadouts();
    /** The beat grid, the preset strip and the tempo adjustment button. */
    void buildBeatGridAndPresets();
    /** The tap-accuracy pictures, the tempo pop-ups with their mode row and the tap overlay. */
    void buildTempoPopupsAndTapOverlay();
    void startStop();
    void stepTempo (int direction);
    void stepOnce (int direction);
    void openTempoPopup();
    void closeTempoPopup();
    void showModeRow();
    void chooseTempoPopupMode (int mode);
    void dragTempo (const juce::MouseEvent&);
    bool isTempoControl (const juce::Component*) const;
    void repeatStep();
    void tap();
    void toggleCountIn();
    void openKeypad();
    void showTapFeedback (float deviation);
    void hideTapFeedback();
    void onTapReport();

    void resumeLiveUpdates();
    void pauseLiveUpdates();
    void startDisplayTimer();
    void updateRunningState();
    void updateMeterButton();
    void updateSubdivisionButton();
    void updateMetronomeMode();
    void applyMainSettings();

    void showMeterChooser();
    void showSubdivisionChooser();
    void updateVisualFlashRows();
    /** Shows a call-out the page owns, creating it on first use; a second press closes it. */
    void toggleCallOut (std::unique_ptr<QuorCallOutBox>& box, juce::Component& content,
                        juce::Component& anchor, QuorCallOutBox::EventFilter filter);
    bool passesMainControls (const juce::Component*) const;
    void showPolyrhythmSettings();
    void updatePolyrhythmBounds();

    void layoutStandard();
    void layoutLandscape();
    void placeByHand();
    void addTempoAdjustment (juce::FlexBox& row);
    void fillModeRow (juce::FlexBox& row, float gapHeight, bool centreCountIn);
    void addModeAndBeatRows (juce::FlexBox& column, juce::FlexBox& gapRow, juce::FlexBox& modeRow,
                             juce::FlexBox& beatRow, float beatGridMaxHeight);

    //==============================================================================
    // Control state
    int repeatStepSize = 0;
    double repeatInterval = 400.0;
    bool repeatArmed = false, repeatReleased = false, tempoPopupArmed = false;
    juce::Value tempoEntryValue;
    juce::Component::SafePointer<juce::CallOutBox> keypadCallOut;
    bool tapStatsShown = false;
    juce::ImageComponent* currentTapPicture = nullptr;

    // Readout state
    int lastBeatShown = -2;
    double lastBeatPosition = 1000000.0;
    bool beatPadLit = false;
    double shownTempo = 0.0;
    int shownBar = -1;
    bool listeningRegistered = false;
    bool standardLayout = true, wide = false, tall = false;
    int displayTimerPeriod = 0;
    int gridKey = -1;
    bool beatGridWaiting = false;   // a meter change is not yet in force in the running bar
    double outputLeadSeconds = 0.0;
    double heardBeatPosition = 0.0, heardBeatTime = 0.0;
    void updateOutputLead();
    /** The practice time's timer waits for its text to turn over rather than polling. */
    static constexpr int timeCounterPollMs = 250, timeCounterSlackMs = 5;
    int msUntilPracticeTimeChanges() const;
    void scheduleTimeCounter();
    /** The beat display's tick: every 20 ms for a one-beat bar; otherwise it starts at 50 ms
        and then waits for the next beat or elapsed second (the elapsed time is published per
        audio block, hence the slack), 100 ms at the longest. */
    static constexpr int oneBeatTickMs = 20, beatTickMs = 50, beatTickLongestMs = 100, elapsedSlackMs = 8;
    double secondsPerPad = 0.5, shownElapsed = 0.0;
    void scheduleBeatTick();
    bool adjustButtonShown = false;
    bool presetHintShowing = false, lastPresetMode = false;
    /** The simple/advanced mode the page last laid itself out for. */
    bool shownBasicMode = false;
    void announceModeChange();
    void endPresetHint();
    void openNumericTempoKeypad();
    /** The playing preset's tempo-adjust ratio (1 without a preset). */
    double currentTempoRatio() const;
    void commitTempoRatio (double ratio);
    void presetOptionChosen (int index);
    void updatePresetCaption();

    const juce::Colour tempoLabelColour { juce::Colour::fromFloatRGBA (0.15f, 0.15f, 0.15f, 0.7f) };
    const juce::Colour presetModeTempoColour { juce::Colour::fromFloatRGBA (0.1f, 0.2f, 0.4f, 0.7f) };
    const juce::Colour accentOnColour { juce::Colour::fromFloatRGBA (0.5f, 0.4f, 0.6f, 0.7f) };
    const juce::Colour flashBarsColour { juce::Colour::fromFloatRGBA (0.6f, 0.4f, 0.6f, 0.9f) };
    const juce::Colour flashBeatsColour { juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f) };

    juce::Point<float> pressPoint;
    bool tempoViewPressed = false;

    // Look-and-feels before the children, so the children go first.
    juce::LookAndFeel_V4 bigTempoLook, tapLook, stepLook;

    //==============================================================================
    TempoFlasher tempoFlasher { context };
    juce::Label meterStaticLabel, subdivStaticLabel, presetStaticLabel, presetInfoStaticLabel, volumeStaticLabel;
    QuorSlider numericTempoSlider;
    juce::TextButton tapButton;
    juce::Label tapTempoLongPressLabel;
    QuorTextButton decreaseButton, increaseButton;
    juce::Label tempoLabel;
    juce::Slider volumeSlider;
    juce::TextButton meterButton, masterTempoAdjButton;
    QuorDrawableButton subdivButton, startStopButton, eighthIsEighthButton, accentButton,
                       visualMetButton, configMetButton, soundButton, metmodeButton, polyButton;
    QuorTextButton countInButton;
    juce::Label countInHintLabel;
    juce::Label barLabel, elapsedTimeLabel, tapTempoStatusLabel, tapTempoStatLabel, tapTempoStatPercentLabel;
    juce::Label modeInfoLabel, timeCounterLabel;
    double lastCounterUpdate = 0.0, lastCounterClock = 0.0;
    PitchStatsCircle tapCircle;
    BeatToggleGrid beatGrid;
    TempoSliderView tempoSlider;
    TempoWheelView tempoWheel;
    juce::Component modeRow;
    juce::DrawableRectangle modeRowBackdrop;
    std::array<std::unique_ptr<juce::TextButton>, 3> modeButtons;
    juce::FlexBox modeStrip;
    juce::Component tapOverlay;
    std::array<juce::ImageComponent, 3> tapPictures;
    std::unique_ptr<MetroPresetsViewComponent> presetsView;

    // Call-outs and their contents, created on first use.
    std::unique_ptr<GenericItemChooser> meterChooser, subdivChooser, visualChooser, presetModeChooser;
    std::unique_ptr<QuorCallOutBox> meterCallOut, subdivCallOut, visualCallOut, presetModeCallOut;
    std::unique_ptr<MetronomeOptionsView> optionsView;
    std::unique_ptr<QuorCallOutBox> optionsCallOut;
    std::unique_ptr<MetroPolyrhythmConfigView> polyView;
    std::unique_ptr<QuorCallOutBox> polyCallOut;
    std::unique_ptr<TapTempoOptionsViewNav> tapOptions;
    std::unique_ptr<QuorCallOutBox> tapOptionsCallOut;
    std::unique_ptr<MasterTempoAdjustController> tempoAdjust;
    std::unique_ptr<QuorCallOutBox> tempoAdjustCallOut;
    juce::Array<int> meterCodesShown, subdivCodesShown;

    std::array<juce::FlexBox, 12> boxes;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MetronomePage)
    /** The page's hints and tips that wait a while; declared last, so they go first. */
    DelayedCalls delayedCalls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetronomePage)
};
