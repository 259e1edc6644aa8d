// Opening recordings for playback.
#include "app/ActionBridge.h"

void ActionBridge::openPlaybackFile (const juce::String& path, bool forceReload)
{
    // There is no player to load into yet: a reload of the same path has nothing to refresh.
    juce::ignoreUnused (forceReload);
    playbackFilePath = path;
}
