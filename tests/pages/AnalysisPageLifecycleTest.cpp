// The analysis page's life without engines: showing, ticking, refreshing and going before the
// engines exist, the plot types' visibility, the expansion of a plot, the options hint, the
// practice counters and the change listeners. (The page in a real listening chain is tested
// with the program on JACK, in the shell tests.)

#include "AnalysisPageFixture.h"

#include "app/PracticeSessionClerk.h"
#include "app/ZvtTransportSource.h"
#include "TunerPageFeed.h"

namespace
{
using analysispage::PageFixture;

/** True when the component or one of its descendants is a label showing text. */
bool showsLabelText (juce::Component& c, const juce::String& text)
{
    if (auto* label = dynamic_cast<juce::Label*> (&c); label != nullptr && label->getText() == text)
        return true;

    for (auto* child : c.getChildren())
        if (showsLabelText (*child, text))
            return true;

    return false;
}

class AnalysisPageLifecycle : public PageFixture
{
protected:
    void TearDown() override
    {
        if (bridge != nullptr)
            bridge->cancelTimedEvent();

        PageFixture::TearDown();
    }

    /** The plots in the order of the visibility table: waveform, spectrum, harmonics, staff,
        trainer, colour key. */
    static std::array<bool, 6> plotsShown (AnalysisPage& page)
    {
        return { page.getWaveformScroller().isVisible(), page.getSpectralView().isVisible(),
                 page.getHarmonicsView().isVisible(), page.getStaffScroller().isVisible(),
                 page.getIntervalTrainerView().isVisible(), page.getColourKey().isVisible() };
    }
};

TEST_F (AnalysisPageLifecycle, BeforeTheEnginesExistItShowsTicksRefreshesAndGoesWithoutAChain)
{
    for (const bool withController : { false, true })
    {
        SCOPED_TRACE (withController ? "controller without engines" : "no controller");

        if (withController)
            makeController();

        auto& page = showPage();
        pagetest::pump (150);
        EXPECT_TRUE (page.isPageTimerRunning());

        page.refreshDisplays();
        page.refreshDisplays();
        pagetest::pump (150);
        EXPECT_TRUE (page.isPageTimerRunning());
        EXPECT_FALSE (page.areChangeListenersConnected());   // no transport yet

        page.detachDisplays();
        EXPECT_FALSE (page.isPageTimerRunning());
        PageFixture::TearDown();
        PageFixture::SetUp();
    }
}

TEST_F (AnalysisPageLifecycle, APageThatIsNotShowingStaysIdle)
{
    // A split-layout pane refreshes right after it is made, before it is in a window.
    auto& page = showPage (800, 600, false, false, false);
    page.refreshDisplays();
    EXPECT_FALSE (page.isPageTimerRunning());
    EXPECT_FALSE (page.getWaveformScroller().isActive());
    EXPECT_FALSE (page.getStaffScroller().isActive());
}

TEST_F (AnalysisPageLifecycle, ANewPageShowsItsSettingsBeforeItIsFirstShown)
{
    // A tab's first frame and a split-layout pane are painted before the page's first refresh.
    config().waveform_timespan = 5.0;
    config().waveform_ampscale = 2.0;
    config().reference_freq = 442.0;
    config().transpose_note = -2;
    config().tempo = 96.0;
    auto& page = showPage (1000, 760, true, true, false);
    ASSERT_FALSE (page.isShowing());

    EXPECT_EQ (page.getInfoTextLabel().getText(), juce::String()) << "nothing records or plays";
    EXPECT_DOUBLE_EQ (page.getTimeSpanSlider().getValue(), 5.0);
    EXPECT_EQ (page.getTimeSpanSlider().getTextFromValue (page.getTimeSpanSlider().getValue()), "5 " + juce::translate ("secs"));
    EXPECT_FLOAT_EQ (page.getWaveformScroller().getTimeSpan(), 5.0f);
    EXPECT_DOUBLE_EQ (page.getAmpScaleSlider().getValue(), 2.0);
    EXPECT_EQ (page.getReferenceLabel().getText(), "A = 442.0Hz");
    EXPECT_TRUE (page.getTransposeLabel().getText().endsWith (juce::String::fromUTF8 ("B\xe2\x99\xad")))
        << page.getTransposeLabel().getText();
    EXPECT_TRUE (showsLabelText (page, "96 " + juce::translate ("BPM")));

    for (int i = 0; i < page.getNumQuickTransposeButtons(); ++i)
        EXPECT_TRUE (page.getQuickTransposeButton (i).getButtonText().isNotEmpty()) << "quick button " << i;

    // No note has been heard: the read-outs name none.
    for (auto* l : { &page.getNoteNameLabel(), &page.getOctaveNumLabel(), &page.getCentsOffsetLabel(), &page.getHertzLabel() })
        EXPECT_EQ (l->getText(), juce::String()) << l->getName();
}

TEST_F (AnalysisPageLifecycle, MakingAPageLeavesTheEngineTunerToTheShownPage)
{
    // Setting the tuner up ends the tuning group played so far: a pane made while the user
    // plays must not do that; showing the page sets it up for the current mode.
    config().damp_mode = 0;
    config().skill_mode = 3;
    const float wideLimit = config().steadyPitchLimitCents[3];
    auto tuner = tunerfeed::makeTuner (config(), &store);
    tuner->steadyPitchLimitCents = wideLimit + 1.0f;
    AppState::getInstance()->liveTuner = tuner.get();
    makeController();

    showPage (800, 600, false, false, false);
    EXPECT_FLOAT_EQ (tuner->steadyPitchLimitCents.get(), wideLimit + 1.0f);

    showPage (800, 600, false, false, true);
    EXPECT_FLOAT_EQ (tuner->steadyPitchLimitCents.get(), wideLimit);

    // The page goes before the tuner it reads.
    pageWindow.reset();
    shownPage.reset();
    AppState::getInstance()->liveTuner = nullptr;
}

TEST_F (AnalysisPageLifecycle, ARefreshTakesTheDisplaySettingsFromTheConfiguration)
{
    auto& page = showPage();
    config().waveform_timespan = 5.0;
    config().waveform_ampscale = 2.0;
    config().show_onsets = false;
    config().input_channel = 1;
    page.refreshDisplays();

    EXPECT_DOUBLE_EQ (page.getTimeSpanSlider().getValue(), 5.0);
    // Before the engine runs the displays keep the stored span they were given.
    EXPECT_FLOAT_EQ (page.getWaveformScroller().getTimeSpan(), 5.0f);
    EXPECT_FLOAT_EQ (page.getStaffScroller().getTimeSpan(), 5.0f);
    EXPECT_DOUBLE_EQ (page.getAmpScaleSlider().getValue(), 2.0);
    EXPECT_FALSE (page.getHarmonicsView().isShowingStatistics());
    EXPECT_EQ (page.getWaveformScroller().getInputChannel(), 1);
    EXPECT_EQ (page.getStaffScroller().getInputChannel(), 1);

    // The sliders' double click returns them to the defaults.
    EXPECT_DOUBLE_EQ (page.getTimeSpanSlider().getDoubleClickReturnValue(), 10.0);
    EXPECT_DOUBLE_EQ (page.getAmpScaleSlider().getDoubleClickReturnValue(), 1.0);
    // Nine seconds sit at the time span's middle.
    EXPECT_NEAR (page.getTimeSpanSlider().valueToProportionOfLength (9.0), 0.5, 1.0e-9);
}

TEST_F (AnalysisPageLifecycle, EachPlotTypeShowsItsOwnPlot)
{
    struct Case { int type; std::array<bool, 6> shown; };
    const Case cases[] {
        { AnalysisPage::waveformPlot,  { true,  false, false, false, false, true  } },
        { AnalysisPage::spectrumPlot,  { false, true,  false, false, false, false } },
        { AnalysisPage::harmonicsPlot, { false, false, true,  false, false, false } },
        { AnalysisPage::staffPlot,     { false, false, false, true,  false, true  } },
        { AnalysisPage::trainerPlot,   { false, false, false, false, true,  false } },
    };

    for (const bool header : { true, false })
    {
        auto& page = showPage (1000, 760, header, header);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String ("type ") + juce::String (c.type) + (header ? " with header" : " in a pane"));
            page.setPlotType (c.type);
            EXPECT_EQ (page.getPlotType(), c.type);
            EXPECT_EQ (plotsShown (page), c.shown);

            if (header)
            {
                EXPECT_EQ (page.getPlotTypeChooser().getSelectedIndex(), c.type);
            }
        }

