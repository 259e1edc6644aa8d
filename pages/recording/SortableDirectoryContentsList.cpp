#include "pages/recording/SortableDirectoryContentsList.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

namespace
{
    using FileInfo = juce::DirectoryContentsList::FileInfo;

    // One slice reads entries for this long, so a stop from the message thread waits little.
    constexpr double sliceMilliseconds = 4.0;

    /** The entry's path inside folder. Built by hand: getChildFile would read a name
        starting with '~' as a home folder. */
    juce::File childOf (const juce::File& folder, const juce::String& name)
    {
        return juce::File (juce::File::addTrailingSeparator (folder.getFullPathName()) + name);
    }

    int compareNames (const juce::String& a, const juce::String& b)
    {
        if (const auto natural = a.compareNatural (b, false); natural != 0)
            return natural;

        return a.compare (b);   // names differing only in case keep one fixed order
    }

    struct EntryOrder
    {
        SortableDirectoryContentsList::SortOrder order;

        bool operator() (const FileInfo& a, const FileInfo& b) const
        {
            if (a.isDirectory != b.isDirectory)
                return a.isDirectory;

            if (order == SortableDirectoryContentsList::SortOrder::byDate
                 && a.modificationTime != b.modificationTime)
                return a.modificationTime > b.modificationTime;

            return compareNames (a.filename, b.filename) < 0;
        }
    };

    /** Hidden entries (the loop side files among them) are not listed, nor names that are not
        UTF-8: no path the program forms from them leads back to the entry. */
    bool isListableName (const juce::String& name)
    {
        return name.isNotEmpty()
                && ! name.startsWithChar ('.')
                && juce::CharPointer_UTF8::isValidString (name.toRawUTF8(), std::numeric_limits<int>::max());
    }

    enum class EntryKind { folder, file, other };

    /** Looks through links: a link to a folder is a folder. FIFOs, sockets, devices, dangling
        links and names that do not lead back to the entry (bytes that are not UTF-8) are
        "other", and are not listed. */
    EntryKind kindOf (const juce::File& file, struct stat& info)
    {
        if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
            return EntryKind::other;

        if (S_ISDIR (info.st_mode))
            return EntryKind::folder;

        return S_ISREG (info.st_mode) ? EntryKind::file : EntryKind::other;
    }

    bool isWanted (EntryKind kind, const juce::File& file, int typeFlags, const juce::FileFilter* filter)
    {
        if (kind == EntryKind::folder)
            return (typeFlags & juce::File::findDirectories) != 0
                    && (filter == nullptr || filter->isDirectorySuitable (file));

        return kind == EntryKind::file
                && (typeFlags & juce::File::findFiles) != 0
                && (filter == nullptr || filter->isFileSuitable (file));
    }

    FileInfo makeInfo (const juce::String& name, EntryKind kind, const struct stat& info)
    {
        FileInfo entry;
        entry.filename = name;
        entry.isDirectory = kind == EntryKind::folder;
        entry.fileSize = entry.isDirectory ? 0 : (juce::int64) info.st_size;
        entry.modificationTime = juce::Time ((juce::int64) info.st_mtim.tv_sec * 1000 + info.st_mtim.tv_nsec / 1000000);
        entry.creationTime = juce::Time ((juce::int64) info.st_ctim.tv_sec * 1000 + info.st_ctim.tv_nsec / 1000000);
        entry.isReadOnly = (info.st_mode & S_IWUSR) == 0;
        return entry;
    }
} // namespace

//==============================================================================
/** One pass over the folder. The iterator and the batch being filled belong to the scan
    thread; what was handed over and the finished flag are guarded by the list's scanLock;
    replacesEntries belongs to the message thread. */
struct SortableDirectoryContentsList::Scan
{
    Scan (const juce::File& f, int flags, bool replaceOnFirstBatch)
        : folder (f), typeFlags (flags), replacesEntries (replaceOnFirstBatch) {}

    const juce::File folder;
    const int typeFlags;
    std::optional<juce::RangedDirectoryIterator> position;   // opened by the first slice
    std::vector<FileInfo> batch;

    std::vector<FileInfo> handedOver;
    bool finished = false;

    bool replacesEntries;
};

namespace
{
    /** Reads entries for one slice; true once the folder is exhausted. */
    bool readSlice (juce::RangedDirectoryIterator& position, const juce::File& folder, int typeFlags,
                    const juce::FileFilter* filter, std::vector<FileInfo>& batch)
    {
        const auto sliceEnd = juce::Time::getMillisecondCounterHiRes() + sliceMilliseconds;

        for (; position != juce::RangedDirectoryIterator(); ++position)
        {
            if (juce::Time::getMillisecondCounterHiRes() > sliceEnd)
                return false;

            const auto name = position->getFile().getFileName();

            if (! isListableName (name))
                continue;

            const auto file = childOf (folder, name);
            struct stat info {};
            const auto kind = kindOf (file, info);

            if (isWanted (kind, file, typeFlags, filter))
                batch.push_back (makeInfo (name, kind, info));
        }

        return true;
    }
} // namespace

