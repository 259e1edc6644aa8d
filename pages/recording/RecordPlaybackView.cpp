/*
 * Presents the recordings folder as a list beside the record, play, loop and level controls, and
 * turns presses, slider moves and row selections into calls on the controller, the transport and
 * the shared recordings state. Most handlers act first and then call updateState(), so the
 * controls are set from the engines rather than from what the handler expected. Opening a file
 * runs from selectionChanged() through a posted message to handleSelection(), while folder moves
 * write the shared recordingsFolder before reloadDirectory() runs. Besides the user, the
 * recordings broadcaster, the attached transport and a timer that runs while the view is visible
 * drive the refreshes. Config values are written even when there is no controller or transport to
 * act on them.
 */
#include "pages/recording/RecordPlaybackView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/AudioRecorder.h"
#include "app/ZvtTransportSource.h"
#include "widgets/EmbeddedPictures.h"

#include <utility>

namespace
{
// The position text and changes made in the engines can show up to a quarter of a second late
// because of this period.
constexpr int refreshMs = 250;
// The destructor blocks for at most about this long while the scan thread finishes; after that
// JUCE ends the thread by force.
constexpr int scanStopTimeoutMs = 2000;

const juce::Colour accent { 0xff66ccff };
const juce::Colour textOnAccent { 0xff020202 };

/** Close and Back: accent text on the default face, dark text when on. */
void styleAccentTextButton (QuorTextButton& button)
{
    // The face colour buttonColourId is left alone here, so a colour set by the caller survives:
    // Select sets black before it calls this.
    button.setColour (juce::TextButton::buttonOnColourId, accent);
    button.setColour (juce::TextButton::textColourOffId, accent);
    button.setColour (juce::TextButton::textColourOnId, textOnAccent);
    button.setColour (QuorTextButton::outlineColourId, juce::Colours::transparentBlack);
}

/** Trim, Rename and Move: accent text on black. */
void styleCommandButton (QuorTextButton& button)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    button.setColour (juce::TextButton::textColourOffId, accent);
    button.setColour (QuorTextButton::outlineColourId, juce::Colours::transparentBlack);
}

// The title is what a screen reader announces. Picture buttons depend on it, because
// setUpImageButton() clears their text.
void nameButton (juce::Button& button, const juce::String& name)
{
    button.setName (name);
    button.setTitle (name);
}

void styleSmallLabel (juce::Label& label, const juce::String& text, juce::Justification justification,
                      float height, juce::Colour colour)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setFont (juce::Font (height));
    label.setColour (juce::Label::textColourId, colour);
}
} // namespace

RecordPlaybackView::RecordPlaybackView (bool navigationStack, bool closeButtonWanted, ViewContext viewContext)
    : ConfigBaseView (viewContext),
      inNavigationStack (navigationStack),
      withClose (closeButtonWanted),
      context (viewContext),
      sortButton (viewContext, juce::translate ("Sort")),
      playbackThumbnail (viewContext),
      shareButton ("Share", juce::DrawableButton::ImageFitted),
      touchOverlay (viewContext)
{
    // Must come before createChildren(), because createTitleLabel() copies this text into the
    // label.
    title = juce::translate ("Media Files");
    createChildren();

    // The sort items are added by createChildren(), so the stored choice can be selected only
    // after it.
    const int sortType = context.config().file_sort_type;
    sortButton.setSelectedId (sortType);
    // Any stored number other than byDate sorts by name, so an unknown value in the config cannot
    // give the list an undefined order.
    directoryList.setSortOrder (sortType == (int) SortableDirectoryContentsList::SortOrder::byDate
                                    ? SortableDirectoryContentsList::SortOrder::byDate
                                    : SortableDirectoryContentsList::SortOrder::byName);

    // Opaque promises JUCE that paint() covers the whole area, so nothing behind is drawn first.
    // The fillAll() in paint() keeps that promise and must stay.
    setOpaque (true);
    // The size change runs resized() and with it updateLayout(), so the children must exist by
    // now. 172 is the height with the files hidden and has to match the one in toggleShowFiles().
    setSize (600, 172);
    updateLayout();
    // The broadcaster keeps a plain pointer to this view, so the destructor has to take it off
    // again.
    context.shared().recordingsBroadcaster.addChangeListener (this);
}

