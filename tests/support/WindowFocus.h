#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zvtest
{
/** Gives the keyboard focus to a top-level window that has just been put on the desktop and
    has not had it before, and waits until the framework has handled the display's notice of it.

    The display takes a focus grab at once, but its notice can sit in the client's queue until
    other traffic arrives; handled late (after a test has moved the focus on), it gives the
    focus back to whichever child held it last. Once this returns, no such notice is pending
    and no component inside has the focus. Returns false if the display never gave the focus. */
bool focusNewWindow (juce::Component& window, int timeoutMs = 5000);
} // namespace zvtest
