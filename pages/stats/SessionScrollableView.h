#pragma once

#include "app/ViewContext.h"
#include "pages/stats/SessionTimeRange.h"
#include "pages/stats/StatsOverlayFrame.h"

#include <cstdint>

/** The body of the session page: what was practised in a time range or during one stored
    timed event, read from the statistics database. */
class SessionScrollableView : public StatsOverlayFrame
{
public:
    /** A view over the context's statistics store. */
    SessionScrollableView (ViewContext context, SessionTimeRange range, std::int64_t timedEventId, bool liveSession);

    /** The range asked for; a timed event replaces it with its own span when it is read. */
    SessionTimeRange range, shownRange;
    /** The range is the session still running. */
    bool liveSession = false;
    /** The stored timed event to show (below 1: none). */
    std::int64_t timedEventId = 0;

    void setRange (SessionTimeRange newRange) noexcept { range = shownRange = newRange; }

    /** Reads the database again; without force only when the range changed since last time.
        The store is read on the controller's job thread: the title shows at once, the rows
        once they are read. Only the latest reload's rows are shown. */
    void reloadData (bool force);

private:
    struct Found;

    void showFound (const Found&);

    const ViewContext context;
    SessionTimeRange loadedRange { -1.0, -1.0 };
    std::int64_t loadedEventId = -2;
    std::uint64_t reloadsAsked = 0;
};
