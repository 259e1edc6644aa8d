#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Tells its owner when a component starts or stops showing on screen: its own visibility,
    that of any parent (a tab brought to the front or sent back), or a move to another parent
    or window. Views with timers use it to stop them while hidden and start them again when
    shown, so that pages nobody sees cost nothing.
*/
class ShowingWatcher final : private juce::ComponentMovementWatcher
{
public:
    /** Watches component (which must outlive the watcher); onChange gets the new state each
        time isShowing() changes. Nothing is called for the state at construction. */
    ShowingWatcher (juce::Component& component, std::function<void (bool showing)> onChange);
    ~ShowingWatcher() override;

private:
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override;

    juce::Component& component;
    std::function<void (bool)> onChange;

    JUCE_DECLARE_NON_COPYABLE (ShowingWatcher)
};