// Callbacks are cut off first, so that neither the timer nor a change message reaches a
// half-destroyed view. After that the borrowed look-and-feels, the callout and the folder scan are
// let go of in turn.
RecordPlaybackView::~RecordPlaybackView()
{
    stopTimer();
    context.shared().recordingsBroadcaster.removeChangeListener (this);

    // The attached pointers stay null until an engine has been attached, so both are tested before
    // use.
    if (attachedRecorder != nullptr)
        attachedRecorder->removeChangeListener (this);

    if (attachedTransport != nullptr)
        attachedTransport->removeChangeListener (this);

    fileList.removeListener (this);
    sortButton.removeChoiceListener (this);

    // The look-and-feels are members: let go of them before they go.
    for (auto* button : { (juce::Component*) &backButton, (juce::Component*) &tempoPitchButton })
        button->setLookAndFeel (nullptr);

    // The callout was given the nav by reference, so it has to be destroyed before the nav.
    pitchStretchCallout.reset();
    pitchStretchNav.reset();
    directoryList.clear();
    (void) scanThread.stopThread (scanStopTimeoutMs);
}

//==============================================================================
void RecordPlaybackView::createChildren()
{
    nameButton (recordInstrumentsButton, juce::translate ("Record Instruments"));
    setUpImageButton (recordInstrumentsButton, "new_record_out_inactive_png", "new_record_out_active_png", true);
    nameButton (recordMicButton, juce::translate ("Record from Mic"));
    setUpImageButton (recordMicButton, "new_record_inactive_png", "new_record_active_png", true);

    showFilesButton.setName (juce::translate ("Show Files"));
    showFilesButton.setButtonText (juce::translate ("Show Files"));
    showFilesButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4b4b4b));
    showFilesButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff5a5aa3));
    showFilesButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xfff7f7f7));
    showFilesButton.addListener (this);
    addAndMakeVisible (showFilesButton);

    nameButton (playButton, juce::translate ("Play"));
    setUpImageButton (playButton, "play_white_png", "pause_white_png", true);
    nameButton (rewindButton, juce::translate ("Rewind"));
    setUpImageButton (rewindButton, "rewind_white_png", "rewind_white_png", true);

    recordingThumbnail.setName ("thumbnailView");
    recordingThumbnail.setDisplayFullThumbnail (true);
    addAndMakeVisible (recordingThumbnail);

    createFileList();
    createTitleRowControls();
    createCommandButtons();
    createTitleLabel();
    createPlayerControls();

    // Last, so that it lies over everything.
    addAndMakeVisible (touchOverlay);
    // With true as the second argument the overlay also hears mouse events that go to nested
    // children, not just those on the view's own area.
    addMouseListener (&touchOverlay, true);
}

void RecordPlaybackView::createFileList()
{
    fileList.setName ("FileBrowser");
    fileList.setRowHeight (32);
    // A click on the selected row deselects it. That arrives in handleSelection() with a count of
    // 0 and closes the open file.
    fileList.setClickingTogglesRowSelection (true);
    // Rows are selected on release rather than on press, so a drag can scroll the list without
    // opening the row it started on.
    fileList.setRowSelectedOnMouseDown (false);
    fileList.setColour (juce::DirectoryContentsDisplayComponent::textColourId, juce::Colour (0xffd7d7d7));
    fileList.setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, juce::Colour (0xb23d8aba));
    fileList.setColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId, juce::Colour (0xffd7d7d7));
    fileList.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff101010));
    // The mode "all" lets a mouse drag scroll the list as well as a touch.
    fileList.getViewport()->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    fileList.addListener (this);
    addAndMakeVisible (fileList);
}

