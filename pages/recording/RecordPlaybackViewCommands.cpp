/*
 * Turns the view's file commands into calls on the controller, the job pool and
 * RecordingFileOperations. A command reads the list's selection, asks through a menu, an alert or
 * the rename panel where it needs an answer, and finishes in a callback, so nothing here blocks.
 * Playback of an affected recording is closed before its file is moved, renamed or deleted, and
 * the list is refreshed afterwards. Move takes two presses: the state kept between them is
 * moveMode, filesToMove and moveSourceFolder, and leaving select mode clears the mode and the
 * paths.
 */
#include "pages/recording/RecordPlaybackView.h"

#include "app/ActionBridgeTrimFileJob.h"
#include "app/RecordingFileOperations.h"
#include "app/ZvtTransportSource.h"

namespace
{
// Wider than the list's own filter, which shows only wav, mp3, aif, m4a and flac.
const char* const importWildcard = "*.wav;*.aif;*.aiff;*.mp3;*.caf;*.m4a;*.zip;*.flac;*.zvtmetgroup;*.zvtex;*.zvtexgroup;*.zvtemp;*.csv";

void tellUser (ActionBridge* bridge, const juce::String& text)
{
    // Without a controller the message is dropped, so callers can pass their bridge on unchecked.
    if (bridge != nullptr)
        bridge->showBubbleMessage (text, 4000, 250);
}

/** "These could not be moved:" and the names, one per line. */
void tellWhatFailed (ActionBridge* bridge, const juce::String& heading, const juce::StringArray& names)
{
    if (! names.isEmpty())
        tellUser (bridge, heading + "\n" + names.joinIntoString ("\n"));
}

// juce::File expects absolute paths; the stored ones come from getFullPathName, which gives them.
juce::Array<juce::File> filesOf (const juce::StringArray& paths)
{
    juce::Array<juce::File> files;
    for (const auto& p : paths)
        files.add (juce::File (p));
    return files;
}

juce::StringArray pathsOf (const juce::Array<juce::File>& files)
{
    juce::StringArray paths;
    for (const auto& f : files)
        paths.add (f.getFullPathName());
    return paths;
}

/** Runs an alert without blocking; handler gets the answer only while the view and the window
    are both still there. */
template <typename Handler>
void runAlert (juce::AlertWindow* window, juce::Component::SafePointer<RecordPlaybackView> view, Handler handler)
{
    // The alert can be closed or deleted independently of the view, so both are held weakly and
    // tested when the answer arrives.
    juce::Component::SafePointer<juce::AlertWindow> safeWindow (window);
    // The last argument makes the modal manager delete the window once it is dismissed, so callers
    // create it with new and never delete it. The result is the number given to the pressed button
    // in addButton.
    window->enterModalState (true, juce::ModalCallbackFunction::create ([view, safeWindow, handler] (int result) {
                                 if (view != nullptr && safeWindow != nullptr)
                                     handler (*view, *safeWindow, result);
                             }),
                             true);
}
} // namespace

//==============================================================================
void RecordPlaybackView::actionListenerCallback (const juce::String& message)
{
    // The panel is created at the first rename, so there may be none yet.
    if (renameView == nullptr)
        return;

    if (message == "rename")
        renameConfirmed();
    else if (message == "cancel")
        renameView->setVisible (false);
}

void RecordPlaybackView::itemChosen (GenericItemChooser* chooser, int index)
{
    // The null test matters: once the menu is gone trimChooser is null too, and a null chooser
    // would compare equal to it. Index 0 is the new file, index 1 replaces the existing one.
    if (chooser != nullptr && chooser == trimChooser.getComponent())
        trimChosen (index == 1);
}

// Expects the button's toggle state to be set already, and brings the rest of the view into line
// with it. Entering or leaving select mode also abandons a pending move.
void RecordPlaybackView::toggleSelectMode()
{
    leaveMoveMode();
    selectButton.setButtonText (juce::translate (isSelectMode() ? "Done" : "Select"));
    updateState();
    updateLayout();
}

