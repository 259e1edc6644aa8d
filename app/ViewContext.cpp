/*
 * Finds the engines and the job pool for a view by resolving the context's record anew at each
 * call and asking the engine's class, or the controller, for the one that belongs to it; nothing
 * is cached between calls.
 */
#include "app/ViewContext.h"
#include "app/ActionBridge.h"
#include "app/DroneFollower.h"
#include "app/MetronomeConductor.h"
#include "app/PracticeSessionClerk.h"
#include "app/ToneSlotEngine.h"

ToneSlotEngine* ViewContext::toneSlots() const noexcept
{
    return ToneSlotEngine::ofController (resolve());
}

DroneFollower* ViewContext::follower() const noexcept
{
    return DroneFollower::ofController (resolve());
}

MetronomeConductor* ViewContext::metronomeConductor() const noexcept
{
    return MetronomeConductor::ofController (resolve());
}

PracticeSessionClerk* ViewContext::practice() const noexcept
{
    return PracticeSessionClerk::ofController (resolve());
}

juce::ThreadPool* ViewContext::threadPool() const noexcept
{
    auto* bridge = resolve().actionBridge;
    return bridge != nullptr ? bridge->getThreadPool() : nullptr;
}
