#pragma once

#include "app/ViewContext.h"
#include "pages/stats/StatsOverlayFrame.h"

/** The statistics overlay: today's practice, the streak and the totals of everything stored,
    shown over the whole main window. */
class StatsPage : public StatsOverlayFrame
{
public:
    /** An overlay over the context's controller and statistics store. */
    StatsPage (ViewContext context, int initialView);

    /** Reads the totals again: on the controller's job pool, shown when they come back. */
    void reloadData();

    void visibilityChanged() override;

    /** The totals read from the store; each flag says whether its part could be read. */
    struct StoredTotals;

private:
    void showTotals (const StoredTotals* stored);

    const ViewContext context;
};