void RecordPlaybackView::leaveMoveMode()
{
    moveMode = false;
    filesToMove.clear();
}

// The toggle is changed without a notification and toggleSelectMode is then called directly, so
// the follow-up work doesn't depend on a button callback.
void RecordPlaybackView::turnSelectOff()
{
    selectButton.setToggleState (false, juce::dontSendNotification);
    toggleSelectMode();
}

bool RecordPlaybackView::openFileIsTheOnlySelection() const
{
    auto* bridge = context.controller();
    if (bridge == nullptr || bridge->getPlaybackFilePath().isEmpty() || fileList.getNumSelectedFiles() != 1)
        return false;

    // Compared as files rather than as strings, so the platform's rule on upper and lower case in
    // paths applies.
    return fileList.getSelectedFile() == juce::File (bridge->getPlaybackFilePath());
}

void RecordPlaybackView::closePlaybackIfAmong (const juce::Array<juce::File>& files)
{
    // Closed first, its side file is written where the recording still is, and goes with it.
    auto* bridge = context.controller();
    if (bridge == nullptr || bridge->getPlaybackFilePath().isEmpty())
        return;

    const juce::File open (bridge->getPlaybackFilePath());
    for (const auto& f : files)
    {
        // A folder counts as well as the file itself: with Band/take.wav open, moving the folder
        // Band closes playback too.
        if (open == f || open.isAChildOf (f))
        {
            bridge->closePlaybackFile();
            return;
        }
    }
}

juce::Array<juce::File> RecordPlaybackView::selectedFiles() const
{
    return fileList.getSelectedFiles();
}

//==============================================================================
void RecordPlaybackView::showTrimMenu()
{
    // Checked here as well as in trimChosen, because the selection or the open file can change
    // while the menu is up.
    if (! openFileIsTheOnlySelection())
        return;

    auto chooser = std::make_unique<GenericItemChooser> (
        context, juce::Array<GenericItemChooserItem> { GenericItemChooserItem (juce::translate ("Trim to New File")),
                                                       GenericItemChooserItem (juce::translate ("Trim Replaces Existing")) },
        0, false);
    chooser->dismissOnChoice = false;   // trimChosen closes it
    chooser->addListener (this);
    // Taken before the chooser is moved into the call-out, which then owns it. The safe pointer
    // turns null by itself when the call-out deletes its content.
    trimChooser = chooser.get();

    // The area is converted to this view's coordinates because the view is passed as the
    // call-out's parent.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), getLocalArea (&trimButton, trimButton.getLocalBounds()), this);
    // A click outside that closes the menu goes no further, so it can't also press a button or
    // select a row underneath.
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
}

void RecordPlaybackView::trimChosen (bool replace)
{
    auto* bridge = context.controller();
    auto* transport = context.transportSource();

    // When a condition fails no job is started, but the menu is still closed below.
    if (bridge != nullptr && transport != nullptr && bridge->getThreadPool() != nullptr && openFileIsTheOnlySelection())
    {
        double start = 0.0, length = 0.0;
        // The loop range is read when the choice is made, not when the menu opened, so the trim
        // follows the loop edges as they stand now.
        transport->getLoopRangeSeconds (start, length);
        // Passing true hands the job to the pool, which deletes it when it has finished.
        bridge->getThreadPool()->addJob (new ActionBridge::TrimFileJob (*bridge, bridge->getPlaybackFilePath(), start, length, replace), true);
    }

    closeTrimMenu();
}

