/*
 * Passes the base watcher's visibility notifications on with the component's current showing
 * state; an empty callback is allowed.
 */
#include "widgets/ShowingWatcher.h"

ShowingWatcher::ShowingWatcher (juce::Component& c, std::function<void (bool)> callback)
    : juce::ComponentMovementWatcher (&c), component (c), onChange (std::move (callback))
{
}

ShowingWatcher::~ShowingWatcher() = default;

void ShowingWatcher::componentVisibilityChanged()
{
    if (onChange != nullptr)
        onChange (component.isShowing());
}