void RecordPlaybackView::createTitleRowControls()
{
    nameButton (closeButton, juce::translate ("Close"));
    closeButton.setButtonText (juce::translate ("Close"));
    styleAccentTextButton (closeButton);
    closeButton.addListener (this);
    addChildComponent (closeButton);
    closeButton.setVisible (withClose);

    // The item ids are the SortOrder values themselves, so the ident given to
    // choiceButtonSelected() and the number kept in file_sort_type mean the same thing.
    sortButton.addItem (juce::translate ("Sort by Name"), (int) SortableDirectoryContentsList::SortOrder::byName);
    sortButton.addItem (juce::translate ("Sort by Date"), (int) SortableDirectoryContentsList::SortOrder::byDate);
    sortButton.addChoiceListener (this);
    addAndMakeVisible (sortButton);

    nameButton (backButton, juce::translate ("Back to Previous Folder"));
    backButton.setButtonText (juce::translate ("< Parent\nFolder"));
    styleAccentTextButton (backButton);
    backButton.setLookAndFeel (&lookAndFeel13);
    backButton.addListener (this);
    addAndMakeVisible (backButton);
}

void RecordPlaybackView::createCommandButtons()
{
    nameButton (selectButton, juce::translate ("Select"));
    selectButton.setButtonText (juce::translate ("Select"));
    selectButton.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    styleAccentTextButton (selectButton);
    // The button flips its own state before buttonClicked() is called, unlike Loop and Show Files,
    // whose handlers work out the new state themselves.
    selectButton.setClickingTogglesState (true);
    selectButton.addListener (this);
    addAndMakeVisible (selectButton);

    nameButton (trimButton, juce::translate ("Trim"));
    trimButton.setButtonText (juce::translate ("Trim"));
    styleCommandButton (trimButton);
    trimButton.addListener (this);
    addAndMakeVisible (trimButton);

    nameButton (importButton, juce::translate ("Import"));
    setUpImageButton (importButton, "import_icon_white_png", nullptr, false);
    nameButton (newFolderButton, juce::translate ("Create New Folder"));
    setUpImageButton (newFolderButton, "folder_add_png", nullptr, false);

    nameButton (deleteButton, juce::translate ("Delete"));
    setUpImageButton (deleteButton, "trash_icon_png", nullptr, false);
    // setUpImageButton() has just made the button visible, so it is hidden again here;
    // toggleShowFiles() brings it up with the file list.
    deleteButton.setVisible (false);

    // The buttons are held by pointer because components cannot be copied. Both start hidden,
    // since addChildComponent() does not make them visible, and toggleShowFiles() later shows
    // Rename but not Move.
    const std::pair<QuorTextButton*, juce::String> fileCommands[] { { &renameButton, juce::translate ("Rename") },
                                                                     { &moveButton, juce::translate ("Move") } };
    for (const auto& [button, text] : fileCommands)
    {
        nameButton (*button, text);
        button->setButtonText (text);
        styleCommandButton (*button);
        button->addListener (this);
        addChildComponent (*button);
    }

    styleSmallLabel (moveHint, juce::translate ("Visit Destination Folder"), juce::Justification::centred, 12.0f, juce::Colour (0xffbbbbbb));
    moveHint.setEditable (false, false, false);
    addChildComponent (moveHint);

    nameButton (shareButton, juce::translate ("Share"));
    // DrawableButton makes its own copies of the pictures, so the loaded one may go at the end of
    // this statement. If it cannot be loaded, the button stays without a picture but keeps its
    // title and its listener.
    if (auto shareImage = EmbeddedPictures::getDrawable ("share_svg"))
        shareButton.setImages (shareImage.get());
    shareButton.addListener (this);
    addChildComponent (shareButton);
}

void RecordPlaybackView::createTitleLabel()
{
    // Inside a navigation stack the stack's header shows the title.
    if (inNavigationStack)
        return;

    // In a navigation stack this pointer stays null, so code that changes the title has to test it
    // first, as toggleRecording() does.
    titleLabel = std::make_unique<juce::Label> (title, title);
    titleLabel->setFont (juce::Font (16.0f));
    // A long title is squeezed to as little as 60 % of its width before JUCE shortens it with an
    // ellipsis.
    titleLabel->setMinimumHorizontalScale (0.6f);
    titleLabel->setJustificationType (juce::Justification::centred);
    titleLabel->setEditable (false, false, false);
    titleLabel->setColour (juce::Label::textColourId, juce::Colour (0xfffffeb9));
    titleLabel->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    titleLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (*titleLabel);
}

