#include "pages/recording/SortableDirectoryContentsList.h"

struct SortableDirectoryContentsList::Scan {};

SortableDirectoryContentsList::SortableDirectoryContentsList (const juce::FileFilter* filter, juce::TimeSliceThread& scanThread)
    : fileFilter (filter), thread (scanThread) {}
SortableDirectoryContentsList::~SortableDirectoryContentsList() = default;
void SortableDirectoryContentsList::setDirectory (const juce::File& folder, bool, bool) { root = folder; }
void SortableDirectoryContentsList::refresh() {}
void SortableDirectoryContentsList::clear() { entries.clear(); }
void SortableDirectoryContentsList::setSortOrder (SortOrder order) { sortOrder = order; }
bool SortableDirectoryContentsList::isStillLoading() const { return false; }
bool SortableDirectoryContentsList::getFileInfo (int, juce::DirectoryContentsList::FileInfo&) const { return false; }
juce::File SortableDirectoryContentsList::getFile (int) const { return {}; }
int SortableDirectoryContentsList::indexOf (const juce::File&) const { return -1; }
int SortableDirectoryContentsList::useTimeSlice() { return -1; }
void SortableDirectoryContentsList::handleAsyncUpdate() {}
