// The analysis page: its children, its plots' place in the listening chain, its timer, the
// expansion of a plot and the teardown.

#include "pages/analysis/AnalysisPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/AudioDeviceCallbackChain.h"
#include "app/AudioRecorder.h"
#include "app/PracticeSessionClerk.h"
#include "app/ZvtTransportSource.h"
#include "app/stats/StatsCalendar.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "pages/tuner/TunerPageMetrics.h"

#include <iterator>
#include <limits>

namespace
{
    constexpr int expandAnimationMs = 200, hintSlideMs = 300, optionsHintDelayMs = 2000;
    constexpr juce::uint32 practiceRefreshMs = 500;

    struct PlotVisibility
    {
        bool waveform, spectrum, harmonics, staff, trainer, colourKey;
    };

    // By plot type: the one plot shown, and the colour key beside the two pitch traces.
    constexpr PlotVisibility plotVisibility[] {
        { true,  false, false, false, false, true  },
        { false, true,  false, false, false, false },
        { false, false, true,  false, false, false },
        { false, false, false, true,  false, true  },
        { false, false, false, false, true,  false },
    };

    AudioDeviceCallbackChain* listeningChain (const ViewContext& context) noexcept
    {
        auto* bridge = context.controller();
        return bridge != nullptr ? bridge->getListeningChain() : nullptr;
    }

    /** The spectrum and harmonics views run their timers exactly while they are shown. */
    template <typename View>
    void runWhileVisible (View& view)
    {
        if (view.isActive() != view.isVisible())
            view.setActive (view.isVisible());
    }

    /** The in-tune range and the tuner's damping of the current instrument mode; a mode the
        settings do not know counts as strings, as everywhere else. */
    void applyInstrumentMode (const ZVConfig& config, TunerOptionView& optionView, ActionBridge* bridge)
    {
        const int mode = config.damp_mode;
        const int skill = ZVConfig::clampSkillLevel (mode == 0 ? config.skill_mode
                                                     : mode == 2 ? config.skill_mode_voice : config.skill_mode_string);
        const int damping = ZVConfig::clampDampingLevel (mode == 0 ? config.wind_damp_mode
                                                         : mode == 2 ? config.voice_damp_mode : config.string_damp_mode);
        optionView.setInTuneRange (skill);

        if (bridge != nullptr)
            bridge->applyTunerInstrumentMode (mode, damping, skill);
    }

    void applyScrollSettings (const ZVConfig& config, AudioLiveScrollingDisplay& display)
    {
        display.setInputChannel (config.input_channel);
        display.setTimeSpan ((float) config.waveform_timespan);
        display.setAmplitudeScale (juce::jlimit (0.25f, 4.0f, (float) config.waveform_ampscale));

        // A frozen display takes no new points, so it shows the new settings only when redrawn.
        if (display.isFrozen())
            display.repaint();
    }

    /** A timed event counts up with what is left of it; otherwise the session's length. */
    juce::String practiceCounterText (const ActionBridge& bridge)
    {
        if (bridge.isTimedEventRunning())
        {
            const double elapsed = bridge.getTimedEventElapsed(), target = bridge.getTimedEventDuration();

            if (target > 0.0)
                return PracticeSessionClerk::formatElapsedTime (elapsed, false, false)
                       + " (-" + AnalysisPage::formatCounterTime (target - elapsed) + ")";

            return AnalysisPage::formatCounterTime (elapsed);
        }

        return AnalysisPage::formatCounterTime (StatsCalendar::now() - bridge.getSessionStart());
    }
}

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
    tunerStyle = currentTunerStyle();
    tunerOptionView.setTunerStyle (tunerStyle, true);

    particles.setComponentID ("particleSystem");
    particles.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (particles);
    smiley.setComponentID ("targetSmiley");
    addChildComponent (smiley);
    tunerOptionView.getTargetView().faceComponent = &smiley;

    setSize (600, 400);
    connectInputCallbacks();

    // A page is made, and may be painted, before it is first shown (a tab's first frame, a
    // split-layout pane): its texts and sliders show the settings from the start. The engine's
    // tuner is set up only by the refresh of a shown page.
    applyDisplaySettings();
    applyInstrumentMode (config, tunerOptionView, nullptr);
    showSettings();
}