void RecordPlaybackView::createPlayerControls()
{
    playbackThumbnail.setName ("playbackThumbnail");
    addAndMakeVisible (playbackThumbnail);

    nameButton (loopButton, juce::translate ("Loop"));
    setUpImageButton (loopButton, "loop_button2x_png", "loop_button_selected2x_png", false);

    nameButton (analyzeButton, juce::translate ("Analyze Playback"));
    analyzeButton.setButtonText (juce::translate ("Analyze Playback"));
    analyzeButton.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffd0d0d0));
    analyzeButton.addListener (this);
    addChildComponent (analyzeButton);

    // The slider is added before its caption, so the caption is drawn on top wherever the two
    // overlap.
    setUpLevelSlider();

    styleSmallLabel (levelCaption, juce::translate ("File Playback Level"), juce::Justification::centredLeft, 12.0f, juce::Colour (0xffdada9a));
    // Clicks on the caption fall through to whatever lies beneath it.
    levelCaption.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (levelCaption);

    styleSmallLabel (loopStartLabel, juce::translate ("start"), juce::Justification::centredLeft, 10.0f, juce::Colour (0xff656565));
    loopStartLabel.setInterceptsMouseClicks (false, false);
    // The word stands here until timerCallback() replaces it with the time while a file is
    // playing.
    styleSmallLabel (positionLabel, "play", juce::Justification::centred, 10.0f, juce::Colour (0xffd1d1d1));
    styleSmallLabel (loopEndLabel, "end", juce::Justification::centredRight, 10.0f, juce::Colour (0xff656565));

    for (auto* label : { &loopStartLabel, &positionLabel, &loopEndLabel })
        addAndMakeVisible (*label);

    tempoPitchButton.setName (juce::translate ("Tempo + Pitch"));
    tempoPitchButton.setTitle (juce::translate ("Tempo + Pitch"));
    tempoPitchButton.setButtonText (juce::translate ("Tempo + Pitch"));
    tempoPitchButton.setLookAndFeel (&lookAndFeel12);
    tempoPitchButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    tempoPitchButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    tempoPitchButton.setColour (QuorTextButton::outlineColourId, juce::Colours::transparentBlack);
    tempoPitchButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xfff7f7f7));
    tempoPitchButton.addListener (this);
    addAndMakeVisible (tempoPitchButton);
}

// Loads the pictures, registers this view as listener and shows the button, so callers that want
// it hidden must hide it afterwards. With firesOnMouseDown the click arrives on press instead of
// release; the record, play and rewind buttons use this so that they act without waiting for the
// finger to lift.
void RecordPlaybackView::setUpImageButton (juce::ImageButton& button, const char* normal, const char* down, bool firesOnMouseDown)
{
    // A null name gives an empty image, for which ImageButton falls back to the normal picture;
    // Import, New Folder and Delete rely on that.
    const auto downImage = down != nullptr ? EmbeddedPictures::get (down) : juce::Image();
    button.setButtonText ({});
    // The three flags leave the button's bounds to the layout and scale the picture to fit them
    // with its proportions kept.
    button.setImages (false, true, true,
                      EmbeddedPictures::get (normal), 1.0f, juce::Colours::transparentBlack,
                      juce::Image(), 1.0f, juce::Colours::transparentBlack,
                      downImage, 1.0f, juce::Colours::transparentBlack);
    button.setTriggeredOnMouseDown (firesOnMouseDown);
    button.addListener (this);
    addAndMakeVisible (button);
}

