#include "app/LatestVersionCheckerAndUpdater.h"

LatestVersionCheckerAndUpdater::LatestVersionCheckerAndUpdater() : juce::Thread ("VersionChecker"), check (defaultCheck())
{
}

LatestVersionCheckerAndUpdater::Check& LatestVersionCheckerAndUpdater::defaultCheck()
{
    static Check installed;
    return installed;
}

LatestVersionCheckerAndUpdater::~LatestVersionCheckerAndUpdater()
{
    // Signal and wait: the framework's time-out would kill a thread in the middle of a request.
    signalThreadShouldExit();
    while (isThreadRunning())
        juce::Thread::sleep (5);
}

bool LatestVersionCheckerAndUpdater::startCheck (int newMode)
{
    if (isThreadRunning())
        return false;

    mode = newMode;
    ++checksStarted;
    startThread();
    return true;
}

void LatestVersionCheckerAndUpdater::run()
{
    if (check != nullptr)
        check (mode, *this);
}
