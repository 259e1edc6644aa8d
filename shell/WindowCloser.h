#pragma once

namespace juce { class Component; }

/** Closes one of the extra windows on behalf of the window itself (the owner deletes it). */
class WindowCloser
{
public:
    virtual ~WindowCloser() = default;

    /** Removes the window from the owner's lists and deletes it; unknown windows are left alone. */
    virtual void closeWindow (juce::Component* window) = 0;
};
