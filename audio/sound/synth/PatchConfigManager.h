#pragma once

#include "audio/sound/samples/SampleSetManager.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/PatchKey.h"

#include <juce_core/juce_core.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace QuorAudio
{

/** The library of instrument patches: finds ".wrakpatch" files, keeps every patch whose
    sample set is installed, and offers them by name (instruments), by patch id (presets,
    from the primary folder's "Presets" sub-folder) and by category. It also writes and
    reads "default.wrakpatch", through which the current patch survives a restart.

    A rescan reads each file once, and a category lists each patch name once (a later file
    with the same name replaces the earlier patch and its place in the list).

    Message thread only; the manager takes no lock. Readers use the tables directly.
*/
class PatchConfigManager
{
public:
    PatchConfigManager();
    virtual ~PatchConfigManager();

    PatchConfigManager (const PatchConfigManager&) = delete;
    PatchConfigManager& operator= (const PatchConfigManager&) = delete;

    /** Loads every "*.wrakpatch" file below folder (any depth, hidden files included) into
        the instrument and category tables. Files that can't be read or whose sample set is
        not installed are skipped. False only when no sample-set library is attached.
    */
    bool loadPatchesFromFolder (const std::string& folder);

    /** Rebuilds every table from the primary folder (presets from its "Presets" sub-folder,
        instruments from its other sub-folders) and the secondary folder (instruments). Does
        nothing without a sample-set library.
    */
    void rescanPatches();

    /** Enters one loaded patch into the category tables. A patch without a category takes
        its sample set's category (the passed patch is changed, not the stored copy).
    */
    void addToCategoryTables (PatchConfig& patch);

    /** Writes the patch to the primary folder's "default.wrakpatch". False when that fails
        or no primary folder is set; a failed write keeps the previous file.
    */
    bool saveDefaultPatch (const PatchConfig& patch);

    /** Reads the primary folder's "default.wrakpatch" into the patch; false (patch
        unchanged) when it is missing or unreadable.
    */
    bool loadDefaultPatch (PatchConfig& patch);

    /** The default patch file: "default.wrakpatch" in the primary folder. */
    juce::File getDefaultPatchFile() const;

    //==============================================================================
    juce::String primaryFolder;
    juce::String secondaryFolder;
    SampleSetManager* sampleSetManager = nullptr;
    std::map<int, PatchConfig> presetPatches;
    std::set<PatchKey> presetEntries;
    std::map<std::string, PatchConfig> instrumentPatches;
    std::map<std::string, std::set<PatchKey>> categorySets;
    std::vector<std::string> categoryNames;
    std::map<std::string, std::multimap<int, std::string>> categoryOrderLists;
    int highestPresetId = -1;
    int lowestInstrumentId = 0;
    bool skipPercussion = false;

private:
    bool loadPatch (const juce::File& file, PatchConfig& patch) const;
    void loadInstrumentFiles (const juce::Array<juce::File>& files, std::set<std::string>* visited);
    void rebuildCategoryNames();
};

} // namespace QuorAudio
