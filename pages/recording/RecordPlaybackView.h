#pragma once

#include "app/ViewContext.h"
#include "pages/recording/FileRenameView.h"
#include "pages/recording/PitchStretchView.h"
#include "pages/recording/PlaybackThumbnail.h"
#include "pages/recording/RecordingThumbnail.h"
#include "pages/recording/SortableDirectoryContentsList.h"
#include "pages/recording/SortableFileListComponent.h"
#include "widgets/ConfigBaseView.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/QuorCallOutBox.h"
#include "widgets/QuorChoiceButton.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/QuorTextButton.h"
#include "widgets/VisualTouchInterface.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The recordings browser and playback panel: browse the recordings folder tree, open a
    recording for playback, see its waveform with the play position, seek, drag the loop
    edges, play, rewind, loop, set the level, read loop start, position and loop end, and open
    the tempo and pitch options.

    Select turns the list into a file manager (share, rename, move, delete); in the normal mode
    the bottom row offers trim, import and new folder. The view keeps no engine state: it reads
    the controller, the recorder and the transport in its refresh (updateState), which a 250 ms
    timer runs while the view is visible whenever what it saw has changed, and it acts through
    the controller.

    It serves as a free-standing panel (the "Media Files" window, the pages' hidden
    "playRecView") and as a page of a navigation stack (inNavigationStack: no title row of its
    own, the stack's header shows the title).
*/
class RecordPlaybackView : public ConfigBaseView,
                           public juce::FileBrowserListener,
                           public juce::ChangeListener,
                           public juce::ActionListener,
                           public juce::Timer,
                           public GenericItemChooser::Listener
{
public:
    /** inNavigationStack: the view is a page of a navigation stack (no title row);
        withClose: a Close button hides the view. */
    RecordPlaybackView (bool inNavigationStack, bool withClose, ViewContext context = ViewContext::program());
    ~RecordPlaybackView() override;

    /** Shows or hides the Record Instruments button (the pages that embed the view). */
    void setRecordInstrumentsButtonVisible (bool shouldBeVisible);

    //==============================================================================
    void updateState() override;
    void updateLayout() override;
    bool fillsViewport() override  { return true; }

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void choiceButtonSelected (QuorChoiceButton*, int index, int ident) override;
    void selectionChanged() override;
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override;
    void browserRootChanged (const juce::File&) override {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void actionListenerCallback (const juce::String& message) override;
    void timerCallback() override;
    void itemChosen (GenericItemChooser*, int index) override;

    /** Opens the tempo and pitch options in a call-out at anchor. */
    void showPitchStretchCallout (juce::Component* anchor);
    /** Asks for the name of a new folder inside the current one. */
    void showNewFolderDialog();
    /** The second press of Move: moves the remembered files into the destination. */
    void moveSelectedFiles();
    /** Points the list at the current recordings folder. */
    void reloadDirectory();

    //==============================================================================
    /** "1:02:05", "01:15", "00:03" and "00:2.5" (at most 3 s): the loop labels. */
    static juce::String formatLoopTime (double seconds);
    /** "1h2m5s", "1m15s", "3s" and "2.5s" (at most 3 s): the position label. */
    static juce::String formatPositionTime (double seconds);
    /** "+0.0 dB" for a gain of 1, "-INF dB" for 0. */
    static juce::String levelToText (double gain);
    /** The gain of a text in dB; -100 dB and below is 0. */
    static double textToLevel (const juce::String& text);

    //==============================================================================
    // For the hosts and the tests.
    bool isInNavigationStack() const noexcept        { return inNavigationStack; }
    bool isPlayerMode() const;
    bool isSelectMode() const                        { return selectButton.getToggleState(); }
    bool isMoveMode() const noexcept                 { return moveMode; }
    SortableDirectoryContentsList& getDirectoryList() noexcept  { return directoryList; }
    SortableFileListComponent& getFileList() noexcept            { return fileList; }
    PlaybackThumbnail& getPlaybackThumbnail() noexcept           { return playbackThumbnail; }
    RecordingThumbnail& getRecordingThumbnail() noexcept         { return recordingThumbnail; }
    juce::Slider& getLevelSlider() noexcept                      { return levelSlider; }
    juce::Label& getLoopStartLabel() noexcept                    { return loopStartLabel; }
    juce::Label& getPositionLabel() noexcept                     { return positionLabel; }
    juce::Label& getLoopEndLabel() noexcept                      { return loopEndLabel; }
    juce::Label* getTitleLabel() noexcept                        { return titleLabel.get(); }
    juce::Label& getMoveHint() noexcept                          { return moveHint; }
    juce::Button& getPlayButton() noexcept                       { return playButton; }
    juce::Button& getRewindButton() noexcept                     { return rewindButton; }
    juce::Button& getLoopButton() noexcept                       { return loopButton; }
    juce::Button& getTempoPitchButton() noexcept                 { return tempoPitchButton; }
    juce::Button& getCloseButton() noexcept                      { return closeButton; }
    juce::Button& getBackButton() noexcept                       { return backButton; }
    QuorChoiceButton& getSortButton() noexcept                   { return sortButton; }
    juce::Button& getSelectButton() noexcept                     { return selectButton; }
    juce::Button& getTrimButton() noexcept                       { return trimButton; }
    juce::Button& getImportButton() noexcept                     { return importButton; }
    juce::Button& getNewFolderButton() noexcept                  { return newFolderButton; }
    juce::Button& getShareButton() noexcept                      { return shareButton; }
    juce::Button& getRenameButton() noexcept                     { return renameButton; }
    juce::Button& getMoveButton() noexcept                       { return moveButton; }
    juce::Button& getDeleteButton() noexcept                     { return deleteButton; }
    juce::Button& getRecordInstrumentsButton() noexcept          { return recordInstrumentsButton; }
    juce::Button& getRecordMicButton() noexcept                  { return recordMicButton; }
    /** The rename panel, or null before the first rename. */
    FileRenameView* getRenameView() const noexcept               { return renameView.get(); }
    /** The trim menu's chooser while it is open, else null. */
    GenericItemChooser* getTrimChooser() const noexcept          { return trimChooser.getComponent(); }
    /** The open tempo and pitch call-out, or null. */
    QuorCallOutBox* getPitchStretchCallout() const noexcept      { return pitchStretchCallout.get(); }

private:
    // Construction (RecordPlaybackView.cpp).
    void createChildren();
    void createFileList();
    void createTitleRowControls();
    void createCommandButtons();
    void createTitleLabel();
    void createPlayerControls();
    void setUpImageButton (juce::ImageButton&, const char* normal, const char* down, bool firesOnMouseDown);
    void setUpLevelSlider();

    // The refresh (RecordPlaybackViewState.cpp).
    void attachToEngines();
    void startFirstScan();
    void updateToggles();
    void updateSelectMode();
    void updateWaveforms (bool fileLoaded);
    void updateLoopLevelAndTrim();
    void showOpenFileInList (const juce::String& openFile);
    void updateTrimEnabling();
    void updateTitle();
    void rememberEngineState();
    void updateTimeLabels();
    bool engineStateChanged() const;
    juce::File currentFolder() const;
    bool isAtRecordingsRoot() const;

    // Playback and navigation (RecordPlaybackView.cpp).
    void togglePlayback();
    void rewind();
    void toggleLooping();
    void toggleRecording (juce::Button& pressed, bool internalSound);
    void storeAnalysisSetting();
    void toggleShowFiles();
    void goToParentFolder();
    void openFolder (const juce::File& folder);
    void handleSelection (int count, const juce::File& first);
    void handleTransportChange();
    void handleRecordingsChange();

    // The file commands (RecordPlaybackViewCommands.cpp).
    void toggleSelectMode();
    void showTrimMenu();
    void trimChosen (bool replace);
    void importFiles();
    void newFolderDialogFinished (int result, const juce::String& typedName);
    void shareSelectedFiles();
    void showRenamePanel();
    void renameConfirmed();
    void pressMove();
    void deleteSelectedFiles();
    void deleteConfirmed (const juce::Array<juce::File>& files);
    void applySelectionEnabling();
    juce::Array<juce::File> selectedFiles() const;
    /** Trim's rule: the file open for playback is the one selected row. */
    bool openFileIsTheOnlySelection() const;
    void leaveMoveMode();
    void turnSelectOff();
    void closeTrimMenu();
    void closePlaybackIfAmong (const juce::Array<juce::File>& files);
    juce::File moveDestination() const;

    // The layout (RecordPlaybackViewLayout.cpp).
    void layOutTitleRow (juce::FlexBox& column);
    void layOutPlayerRow (juce::FlexBox& column);
    void layOutBottomRow (juce::FlexBox& column);
    void layOutNormalCommands();
    void layOutSelectionCommands();
    void layOutMoveCommands();
    void applyModeVisibility (bool playerMode);
    void placeOverlaidChildren();

    //==============================================================================
    const bool inNavigationStack, withClose;
    const ViewContext context;

    juce::WildcardFileFilter fileFilter { "*.wav;*.mp3;*.aif;*.m4a;*.flac", "*;..", "Audio files" };
    juce::TimeSliceThread scanThread { "RecordPlaybackView Thread" };
    SortableDirectoryContentsList directoryList { &fileFilter, scanThread };

    ZVTBigTextLookAndFeel lookAndFeel12 { 12.0f }, lookAndFeel13 { 13.0f };

    juce::ImageButton recordInstrumentsButton, recordMicButton;
    juce::TextButton showFilesButton;
    juce::ImageButton playButton, rewindButton;
    RecordingThumbnail recordingThumbnail;
    SortableFileListComponent fileList { directoryList };
    QuorTextButton closeButton { "Close" };
    QuorChoiceButton sortButton;
    QuorTextButton backButton { "Back to Previous Folder" }, selectButton { "Select" }, trimButton { "Trim" };
    juce::ImageButton importButton, newFolderButton;
    std::unique_ptr<juce::Label> titleLabel;
    PlaybackThumbnail playbackThumbnail;
    juce::ImageButton loopButton, deleteButton;
    QuorTextButton renameButton { "Rename" }, moveButton { "Move" };
    juce::Label moveHint { "moveinfo" };
    juce::ToggleButton analyzeButton;
    QuorDrawableButton shareButton;
    juce::Slider levelSlider;
    juce::Label levelCaption, loopStartLabel, positionLabel, loopEndLabel;
    VisualTouchInterface touchOverlay;
    QuorTextButton tempoPitchButton { "Tempo + Pitch" };

    std::unique_ptr<FileRenameView> renameView;
    std::unique_ptr<PitchStretchViewNav> pitchStretchNav;
    std::unique_ptr<QuorCallOutBox> pitchStretchCallout;
    juce::Component::SafePointer<GenericItemChooser> trimChooser;

    juce::FlexBox layout, titleRow, playerRow, timeColumn, timeRow, bottomRow;

    bool firstRefreshPending = true;
    bool refreshListAfterRecording = false;
    bool suppressSelection = false;
    juce::String openFileShown;            // what the list was last set to show, and in which mode
    bool selectModeWhenShown = false;
    bool reloadWaveform = false;
    bool lastRecording = false, lastPlaying = false, lastLooping = false;
    double lastLoopStart = 0.0, lastLoopLength = 0.0;

    bool moveMode = false;
    juce::StringArray filesToMove;
    juce::String moveSourceFolder;

    AudioRecorder* attachedRecorder = nullptr;
    ZvtTransportSource* attachedTransport = nullptr;

    JUCE_DECLARE_WEAK_REFERENCEABLE (RecordPlaybackView)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordPlaybackView)
};

/** Builds a view into out (the pages that embed one). */
void makeUniqueRecordPlaybackView (std::unique_ptr<RecordPlaybackView>& out, bool inNavigationStack, bool withClose,
                                   const ViewContext& context = ViewContext::program());
