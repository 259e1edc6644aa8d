#pragma once

#include <juce_events/juce_events.h>

#include <memory>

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

/** Runs the message loop until every message posted before the call has been delivered
    (messages arrive in order): after it, an asynchronous reaction that did not happen will
    not happen. Returns false if the loop did not get there within timeoutMs. */
inline bool pumpPostedMessages (int timeoutMs = 5000)
{
    auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    return pumpUntil ([delivered] { return *delivered; }, timeoutMs);
}
} // namespace zvtest