void RecordPlaybackView::setUpLevelSlider()
{
    levelSlider.setSliderStyle (juce::Slider::LinearBar);
    levelSlider.setTitle (juce::translate ("File Playback Level"));
    // The interval of 0.0 makes the level continuous. 1.0 leaves the gain unchanged and 2.0
    // doubles it.
    levelSlider.setRange (0.0, 2.0, 0.0);
    // A skew below 1 gives the quiet levels more of the bar. Halfway along, the value is 2 *
    // 0.5^(1/0.3), about 0.2, and a level of 1.0 sits at about 81 % of the width.
    levelSlider.setSkewFactor (0.3);
    levelSlider.setDoubleClickReturnValue (true, 1.0);
    levelSlider.setTextBoxStyle (juce::Slider::TextBoxRight, true, 36, 12);
    levelSlider.setScrollWheelEnabled (true);
    // A click does not make the level jump to the mouse; a drag moves it from where it stands,
    // which avoids sudden loud playback.
    levelSlider.setSliderSnapsToMousePosition (false);
    levelSlider.setColour (juce::Slider::backgroundColourId, juce::Colours::black);
    levelSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xaadada9a));
    levelSlider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    levelSlider.setWantsKeyboardFocus (true);
    levelSlider.textFromValueFunction = [] (double gain) { return levelToText (gain); };
    levelSlider.valueFromTextFunction = [] (const juce::String& text) { return textToLevel (text); };
    // The stored level is set silently and before the listener is added, so showing it neither
    // writes the config nor touches the transport.
    levelSlider.setValue (context.config().file_playback_level, juce::dontSendNotification);
    levelSlider.addListener (this);
    addAndMakeVisible (levelSlider);
}

//==============================================================================
void RecordPlaybackView::setRecordInstrumentsButtonVisible (bool shouldBeVisible)
{
    recordInstrumentsButton.setVisible (shouldBeVisible);
}

// True when a file is open and the list is not in select mode. Without a controller there is no
// open file, so the answer is false.
bool RecordPlaybackView::isPlayerMode() const
{
    auto* bridge = context.controller();
    return ! isSelectMode() && bridge != nullptr && bridge->getPlaybackFilePath().isNotEmpty();
}

void RecordPlaybackView::visibilityChanged()
{
    if (! isVisible())
    {
        // No refresh runs while the view is hidden; the branch for becoming visible below catches
        // up on what was missed.
        stopTimer();
        return;
    }

    startTimer (refreshMs);
    // A pending move stays pending; only the selection returns to normal mode.
    selectButton.setToggleState (false, juce::dontSendNotification);
    selectButton.setButtonText (juce::translate ("Select"));
    // The folder is shared state and its contents may have changed while the view was hidden. The
    // list is therefore pointed at the current folder again and then read afresh.
    reloadDirectory();
    directoryList.refresh();
    updateState();
    updateLayout();
}

void RecordPlaybackView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void RecordPlaybackView::resized()
{
    updateLayout();
}

void RecordPlaybackView::timerCallback()
{
    // The handlers that stop a take just set this flag, and the rescan follows on the next tick.
    // If the view is hidden before then, the flag waits, but visibilityChanged() rescans in any
    // case.
    if (refreshListAfterRecording)
    {
        reloadDirectory();
        directoryList.refresh();
        refreshListAfterRecording = false;
    }

    // The check keeps updateState() from resetting the controls four times a second when nothing
    // has changed.
    if (engineStateChanged())
        updateState();

    // The text changes only during playback, so after a stop the last time shown stays until
    // something else sets it.
    if (attachedTransport != nullptr && attachedTransport->isPlaying())
        positionLabel.setText (formatPositionTime (attachedTransport->getPositionSeconds()), juce::dontSendNotification);
}

//==============================================================================
void RecordPlaybackView::buttonClicked (juce::Button* button)
{
    // Buttons are told apart by address, not by name, because names are translated. Close merely
    // hides the view, which also stops the timer through visibilityChanged().
    if (button == &closeButton)                 { setVisible (false); updateState(); }
    else if (button == &backButton)             goToParentFolder();
    else if (button == &tempoPitchButton)       showPitchStretchCallout (&recordingThumbnail);
    else if (button == &playButton)             togglePlayback();
    else if (button == &rewindButton)           rewind();
    else if (button == &loopButton)             toggleLooping();
    else if (button == &selectButton)           toggleSelectMode();
    else if (button == &trimButton)             showTrimMenu();
    else if (button == &importButton)           importFiles();
    else if (button == &newFolderButton)        showNewFolderDialog();
    else if (button == &shareButton)            shareSelectedFiles();
    else if (button == &renameButton)           showRenamePanel();
    else if (button == &moveButton)             pressMove();
    else if (button == &deleteButton)           deleteSelectedFiles();
    else if (button == &recordInstrumentsButton || button == &recordMicButton)
        toggleRecording (*button, button == &recordInstrumentsButton);
    else if (button == &analyzeButton)          storeAnalysisSetting();
    else if (button == &showFilesButton)        toggleShowFiles();
}

