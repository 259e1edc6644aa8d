#pragma once

#include "app/ViewContext.h"
#include "pages/stats/SessionViewData.h"

/** What the parts of the session page (note grid, note list and its header, name and notes
    box) need of the view that holds them: the displayed snapshot, the lock that guards it
    against the loader, a reload, and the context they play and store through.

    The session content view is the program's host; a part can be tested over a host of its
    own. Message thread only.
*/
class SessionViewHost
{
public:
    virtual ~SessionViewHost() = default;

    /** The displayed snapshot. The parts read it and write the list's view settings and the
        event's name and notes into it; hold getDataLock() while sorting or changing it. */
    virtual SessionViewData& getDisplayedData() = 0;

    /** Guards the displayed snapshot against the loader, which copies the view settings out
        of it on the job thread. */
    virtual juce::CriticalSection& getDataLock() = 0;

    /** Shows the displayed snapshot again; with force the figures are read from the store
        first (the list header forces one when hiding very short notes changes the query). */
    virtual void reloadData (bool force) = 0;

    /** The configuration, controller and statistics store the parts work with. */
    virtual ViewContext getViewContext() const = 0;
};
