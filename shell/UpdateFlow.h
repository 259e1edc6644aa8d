#pragma once

#include "shell/ReleaseInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class DownloadAndInstallThread;

/** What follows a version check on the message thread: the update dialog, the choice of the
    download folder and the download. One exists for the process, made on first use.
*/
class UpdateFlow final : private juce::DeletedAtShutdown
{
public:
    static UpdateFlow& getInstance();
    ~UpdateFlow() override;

    /** The check the version-check thread runs: fetch, compare, then a message box (only when
        the user asked for the check, mode 1) or the dialog (also for the automatic check). */
    static void runCheck (int mode, juce::Thread& thread);

    /** Opens the dialog for a newer release (replacing an open one); "Download Installer"
        goes on to chooseFolderAndDownload. */
    void openDialog (const juce::String& version, const juce::String& releaseNotes, const ReleaseAsset& asset);

    /** Downloads into the user's Downloads folder, else the Desktop, else a folder the user
        picks (nothing starts when that choice is cancelled). */
    void chooseFolderAndDownload (const ReleaseAsset& asset);

    /** The Downloads folder (XDG_DOWNLOAD_DIR, else ~/Downloads) when it exists, else the
        Desktop when it exists, else an empty file. */
    static juce::File findDownloadFolder();

    DownloadAndInstallThread* getInstaller() const noexcept { return installer.get(); }
    juce::Component* getDialogWindow() const noexcept { return dialogWindow.getComponent(); }

private:
    UpdateFlow() = default;
    void startDownload (const ReleaseAsset& asset, const juce::File& folder);

    juce::Component::SafePointer<juce::Component> dialogWindow;
    std::unique_ptr<DownloadAndInstallThread> installer;
    std::unique_ptr<juce::FileChooser> folderChooser;
};