void RecordPlaybackView::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &levelSlider)
        return;

    const auto level = (float) levelSlider.getValue();
    // Storing comes first, so a level set while there is no transport is still kept.
    context.config().file_playback_level = level;

    if (auto* transport = context.transportSource())
        transport->setGain (level);
}

void RecordPlaybackView::choiceButtonSelected (QuorChoiceButton* button, int, int ident)
{
    if (button != &sortButton)
        return;

    // An ident other than byDate falls back to byName, the same rule as in the constructor.
    const auto order = ident == (int) SortableDirectoryContentsList::SortOrder::byDate
                           ? SortableDirectoryContentsList::SortOrder::byDate
                           : SortableDirectoryContentsList::SortOrder::byName;
    context.config().file_sort_type = (int) order;
    directoryList.setSortOrder (order);
    // The message is delivered later, on the message thread. It reaches this view too, and
    // handleRecordingsChange() then rescans the list in the new order.
    context.shared().recordingsBroadcaster.sendChangeMessage();
}

void RecordPlaybackView::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The null test in the second branch stops a null source from matching an attachedTransport
    // that is still null; handleTransportChange() uses that pointer without testing it.
    if (source == &context.shared().recordingsBroadcaster)
        handleRecordingsChange();
    else if (source != nullptr && source == attachedTransport)
        handleTransportChange();
}

//==============================================================================
void RecordPlaybackView::togglePlayback()
{
    auto* bridge = context.controller();
    if (bridge == nullptr)
        return;

    // The take is saved before anything plays, and the list shows it afterwards.
    if (ActionBridge::isRecording())
    {
        bridge->stopRecording();
        // Either button may have started the take, so both are switched off, silently.
        recordInstrumentsButton.setToggleState (false, juce::dontSendNotification);
        recordMicButton.setToggleState (false, juce::dontSendNotification);
        refreshListAfterRecording = true;
    }

    // Stopping a take does not end the press: if nothing is playing, one press of Play saves the
    // recording and then starts the open file.
    if (bridge->isFilePlaying())
        bridge->stopFilePlayback();
    else
        bridge->startFilePlayback();

    updateState();
}

void RecordPlaybackView::rewind()
{
    if (auto* transport = context.transportSource())
    {
        // Both start at zero, so without a controller the rewind goes to the beginning even with
        // looping on.
        double start = 0.0, length = 0.0;
        if (auto* bridge = context.controller())
            bridge->getPlaybackLoopRange (start, length);

        // With looping on and a loop that starts at 12.5 s, the position becomes 12.5; with
        // looping off it becomes 0.0.
        transport->setPositionSeconds (context.config().loop_playback ? start : 0.0, false);
    }

    updateState();
}

void RecordPlaybackView::toggleLooping()
{
    // The new setting is the opposite of what the button shows. If the button were made to toggle
    // itself on a click, this would read the state after the flip and store the old value again.
    const bool loop = ! loopButton.getToggleState();
    context.config().loop_playback = loop;

    if (auto* bridge = context.controller())
        bridge->setPlaybackLooping (loop);

    updateState();
}

void RecordPlaybackView::toggleRecording (juce::Button& pressed, bool internalSound)
{
    auto* bridge = context.controller();
    if (bridge == nullptr)
        return;

    // While a take is running either record button stops it: pressing Record Instruments during a
    // microphone take ends that take and does not start another.
    if (ActionBridge::isRecording())
    {
        bridge->stopRecording();
        pressed.setToggleState (false, juce::dontSendNotification);
        refreshListAfterRecording = true;
    }
    else if (internalSound ? bridge->startInternalSoundRecording() : bridge->startMicRecording())
    {
        // Reached only when the start call returned true, so a failed start leaves the button and
        // the title as they were.
        pressed.setToggleState (true, juce::dontSendNotification);
        if (titleLabel != nullptr)
            titleLabel->setText (internalSound ? juce::translate ("Recording sound generator...") : juce::translate ("Recording from mic"),
                                 juce::dontSendNotification);

        // The sound generator is what is recorded: make way for it.
        if (internalSound)
            setVisible (false);
    }

    updateState();
}

