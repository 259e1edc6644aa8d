#include "shell/TerminationSignalWatcher.h"

#include <csignal>

std::atomic<bool> TerminationSignalWatcher::signalled { false };

TerminationSignalWatcher& TerminationSignalWatcher::getInstance()
{
    static TerminationSignalWatcher watcher;
    return watcher;
}

void TerminationSignalWatcher::handleSignal (int)
{
    signalled.store (true);
}

void TerminationSignalWatcher::start (std::function<void()> onSignal)
{
    callback = std::move (onSignal);
    signalled.store (false);

    struct sigaction action {};
    action.sa_handler = &TerminationSignalWatcher::handleSignal;
    sigemptyset (&action.sa_mask);

    for (int sig : { SIGTERM, SIGINT, SIGHUP })
        sigaction (sig, &action, nullptr);

    startTimer (200);
}

void TerminationSignalWatcher::stop()
{
    stopTimer();
    callback = nullptr;

    for (int sig : { SIGTERM, SIGINT, SIGHUP })
        std::signal (sig, SIG_DFL);
}

void TerminationSignalWatcher::timerCallback()
{
    if (! signalled.exchange (false))
        return;

    stopTimer();

    // Quit from a message of its own: what the window system and others had already sent
    // while the message thread was busy (a resize during start-up, say) is taken in first,
    // so the settings saved on the way out are the latest.
    juce::MessageManager::callAsync ([this]
    {
        if (auto cb = callback)
            cb();
    });
}
