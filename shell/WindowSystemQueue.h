#pragma once

/** The events of the window system (X11) that have reached the program but wait in the X
    library's own queue.

    The message loop takes the window system's events in when their connection has data to
    read. Every call that waits for an answer from the X server (a paint that checks for the
    end of an earlier one, a look at the pointer) also reads the events that came before the
    answer into the library's queue, where the loop does not see them until more data comes:
    on a busy message thread a resize of the window can wait there for a long time.
*/
struct WindowSystemQueue final
{
    /** Handles every event the program has received and not handled yet (message thread
        only); does nothing without a connection to the window system. */
    static void dispatchPending();
};
