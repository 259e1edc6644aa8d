/*
 * Shows a sorted directory list as rows and keeps the selection by file, not by row number, while
 * scans and re-sorts move the rows. Row selection changes come in through selectedRowsChanged,
 * changes of the directory list through changeListenerCallback. Both share selectionToKeep, the
 * files to select again after the rows change, and shownSelection, the files the listeners were
 * last told of. restoringSelection is up while the component itself adjusts rows, so that those
 * changes are not taken for new selections.
 */
#include "pages/recording/SortableFileListComponent.h"

#include <algorithm>

namespace
{
    constexpr int fileRowHeight = 32;

    constexpr int listColourIds[] = { juce::DirectoryContentsDisplayComponent::textColourId,
                                      juce::DirectoryContentsDisplayComponent::highlightColourId,
                                      juce::DirectoryContentsDisplayComponent::highlightedTextColourId };

    /** The same files, in any order (a re-sort moves rows, not the selection). */
    bool sameFiles (const juce::Array<juce::File>& a, const juce::Array<juce::File>& b)
    {
        // Equal sizes and one-way containment are enough as long as the first array holds no file
        // twice, as with files read from different rows.
        return a.size() == b.size()
                && std::all_of (a.begin(), a.end(), [&b] (const juce::File& f) { return b.contains (f); });
    }

    /** The framework's file lists hold a list of their own; the stand-in below holds an idle one. */
    struct IdleContentsList
    {
        // Declared before the list, which takes a reference to it when constructed. The thread is
        // never started.
        juce::TimeSliceThread idleThread { "unused" };
        juce::DirectoryContentsList list { nullptr, idleThread };
    };
} // namespace

//==============================================================================
/** The look-and-feel draws file rows for a DirectoryContentsDisplayComponent, which it asks for
    nothing but its colours; this stands in for one, carrying the list's colours. */
struct SortableFileListComponent::RowPainter final : private IdleContentsList,
                                                     public juce::Component,
                                                     public juce::DirectoryContentsDisplayComponent
{
    // IdleContentsList is the first base, so its list already exists when the display component
    // takes a reference to it.
    RowPainter() : juce::DirectoryContentsDisplayComponent (list) {}

    int getNumSelectedFiles() const override              { return 0; }
    juce::File getSelectedFile (int) const override       { return {}; }
    void deselectAllFiles() override                      {}
    void scrollToTop() override                           {}
    void setSelectedFile (const juce::File&) override     {}
};

//==============================================================================
SortableFileListComponent::SortableFileListComponent (SortableDirectoryContentsList& list)
    : juce::ListBox ("FileBrowser"),
      directoryList (list),
      lastDirectory (list.getDirectory()),
      rowPainter (std::make_unique<RowPainter>())
{
    setTitle ("Files");
    setModel (this);
    setRowHeight (fileRowHeight);
    setColours();

    // Several rows are always possible underneath, so a click can flip a row; a single
    // selection is kept by selectedRowsChanged.
    juce::ListBox::setMultipleSelectionEnabled (true);
    setClickingTogglesRowSelection (true);
    // Selecting on release lets a drag that begins on a row scroll the list without changing the
    // selection.
    setRowSelectedOnMouseDown (false);
    getViewport()->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);

    directoryList.addChangeListener (this);
}

SortableFileListComponent::~SortableFileListComponent()
{
    directoryList.removeChangeListener (this);
}

int SortableFileListComponent::getNumSelectedFiles() const
{
    return getNumSelectedRows();
}

juce::File SortableFileListComponent::getSelectedFile (int index) const
{
    // An index out of range gives row -1, for which the directory list returns an empty File.
    return directoryList.getFile (getSelectedRow (index));
}

juce::Array<juce::File> SortableFileListComponent::getSelectedFiles() const
{
    juce::Array<juce::File> files;

    for (int i = 0; i < getNumSelectedRows(); ++i)
        files.add (directoryList.getFile (getSelectedRow (i)));

    return files;
}

void SortableFileListComponent::deselectAllFiles()
{
    deselectAllRows();
}

void SortableFileListComponent::setSelectedFile (const juce::File& file)
{
    if (const auto row = directoryList.indexOf (file); row >= 0)
    {
        // Replaces any other selection. If the row is already the only one selected, the list box
        // does nothing and no listener is called.
        selectRow (row);
        return;
    }

    deselectAllRows();

    // Not scanned yet: it is selected when it arrives, even in a folder just set.
    if (directoryList.isStillLoading())
    {
        lastDirectory = directoryList.getDirectory();
        // Set after deselectAllRows, whose callback overwrites selectionToKeep. Updating
        // lastDirectory keeps the next change message from clearing it as a leftover of the old
        // folder. If the file never turns up, the wish is dropped when the scan ends.
        selectionToKeep = { file };
    }
}