        // A pane has no plot chooser.
        EXPECT_EQ (page.getPlotTypeChooser().getParentComponent() == &page, header);

        // Another value changes nothing but the stored type.
        page.setPlotType (AnalysisPage::spectrumPlot);
        const auto before = plotsShown (page);

        for (const int odd : { -1, 5, 99 })
        {
            page.setPlotType (odd);
            EXPECT_EQ (page.getPlotType(), odd);
            EXPECT_EQ (plotsShown (page), before);
        }
    }
}

TEST_F (AnalysisPageLifecycle, StoredPlotAndTunerStyleOutOfRangeAreClamped)
{
    struct Case { int storedPlot, plot, storedStyle, style; };

    for (const auto c : { Case { 9, 4, 7, 2 }, Case { -3, 0, -1, 0 }, Case { 2, 2, 1, 1 } })
    {
        config().show_active_plot = c.storedPlot;
        config().analysis_page_tuner_style = c.storedStyle;
        auto& page = showPage();
        EXPECT_EQ (page.getPlotType(), c.plot) << c.storedPlot;
        EXPECT_EQ (page.tunerStyle, c.style) << c.storedStyle;

        // Ticks re-read the style within its range too.
        pagetest::pump (150);
        EXPECT_EQ (page.tunerStyle, c.style) << c.storedStyle;
    }
}

