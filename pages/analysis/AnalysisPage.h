#pragma once

#include "pages/PlaceholderPage.h"

/** The analysis tab's page. */
class AnalysisPage final : public PlaceholderPage
{
public:
    AnalysisPage (bool showHeader, bool showControls);

    // What the shell asks of the page; the page does not need these yet.
    void updateRecordPlayVisibility() {}
    void refreshDisplays() {}
    void setPlotType (int type) { plotType = type; }
    int getPlotType() const noexcept { return plotType; }

    /** Whether the current plot fills the page (the others hidden). */
    bool isPlotExpanded() const noexcept { return plotExpanded; }
    void toggleExpandedPlot() { plotExpanded = ! plotExpanded; }

private:
    int plotType = 0;
    bool plotExpanded = false;
};
