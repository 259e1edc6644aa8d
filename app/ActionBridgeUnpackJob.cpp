/*
 * Unpacks content on the pool thread, using folder paths copied at construction so the run itself
 * reads none from AppState. A failed unpack or copy does not end the job; a stop request does, and
 * then no rescan is asked for.
 */
#include "app/ActionBridgeUnpackJob.h"
#include "app/AppState.h"
#include "app/ResourcePackUnpacker.h"
#include "app/SettingsFile.h"

ActionBridge::UnpackResourceJob::UnpackResourceJob (ActionBridge& owner)
    : juce::ThreadPoolJob ("Unpack Resources Job"),
      bridge (owner),
      resourcesFolder (owner.appState.resourcesFolder),
      userContentFolder (owner.appState.userContentFolder),
      dataFolder (owner.appState.dataFolder)
{
}

juce::ThreadPoolJob::JobStatus ActionBridge::UnpackResourceJob::runJob()
{
    ResourcePackUnpacker unpacker ([this] { return shouldExit(); });

    if (resourcesFolder != juce::File() && userContentFolder != juce::File())
        (void) unpacker.unpackResourcePacks (resourcesFolder, userContentFolder);

    if (userContentFolder != juce::File())
        unpacker.unpackUserContentPacks (userContentFolder);

    if (shouldExit())
        return jobHasFinished;

    copyShippedDefaults (resourcesFolder, dataFolder);
    // Comes last, so that the rescan can find both the unpacked packs and the copied defaults.
    bridge.requestRescanAfterUnpack();
    return jobHasFinished;
}

void ActionBridge::UnpackResourceJob::copyShippedDefaults (const juce::File& resources, const juce::File& data)
{
    if (resources == juce::File() || data == juce::File() || resources == data)
        return;

    for (auto* name : { "default.wrakpatch", "favoriteScales.sxml" })
    {
        const auto target = data.getChildFile (name);

        // exists() follows links, so a dangling link looks absent; the second test keeps the copy
        // from touching it.
        if (! target.exists() && ! target.isSymbolicLink())
            (void) SettingsFile::copy (resources.getChildFile (name), target);
    }
}