void SortableFileListComponent::setMultipleSelection (bool allowMultiple)
{
    // Only stores the rule: rows already selected stay so until the next selection change applies
    // it.
    multipleAllowed = allowMultiple;
}

//==============================================================================
int SortableFileListComponent::getNumRows()
{
    return directoryList.getNumFiles();
}

void SortableFileListComponent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    juce::DirectoryContentsList::FileInfo info;

    if (! directoryList.getFileInfo (row, info))
        return;

    // Copied on each paint, so a colour changed on the list shows at the next repaint.
    for (auto id : listColourIds)
        rowPainter->setColour (id, findColour (id));

    getLookAndFeel().drawFileBrowserRow (g, width, height, directoryList.getFile (row), info.filename, nullptr,
                                         juce::File::descriptionOfSizeInBytes (info.fileSize),
                                         info.modificationTime.formatted ("%d %b '%y %H:%M"),
                                         info.isDirectory, selected, row, *rowPainter);
}

void SortableFileListComponent::selectedRowsChanged (int lastRowSelected)
{
    if (restoringSelection)
        return;

    // Surplus rows go first, so that the files stored and announced below are the final selection.
    keepOnlyClickedRowWhenSingle (lastRowSelected);
    selectionToKeep = shownSelection = getSelectedFiles();
    sendSelectionChangeMessage();
}

void SortableFileListComponent::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    // The file is fetched before the calls, so each listener gets the same one even if an earlier
    // listener changes the list. The checker ends the loop if a listener deletes this component.
    const auto file = directoryList.getFile (row);
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [&] (juce::FileBrowserListener& l) { l.fileClicked (file, e); });
}

void SortableFileListComponent::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    const auto file = directoryList.getFile (row);
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [&] (juce::FileBrowserListener& l) { l.fileDoubleClicked (file); });
}

void SortableFileListComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The order matters: files of the old folder must be forgotten before rows are restored, and
    // the last step reads the selection from the restored rows.
    forgetSelectionWhenFolderChanged();
    showRowsKeepingSelection();
    tellListenersWhenSelectionMoved();
}

//==============================================================================
void SortableFileListComponent::setColours()
{
    setColour (juce::DirectoryContentsDisplayComponent::textColourId, juce::Colour (0xffd7d7d7));
    setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, juce::Colour (0xb23d8aba));
    setColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId, juce::Colour (0xffd7d7d7));
    setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff101010));
}

void SortableFileListComponent::keepOnlyClickedRowWhenSingle (int lastRowSelected)
{
    if (multipleAllowed || getNumSelectedRows() <= 1)
        return;

    // selectRow calls selectedRowsChanged again; the flag makes that nested call return at once.
    const juce::ScopedValueSetter<bool> restoring (restoringSelection, true);

    // With row 2 selected, a click on row 5 leaves both selected for a moment, and only 5 is kept.
    // If the last row is not selected any more, the topmost selected row stays.
    if (lastRowSelected >= 0 && isRowSelected (lastRowSelected))
        selectRow (lastRowSelected, true, true);
    else
        selectRow (getSelectedRow (0), true, true);
}

void SortableFileListComponent::forgetSelectionWhenFolderChanged()
{
    if (directoryList.getDirectory() == lastDirectory)
        return;

    lastDirectory = directoryList.getDirectory();
    selectionToKeep.clear();
}

void SortableFileListComponent::showRowsKeepingSelection()
{
    // Raised before updateContent, which can itself report a selection change when selected rows
    // fall off the end of a shorter list.
    const juce::ScopedValueSetter<bool> restoring (restoringSelection, true);
    updateContent();

    juce::SparseSet<int> rows;

    // A file that moved from row 3 to row 7 is selected at 7. Files not found are skipped here but
    // stay in selectionToKeep, so a later batch can still bring them back.
    for (const auto& file : selectionToKeep)
        if (const auto row = directoryList.indexOf (file); row >= 0)
            rows.addRange ({ row, row + 1 });

    if (rows != getSelectedRows())
        setSelectedRows (rows, juce::dontSendNotification);

    // The rows may hold other files even when their number and the selection are the same.
    repaint();
}

// The directory list ends its scan before it sends the final change message, so that message gets
// past the first check. A re-sort leaves the same files selected and stays silent; a selected file
// that has gone from the folder is reported.
void SortableFileListComponent::tellListenersWhenSelectionMoved()
{
    // While the scan runs a kept file may simply not have arrived yet.
    if (directoryList.isStillLoading())
        return;

    selectionToKeep = getSelectedFiles();

    if (sameFiles (selectionToKeep, shownSelection))
        return;

    shownSelection = selectionToKeep;
    sendSelectionChangeMessage();
}

// Listeners are called directly, before this returns. Both callers update shownSelection first, so
// a listener that changes the selection again starts from the current state.
void SortableFileListComponent::sendSelectionChangeMessage()
{
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [] (juce::FileBrowserListener& l) { l.selectionChanged(); });
}