TEST_F (AnalysisPageLifecycle, ExpandingGrowsThePlotOverThePageAndShrinkingPutsItBack)
{
    auto& page = showPage();
    page.setPlotType (AnalysisPage::waveformPlot);
    auto& plot = page.getWaveformScroller();
    auto& animator = juce::Desktop::getInstance().getAnimator();
    juce::Component* plotsAndHints[] { &page.getWaveformScroller(), &page.getStaffScroller(),
                                             &page.getSpectralView(), &page.getHarmonicsView() };

    page.toggleExpandedPlot();
    EXPECT_TRUE (page.isPlotExpanded());
    EXPECT_TRUE (page.getWaveformScroller().isExpanded());
    EXPECT_TRUE (page.getStaffScroller().isExpanded());
    EXPECT_TRUE (page.getSpectralView().isExpanded());
    EXPECT_TRUE (page.getHarmonicsView().isExpanded());

    for (auto* c : plotsAndHints)
        EXPECT_TRUE (showsLabelText (*c, juce::translate ("Two-Finger Tap to Shrink"))) << c->getName();

    EXPECT_EQ (animator.getComponentDestination (&plot), page.getLocalBounds());
    // The controls that act on the trace stay above it.
    EXPECT_GT (page.getIndexOfChildComponent (&page.getTimeSpanSlider()), page.getIndexOfChildComponent (&plot));
    EXPECT_GT (page.getIndexOfChildComponent (&page.getPlotConfigButton()), page.getIndexOfChildComponent (&plot));

    page.toggleExpandedPlot();
    EXPECT_FALSE (page.isPlotExpanded());
    EXPECT_FALSE (page.getWaveformScroller().isExpanded());
    EXPECT_FALSE (page.getHarmonicsView().isExpanded());

    for (auto* c : plotsAndHints)
        EXPECT_TRUE (showsLabelText (*c, juce::translate ("Two-Finger Tap to Expand"))) << c->getName();

    EXPECT_EQ (animator.getComponentDestination (&plot), page.getPlotBounds());
    pagetest::pump (400);

    // An unknown type only flips the flag.
    page.setPlotType (42);
    page.toggleExpandedPlot();
    EXPECT_TRUE (page.isPlotExpanded());
    page.toggleExpandedPlot();
    EXPECT_FALSE (page.isPlotExpanded());
}

