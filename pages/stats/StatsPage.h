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

    /** Reads the totals again. */
    void reloadData();

    void visibilityChanged() override;

private:
    const ViewContext context;
};
