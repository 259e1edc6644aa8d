#pragma once

#include "pages/recording/SortableDirectoryContentsList.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The rows of a SortableDirectoryContentsList, drawn like the framework's file list (icon,
    name, size and date), with the framework's file-browser listener callbacks: selection
    changed, file clicked, file double-clicked.

    It follows the list's change messages and keeps the selected files selected (by file, not
    by row) when the list is rescanned or re-sorted.
*/
class SortableFileListComponent : public juce::ListBox,
                                  private juce::ListBoxModel,
                                  private juce::ChangeListener
{
public:
    /** Rows of list, which must outlive the component. */
    explicit SortableFileListComponent (SortableDirectoryContentsList& list);
    ~SortableFileListComponent() override;

    SortableDirectoryContentsList& getDirectoryContentsList() const noexcept  { return directoryList; }

    void addListener (juce::FileBrowserListener* listener)     { listeners.add (listener); }
    void removeListener (juce::FileBrowserListener* listener)  { listeners.remove (listener); }

    int getNumSelectedFiles() const;
    /** The index-th selected file in list order, or an empty File. */
    juce::File getSelectedFile (int index = 0) const;
    /** Every selected file, in list order. */
    juce::Array<juce::File> getSelectedFiles() const;
    void deselectAllFiles();
    /** Selects the file's row only (scrolled into view), or nothing when it is not listed; the
        listeners are told. */
    void setSelectedFile (const juce::File& file);

    /** Several selected rows at once (true) or one. */
    void setMultipleSelection (bool allowMultiple);

private:
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void setColours();
    void keepOnlyClickedRowWhenSingle (int lastRowSelected);
    void forgetSelectionWhenFolderChanged();
    void showRowsKeepingSelection();
    void tellListenersWhenSelectionMoved();
    void sendSelectionChangeMessage();

    struct RowPainter;

    SortableDirectoryContentsList& directoryList;
    juce::ListenerList<juce::FileBrowserListener> listeners;
    juce::Array<juce::File> selectionToKeep;   // by file, so a rescan or re-sort keeps it
    juce::Array<juce::File> shownSelection;    // what the listeners were last told of
    juce::File lastDirectory;
    std::unique_ptr<RowPainter> rowPainter;
    bool multipleAllowed = false;
    bool restoringSelection = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SortableFileListComponent)
};
