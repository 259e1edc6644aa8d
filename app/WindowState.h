#pragma once

#include <juce_core/juce_core.h>

/** One detachable page window: whether the page lives in the main window (attached) and the
    bounds the separate window had last, in screen pixels.
*/
class WindowState
{
public:
    bool attached = true;
    int left = 100;
    int top = 100;
    int width = 480;
    int height = 500;

    /** Reads "attached" (any non-zero integer is true) and the bounds, each missing attribute
        reading as 0. A null element leaves the state unchanged.
    */
    static void readFromXml (const juce::XmlElement* element, WindowState& state);

    /** An element of the given tag with "attached", "left", "top", "width", "height" in that
        order. The caller owns it.
    */
    static juce::XmlElement* toXml (const WindowState& state, const juce::String& tagName);

    bool operator== (const WindowState&) const = default;
};
