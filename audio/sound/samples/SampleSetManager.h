#pragma once

#include "audio/sound/samples/SampleSetInfo.h"

#include <juce_core/juce_core.h>

#include <map>
#include <string>
#include <vector>

namespace QuorAudio
{

/** The library of sample sets on disk: one SampleSetInfo per set name, found in every folder
    below the base folders, and the set names of each category.

    Rescans and folder additions run on the message thread and hold managerLock; a lookup
    from another thread goes through getSampleSetInfo, which takes the lock too.
*/
class SampleSetManager
{
public:
    /** Folders deeper than this below a base folder are not searched. */
    static constexpr int maxScanDepth = 16;

    SampleSetManager();
    virtual ~SampleSetManager();

    SampleSetManager (const SampleSetManager&) = delete;
    SampleSetManager& operator= (const SampleSetManager&) = delete;

    /** Rebuilds both tables from every sub-folder, at any depth, of builtInFolder and then of
        userFolder (when set and present). Hidden folders are skipped; symbolic links are
        followed only to folders inside the same base folder, and each folder is visited once,
        so link cycles and links out of the tree are harmless. A set found later under the
        same name replaces the file of the one found earlier. Category lists end sorted. */
    void rescanSampleSets();

    /** Takes in every ".wrak" file directly inside folder (no sub-folders). A new name is
        stored with origin "download", no archive name and is_installed true, and appended
        to its category's list; a known name only gets the new file's path and origin
        "download". True when at least one file was taken in. */
    bool addSampleSetFolder (const std::string& folder);

    /** A copy of the category's set names sorted by bytes, into names; false with names
        unchanged when no set has that category. */
    bool getSampleSetNamesInCategory (const std::string& category, std::vector<std::string>& names) const;

    /** Copies the info of the named set (exact, case-sensitive name) under managerLock;
        false when there is no such set. Safe from any thread. */
    bool getSampleSetInfo (const std::string& name, SampleSetInfo& info) const;

    std::map<std::string, SampleSetInfo> sampleSetsByName;
    std::map<std::string, std::vector<std::string>> sampleSetNamesByCategory;
    std::string builtInFolder;      ///< the first base folder (the data folder)
    std::string userFolder;         ///< the second base folder; optional
    juce::CriticalSection managerLock;
};

} // namespace QuorAudio
