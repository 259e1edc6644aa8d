#pragma once

#include <juce_events/juce_events.h>

namespace zvtest
{
/** Runs the message loop until the condition holds or timeoutMs have passed (a loaded
    machine delays window focus, timers, layouts and posted messages); returns the condition. */
template <typename Condition>
bool pumpUntil (Condition&& condition, int timeoutMs = 5000)
{
    for (const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
         ! condition() && juce::Time::getMillisecondCounter() < deadline;)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    return condition();
}
} // namespace zvtest
