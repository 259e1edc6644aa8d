#include "widgets/DelayedCalls.h"

#include <algorithm>

class DelayedCalls::Call final : private juce::Timer
{
public:
    Call (int milliseconds, std::function<void()> f) : fn (std::move (f))  { startTimer (juce::jmax (1, milliseconds)); }
    ~Call() override  { stopTimer(); }

    bool isWaiting() const noexcept  { return fn != nullptr; }

private:
    void timerCallback() override
    {
        stopTimer();
        // Taken out first: the call may add others (which never reuse this one) or drop all.
        auto f = std::move (fn);
        fn = nullptr;

        if (f != nullptr)
            f();
    }

    std::function<void()> fn;
};

DelayedCalls::DelayedCalls() = default;
DelayedCalls::~DelayedCalls() = default;

void DelayedCalls::callAfter (int milliseconds, std::function<void()> fn)
{
    // Finished calls are cleared here rather than from their own callback, which runs inside them.
    calls.erase (std::remove_if (calls.begin(), calls.end(), [] (const auto& c) { return ! c->isWaiting(); }), calls.end());
    calls.push_back (std::make_unique<Call> (milliseconds, std::move (fn)));
}

void DelayedCalls::cancelAll()
{
    calls.clear();
}

int DelayedCalls::getNumWaiting() const
{
    return (int) std::count_if (calls.begin(), calls.end(), [] (const auto& c) { return c->isWaiting(); });
}