//==============================================================================
SortableDirectoryContentsList::SortableDirectoryContentsList (const juce::FileFilter* filter, juce::TimeSliceThread& scanThread)
    : fileFilter (filter), thread (scanThread)
{
}

SortableDirectoryContentsList::~SortableDirectoryContentsList()
{
    stopScan();
    cancelPendingUpdate();
}

void SortableDirectoryContentsList::setDirectory (const juce::File& folder, bool includeFolders, bool includeFiles)
{
    const auto flags = (includeFolders ? juce::File::findDirectories : 0)
                     | (includeFiles ? juce::File::findFiles : 0)
                     | juce::File::ignoreHiddenFiles;

    if (folder == root && flags == typeFlags)
        return;

    clear();
    root = folder;
    typeFlags = flags;
    startScan (false);
}

void SortableDirectoryContentsList::refresh()
{
    stopScan();

    // The old rows stay until the first batch arrives, so a rescan does not flash an empty list.
    if (root != juce::File())
        startScan (true);
    else
        clear();
}

void SortableDirectoryContentsList::clear()
{
    stopScan();

    if (! entries.empty())
    {
        entries.clear();
        sendChangeMessage();
    }
}

void SortableDirectoryContentsList::setSortOrder (SortOrder order)
{
    if (order == sortOrder)
        return;

    sortOrder = order;
    std::sort (entries.begin(), entries.end(), EntryOrder { sortOrder });
    sendChangeMessage();
}

bool SortableDirectoryContentsList::isStillLoading() const
{
    return scan != nullptr;
}

bool SortableDirectoryContentsList::getFileInfo (int index, juce::DirectoryContentsList::FileInfo& result) const
{
    if (! juce::isPositiveAndBelow (index, getNumFiles()))
        return false;

    result = entries[(size_t) index];
    return true;
}

juce::File SortableDirectoryContentsList::getFile (int index) const
{
    if (! juce::isPositiveAndBelow (index, getNumFiles()))
        return {};

    return childOf (root, entries[(size_t) index].filename);
}

int SortableDirectoryContentsList::indexOf (const juce::File& file) const
{
    if (file.getParentDirectory() != root)
        return -1;

    const auto name = file.getFileName();
    const auto found = std::find_if (entries.begin(), entries.end(),
                                     [&name] (const FileInfo& entry) { return entry.filename == name; });
    return found == entries.end() ? -1 : (int) std::distance (entries.begin(), found);
}

//==============================================================================
void SortableDirectoryContentsList::startScan (bool replaceOnFirstBatch)
{
    scan = std::make_unique<Scan> (root, typeFlags, replaceOnFirstBatch);
    thread.addTimeSliceClient (this);
}

void SortableDirectoryContentsList::stopScan()
{
    // Returns only once a slice that is running has ended, so the scan can go.
    thread.removeTimeSliceClient (this);
    scan.reset();
}

int SortableDirectoryContentsList::useTimeSlice()
{
    auto& s = *scan;

    if (! s.position.has_value())
        s.position.emplace (s.folder, false, "*", juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles);

    const bool done = readSlice (*s.position, s.folder, s.typeFlags, fileFilter, s.batch);
    handOver (s, done);
    return done ? -1 : 0;
}

void SortableDirectoryContentsList::handOver (Scan& s, bool done)
{
    if (s.batch.empty() && ! done)
        return;

    {
        const juce::ScopedLock sl (scanLock);
        std::move (s.batch.begin(), s.batch.end(), std::back_inserter (s.handedOver));
        s.finished = done;
    }

    s.batch.clear();
    triggerAsyncUpdate();
}

void SortableDirectoryContentsList::handleAsyncUpdate()
{
    if (scan == nullptr)
        return;

    std::vector<FileInfo> arrived;
    bool finished = false;

    {
        const juce::ScopedLock sl (scanLock);
        arrived.swap (scan->handedOver);
        finished = scan->finished;
    }

    if (scan->replacesEntries && (finished || ! arrived.empty()))
    {
        entries.clear();
        scan->replacesEntries = false;
    }

    mergeIntoEntries (arrived);

    if (finished)
        stopScan();

    sendChangeMessage();
}

void SortableDirectoryContentsList::mergeIntoEntries (std::vector<juce::DirectoryContentsList::FileInfo>& arrived)
{
    const EntryOrder order { sortOrder };
    std::sort (arrived.begin(), arrived.end(), order);

    const auto oldSize = (std::ptrdiff_t) entries.size();
    entries.reserve (entries.size() + arrived.size());
    std::move (arrived.begin(), arrived.end(), std::back_inserter (entries));
    std::inplace_merge (entries.begin(), entries.begin() + oldSize, entries.end(), order);
}
