#pragma once

#include "pages/ZorventaTunerPage.h"
#include "pages/metronome/TempoFlasher.h"
#include "pages/recording/RecordPlaySidebar.h"
#include "pages/tuner/TunerPageMetrics.h"
#include "pages/tuner/TunerReadout.h"
#include "widgets/PitchStatsBar.h"
#include "widgets/PitchTargetView.h"
#include "widgets/PitchTunerBar.h"
#include "widgets/QuorTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The tuner tab's page: the live note name, cents and frequency of the input, on the
    target face or the tuner bar, with the buttons that show and change the reference pitch,
    the transposition, the temperament and the instrument mode.

    While the page is showing, a 50 ms timer reads the live tuner of AppState (nothing is
    shown until the engine exists) and moves the labels and the face; labels are grey while
    no pitch is heard and green while the note is within the in-tune range of the mode.
    Settings changes arrive through AppState's pitch-settings broadcast.
*/
class TunerPage final : public juce::Component,
                        public ZorventaTunerPage,
                        private juce::Timer,
                        private juce::ChangeListener,
                        private juce::Button::Listener,
                        private RecordPlaySidebar::Listener
{
public:
    /** With showHeaderControls the settings buttons are shown above the readouts. */
    explicit TunerPage (bool showHeaderControls);
    ~TunerPage() override;

    /** Shows the page's own record/play sidebar exactly while the shared open state is set,
        unless the application shell shows its sidebar on every page
        ("recordingSidebarAlwaysOn"). Called by the shell when the open state changes. */
    void updateRecordSidebarVisibility();
    /** Shows or hides the page's own sidebar and lays the page out again. */
    void setSidebarShown (bool shouldBeShown);
    bool isSidebarShown() const noexcept  { return sidebarShown; }
    RecordPlaySidebar& getRecordSidebar() noexcept  { return recordSidebar; }

    /** The sidebar's "Show Files": the owner opens the recordings (nothing when unset). */
    std::function<void()> onShowFilesRequested;

    /** How far a swipe from the left edge must go to open the sidebar. */
    static constexpr int sidebarSwipeOpenDistance = 40;

    /** One tick of the readouts (the timer's work): reads the live tuner and updates the
        labels and the face. Does nothing while AppState has no live tuner. */
    void updateReadouts();

    /** Refreshes the buttons' texts and the faces' ranges from the configuration. */
    void updateLabels();

    /** The last readout taken by updateReadouts. */
    const TunerReadout& getLastReadout() const noexcept  { return lastReadout; }

    /** True while the note labels carry the in-tune colour. */
    bool isShowingInTune() const noexcept  { return inTuneColourShown; }

    /** True while no pitch is heard (the labels are grey). */
    bool isShowingIdle() const noexcept;

    /** The call-out the page has open (transposition, temperaments, mode), or null. */
    juce::CallOutBox* getOpenCallOut() const noexcept  { return callOut.getComponent(); }

    /** Opens the transposition chooser beside the transposition button. */
    void showTransposeChooser();
    /** Opens the temperament page beside the temperament button. */
    void showTemperamentPage();
    /** Switches between the chosen temperament and equal temperament. */
    void toggleTemperament();

    QuorTextButton& getTransposeButton() noexcept    { return transposeButton; }
    QuorTextButton& getTemperamentButton() noexcept  { return temperamentButton; }
    QuorTextButton& getModeButton() noexcept         { return modeButton; }
    QuorTextButton& getMetronomeButton() noexcept    { return metronomeButton; }
    QuorTextButton& getQuickTransposeButton (int slot) noexcept  { return *quickTransposeButtons[(size_t) slot]; }
    TempoFlasher& getTempoFlasher() noexcept         { return tempoFlasher; }

    /** Starts the 50 ms readouts after refreshing the labels and the flasher (the page shows). */
    void startReadouts();
    /** Stops the readouts and the flasher (the page hides or the application is suspended). */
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

    /** Hooks for the tuner options and the target options views, built apart from the page:
        the page calls them to open each (nothing happens while unset). */
    std::function<void (juce::Component& anchor)> onShowTunerOptions, onShowTargetOptions;
    /** Opens the tuner options beside the given control. */
    void showTunerOptions (juce::Component& anchor);
    /** Opens the target face's options beside the given control. */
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
    void recordPlayStateChanged (RecordPlaySidebar*) override;
    void showFilesRequested (RecordPlaySidebar*) override;

    void updateTimer();
    void createControls();
    void layoutHeader (juce::Rectangle<int>& area);
    void layoutQuickTranspose (juce::Rectangle<int> area);
    void setNoteColour (juce::Colour);
    void enterIdle();
    void leaveIdle();
    void updateStatistics (const TunerFields&, const TunerReadout&);
    void layoutReadouts (juce::Rectangle<int> area, bool landscape);

    void showReferenceMenu();
    void showInCallOut (std::unique_ptr<juce::Component> content, juce::Component& target);
    void showModeMenu();
    void announcePitchSettings();

    const bool showHeaderControls;
    bool inTuneColourShown = false;
    int tunerStyle = 1;
    TunerReadout lastReadout;

    const juce::Colour inTuneColour { juce::Colour::fromFloatRGBA (0.0f, 1.0f, 0.2f, 1.0f) };
    const juce::Colour idleColour { juce::Colour::fromFloatRGBA (0.4f, 0.4f, 0.4f, 1.0f) };
    juce::Colour normalColour { 0xffe8eef4 };
    const juce::Colour changedColour { juce::Colour::fromFloatRGBA (1.0f, 0.7f, 0.0f, 1.0f) };
    const juce::Colour temperedColour { juce::Colour::fromFloatRGBA (1.0f, 0.6f, 0.3f, 1.0f) };

    juce::Label noteNameLabel, sharpFlatLabel, octaveNumLabel;
    juce::Label centsOffsetLabel, centsStaticLabel, hertzLabel, equalCentsOffsetLabel;
    juce::Label totalDurationLabel, tapStatsLabel, levelLabel, settingsLabel;

    QuorTextButton referenceButton, transposeButton, temperamentButton, modeButton, styleButton;

    PitchTargetView targetView;
    PitchTunerBar tunerBar;
    PitchStatsBar statsBar;

    TempoFlasher tempoFlasher;
    QuorTextButton metronomeButton { "metronomeButton" };
    juce::Label metroTempoLabel, metroStaticLabel, recordingInfoLabel, timeCounterLabel, streakDaysLabel;
    std::vector<std::unique_ptr<QuorTextButton>> quickTransposeButtons;
    TunerPageMetrics metrics;
    juce::uint32 recordingSeenSince = 0, lastPracticeTimeUpdate = 0;
    bool readoutsRunning = false;

    RecordPlaySidebar recordSidebar { true };
    juce::Label recHintLabel;
    juce::Rectangle<int> recHintPeekBounds, recHintRestBounds;
    bool sidebarShown = false, swipeTracking = false;
    juce::uint32 modeTipDue = 0, tunerTypeTipDue = 0;

    juce::Rectangle<float> readoutPanel;
    juce::Component::SafePointer<juce::CallOutBox> callOut;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerPage)
};
