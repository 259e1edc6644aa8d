#pragma once

#include "pages/stats/StatsOverlayFrame.h"

/** The statistics overlay: today's practice, the streak and the totals of everything stored,
    shown over the whole main window. */
class StatsPage : public StatsOverlayFrame
{
public:
    explicit StatsPage (int initialView);

    /** Reads the totals again. */
    void reloadData();

    void visibilityChanged() override;
};
