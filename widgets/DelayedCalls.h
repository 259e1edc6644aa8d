#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <vector>

/** One-shot delayed calls owned by an object, typically a component: they run on the message
    thread after their delay, and those still waiting are dropped with their owner. Unlike the
    framework's callAfterDelay, nothing outlives the owner, so no call needs a weak pointer and
    nothing is left behind when the program quits early. Message thread only.
*/
class DelayedCalls
{
public:
    DelayedCalls();
    ~DelayedCalls();

    /** Calls fn once after milliseconds. */
    void callAfter (int milliseconds, std::function<void()> fn);

    /** Drops every call still waiting. */
    void cancelAll();

    int getNumWaiting() const;

private:
    class Call;
    std::vector<std::unique_ptr<Call>> calls;

    JUCE_DECLARE_NON_COPYABLE (DelayedCalls)
};
