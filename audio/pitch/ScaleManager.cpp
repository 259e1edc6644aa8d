/*
 * Loads scales from two folder trees and answers lookups by name or position. reloadScales()
 * empties the list and its indexes, then feeds the parsed scales through addScale(), which keeps
 * them in step; the name, category and pitch-set maps store positions in the scales vector, not
 * pointers. setFolders() only records the paths, so a new folder takes effect at the next reload.
 * Lookups fall back to the first scale, then to defaultScale, so callers get a valid reference.
 */
#include "audio/pitch/ScaleManager.h"

#include "audio/pitch/PitchFiles.h"

namespace QuorAudio
{

namespace
{
const char* const favouritesFileName = "favoriteScales.sxml";

juce::Array<juce::File> findFiles (const juce::File& folder, const juce::String& pattern)
{
    // Links that lead back into a folder already visited are not followed again.
    return folder.findChildFiles (juce::File::findFiles, true, pattern, juce::File::FollowSymlinks::noCycles);
}
} // namespace

void ScaleManager::setFolders (const juce::File& data, const juce::File& resources)
{
    dataFolder = data;
    resourcesFolder = resources;
}

void ScaleManager::reloadScales()
{
    scales.clear();
    scaleIndexByName.clear();
    scalesByCategory.clear();
    scaleIndexByPitchSet.clear();
    favouriteNames.clear();
    // operator[] creates the empty entry, so the category is present even when no loaded scale
    // carries that tag.
    scalesByCategory["User"];

    // The order matters: resources load last, so on a shared name the name index points to the
    // resources scale, while a shared pitch set keeps the data folder's.
    juce::Array<juce::File> folders;
    if (dataFolder != juce::File())
        folders.add (dataFolder);
    if (resourcesFolder != juce::File() && resourcesFolder.isDirectory() && resourcesFolder != dataFolder)
        folders.add (resourcesFolder);

    for (const auto& folder : folders)
    {
        if (! folder.isDirectory())
            continue;

        // The favourites file has the same extension and root tag as a scale file, so without this
        // test its entries would load as scales.
        for (const auto& file : findFiles (folder, "*.sxml"))
            if (file.getFileName() != favouritesFileName)
                addXmlScaleFile (file);

        for (const auto& file : findFiles (folder, "*.scl"))
            addScalaFile (file);
    }

    readFavourites();
}

void ScaleManager::addScale (const ScaleInfo& scale)
{
    const int index = (int) scales.size();
    scales.push_back (scale);
    scaleIndexByName[scale.name] = index;
    scalesByCategory[scale.tags].push_back (index);

    if (scale.pitchset != 0)
        scaleIndexByPitchSet.emplace (scale.pitchset, index); // keeps the first of a set
}

void ScaleManager::addXmlScaleFile (const juce::File& file)
{
    const auto root = parseXmlFile (file);
    if (root == nullptr || ! root->hasTagName ("Scales"))
        return;

    for (auto* element : root->getChildWithTagNameIterator ("Scale"))
    {
        // A fresh object for each element is needed because readFromXml() leaves fields with
        // missing attributes as they were.
        ScaleInfo scale;
        scale.readFromXml (*element);
        addScale (scale);
    }
}

void ScaleManager::addScalaFile (const juce::File& file)
{
    ScaleInfo scale;
    if (scale.readScalaFile (file.getFullPathName()))
        addScale (scale);
}

void ScaleManager::readFavourites()
{
    if (dataFolder == juce::File())
        return;

    const auto root = parseXmlFile (dataFolder.getChildFile (favouritesFileName));
    if (root == nullptr || ! root->hasTagName ("Scales"))
        return;

    for (auto* element : root->getChildWithTagNameIterator ("Scale"))
        favouriteNames.push_back (element->getStringAttribute ("name").toStdString());
}

int ScaleManager::getScaleIndex (const std::string& name) const
{
    const auto found = scaleIndexByName.find (name);
    // An unknown name gives 0, which getScale() turns into the first scale, or into defaultScale
    // when the list is empty.
    return found != scaleIndexByName.end() ? found->second : 0;
}

const ScaleInfo& ScaleManager::getScale (int index) const
{
    if (index >= 0 && index < (int) scales.size())
        return scales[(size_t) index];

    return scales.empty() ? defaultScale : scales.front();
}

const ScaleInfo& ScaleManager::getScaleByName (const std::string& name) const
{
    const auto found = scaleIndexByName.find (name);
    if (found != scaleIndexByName.end())
        return scales[(size_t) found->second];

    return scales.empty() ? defaultScale : scales.front();
}

} // namespace QuorAudio
