#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps the call-out boxes of a window inside it when the window changes size.

    A call-out is fitted into its parent when it opens and the framework never moves it
    again: after the window shrinks, a box that no longer fits is cut off at the window's edge
    and may point at a control that has moved away. Pages that re-place their own call-outs on
    a resize do so in their layout; whatever still lies outside afterwards is closed.
*/
class CallOutsInWindow
{
public:
    /** Dismisses every visible call-out box among the descendants of window that does not
        lie wholly inside both its parent and the window. Call it once the window's layout
        has run. Returns how many it dismissed. */
    static int closeThoseOutside (juce::Component& window);
};