void RecordPlaybackView::closeTrimMenu()
{
    auto* chooser = trimChooser.getComponent();
    if (chooser == nullptr)
        return;

    // Dismissing the call-out also disposes of the chooser inside it. Hiding is the fallback for a
    // chooser that has no call-out around it.
    if (auto* box = chooser->findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
    else
        chooser->setVisible (false);
}

void RecordPlaybackView::importFiles()
{
    if (auto* bridge = context.controller())
        bridge->showImportChooser (importWildcard);
}

void RecordPlaybackView::shareSelectedFiles()
{
    const auto paths = pathsOf (selectedFiles());
    if (auto* bridge = context.controller(); bridge != nullptr && ! paths.isEmpty())
        bridge->shareFiles (paths, "Audio");
}

//==============================================================================
void RecordPlaybackView::showNewFolderDialog()
{
    auto* window = new juce::AlertWindow (juce::translate ("Create New Folder"), {}, juce::MessageBoxIconType::NoIcon);
    window->addTextEditor ("textInput", {}, {});
    window->addButton (juce::translate ("Cancel"), 0, juce::KeyPress (juce::KeyPress::escapeKey));
    // Return gives 1 and Escape gives 0, the values newFolderDialogFinished tells apart.
    window->addButton (juce::translate ("Create"), 1, juce::KeyPress (juce::KeyPress::returnKey));

    runAlert (window, this, [] (RecordPlaybackView& view, juce::AlertWindow& w, int result) {
        view.newFolderDialogFinished (result, w.getTextEditorContents ("textInput"));
    });
}

void RecordPlaybackView::newFolderDialogFinished (int result, const juce::String& typedName)
{
    // A name of spaces alone becomes empty here and is treated like Cancel, without a message.
    const auto name = typedName.trim();
    if (result != 1 || name.isEmpty())
        return;

    auto* bridge = context.controller();
    if (! RecordingFileOperations::isUsableName (name))
    {
        tellUser (bridge, juce::translate ("This name cannot be used."));
        return;
    }

    juce::File created;
    if (RecordingFileOperations::createFolder (currentFolder(), name, created).failed())
    {
        tellUser (bridge, juce::translate ("The folder could not be created."));
        return;
    }

    // Must be set before reloadDirectory, which points the list at the current recordings folder;
    // the view thereby steps into the new folder.
    context.shared().recordingsFolder = juce::URL (created);
    reloadDirectory();
    updateState();
}

//==============================================================================
void RecordPlaybackView::showRenamePanel()
{
    if (fileList.getNumSelectedFiles() != 1)
        return;

    if (renameView == nullptr)
    {
        // Built once and kept for later renames. It is added hidden, so it doesn't show before its
        // bounds and text are set.
        renameView = std::make_unique<FileRenameView>();
        addChildComponent (*renameView);
        renameView->addActionListener (this);
    }

    const auto file = fileList.getSelectedFile();
    renameView->setBounds (0, 0, getWidth(), 160);
    renameView->getTextEditor().setText (file.getFileNameWithoutExtension(), juce::sendNotification);
    // The path is remembered now, and renameConfirmed works on it rather than on the selection,
    // which may have changed by then.
    renameView->path = file.getFullPathName();
    renameView->setVisible (true);
    renameView->toFront (true);
    renameView->getTextEditor().grabKeyboardFocus();
}

void RecordPlaybackView::renameConfirmed()
{
    auto* bridge = context.controller();
    const juce::File source (renameView->path);
    const auto newBaseName = renameView->getTextEditor().getText();

    // The panel stays open, so the name can be put right.
    if (! RecordingFileOperations::isUsableName (newBaseName))
    {
        tellUser (bridge, juce::translate ("This name cannot be used."));
        return;
    }

    // Asked before playback is closed, while the controller still reports the open path.
    const bool wasOpen = bridge != nullptr && bridge->getPlaybackFilePath() == source.getFullPathName();
    closePlaybackIfAmong ({ source });

    juce::File target;
    const bool renamed = RecordingFileOperations::rename (source, newBaseName, target).wasOk();
    // On failure this is the old file, so a recording that was open is opened again and its row is
    // selected again.
    const auto fileToOpen = renamed ? target : source;

    if (bridge != nullptr && (renamed || wasOpen))
        bridge->openPlaybackFile (fileToOpen.getFullPathName(), false);

    if (! renamed)
        tellUser (bridge, juce::translate ("The file could not be renamed."));

    directoryList.refresh();
    fileList.setSelectedFile (fileToOpen);
    renameView->setVisible (false);
    updateState();
}

//==============================================================================
void RecordPlaybackView::pressMove()
{
    // First press: remember the paths and the folder they come from, then let the user browse to a
    // destination. Nothing on disk changes yet.
    if (! moveMode)
    {
        if (fileList.getNumSelectedFiles() == 0)
            return;

        filesToMove = pathsOf (selectedFiles());
        moveSourceFolder = directoryList.getDirectory().getFullPathName();
        moveMode = true;
        moveButton.setEnabled (false);
        updateState();
        updateLayout();
        return;
    }

    // Second press: the move must run before select mode is turned off, because that clears the
    // remembered paths and the mode.
    moveSelectedFiles();
    turnSelectOff();
}

juce::File RecordPlaybackView::moveDestination() const
{
    // A selected folder wins over the folder being shown. For files taken from Rec: with the
    // folder Band selected, the destination is Band; after opening Band with no folder selected,
    // it is Band again; still in Rec with no folder selected, there is none and an empty File is
    // returned.
    if (const auto first = fileList.getSelectedFile(); fileList.getNumSelectedFiles() > 0 && first.isDirectory())
        return first;

    if (directoryList.getDirectory().getFullPathName() != moveSourceFolder)
        return directoryList.getDirectory();

    return {};
}

void RecordPlaybackView::moveSelectedFiles()
{
    if (! moveMode)
        return;

    const auto destination = moveDestination();

    // An empty File is not a directory, so without a destination nothing is moved.
    if (destination.isDirectory())
    {
        auto* bridge = context.controller();
        closePlaybackIfAmong (filesOf (filesToMove));
        tellWhatFailed (bridge, juce::translate ("These could not be moved:"), RecordingFileOperations::moveInto (filesToMove, destination));

        // When the files went into a selected folder, the view follows them there. When they went
        // into the folder already shown, the refresh below is enough.
        if (destination != directoryList.getDirectory())
        {
            context.shared().recordingsFolder = juce::URL (destination);
            reloadDirectory();
            if (bridge != nullptr)
                bridge->closePlaybackFile();
            updateState();
            updateLayout();
        }
    }

    directoryList.refresh();
    filesToMove.clear();
}

//==============================================================================
void RecordPlaybackView::deleteSelectedFiles()
{
    const auto files = selectedFiles();
    if (files.isEmpty())
        return;

    const auto question = files.size() == 1 ? juce::translate ("Delete 1 item?")
                                            : juce::String::formatted (juce::translate ("Delete %d items?"), files.size());

    auto* window = new juce::AlertWindow (juce::translate ("Delete"), question, juce::MessageBoxIconType::QuestionIcon);
    window->addButton (juce::translate ("Cancel"), 0, juce::KeyPress (juce::KeyPress::escapeKey));
    window->addButton (juce::translate ("Delete"), 1);

    // The list is captured by value, so exactly the files counted in the question are deleted,
    // whatever is selected by the time of the answer.
    runAlert (window, this, [files] (RecordPlaybackView& view, juce::AlertWindow&, int result) {
        if (result == 1)
            view.deleteConfirmed (files);
    });
}

void RecordPlaybackView::deleteConfirmed (const juce::Array<juce::File>& files)
{
    // Closed first, the open file's side file is written before it is removed with its recording.
    auto* bridge = context.controller();
    // Closes whatever is open, whether or not it is among the files to delete.
    if (bridge != nullptr)
        bridge->closePlaybackFile();

    tellWhatFailed (bridge, juce::translate ("These could not be deleted:"), RecordingFileOperations::remove (files));

    directoryList.refresh();
    turnSelectOff();
}

//==============================================================================
void RecordPlaybackView::applySelectionEnabling()
{
    const int count = fileList.getNumSelectedFiles();

    renameButton.setEnabled (count == 1);
    deleteButton.setEnabled (count > 0);
    shareButton.setEnabled (count > 0);

    // In move mode the button is enabled under the same conditions in which moveDestination finds
    // a folder, so the two must be changed together.
    if (! moveMode)
        moveButton.setEnabled (count > 0);
    else
        moveButton.setEnabled (directoryList.getDirectory().getFullPathName() != moveSourceFolder
                               || (count > 0 && fileList.getSelectedFile().isDirectory()));
}