TEST_F (AnalysisPageLifecycle, TheOptionsHintRunsOncePerShowing)
{
    auto& page = showPage();
    auto* hint = page.findChildWithID ("optionsHintImage");
    ASSERT_NE (hint, nullptr);
    EXPECT_FALSE (hint->isVisible());
    auto& animator = juce::Desktop::getInstance().getAnimator();
    const auto slides = [&] (int withinMs) { return pagetest::pumpUntil ([&] { return animator.isAnimating (hint); }, withinMs); };
    const auto settles = [&] { return pagetest::pumpUntil ([&] { return ! animator.isAnimating (hint); }, 1000); };

    // In after two seconds, out two seconds later.
    EXPECT_FALSE (slides (1700));
    EXPECT_TRUE (slides (800));
    EXPECT_TRUE (hint->isVisible());
    EXPECT_TRUE (settles());
    EXPECT_TRUE (slides (2300));
    EXPECT_TRUE (settles());

    // Still showing: no second run.
    EXPECT_FALSE (slides (2500));

    // Hidden and shown again: once more.
    page.setVisible (false);
    pagetest::pump (50);
    page.setVisible (true);
    EXPECT_TRUE (slides (2500));
}

TEST_F (AnalysisPageLifecycle, HidingStopsThePageTimerAndShowingRestartsIt)
{
    auto& page = showPage();
    pagetest::pump (100);
    EXPECT_TRUE (page.isPageTimerRunning());

    page.setVisible (false);
    EXPECT_FALSE (page.isPageTimerRunning());

    page.setVisible (true);
    EXPECT_TRUE (page.isPageTimerRunning());
}

TEST_F (AnalysisPageLifecycle, PracticeCounterTimes)
{
    struct Case { double seconds; const char* text; };

    for (const auto c : { Case { 0.0, "0s" }, Case { 59.0, "59s" }, Case { 59.9, "59s" }, Case { 61.0, "1m1s" },
                          Case { 3599.0, "59m59s" }, Case { 3725.0, "1h2m5s" }, Case { -5.0, "0s" } })
        EXPECT_EQ (AnalysisPage::formatCounterTime (c.seconds), c.text) << c.seconds;
}

TEST_F (AnalysisPageLifecycle, PracticeCountersShowTheSessionOrTheTimedEvent)
{
    auto& bridge = makeController();
    auto& page = showPage();
    auto& counter = page.getTimeCounterLabel();

    // No session open: nothing is written.
    page.updatePracticeCounters();
    EXPECT_TRUE (counter.getText().isEmpty());

    bridge.startPracticeSession();
    page.updatePracticeCounters();
    EXPECT_EQ (counter.getText(), "0s");

    // A timed event of ten minutes counts up with what is left of it.
    bridge.startTimedEvent (600.0);
    pagetest::pump (600);
    page.updatePracticeCounters();
    const auto text = counter.getText();
    juce::StringArray elapsedTexts;

    for (double e = 0.5; e < 2.0; e += 0.05)
        elapsedTexts.addIfNotAlreadyThere (PracticeSessionClerk::formatElapsedTime (e, false, false));

    EXPECT_TRUE (elapsedTexts.contains (text.upToFirstOccurrenceOf (" (-", false, false))) << text;
    EXPECT_TRUE (text.endsWith (" (-9m59s)") || text.endsWith (" (-9m58s)")) << text;

    // At most twice a second.
    bridge.cancelTimedEvent();
    page.updatePracticeCounters();
    EXPECT_EQ (counter.getText(), text);
    pagetest::pump (600);
    page.updatePracticeCounters();
    EXPECT_EQ (counter.getText(), "1s");
}

TEST_F (AnalysisPageLifecycle, ListenersConnectOnTheFirstTickThatFindsATransport)
{
    makeController();
    auto& page = showPage();
    pagetest::pump (150);
    EXPECT_FALSE (page.areChangeListenersConnected());

    juce::TimeSliceThread diskThread ("analysis page test disk");
    ZvtTransportSource transport (diskThread);
    AppState::getInstance()->transportSource = &transport;
    EXPECT_TRUE (pagetest::pumpUntil ([&] { return page.areChangeListenersConnected(); }, 1000));
    EXPECT_TRUE (page.connectChangeListeners());

    // The page goes first, taking itself off the broadcasters.
    pageWindow.reset();
    shownPage.reset();
    AppState::getInstance()->transportSource = nullptr;
}
} // namespace
