/*
 * Derives the program's folders from a set of base locations, which come from the platform or are
 * supplied by the caller. locate works from the bases down: plain child folders first, then the
 * resources folder, then the folders that repeat or extend earlier ones. An empty base stays empty
 * through childOf, so later steps can test for it and skip it.
 */
#include "app/AppFolders.h"

namespace
{
    juce::File childOf (const juce::File& base, const char* name)
    {
        // An empty base gives a path relative to nothing; keep it empty rather than the root.
        return base == juce::File() ? juce::File() : base.getChildFile (name);
    }
}

AppFolders::Bases AppFolders::systemBases()
{
    Bases b;
    b.userApplicationData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    b.commonApplicationData = juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
    b.music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    b.executableFolder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    return b;
}

AppFolders AppFolders::locate (const Bases& bases, bool createFolders)
{
    AppFolders f;
    f.executableResources = childOf (bases.executableFolder, "ZorventaResources");
    f.dataFolder = childOf (bases.userApplicationData, "Zorventa");
    f.commonFolder = childOf (bases.commonApplicationData, "Zorventa");

    // The common folder and the executable's resources are taken only if they already exist, in
    // that order. The fallback is not tested, so resourcesFolder may name a missing directory.
    if (f.commonFolder != juce::File() && f.commonFolder.isDirectory())
        f.resourcesFolder = f.commonFolder;
    else if (f.executableResources != juce::File() && f.executableResources.isDirectory())
        f.resourcesFolder = f.executableResources;
    else
        f.resourcesFolder = childOf (f.dataFolder, "assets");

    f.builtInContentFolder = f.resourcesFolder;
    f.recordingsFolder = childOf (bases.music, "Zorventa");
    f.exportFolder = childOf (f.dataFolder, "export");
    f.userContentFolder = f.dataFolder;

    if (createFolders)
        for (auto* folder : { &f.dataFolder, &f.recordingsFolder, &f.exportFolder })
            if (*folder != juce::File())
                (void) folder->createDirectory();

    return f;
}
