#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

/** Turns SIGTERM, SIGINT and SIGHUP into a call on the message thread, so that a session
    logout or a plain kill quits the program the normal way, with its settings saved.

    The signal handler only sets a flag; a short timer on the message thread looks at it
    and quits from a message posted after whatever was already waiting.
*/
class TerminationSignalWatcher final : private juce::Timer
{
public:
    static TerminationSignalWatcher& getInstance();

    /** Installs the handlers; onSignal runs once on the message thread after a signal, after
        the messages and window events that were waiting when the signal was seen, unless
        stop() is called first. */
    void start (std::function<void()> onSignal);

    /** Stops watching and restores the default handlers. */
    void stop();

private:
    TerminationSignalWatcher() = default;
    void timerCallback() override;

    std::function<void()> callback;
    static std::atomic<bool> signalled;
    static void handleSignal (int);
};
