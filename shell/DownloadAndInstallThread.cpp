/*
 * Fetches a release package on a worker thread and hands the outcome to the message thread. The
 * constructor launches run(), which calls the static download(); that returns an error text, or an
 * empty string for success, and run() stores it together with the target file. Once the thread has
 * ended, threadComplete() reads both and shows the result. The target sits behind targetLock
 * because getTargetFile() may be called while run() is storing it.
 */
#include "shell/DownloadAndInstallThread.h"

#include "shell/CancellableWebRequest.h"
#include "shell/UpdateSettings.h"

DownloadAndInstallThread::DownloadAndInstallThread (const ReleaseAsset& a, const juce::File& targetFolder,
                                                    std::function<void()> onFinished)
    : juce::ThreadWithProgressWindow ("Downloading New Version", true, true, 10000),
      asset (a), folder (targetFolder), finished (std::move (onFinished))
{
    // Launched from the body, when the members are built, because run() reads asset and folder
    // from the new thread straight away.
    launchThread (juce::Thread::Priority::low);
}

// run() uses this object's members, so the thread gets up to ten seconds to leave before they are
// destroyed.
DownloadAndInstallThread::~DownloadAndInstallThread()
{
    stopThread (10000);
}

juce::File DownloadAndInstallThread::getTargetFile() const
{
    const juce::ScopedLock sl (targetLock);
    return target;
}

juce::String DownloadAndInstallThread::download (const ReleaseAsset& asset, const juce::File& folder, juce::Thread& thread,
                                                 juce::File& targetOut, int timeoutMs, juce::int64 maxBytes,
                                                 const std::function<void (double, const juce::String&)>& report)
{
    const auto failed = "Failed to download from: " + asset.url;
    // A progress below 0 makes the progress bar show activity without an amount.
    report (-1.0, "Downloading...");

    // The name and address come from the server: only a plain name inside the chosen folder,
    // only from an allowed address.
    if (! folder.isDirectory() || ! ReleaseInfo::isPlainFileName (asset.name) || ! ReleaseInfo::isAllowedAddress (asset.url)
        || ! ReleaseInfo::isInstallablePackage (asset.name, UpdateSettings::installerPlatform()) || asset.size > maxBytes)
        return failed;

    // The stream may run on past what the release announced; nothing beyond it is wanted.
    const auto limit = asset.size > 0 ? asset.size : maxBytes;

    CancellableWebRequest request ((juce::URL (asset.url)), &thread, timeoutMs, 1, "Accept: application/octet-stream\r\n");

    // A cancelled request and a broken one both fail to open; the thread's exit flag tells which
    // text to return.
    if (! request.open())
        return thread.threadShouldExit() ? juce::String ("Cancelled") : failed;

    auto target = folder.getChildFile (asset.name);
    if (target.exists())
        target = target.getNonexistentSibling();

    // The name has no extension: "setup.exe" arrives as "setup_download". It is in the target's
    // own folder, so the final move can be a plain rename.
    auto temp = folder.getChildFile (target.getFileNameWithoutExtension() + "_download");
    if (temp.exists())
        temp = temp.getNonexistentSibling();

    // Set before the transfer, so the caller has a name even if a later step fails; the returned
    // text, not this, tells success.
    targetOut = target;

    juce::int64 total = 0;
    {
        // The inner block closes the stream before the file is moved; Windows refuses to move a
        // file that is open.
        juce::FileOutputStream out (temp, 16384);

        if (! out.openedOk())
        {
            temp.deleteFile();
            return "Failed to write download from: " + asset.url;
        }

        // A FileOutputStream starts at the end of an existing file, so position and length are set
        // back to zero.
        out.setPosition (0);
        out.truncate();
        char buffer[8192];

        for (;;)
        {
            if (thread.threadShouldExit())
            {
                out.flush();
                temp.deleteFile();
                return "Cancelled";
            }

            const int n = request.read (buffer, (int) sizeof (buffer));

            // End of stream and a read error both end the loop here; they are told apart after it.
            if (n <= 0)
                break;

            if (! out.write (buffer, (size_t) n))
            {
                temp.deleteFile();
                return "Failed to write download from: " + asset.url;
            }

            total += n;

            // With an announced size of 1000, a total of 1000 passes and 1001 ends the download.
            if (total > limit)
            {
                temp.deleteFile();
                return failed;
            }

            report (asset.size > 0 ? (double) total / (double) asset.size : -1.0,
                    "Downloading... " + juce::File::descriptionOfSizeInBytes (total));
        }

        // Up to 16384 bytes may still be in the stream's buffer, so a full disk may show only now;
        // hence the status check after the flush.
        out.flush();

        if (out.getStatus().failed())
        {
            temp.deleteFile();
            return "Failed to write download from: " + asset.url;
        }
    }

    // A connection that drops early ends the stream like a finished one: only the announced
    // size (when there is one) tells a whole installer from part of one.
    if (thread.threadShouldExit())
    {
        temp.deleteFile();
        return "Cancelled";
    }

    const bool broken = request.isError() || (asset.size > 0 && total != asset.size);

    // Nothing is moved when the transfer is broken, for instance after 900 of 1000 announced
    // bytes.
    if (broken || ! temp.moveFileTo (target))
    {
        temp.deleteFile();
        return failed;
    }

    return {};
}

void DownloadAndInstallThread::run()
{
    juce::File t;
    error = download (asset, folder, *this, t, UpdateSettings::requestTimeoutMs, UpdateSettings::maxInstallerBytes,
                     [this] (double progress, const juce::String& status)
    {
        setProgress (progress);
        setStatusMessage (status);
    });

    const juce::ScopedLock sl (targetLock);
    target = t;
}

// Runs on the message thread after run() has ended, so error needs no lock. A cancel that came too
// late for download() to notice is still reported as one, and the success message and callback are
// skipped.
void DownloadAndInstallThread::threadComplete (bool userPressedCancel)
{
    if (userPressedCancel && error.isEmpty())
        error = "Cancelled";

    if (error.isNotEmpty())
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Installation Failed", error);
        return;
    }

    const auto file = getTargetFile();
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, TRANS ("Update Downloaded"),
                                            TRANS ("You can now quit and install the new version from the downloaded package."),
                                            {}, nullptr,
                                            juce::ModalCallbackFunction::create ([file] (int) { file.revealToUser(); }));
    // Posted: the callback deletes this object.
    if (finished)
        juce::MessageManager::callAsync (finished);
}
