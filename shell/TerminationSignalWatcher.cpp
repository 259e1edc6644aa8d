#include "shell/TerminationSignalWatcher.h"

#include "shell/WindowSystemQueue.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

std::atomic<bool> TerminationSignalWatcher::signalled { false };
int TerminationSignalWatcher::wakePipe[2] = { -1, -1 };

TerminationSignalWatcher& TerminationSignalWatcher::getInstance()
{
    static TerminationSignalWatcher watcher;
    return watcher;
}

void TerminationSignalWatcher::wake() noexcept
{
    if (wakePipe[1] >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write (wakePipe[1], &byte, 1);
    }
}

void TerminationSignalWatcher::handleSignal (int)
{
    signalled.store (true);
    wake();
}

void TerminationSignalWatcher::catchSignals()
{
    if (catching)
        return;

    // Kept open for the whole run: the handler may write to it at any time.
    if (wakePipe[0] < 0 && ::pipe2 (wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
        wakePipe[0] = wakePipe[1] = -1;

    catching = true;
    signalled.store (false);

    struct sigaction action {};
    action.sa_handler = &TerminationSignalWatcher::handleSignal;
    sigemptyset (&action.sa_mask);

    for (int sig : { SIGTERM, SIGINT, SIGHUP })
        sigaction (sig, &action, nullptr);
}

void TerminationSignalWatcher::start (std::function<void()> onSignal)
{
    catchSignals();
    callback = std::move (onSignal);
    waitedATurn = false;

    if (! watching && wakePipe[0] >= 0)
    {
        watching = true;
        juce::LinuxEventLoop::registerFdCallback (wakePipe[0], [this] (int) { pipeReadable(); });
    }
}

void TerminationSignalWatcher::stop()
{
    if (watching)
        juce::LinuxEventLoop::unregisterFdCallback (wakePipe[0]);

    watching = false;
    callback = nullptr;
    catching = false;

    for (int sig : { SIGTERM, SIGINT, SIGHUP })
        std::signal (sig, SIG_DFL);
}

void TerminationSignalWatcher::pipeReadable()
{
    char bytes[16];
    while (::read (wakePipe[0], bytes, sizeof (bytes)) > 0) {}

    if (! signalled.load())
        return;

    // The window system's events that came before the signal are read in this turn of the
    // loop (before or after this call): act in the next one.
    if (! waitedATurn)
    {
        waitedATurn = true;
        wake();
        return;
    }

    signalled.store (false);
    waitedATurn = false;

    // A busy loop may have left some of them in the X library's queue, unseen by the loop.
    WindowSystemQueue::dispatchPending();

    // Once: a second signal while the program quits changes nothing.
    if (auto cb = std::exchange (callback, nullptr))
        cb();
}
