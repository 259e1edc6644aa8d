#pragma once

#include <juce_core/juce_core.h>

/** The folders the program works in, worked out from the platform's locations.

    The user's data folder is the user application-data location + "Zorventa" (every settings
    file lives there), the common folder the common application-data location + "Zorventa", the
    recordings folder the user's music folder (XDG) + "Zorventa", and the resources beside the
    executable in "ZorventaResources". Tests give their own base locations.
*/
class AppFolders
{
public:
    /** The base locations the folders are derived from. An empty one derives from "". */
    struct Bases
    {
        juce::File userApplicationData;
        juce::File commonApplicationData;
        juce::File music;
        juce::File executableFolder;
    };

    /** The platform's own locations. */
    static Bases systemBases();

    /** Works the folders out from the bases. With createFolders, the data, recordings and export
        folders are created (failures are ignored: the settings readers then find no files).
    */
    static AppFolders locate (const Bases& bases, bool createFolders);

    juce::File dataFolder;           ///< per-user folder of every settings file
    juce::File userContentFolder;    ///< the same path: packs are unpacked into it
    juce::File commonFolder;         ///< not created
    juce::File executableResources;  ///< "ZorventaResources" beside the executable
    juce::File resourcesFolder;      ///< the common folder, else the executable's, else data/assets
    juce::File builtInContentFolder; ///< the same path as resourcesFolder
    juce::File recordingsFolder;     ///< music folder + "Zorventa"
    juce::File exportFolder;         ///< data folder + "export"
};
