#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

/** Turns SIGTERM, SIGINT and SIGHUP into a call on the message thread, so that a session
    logout or a plain kill quits the program the normal way, with its settings saved.

    The signal handler only sets a flag and wakes the message loop through a pipe. The call
    waits one more turn of the loop and handles the window system's events still waiting in
    the X library's queue (WindowSystemQueue), so that what the window system sent before the
    signal (the window's last size, say) has been taken in when the settings are saved. The handlers
    go in before the main window appears (catchSignals), so a signal that comes while start-up
    goes on is kept and acted on once the program is up.
*/
class TerminationSignalWatcher final
{
public:
    static TerminationSignalWatcher& getInstance();

    /** Installs the handlers; a signal caught from now on is kept until start. */
    void catchSignals();

    /** Installs the handlers if catchSignals has not, and from now on runs onSignal once on
        the message thread after a signal (one caught before this call included). */
    void start (std::function<void()> onSignal);

    /** Stops watching and restores the default handlers. */
    void stop();

private:
    TerminationSignalWatcher() = default;
    void pipeReadable();
    static void wake() noexcept;

    std::function<void()> callback;
    bool catching = false, watching = false, waitedATurn = false;
    static std::atomic<bool> signalled;
    static int wakePipe[2];
    static void handleSignal (int);
};