void RecordPlaybackView::storeAnalysisSetting()
{
    // Stored before the restart below, so the new start can find the new setting.
    context.config().analyze_playback = analyzeButton.getToggleState();

    // The playback path is chosen at start: restart so that the new setting holds at once.
    if (auto* bridge = context.controller(); bridge != nullptr && bridge->isFilePlaying())
    {
        bridge->stopFilePlayback();
        bridge->startFilePlayback();
    }
}

void RecordPlaybackView::toggleShowFiles()
{
    // The button does not flip itself, so the new state is derived here and then set along with
    // the caption.
    const bool show = ! showFilesButton.getToggleState();
    showFilesButton.setToggleState (show, juce::dontSendNotification);
    showFilesButton.setButtonText (show ? juce::translate ("Hide Files") : juce::translate ("Show Files"));

    // Expanded, the view reaches to 10 pixels above the parent's bottom edge: with a parent 700
    // high and the view at y = 40 the height is 650. The jmax keeps it from going negative in a
    // very short parent. Without a parent the height stays at the collapsed 172.
    if (auto* parent = getParentComponent(); parent != nullptr && show)
        setSize (getWidth(), juce::jmax (0, parent->getHeight() - 10 - getY()));
    else
        setSize (getWidth(), 172);

    // The casts are needed because the buttons have different classes and the list in braces must
    // have a single element type.
    for (auto* c : { (juce::Component*) &renameButton, (juce::Component*) &deleteButton,
                     (juce::Component*) &shareButton, (juce::Component*) &analyzeButton })
        c->setVisible (show);
}

void RecordPlaybackView::showPitchStretchCallout (juce::Component* anchor)
{
    if (anchor == nullptr)
        return;

    // Made on the first opening and kept for later ones, so the same options view is reused each
    // time.
    if (pitchStretchNav == nullptr)
        makeUniquePitchStretchViewNav (context, pitchStretchNav);

    // The size is capped at 256 by 300 and shrinks with a small view: a view 200 wide and 172 high
    // gives 180 by 146. The lower bound of 1 keeps it valid when the view is smaller than the
    // margins.
    pitchStretchNav->setSize (juce::jmax (1, juce::jmin (256, getWidth() - 20)),
                              juce::jmax (1, juce::jmin (300, getHeight() - 26)));

    // The callout lives in the top-level component, so the anchor's bounds are converted to that
    // component's coordinates. The callout's constructor and updatePosition() both get this area.
    auto* top = anchor->getTopLevelComponent();
    const auto area = top->getLocalArea (anchor, anchor->getLocalBounds());

    // The nav outlives each callout, so it is taken out of the old one before that is destroyed.
    if (pitchStretchCallout != nullptr)
        pitchStretchCallout->removeChildComponent (pitchStretchNav.get());

    // The old callout goes before the new one is built, so two callouts never hold the nav at the
    // same time.
    pitchStretchCallout.reset();
    pitchStretchCallout = std::make_unique<QuorCallOutBox> (*pitchStretchNav, area, top, QuorCallOutBox::EventFilter());
    pitchStretchCallout->updatePosition (area, getSafeDisplayArea (*top));
    // A click outside that closes the callout is swallowed, so it does not also press the button
    // underneath.
    pitchStretchCallout->setDismissalMouseClicksAreAlwaysConsumed (true);
    // The final false keeps JUCE from deleting the callout when it is dismissed, since
    // pitchStretchCallout owns it.
    pitchStretchCallout->enterModalState (true, nullptr, false);
}

