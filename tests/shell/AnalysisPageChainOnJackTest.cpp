// The analysis page in the real program on a private JACK server: while it shows, its visible
// scrolling display is in the controller's listening chain exactly once, however often the page
// refreshes; a hidden display stays inactive; hiding the page, a detach (what a suspend of the
// application runs) and its destruction take both displays out of the chain.

#include "AnalysisPlotsOnJackFixture.h"

#include "pages/analysis/AnalysisPage.h"

#include "support/ChainCount.h"

#include <gtest/gtest.h>

using shelltest::AnalysisPlotsOnJack;
using zvtest::timesInChain;

TEST_F (AnalysisPlotsOnJack, TheShownAnalysisPageKeepsItsVisibleScrollerInTheListeningChainOnce)
{
    launch ("analysis-page-chain");
    ASSERT_FALSE (HasFatalFailure());
    auto* chain = state->actionBridge->getListeningChain();
    ASSERT_NE (chain, nullptr);

    auto page = std::make_unique<AnalysisPage> (ViewContext::program(), false, true);
    const juce::AudioIODeviceCallback* wave = &page->getWaveformScroller();
    const juce::AudioIODeviceCallback* staff = &page->getStaffScroller();

    // Not on the screen yet (a split-layout pane right after it is made): out of the chain.
    page->refreshDisplays();
    EXPECT_EQ (timesInChain (*chain, wave), 0);
    EXPECT_EQ (timesInChain (*chain, staff), 0);

    page->setPlotType (AnalysisPage::waveformPlot);
    show (*page, 1000, 700);

    for (int i = 0; i < 3; ++i)
        page->refreshDisplays();

    EXPECT_EQ (timesInChain (*chain, wave), 1);
    EXPECT_TRUE (page->getWaveformScroller().isActive());
    EXPECT_EQ (timesInChain (*chain, staff), 0);   // never shown, never in
    EXPECT_FALSE (page->getStaffScroller().isActive());
    EXPECT_FALSE (page->getSpectralView().isActive());
    EXPECT_FALSE (page->getHarmonicsView().isActive());

    // Another plot: the trace stays in the chain, inactive; back again, still once.
    page->setPlotType (AnalysisPage::staffPlot);
    page->refreshDisplays();
    EXPECT_EQ (timesInChain (*chain, wave), 1);
    EXPECT_FALSE (page->getWaveformScroller().isActive());
    EXPECT_EQ (timesInChain (*chain, staff), 1);
    EXPECT_TRUE (page->getStaffScroller().isActive());

    page->setPlotType (AnalysisPage::spectrumPlot);
    page->refreshDisplays();
    EXPECT_TRUE (page->getSpectralView().isActive());
    EXPECT_EQ (page->getSpectralView().maxFrequency, liveTuner().maxFrequency.get());
    EXPECT_FALSE (page->getWaveformScroller().isActive());
    EXPECT_FALSE (page->getStaffScroller().isActive());

    page->setPlotType (AnalysisPage::waveformPlot);
    page->refreshDisplays();
    EXPECT_EQ (timesInChain (*chain, wave), 1);
    EXPECT_TRUE (page->getWaveformScroller().isActive());
    EXPECT_FALSE (page->getSpectralView().isActive());

    // Hidden (another tab): both out, every plot stopped; shown again: back in.
    page->setVisible (false);
    EXPECT_EQ (timesInChain (*chain, wave), 0);
    EXPECT_EQ (timesInChain (*chain, staff), 0);
    EXPECT_FALSE (page->getWaveformScroller().isActive());
    EXPECT_FALSE (page->isPageTimerRunning());
    page->setVisible (true);
    EXPECT_EQ (timesInChain (*chain, wave), 1);
    EXPECT_TRUE (page->isPageTimerRunning());

    // A suspend detaches the displays.
    page->detachDisplays();
    EXPECT_EQ (timesInChain (*chain, wave), 0);
    EXPECT_EQ (timesInChain (*chain, staff), 0);
    EXPECT_FALSE (page->getWaveformScroller().isActive());

    // Going while shown: out of the chain before the displays go.
    page->refreshDisplays();
    EXPECT_EQ (timesInChain (*chain, wave), 1);
    shelltest::pump (200);
    page.reset();
    EXPECT_EQ (timesInChain (*chain, wave), 0);
    EXPECT_EQ (timesInChain (*chain, staff), 0);
}
