#include "audio/sound/samples/SampleSetManager.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace QuorAudio
{

namespace
{
    namespace fs = std::filesystem;

    bool isInsideOrSame (const fs::path& path, const fs::path& base)
    {
        auto p = path.begin();
        for (auto b = base.begin(); b != base.end(); ++b, ++p)
        {
            if (b->empty())
                continue;
            if (p == path.end() || *p != *b)
                return false;
        }
        return true;
    }

    // Pre-order walk of the sub-folders of folder: each real folder once, never leaving base.
    template <typename Visit>
    void walkFolders (const fs::path& folder, const fs::path& base, int depth,
                      std::set<fs::path>& visited, const Visit& visit)
    {
        if (depth >= SampleSetManager::maxScanDepth)
            return;

        std::error_code ec;
        std::vector<fs::path> children;

        for (fs::directory_iterator it (folder, fs::directory_options::skip_permission_denied, ec), end;
             ! ec && it != end; it.increment (ec))
        {
            const auto name = it->path().filename().string();
            if (name.empty() || name[0] == '.')
                continue;

            std::error_code typeError;
            if (fs::is_directory (it->path(), typeError))   // follows links
                children.push_back (it->path());
        }

        std::sort (children.begin(), children.end());

        for (const auto& child : children)
        {
            std::error_code canonicalError;
            const auto real = fs::canonical (child, canonicalError);
            if (canonicalError || ! isInsideOrSame (real, base) || ! visited.insert (real).second)
                continue;

            visit (child);
            walkFolders (child, base, depth + 1, visited, visit);
        }
    }
} // namespace

SampleSetManager::SampleSetManager() = default;
SampleSetManager::~SampleSetManager() = default;

void SampleSetManager::rescanSampleSets()
{
    const juce::ScopedLock lock (managerLock);

    sampleSetsByName.clear();
    sampleSetNamesByCategory.clear();

    std::vector<std::string> bases;
    if (! builtInFolder.empty())
        bases.push_back (builtInFolder);

    std::error_code ec;
    if (! userFolder.empty() && fs::is_directory (fs::path (userFolder), ec))
        bases.push_back (userFolder);

    for (const auto& base : bases)
    {
        std::error_code canonicalError;
        const auto realBase = fs::canonical (fs::path (base), canonicalError);
        if (canonicalError || ! fs::is_directory (realBase, canonicalError))
            continue;

        std::set<fs::path> visited { realBase };
        walkFolders (fs::path (base), realBase, 0, visited,
                     [this] (const fs::path& folder) { addSampleSetFolder (folder.string()); });
    }

    for (auto& [category, names] : sampleSetNamesByCategory)
        std::sort (names.begin(), names.end());
}

bool SampleSetManager::addSampleSetFolder (const std::string& folderPath)
{
    const juce::ScopedLock lock (managerLock);

    const auto folderName = juce::String (juce::CharPointer_UTF8 (folderPath.c_str()));
    if (! juce::File::isAbsolutePath (folderName))
        return false;

    const juce::File folder (folderName);
    if (! folder.isDirectory())
        return false;

    auto files = folder.findChildFiles (juce::File::findFiles, false, "*.wrak");
    files.sort();
    bool tookAny = false;

    for (const auto& file : files)
    {
        SampleSetInfo found;
        const auto path = file.getFullPathName().toStdString();
        if (! readSampleSetInfo (path, found))
            continue;

        if (auto known = sampleSetsByName.find (found.name); known != sampleSetsByName.end())
        {
            known->second.pathname = path;
            known->second.origin = SampleSetInfo::download;
        }
        else
        {
            found.origin = SampleSetInfo::download;
            found.archive_filename.clear();
            found.is_installed = true;
            sampleSetNamesByCategory[found.category].push_back (found.name);
            sampleSetsByName.emplace (found.name, found);
        }

        tookAny = true;
    }

    return tookAny;
}

bool SampleSetManager::getSampleSetNamesInCategory (const std::string& category, std::vector<std::string>& names) const
{
    const juce::ScopedLock lock (managerLock);

    const auto found = sampleSetNamesByCategory.find (category);
    if (found == sampleSetNamesByCategory.end())
        return false;

    names = found->second;
    std::sort (names.begin(), names.end());
    return true;
}

bool SampleSetManager::getSampleSetInfo (const std::string& name, SampleSetInfo& info) const
{
    const juce::ScopedLock lock (managerLock);

    const auto found = sampleSetsByName.find (name);
    if (found == sampleSetsByName.end())
        return false;

    info = found->second;
    return true;
}

} // namespace QuorAudio
