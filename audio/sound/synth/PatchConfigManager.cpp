/*
 * Finds patch files on disk and builds the tables of presets, instruments and categories from
 * them. rescanPatches clears those tables, reads the presets and then the instrument folders,
 * while loadPatchesFromFolder adds one folder to what is there. Both pass each file through
 * loadPatch, which accepts a patch when its sample set is known, so the sample set manager must be
 * set and filled first. The default patch is saved and loaded separately, without that check.
 */
#include "audio/sound/synth/PatchConfigManager.h"

#include <algorithm>
#include <filesystem>

namespace QuorAudio
{

namespace
{
    const char* const patchWildcard = "*.wrakpatch";
    const char* const presetsFolderName = "Presets";
    const char* const defaultPatchFileName = "default.wrakpatch";

    /** The file's real path, so that a file reached through two paths counts once. */
    std::string identityOf (const juce::File& file)
    {
        // The error_code form doesn't throw for a file that can't be resolved; the plain full path
        // then serves as its identity.
        std::error_code ec;
        const auto canonical = std::filesystem::canonical (file.getFullPathName().toStdString(), ec);
        return ec ? file.getFullPathName().toStdString() : canonical.string();
    }

    /** The text from the last "." after the last separator ("/" or "\\"); empty without one. */
    juce::String extensionOf (const juce::String& path)
    {
        // A dot inside a folder name must not count: in "/my.set/readme" the last dot is at 3 and
        // the last separator at 7, so the result is empty. With neither present both are -1, and
        // the test fails as well.
        const int lastSeparator = juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
        const int dot = path.lastIndexOfChar ('.');
        return dot > lastSeparator ? path.substring (dot) : juce::String();
    }

    juce::Array<juce::File> sortedFiles (juce::Array<juce::File> files)
    {
        // A stable order, so that "found later" means the same thing on every file system.
        std::sort (files.begin(), files.end(),
                   [] (const juce::File& a, const juce::File& b) { return a.getFullPathName() < b.getFullPathName(); });
        return files;
    }

    /** The patch files at any depth below a hidden folder, hidden ones included, except
        those whose own folder is a "Presets" folder (never scanned as instruments). */
    juce::Array<juce::File> hiddenFolderFiles (const juce::File& hiddenFolder)
    {
        auto files = hiddenFolder.findChildFiles (juce::File::findFiles, true, patchWildcard,
                                                  juce::File::FollowSymlinks::noCycles);
        // Looks at the immediate parent folder, so a file in a folder below "Presets" is kept.
        files.removeIf ([] (const juce::File& f) { return f.getParentDirectory().getFileName() == presetsFolderName; });
        return sortedFiles (files);
    }
}

PatchConfigManager::PatchConfigManager() = default;
PatchConfigManager::~PatchConfigManager() = default;

juce::File PatchConfigManager::getDefaultPatchFile() const
{
    // An empty juce::File stands for "no default patch"; saveDefaultPatch and loadDefaultPatch
    // test for it before touching the disk.
    if (primaryFolder.isEmpty())
        return {};

    return juce::File::getCurrentWorkingDirectory().getChildFile (primaryFolder).getChildFile (defaultPatchFileName);
}

// Needs a sample set manager; the callers here test for one before they start. The patch is
// already overwritten when an unknown sample set makes the result false, so pass a scratch patch,
// as the scans do.
bool PatchConfigManager::loadPatch (const juce::File& file, PatchConfig& patch) const
{
    if (! patch.loadFromFile (file.getFullPathName().toStdString()))
        return false;

    return sampleSetManager->sampleSetsByName.count (patch.sampleset_name) > 0;
}

//==============================================================================
bool PatchConfigManager::loadPatchesFromFolder (const std::string& folder)
{
    if (sampleSetManager == nullptr)
        return false;

    const auto dir = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (folder));

    // One recursive search lists the files, hence no visited set. A folder that doesn't exist adds
    // nothing and still gives true.
    if (dir.isDirectory())
        loadInstrumentFiles (sortedFiles (dir.findChildFiles (juce::File::findFiles, true, patchWildcard,
                                                              juce::File::FollowSymlinks::noCycles)),
                             nullptr);

    rebuildCategoryNames();
    return true;
}

void PatchConfigManager::loadInstrumentFiles (const juce::Array<juce::File>& files, std::set<std::string>* visited)
{
    for (const auto& file : files)
    {
        // The identity is noted before loading, so a file that fails to load is not tried again
        // through another path either.
        if (visited != nullptr && ! visited->insert (identityOf (file)).second)
            continue;

        // A new patch for each file, because reading keeps the values of missing attributes and
        // would otherwise carry them over from the previous file.
        PatchConfig patch (std::string {});

        if (! loadPatch (file, patch))
            continue;

        // Creates the entry if the name is new, then assigns either way, so of two patches with
        // the same name the later file wins.
        instrumentPatches.try_emplace (patch.name, std::string {}).first->second = patch;
        lowestInstrumentId = juce::jmin (lowestInstrumentId, patch.patch_id);
        addToCategoryTables (patch);
    }
}

