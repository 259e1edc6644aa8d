#pragma once

#include <juce_events/juce_events.h>

namespace zvtest
{
/** A timer that counts its callbacks: proof that the message loop went on while something
    else was being worked on. */
struct Heartbeat final : juce::Timer
{
    int beats = 0;
    void timerCallback() override { ++beats; }
};
} // namespace zvtest
