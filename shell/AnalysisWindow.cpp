#include "shell/AnalysisWindow.h"

#include "shell/WindowCloser.h"
#include "pages/analysis/AnalysisPage.h"

AnalysisWindow::AnalysisWindow (int plotType, WindowCloser& closer, juce::Rectangle<int> bounds, bool maximised)
    : PageWindow (juce::translate ("Analysis")), page (new AnalysisPage (ViewContext::program(), false, true))
{
    // A stored layout may hold any number: show a plot there is.
    page->setPlotType (juce::jlimit ((int) AnalysisPage::waveformPlot, (int) AnalysisPage::trainerPlot, plotType));

    if (maximised != page->isPlotExpanded())
        page->toggleExpandedPlot();

    holdPage (page, true, bounds, false);
    page->refreshDisplays();

    // The closer deletes this window: do it after the click that asked has finished.
    onCloseButton = [this, &closer]
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::Component> (this), &closer]
        {
            if (safe != nullptr)
                closer.closeWindow (safe.getComponent());
        });
    };
}

int AnalysisWindow::getPlotType() const
{
    return page->getPlotType();
}

bool AnalysisWindow::isPlotMaximised() const
{
    return page->isPlotExpanded();
}