void PatchConfigManager::addToCategoryTables (PatchConfig& patch)
{
    // Leaves the patch out of the category tables; the loaders have already stored it by name or
    // id.
    if (skipPercussion && patch.category == "Percussion")
        return;

    // A patch without a category takes that of its sample set. This changes the caller's patch,
    // whose stored copy was made earlier and keeps the category from the file.
    if (patch.category.empty() && sampleSetManager != nullptr)
    {
        const auto& sets = sampleSetManager->sampleSetsByName;

        if (const auto it = sets.find (patch.sampleset_name); it != sets.end())
            patch.category = it->second.category;
    }

    // Must be asked before the next line, where operator[] creates the category.
    const bool added = categorySets.count (patch.category) == 0;
    categorySets[patch.category].insert ({ patch.patch_id, patch.name });

    // One entry per name: a patch loaded again takes its new place.
    auto& orderList = categoryOrderLists[patch.category];

    // Searches by name, since the order number may have changed: a patch listed under 3 and loaded
    // again with 7 must lose its entry at 3. erase returns the following iterator, so the loop
    // steps on by itself only when it keeps an entry.
    for (auto it = orderList.begin(); it != orderList.end();)
        it = it->second == patch.name ? orderList.erase (it) : std::next (it);

    orderList.emplace (patch.order, patch.name);

    if (added)
        rebuildCategoryNames();
}

void PatchConfigManager::rebuildCategoryNames()
{
    categoryNames.clear();

    for (const auto& entry : categorySets)
        categoryNames.push_back (entry.first);
}

//==============================================================================
void PatchConfigManager::rescanPatches()
{
    // Without a sample set manager no patch could be accepted, so the earlier results are kept and
    // not cleared.
    if (sampleSetManager == nullptr)
        return;

    categorySets.clear();
    categoryNames.clear();
    categoryOrderLists.clear();
    presetPatches.clear();
    presetEntries.clear();

    std::set<std::string> visited;
    const auto primary = primaryFolder.isNotEmpty() ? juce::File::getCurrentWorkingDirectory().getChildFile (primaryFolder)
                                                    : juce::File();
    const auto presetsFolder = primary != juce::File() ? primary.getChildFile (presetsFolderName) : juce::File();

    if (presetsFolder.isDirectory())
    {
        const auto files = sortedFiles (presetsFolder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles,
                                                                      true, "*", juce::File::FollowSymlinks::noCycles));

        for (const auto& file : files)
        {
            // The search takes every file name, so the extension is tested here, with upper and
            // lower case distinguished.
            if (extensionOf (file.getFullPathName()) != ".wrakpatch")
                continue;

            PatchConfig patch (std::string {});

            if (! loadPatch (file, patch))
                continue;

            // Presets are stored by id, unlike instruments, which are stored by name: a later
            // preset with the same id replaces the earlier one.
            presetPatches.try_emplace (patch.patch_id, std::string {}).first->second = patch;
            highestPresetId = juce::jmax (highestPresetId, patch.patch_id);
            // A preset with layers is listed under its group's name where it has one, otherwise
            // under the head patch's name.
            presetEntries.insert ({ patch.patch_id, patch.groupName.empty() ? patch.name : patch.groupName });
            addToCategoryTables (patch);
        }
    }

    instrumentPatches.clear();

    juce::Array<juce::File> baseFolders;

    // The primary folder goes first, so a patch in the secondary folder replaces one of the same
    // name. A file reachable from both is read once, through the primary.
    if (primary != juce::File())
        baseFolders.add (primary);

    if (secondaryFolder.isNotEmpty())
        if (const auto secondary = juce::File::getCurrentWorkingDirectory().getChildFile (secondaryFolder); secondary.isDirectory())
            baseFolders.add (secondary);

    for (const auto& base : baseFolders)
    {
        if (! base.isDirectory())
            continue;

        // Every sub-folder at any depth except those named "Presets"; each folder's own
        // files only, so that a file is read once however deep it lies.
        const auto folders = sortedFiles (base.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles,
                                                               true, "*", juce::File::FollowSymlinks::noCycles));

        // The base folder itself is not in the list, so patch files lying directly in it, such as
        // the default patch, are not loaded as instruments.
        for (const auto& folder : folders)
            if (folder.getFileName() != presetsFolderName)
            {
                loadInstrumentFiles (sortedFiles (folder.findChildFiles (juce::File::findFiles, false, patchWildcard)), &visited);

                // The walk above leaves hidden folders out, but a scanned folder's own search
                // takes them in: their files (at any depth) belong to this folder.
                for (const auto& hidden : sortedFiles (folder.findChildFiles (juce::File::findDirectories, false, "*")))
                    if (hidden.isHidden())
                        loadInstrumentFiles (hiddenFolderFiles (hidden), &visited);
            }

        rebuildCategoryNames();
    }
}

//==============================================================================
bool PatchConfigManager::saveDefaultPatch (const PatchConfig& patch)
{
    // False without a primary folder as well as after a failed write.
    const auto file = getDefaultPatchFile();
    return file != juce::File() && patch.saveToFile (file.getFullPathName().toStdString());
}

bool PatchConfigManager::loadDefaultPatch (PatchConfig& patch)
{
    const auto file = getDefaultPatchFile();
    // Goes straight to the patch's own loader, so it works without a sample set manager and also
    // accepts a patch whose sample set is unknown.
    return file != juce::File() && patch.loadFromFile (file.getFullPathName().toStdString());
}

} // namespace QuorAudio