AnalysisPage::~AnalysisPage()
{
    // Neither the audio thread nor a broadcaster may reach a child that is going.
    detachDisplays();
    disconnectChangeListeners();

    // An open call-out outlives the page until its dismissal is delivered: its menu must not
    // report to the page meanwhile.
    if (auto* menu = plotConfigMenu.getComponent())
        menu->removeListener (this);

    if (auto* box = openCallOut.getComponent())
        box->dismiss();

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

    if (! juce::isPositiveAndBelow (type, (int) std::size (plotVisibility)))
        return;

    const auto& shown = plotVisibility[(size_t) type];
    waveformScroller.setVisible (shown.waveform);
    spectralView.setVisible (shown.spectrum);
    harmonicsView.setVisible (shown.harmonics);
    staffScroller.setVisible (shown.staff);
    intervalTrainerView.setVisible (shown.trainer);
    colourKey.setVisible (shown.colourKey);

    if (showHeaderControls)
        plotTypeChooser.setSelectedIndex (type);
}

void AnalysisPage::refreshDisplays()
{
    const auto& config = context.config();

    applyDisplaySettings();

    if (context.metronome() != nullptr)
        tempoFlasher.updateFromSettings();

    // A page that is not on the screen (a split-layout pane before its window) stays out of
    // the chain and idle; showing it refreshes it again.
    const bool showing = isShowing();
    displaysAwaitChain = showing && listeningChain (context) == nullptr;

    if (showing)
        attachVisibleDisplays();

    applyInstrumentMode (config, tunerOptionView, context.controller());
    showSettings();

    if (showing)
        startTimer (timerPeriodMs);
}

void AnalysisPage::showSettings()
{
    const auto& config = context.config();

    harmonicsView.setShowStatistics (config.show_onsets);
    ampScaleSlider.setValue (config.waveform_ampscale, juce::dontSendNotification);

    for (auto* display : { &waveformScroller, &staffScroller })
        applyScrollSettings (config, *display);

    updateControls();
}

void AnalysisPage::attachVisibleDisplays()
{
    auto* chain = listeningChain (context);

    if (chain == nullptr)
        return;

    for (auto* display : { &waveformScroller, &staffScroller })
    {
        if (display->isVisible())
        {
            // Out first: never in twice, and the chain announces the running device again.
            // An engine made since the last attach brought a tuner of its own.
            chain->removeCallback (display);
            display->setActive (true);
            display->setTuner (context.liveTuner());
            chain->addCallback (display);
        }
        else if (display->isActive())
        {
            display->setActive (false);
        }
    }

    spectralView.minFrequency = 25.0f;

    if (auto* tuner = context.liveTuner())
        spectralView.maxFrequency = tuner->maxFrequency.get();

    runWhileVisible (spectralView);
    runWhileVisible (harmonicsView);
}

void AnalysisPage::detachDisplays()
{
    stopTimer();

    auto* chain = listeningChain (context);

    if (chain == nullptr)
        return;

    for (auto* display : { &waveformScroller, &staffScroller })
    {
        chain->removeCallback (display);

        if (display->isActive())
            display->setActive (false);
    }

    if (spectralView.isActive())
        spectralView.setActive (false);

    if (harmonicsView.isActive())
        harmonicsView.setActive (false);
}

//==============================================================================
juce::Component* AnalysisPage::getCurrentPlot() noexcept
{
    switch (plotType)
    {
        case waveformPlot:   return &waveformScroller;
        case spectrumPlot:   return &spectralView;
        case harmonicsPlot:  return &harmonicsView;
        case staffPlot:      return &staffScroller;
        case trainerPlot:    return &intervalTrainerView;
        default:             return nullptr;
    }
}

void AnalysisPage::bringPlotControlsToFront()
{
    // The expanded plot keeps the controls that act on it.
    if (plotType == waveformPlot)
        for (auto* c : std::initializer_list<juce::Component*> { &showTuningOnlyButton, &showWaveformOnlyButton, &plotConfigButton,
                                                                 &ampScaleSlider, &timeSpanSlider })
            c->toFront (false);

    if (plotType == staffPlot)
        for (auto* c : std::initializer_list<juce::Component*> { &showTuningOnlyButton, &showWaveformOnlyButton, &plotConfigButton,
                                                                 &clefChooser, &themeButton, &ampScaleSlider, &timeSpanSlider })
            c->toFront (false);
}

void AnalysisPage::toggleExpandedPlot()
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    auto* plot = getCurrentPlot();

    if (plotExpanded)
    {
        if (plot != nullptr)
            animator.animateComponent (plot, dummyParent.getBounds(), 1.0f, expandAnimationMs, false, 1.0, 1.0);

        plotExpanded = false;
    }
    else
    {
        if (plot != nullptr)
        {
            plot->toFront (false);
            animator.animateComponent (plot, getLocalBounds(), 1.0f, expandAnimationMs, false, 1.0, 1.0);
            bringPlotControlsToFront();
        }

        plotExpanded = true;
    }

    // Each plot only chooses its hint's text from it.
    harmonicsView.setExpanded (plotExpanded);
    waveformScroller.setExpanded (plotExpanded);
    staffScroller.setExpanded (plotExpanded);
    spectralView.setExpanded (plotExpanded);

    // Laid out again once the animation has ended (0 means none is due).
    relayoutDueMs = juce::jmax ((juce::uint32) 1, juce::Time::getMillisecondCounter() + (juce::uint32) expandAnimationMs);
}

