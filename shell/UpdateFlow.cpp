#include "shell/UpdateFlow.h"

#include "shell/DownloadAndInstallThread.h"
#include "shell/UpdateDialog.h"
#include "shell/UpdateSettings.h"

namespace
{
    UpdateFlow* instance = nullptr;

    void showBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text)
    {
        juce::MessageManager::callAsync ([icon, title, text]
        {
            juce::AlertWindow::showMessageBoxAsync (icon, title, text);
        });
    }
} // namespace

UpdateFlow& UpdateFlow::getInstance()
{
    if (instance == nullptr)
        instance = new UpdateFlow();

    return *instance;
}

UpdateFlow::~UpdateFlow()
{
    if (dialogWindow != nullptr)
        delete dialogWindow.getComponent();

    installer = nullptr;

    if (instance == this)
        instance = nullptr;
}

void UpdateFlow::runCheck (int mode, juce::Thread& thread)
{
    const bool showResults = mode == 1;
    const auto info = ReleaseInfo::fetchLatest (juce::URL (UpdateSettings::releaseServerAddress()), &thread,
                                                UpdateSettings::requestTimeoutMs);

    if (thread.threadShouldExit())
        return;

    if (info == nullptr)
    {
        if (showResults)
            showBox (juce::MessageBoxIconType::WarningIcon, "Update Server Communication Error",
                     juce::String ("Failed to communicate with the Zorventa update server.\nPlease try again in a few minutes.\n\n"
                                   "If this problem persists you can download the latest version of Zorventa from ")
                         + UpdateSettings::productWebsite());
        return;
    }

    if (! ReleaseInfo::isNewerVersion (UpdateSettings::currentVersion(), info->versionString))
    {
        if (showResults)
            showBox (juce::MessageBoxIconType::InfoIcon, "No New Version Available", "Your Zorventa version is up to date.");
        return;
    }

    if (auto* asset = info->findInstallerAsset (UpdateSettings::installerPlatform()))
    {
        juce::MessageManager::callAsync ([version = info->versionString, notes = info->releaseNotes, chosen = *asset]
        {
            UpdateFlow::getInstance().openDialog (version, notes, chosen);
        });
        return;
    }

    if (showResults)
        showBox (juce::MessageBoxIconType::WarningIcon, "Failed to find any new downloads", "Please try again in a few minutes.");
}

void UpdateFlow::openDialog (const juce::String& version, const juce::String& releaseNotes, const ReleaseAsset& asset)
{
    if (dialogWindow != nullptr)
        delete dialogWindow.getComponent();

    auto* window = UpdateDialog::launchDialog (version, releaseNotes);
    dialogWindow = window;

    // The window deletes itself when it leaves its modal state.
    juce::ModalComponentManager::getInstance()->attachCallback (window, juce::ModalCallbackFunction::create ([asset] (int result)
    {
        if (result == 1)
            UpdateFlow::getInstance().chooseFolderAndDownload (asset);
    }));
}

juce::File UpdateFlow::findDownloadFolder()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_DOWNLOAD_DIR", {});
    const auto downloads = juce::File::isAbsolutePath (xdg) ? juce::File (xdg) : home.getChildFile ("Downloads");

    if (downloads.isDirectory())
        return downloads;

    const auto desktop = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
    return desktop.isDirectory() ? desktop : juce::File();
}

void UpdateFlow::chooseFolderAndDownload (const ReleaseAsset& asset)
{
    const auto folder = findDownloadFolder();

    if (folder != juce::File())
    {
        startDownload (asset, folder);
        return;
    }

    folderChooser = std::make_unique<juce::FileChooser> ("Please select the location into which you would like to download the new version",
                                                         juce::File::getSpecialLocation (juce::File::userHomeDirectory), "*", true);
    folderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [this, asset] (const juce::FileChooser& chooser)
                                {
                                    const auto chosen = chooser.getResult();

                                    // A cancelled choice starts nothing.
                                    if (chosen.isDirectory())
                                        startDownload (asset, chosen);
                                });
}

void UpdateFlow::startDownload (const ReleaseAsset& asset, const juce::File& folder)
{
    installer = nullptr;
    installer = std::make_unique<DownloadAndInstallThread> (asset, folder, []
    {
        if (instance != nullptr)
            instance->installer = nullptr;
    });
}