//==============================================================================
void RecordPlaybackView::selectionChanged()
{
    if (suppressSelection)
        return;

    // In select mode rows are marked for the file commands, so a change adjusts those buttons and
    // opens nothing.
    if (isSelectMode())
    {
        applySelectionEnabling();
        return;
    }

    // A folder row keeps the open file, but Trim no longer shows what would be cut.
    updateTrimEnabling();

    // Loading a file must not run inside the list's own mouse handling.
    const int count = fileList.getNumSelectedFiles();
    // Count and file are read now and copied into the message, so the handler sees the selection
    // as it was at this moment. An empty File stands for no selection.
    const auto first = count > 0 ? fileList.getSelectedFile (0) : juce::File();
    // The view may be destroyed before the message runs; the pointer is then null and the message
    // does nothing.
    juce::Component::SafePointer<RecordPlaybackView> safeThis (this);

    juce::MessageManager::callAsync ([safeThis, count, first]
    {
        if (auto* view = safeThis.getComponent())
            view->handleSelection (count, first);
    });
}

void RecordPlaybackView::handleSelection (int count, const juce::File& first)
{
    auto* bridge = context.controller();
    if (bridge == nullptr)
        return;

    // No selection closes the open file. A folder, tested first so that it is never handed to the
    // controller as a file, or a failed open leaves the display untouched. When several rows are
    // selected, just the first is opened.
    if (count == 0)
        bridge->closePlaybackFile();
    else if (first.isDirectory() || ! bridge->openPlaybackFile (first.getFullPathName(), false))
        return;

    updateState();
    updateLayout();
}

void RecordPlaybackView::fileDoubleClicked (const juce::File& file)
{
    // A double click on a file needs no action here, because selecting its row already asks for it
    // to be opened.
    if (file.isDirectory())
        openFolder (file);
}

void RecordPlaybackView::goToParentFolder()
{
    // There is nothing to climb to at the root, nor from a location that is not a local file.
    if (isAtRecordingsRoot() || ! context.shared().recordingsFolder.isLocalFile())
        return;

    // Back never climbs above the recordings root.
    const auto root = context.shared().recordingsLocation.getLocalFile();
    // With a root of Rec, the folder Rec/A/B leads to Rec/A and Rec/A leads to Rec. A folder
    // outside the root leads straight back to the root.
    const auto folder = currentFolder();
    openFolder (folder.isAChildOf (root) ? folder.getParentDirectory() : root);
}

void RecordPlaybackView::openFolder (const juce::File& folder)
{
    // The shared folder has to be set before the reload. As it belongs to the context, the choice
    // outlasts this view.
    context.shared().recordingsFolder = juce::URL (folder);
    reloadDirectory();

    // The open file belongs to the folder being left and has no row in the new list, so it is
    // closed.
    if (auto* bridge = context.controller())
        bridge->closePlaybackFile();

    updateState();
    updateLayout();
}

void RecordPlaybackView::reloadDirectory()
{
    const auto folder = currentFolder();

    // An empty File means there is no folder to show, and the list then keeps what it had. The two
    // flags ask for both folders and files.
    if (folder != juce::File())
        directoryList.setDirectory (folder, true, true);
}

//==============================================================================
void RecordPlaybackView::handleTransportChange()
{
    // At the end the file goes back to its start, stopped, ready to play again.
    if (attachedTransport->hasReachedEnd())
        attachedTransport->setPositionSeconds (0.0, true);

    reloadWaveform = true;
    updateState();
    repaint();
}

void RecordPlaybackView::handleRecordingsChange()
{
    // Recordings may have been changed or replaced, so cached waveforms are dropped before the
    // list and the controls are refreshed. A change of sort order comes through here as well.
    playbackThumbnail.clearCache();
    reloadDirectory();
    directoryList.refresh();
    updateState();
    updateLayout();
}

void makeUniqueRecordPlaybackView (std::unique_ptr<RecordPlaybackView>& out, bool inNavigationStack, bool withClose,
                                   const ViewContext& context)
{
    // The new view is complete before the one previously held by out is destroyed, so for a moment
    // both exist and both listen to the shared broadcaster.
    out = std::make_unique<RecordPlaybackView> (inNavigationStack, withClose, context);
}