//==============================================================================
bool AnalysisPage::connectChangeListeners()
{
    if (listenersConnected)
        return true;

    auto* transport = context.transportSource();

    if (transport == nullptr)
        return false;

    transport->addChangeListener (this);

    if (auto* recorder = context.audioRecorder())
        recorder->addChangeListener (this);

    auto& state = context.shared();
    state.suspendedBroadcaster.addChangeListener (this);
    state.pitchSettingsBroadcaster.addChangeListener (this);
    state.metronomeStateBroadcaster.addChangeListener (this);

    if (auto* bridge = context.controller())
        bridge->analysisStyleBroadcaster.addChangeListener (this);

    listenersConnected = true;
    return true;
}

void AnalysisPage::disconnectChangeListeners()
{
    auto* transport = context.transportSource();

    if (transport == nullptr)
        return;

    transport->removeChangeListener (this);

    if (auto* recorder = context.audioRecorder())
        recorder->removeChangeListener (this);

    auto& state = context.shared();
    state.suspendedBroadcaster.removeChangeListener (this);
    state.pitchSettingsBroadcaster.removeChangeListener (this);
    state.metronomeStateBroadcaster.removeChangeListener (this);

    if (auto* bridge = context.controller())
        bridge->analysisStyleBroadcaster.removeChangeListener (this);
}

//==============================================================================
juce::String AnalysisPage::formatCounterTime (double seconds)
{
    // Whole seconds, as the tuner page counts them.
    return TunerPageMetrics::practiceTimeText ((int) juce::jlimit (0.0, (double) std::numeric_limits<int>::max(), seconds));
}

void AnalysisPage::updatePracticeCounters()
{
    auto* bridge = context.controller();
    const auto now = juce::Time::getMillisecondCounter();

    if (bridge == nullptr || bridge->getSessionStart() == 0.0
        || (lastPracticeRefreshMs != 0 && now - lastPracticeRefreshMs <= practiceRefreshMs))
        return;

    if (isShowing())
        bridge->checkDailyGoal();

    timeCounterLabel.setText (practiceCounterText (*bridge), juce::dontSendNotification);
    streakDaysLabel.setText (juce::String (bridge->getStreakDays()) + " " + juce::translate ("d"), juce::dontSendNotification);
    lastPracticeRefreshMs = now;
}

//==============================================================================
void AnalysisPage::timerCallback()
{
    // Shown before the engines were made (a pane made at start-up): join once they are.
    if (displaysAwaitChain && listeningChain (context) != nullptr)
        refreshDisplays();

    if (tunerStyle == 1)
        updateTargetReadouts();
    else if (tunerStyle == 2)
        updateBarReadouts();

    // A change of style shows from the next tick.
    tunerStyle = currentTunerStyle();

    if (! listenersConnected)
        connectChangeListeners();

    if (relayoutDueMs != 0 && (juce::int32) (juce::Time::getMillisecondCounter() - relayoutDueMs) >= 0)
    {
        relayoutDueMs = 0;
        resized();
    }
}

void AnalysisPage::showOptionsHint()
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    optionsHintImage.setVisible (true);
    optionsHintImage.toFront (false);
    animator.animateComponent (&optionsHintImage, optionsHintShownBounds, 1.0f, hintSlideMs, false, 1.0, 1.0);

    delayedCalls.callAfter (optionsHintDelayMs, [this]
    {
        juce::Desktop::getInstance().getAnimator().animateComponent (&optionsHintImage, optionsHintHiddenBounds, 1.0f,
                                                                     hintSlideMs, false, 1.0, 1.0);
    });
}

void AnalysisPage::visibilityChanged()
{
    if (! isShowing())
    {
        detachDisplays();
        optionsHintShown = false;
        return;
    }

    refreshDisplays();
    updateRecordPlayVisibility();

    if (! optionsHintShown)
    {
        // The delayed calls go with the page, so the hint never reaches a page that is gone.
        delayedCalls.callAfter (optionsHintDelayMs, [this] { showOptionsHint(); });
        optionsHintShown = true;
    }
}

void AnalysisPage::parentHierarchyChanged()
{
    // Added to or taken out of a showing window: the same as being shown or hidden.
    visibilityChanged();
}

void AnalysisPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
