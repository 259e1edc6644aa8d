#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The bounds under which a top-level window is kept between runs: the top-left corner of its
    native frame (title bar and borders of the window manager included) with the size of its
    content area.

    A window manager puts the frame of a newly mapped window at the position the program
    asks for, so a window restored from these bounds shows its content exactly where it was;
    keeping the content's own corner instead would move the window down by the title bar at
    every start. Without a frame (no window manager, no title bar) both corners are the same.
*/
class WindowFrame
{
public:
    /** The window's frame corner and content size, in the desktop's logical pixels. For a
        component that is not on the desktop, or whose frame the window manager has not told
        yet, its plain bounds. */
    static juce::Rectangle<int> boundsToKeep (const juce::Component& window);

    /** The bounds to give a window already on the desktop so that its frame lands at the
        corner of kept bounds (from boundsToKeep); kept as they are while no frame is known. */
    static juce::Rectangle<int> boundsToApply (const juce::Component& window, juce::Rectangle<int> kept);
};
