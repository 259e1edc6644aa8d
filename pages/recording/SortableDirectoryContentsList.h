#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The contents of one folder, scanned on a background thread and kept sorted: folders first,
    then the files by name (natural order), or by date (newest first) when asked.

    The scan runs in short time slices on the given thread, so a folder of thousands of files
    never holds the message thread: the scanner hands each batch it found over under a short
    lock, and the message thread merges it into the sorted list before it tells its listeners
    (a change message). The list is not recursive and follows no links of its own, so a link
    loop shows as one entry. Entries whose names the system cannot give are skipped.

    Message thread only, but for the scan itself.
*/
class SortableDirectoryContentsList : public juce::ChangeBroadcaster,
                                      private juce::TimeSliceClient,
                                      private juce::AsyncUpdater
{
public:
    enum class SortOrder { byName = 1, byDate = 2 };

    /** A list that keeps what the filter accepts (null keeps everything) and scans on thread
        (which the owner starts and stops). Both must outlive the list. */
    SortableDirectoryContentsList (const juce::FileFilter* filter, juce::TimeSliceThread& thread);
    ~SortableDirectoryContentsList() override;

    /** Lists another folder (or the same one again: then only the flags are applied); the list
        is emptied and scanned anew when anything changed. */
    void setDirectory (const juce::File& folder, bool includeFolders, bool includeFiles);
    const juce::File& getDirectory() const noexcept  { return root; }

    /** Scans the folder again. */
    void refresh();
    /** Stops the scan and empties the list. */
    void clear();

    void setSortOrder (SortOrder order);
    SortOrder getSortOrder() const noexcept  { return sortOrder; }

    /** True while the scan has not yet reached the end of the folder. */
    bool isStillLoading() const;

    int getNumFiles() const noexcept  { return (int) entries.size(); }
    /** The entry at index (false when out of range). */
    bool getFileInfo (int index, juce::DirectoryContentsList::FileInfo& result) const;
    /** The entry's file, or an empty File when out of range. */
    juce::File getFile (int index) const;
    /** The index of file in the list, or -1. */
    int indexOf (const juce::File& file) const;
    bool contains (const juce::File& file) const  { return indexOf (file) >= 0; }

private:
    int useTimeSlice() override;
    void handleAsyncUpdate() override;

    struct Scan;

    void startScan (bool replaceOnFirstBatch);
    void stopScan();
    void handOver (Scan&, bool done);
    void mergeIntoEntries (std::vector<juce::DirectoryContentsList::FileInfo>& arrived);

    const juce::FileFilter* fileFilter;
    juce::TimeSliceThread& thread;
    juce::File root;
    int typeFlags = juce::File::findDirectories | juce::File::findFiles | juce::File::ignoreHiddenFiles;
    SortOrder sortOrder = SortOrder::byName;
    std::vector<juce::DirectoryContentsList::FileInfo> entries;
    std::unique_ptr<Scan> scan;
    mutable juce::CriticalSection scanLock;   // guards scan's hand-over batch

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SortableDirectoryContentsList)
};
