#pragma once

#include "shell/ReleaseInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Downloads a release's installer into a folder behind a progress window, then tells the user
    where it is. It never runs the installer.

    The file arrives under a temporary name and is moved onto its own (free) name only when it
    is complete: a failed, short or cancelled download leaves no file behind and is reported.
*/
class DownloadAndInstallThread final : public juce::ThreadWithProgressWindow
{
public:
    /** Stores its arguments and launches itself; onFinished runs on the message thread after a
        successful download. */
    DownloadAndInstallThread (const ReleaseAsset& asset, const juce::File& targetFolder,
                              std::function<void()> onFinished);
    ~DownloadAndInstallThread() override;

    /** The downloaded file (empty until the download has a name). */
    juce::File getTargetFile() const;

    /** The download itself: empty on success (target then set), else the error text for the
        user. The asset's name must be a plain file name of a package this platform installs
        and its address allowed; a known size must be met exactly. Whatever the release says,
        more than maxBytes is never fetched (a larger announced size fails at once, a longer
        stream as soon as it passes the limit). report gets the progress (-1 while unknown)
        and a status text. */
    static juce::String download (const ReleaseAsset& asset, const juce::File& folder, juce::Thread& thread,
                                  juce::File& target, int timeoutMs, juce::int64 maxBytes,
                                  const std::function<void (double, const juce::String&)>& report);

private:
    void run() override;
    void threadComplete (bool userPressedCancel) override;

    ReleaseAsset asset;
    juce::File folder;
    std::function<void()> finished;
    juce::String error;

    mutable juce::CriticalSection targetLock;
    juce::File target;
};
