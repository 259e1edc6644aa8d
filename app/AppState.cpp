/*
 * Holds the single shared AppState behind a file-local pointer and fills its folder fields from an
 * AppFolders.
 */
#include "app/AppState.h"

namespace
{
    AppState* instance = nullptr;
}

AppState* AppState::getInstance()
{
    if (instance == nullptr)
        instance = new AppState();

    return instance;
}

void AppState::deleteInstance()
{
    delete instance;
    instance = nullptr;
}

AppState::AppState() = default;
AppState::~AppState()
{
    // The constructor is public, so the object being destroyed may not be the shared one; the
    // pointer is cleared only if it is.
    if (instance == this)
        instance = nullptr;
}

void AppState::setFolders (const AppFolders& folders)
{
    dataFolder = folders.dataFolder;
    userContentFolder = folders.userContentFolder;
    resourcesFolder = folders.resourcesFolder;
    builtInContentFolder = folders.builtInContentFolder;
    // Built twice rather than copied: copying an empty URL hands memcpy a null pointer.
    recordingsFolder = juce::URL (folders.recordingsFolder);
    recordingsLocation = juce::URL (folders.recordingsFolder);
    exportFolder = folders.exportFolder;
}
