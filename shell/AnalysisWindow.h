#pragma once

#include "shell/PageWindow.h"

class AnalysisPage;
class WindowCloser;

/** One more analysis window with an analysis page of its own in the given plot type. Its close
    button asks the closer to delete it. */
class AnalysisWindow final : public PageWindow
{
public:
    AnalysisWindow (int plotType, WindowCloser& closer, juce::Rectangle<int> bounds, bool plotMaximised);

    int getPlotType() const;
    bool isPlotMaximised() const;

    AnalysisPage* page;
};
