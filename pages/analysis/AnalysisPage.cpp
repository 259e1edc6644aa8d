// The analysis page: its children, its plots' place in the listening chain, its timer, the
// expansion of a plot and the teardown.

#include "pages/analysis/AnalysisPage.h"

AnalysisPage::AnalysisPage (ViewContext viewContext, bool savePlot, bool headerControls)
    : context (viewContext), saveSelectedPlot (savePlot), showHeaderControls (headerControls)
{
    setName ("analysisPage");
    setComponentID ("analysisPage");
    setOpaque (true);

    // A stored file may hold any number.
    const auto& config = context.config();
    plotType = juce::jlimit (0, 4, config.show_active_plot);

    createChildren();
    settleChildren();
    listenToChildren();

    listenersConnected = false;
    tunerStyle = juce::jlimit (0, 2, config.analysis_page_tuner_style);
    tunerOptionView.setTunerStyle (tunerStyle, true);

    particles.setComponentID ("particleSystem");
    particles.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (particles);
    smiley.setComponentID ("targetSmiley");
    addChildComponent (smiley);
    tunerOptionView.getTargetView().faceComponent = &smiley;

    setSize (600, 400);
    connectInputCallbacks();
}

AnalysisPage::~AnalysisPage()
{
    // Neither the audio thread nor a broadcaster may reach a child that is going.
    detachDisplays();
    disconnectChangeListeners();

    tunerOptionView.getTargetView().faceComponent = nullptr;
    removeMouseListener (&visualTouchInterface);
}

void AnalysisPage::settleChildren()
{
    harmonicsView.setVisible (false);
    harmonicsView.setActive (false);
    harmonicsView.setExpanded (plotExpanded);
    waveformScroller.setExpanded (plotExpanded);
    staffScroller.setExpanded (plotExpanded);
    spectralView.setExpanded (plotExpanded);
    playRecView.setVisible (false);
}

void AnalysisPage::listenToChildren()
{
    // The page's gestures work on the plots too.
    for (auto* plot : std::initializer_list<juce::Component*> { &harmonicsView, &spectralView, &waveformScroller, &staffScroller })
        plot->addMouseListener (this, true);

    if (showHeaderControls)
        plotTypeChooser.addMouseListener (this, false);

    // The touch overlay sees the presses on the page and every child.
    addMouseListener (&visualTouchInterface, true);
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
