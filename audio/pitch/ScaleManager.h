#pragma once

#include "audio/pitch/ScaleInfo.h"

#include <map>

namespace QuorAudio
{

/** The scale library: every ".sxml" scale file and Scala ".scl" file found in the data and
    resources folders (and their sub-folders), indexed by name, category and pitch set, and
    the names of the user's favourite scales from "favoriteScales.sxml" in the data folder.

    Loading and lookups run on the message thread. The lists and maps are public so the pages
    that offer scales can walk them; references returned by the lookups stay valid until the
    next reloadScales().
*/
class ScaleManager
{
public:
    ScaleManager() = default;
    virtual ~ScaleManager() = default;

    /** The folders reloadScales() searches: the data folder (which also holds the favourites)
        and the resources folder (skipped when empty, missing or the same as the data folder). */
    void setFolders (const juce::File& dataFolder, const juce::File& resourcesFolder);

    /** Empties everything and loads all scale files again. Unreadable or malformed files
        add nothing. The category "User" always exists. */
    void reloadScales();

    /** The index of the named scale, 0 when the name is unknown. */
    int getScaleIndex (const std::string& name) const;

    /** scales[index]; out of range the first scale, or defaultScale when there is none. */
    const ScaleInfo& getScale (int index) const;

    /** The named scale; otherwise the first scale, or defaultScale when there is none. */
    const ScaleInfo& getScaleByName (const std::string& name) const;

    //==============================================================================
    std::vector<ScaleInfo> scales;                          ///< in load order
    ScaleInfo defaultScale;                                 ///< answered when nothing is loaded
    std::vector<std::string> favouriteNames;
    std::map<std::string, int> scaleIndexByName;            ///< a later scale of a name wins
    std::map<std::string, std::vector<int>> scalesByCategory; ///< tags -> indices, load order
    std::map<int, int> scaleIndexByPitchSet;                ///< first scale of each non-zero set

private:
    void addScale (const ScaleInfo& scale);
    void addXmlScaleFile (const juce::File& file);
    void addScalaFile (const juce::File& file);
    void readFavourites();

    juce::File dataFolder, resourcesFolder;
};

} // namespace QuorAudio
