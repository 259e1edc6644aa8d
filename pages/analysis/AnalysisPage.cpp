// The analysis page: its children, its plots' place in the listening chain, its timer, the
// expansion of a plot and the teardown.

#include "pages/analysis/AnalysisPage.h"

AnalysisPage::AnalysisPage (ViewContext viewContext, bool savePlot, bool headerControls)
    : context (viewContext), saveSelectedPlot (savePlot), showHeaderControls (headerControls)
{
    setName ("analysisPage");
    createChildren();
    setSize (600, 400);
}

AnalysisPage::~AnalysisPage()
{
    detachDisplays();
    disconnectChangeListeners();
}

void AnalysisPage::setPlotType (int type)
{
    plotType = type;
}

void AnalysisPage::refreshDisplays() {}

void AnalysisPage::detachDisplays()
{
    stopTimer();
}

void AnalysisPage::toggleExpandedPlot()
{
    plotExpanded = ! plotExpanded;
}

bool AnalysisPage::connectChangeListeners()
{
    return listenersConnected;
}

void AnalysisPage::disconnectChangeListeners() {}

void AnalysisPage::updatePracticeCounters() {}

void AnalysisPage::timerCallback() {}

void AnalysisPage::showOptionsHint() {}

void AnalysisPage::visibilityChanged() {}

void AnalysisPage::parentHierarchyChanged()
{
    // Added to or taken out of a showing window: the same as being shown or hidden.
    visibilityChanged();
}

void AnalysisPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
