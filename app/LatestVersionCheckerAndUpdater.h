#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

/** The one version-check thread, "VersionChecker". The controller creates it on first use and
    starts it unless it already runs; the query of the release server is the shell's, handed in
    as the check (without one a run ends at once).

    Mode 0 is the automatic check after start-up, mode 1 a check the user asked for (which also
    reports that no new version exists and server errors).
*/
class LatestVersionCheckerAndUpdater : public juce::Thread
{
public:
    using Check = std::function<void (int mode, juce::Thread& thread)>;

    LatestVersionCheckerAndUpdater();

    /** Signals the thread and waits for it to end. */
    ~LatestVersionCheckerAndUpdater() override;

    /** Stores the mode and starts the thread; false, changing nothing, while a check runs. */
    bool startCheck (int newMode);

    int getMode() const noexcept { return mode; }

    /** The check the thread runs (set on the message thread while no check runs); a new
        checker starts with the default check. */
    Check check;

    /** The check every new checker starts with: the shell installs the release-server query
        here at start-up. */
    static Check& defaultCheck();

    /** Checks started so far. */
    int getNumChecksStarted() const noexcept { return checksStarted; }

private:
    void run() override;

    std::atomic<int> mode { 0 };
    int checksStarted = 0;
};
