/*
 * Keeps each hook in a function-local static, empty until assigned, and returns it by reference,
 * so installer and callers share one object.
 */
#include "pages/tonegen/ToneControlHooks.h"

std::function<void (bool)>& ToneControlHooks::refreshAllPages()
{
    // Test the hook before calling it: an empty std::function throws std::bad_function_call.
    static std::function<void (bool)> hook;
    return hook;
}

std::function<ConfigBaseView* (ViewContext)>& ToneControlHooks::makeTemperamentChooser()
{
    static std::function<ConfigBaseView* (ViewContext)> hook;
    return hook;
}

std::function<void()>& ToneControlHooks::showFiles()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void (juce::Component*)>& ToneControlHooks::showPitchStretchCallout()
{
    static std::function<void (juce::Component*)> hook;
    return hook;
}

std::function<void (juce::Component*)>& ToneControlHooks::showPracticeTimerMenu()
{
    static std::function<void (juce::Component*)> hook;
    return hook;
}

std::function<void (juce::Component*)>& ToneControlHooks::showPitchStatsOptions()
{
    static std::function<void (juce::Component*)> hook;
    return hook;
}
