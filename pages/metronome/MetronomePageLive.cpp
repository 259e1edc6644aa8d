// The metronome page while it shows: the polling tick that lights the beat being heard,
// the elapsed time and bar readouts, the page's timers and its broadcaster reactions.

#include "pages/metronome/MetronomePage.h"

#include "app/ActionBridge.h"
#include "app/ViewContext.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetronomeBeatMath.h"

#include <cmath>

//==============================================================================
void MetronomePage::visibilityChanged()
{
    if (isShowing() || isVisible())
    {
        resumeLiveUpdates();

        // A one-time tip about the simple/advanced switch, a while after the page first shows.
        if (! isPanel && ! settings().shown_mettype_tooltip)
        {
            delayedCalls.callAfter (4000, [this]
            {
                auto* b = bridge();
                if (! isShowing() || b == nullptr || settings().shown_mettype_tooltip)
                    return;
                b->showBubbleMessage (TRANS ("Switch between the simple and advanced metronome with this button."), 20000, 100);
                settings().shown_mettype_tooltip = true;
            });
        }
    }
    else
        pauseLiveUpdates();
}

void MetronomePage::announceModeChange()
{
    // The mode's name shows for two seconds; it stays in place, transparent, in between.
    if (modeInfoLabel.getAlpha() > 0.0f)
        return;
    auto& animator = juce::Desktop::getInstance().getAnimator();
    modeInfoLabel.setVisible (true);
    modeInfoLabel.toFront (false);
    animator.animateComponent (&modeInfoLabel, modeInfoLabel.getBounds(), 1.0f, 300, false, 1.0, 1.0);
    delayedCalls.callAfter (2000, [this]
    {
        juce::Desktop::getInstance().getAnimator().animateComponent (&modeInfoLabel, modeInfoLabel.getBounds(),
                                                                    0.0f, 300, false, 1.0, 1.0);
    });
}

void MetronomePage::resumeLiveUpdates()
{
    auto* state = &context.shared();

    if (! listeningRegistered)
    {
        state->suspendedBroadcaster.addChangeListener (this);
        state->metronomeStateBroadcaster.addChangeListener (this);
        state->tapTempoBroadcaster.addChangeListener (this);
        listeningRegistered = true;
    }

    updateOutputLead();
    updateMetronomeMode();
    updateFromState (true);
    // A stopped page without a practice timer has nothing live to show: its readouts poll
    // once a run starts (updateRunningState).
    if (auto* b = bridge(); b != nullptr && (b->isMetronomeRunning() || b->isTimedEventRunning()))
        startDisplayTimer();
    if (! settings().use_basic_met)
        startTimer (presetHintTimer, 2000);
    if (! isPanel && settings().show_time_streaks)
        startTimer (timeCounterTimer, timeCounterPollMs);
}

void MetronomePage::pauseLiveUpdates()
{
    stopTimer (displayTimer);
    stopTimer (timeCounterTimer);
    stopTimer (repeatTimer);
    stopTimer (repeatStartTimer);
    displayTimerPeriod = 0;
    tempoFlasher.setActive (false);
}

void MetronomePage::updateOutputLead()
{
    // The engine publishes its position at the end of each block it renders; that block
    // reaches the ear after itself and the device's output latency.
    outputLeadSeconds = 0.0;
    if (auto* b = bridge())
        if (auto* manager = b->getAudioDeviceManager())
            if (auto* device = manager->getCurrentAudioDevice())
                if (const double rate = device->getCurrentSampleRate(); rate > 0.0)
                    outputLeadSeconds = (device->getCurrentBufferSizeSamples() + device->getOutputLatencyInSamples()) / rate;
}

void MetronomePage::startDisplayTimer()
{
    auto* metronome = engine();
    const bool running = bridge() != nullptr && bridge()->isMetronomeRunning();

    if (isPanel && ! running)
        return;

    // A one-beat bar blinks its single pad: that needs the finer tick.
    const int beats = metronome != nullptr ? metronome->beatsPerBar.load() : 4;
    const int period = beats == 1 ? oneBeatTickMs : beatTickMs;

    if (displayTimerPeriod != period || ! isTimerRunning (displayTimer))
    {
        startTimer (displayTimer, period);
        displayTimerPeriod = period;
    }
}

void MetronomePage::updateRunningState()
{
    const bool running = bridge() != nullptr && bridge()->isMetronomeRunning();

    if (running)
    {
        updateOutputLead();
        startDisplayTimer();
        return;
    }

    stopTimer (displayTimer);
    displayTimerPeriod = 0;
    for (int i = 0; i < beatGrid.getNumberOfPads(); ++i)
        beatGrid.setPadHighlight (false, i, false);
    refreshBeatDisplay (true, settings().avsync_offset);

    if (isShowing())
        startDisplayTimer();
}

//==============================================================================
void MetronomePage::refreshBeatDisplay (bool force, double avSyncOffset)
{
    auto* metronome = engine();
    auto* b = bridge();
    if (metronome == nullptr || b == nullptr || ! b->isAudioDeviceRunning())
        return;

    auto& config = settings();
    const double bpm = metronome->tempo.load() * metronome->tempoRatio.load();
    const double secondsPerBeat = bpm > 0.0 ? 60.0 / bpm : 0.5;
    const bool running = b->isMetronomeRunning();

    if (running != startStopButton.getToggleState())
    {
        updateFromState (false);
        lastBeatShown = -2;
        lastBeatPosition = 1000000.0;
        updateRunningState();
    }

    if (beatGridWaiting)
        updateBeatGrid();

    const int beatsPerBar = juce::jmax (1, metronome->beatsPerBar.load());
    const bool countInSounding = metronome->inCountIn.load();
    int pads = running ? beatsPerBar : config.metro_meter;

    // The position heard now: the published position moved on by the time since it was
    // published, less what is still on its way to the ear and the user's A/V offset.
    const double now = QuorAudio::Metronome::hostClockSeconds();
    const double published = metronome->phaseHostTime.load();
    double pos = (1.0 - metronome->barPhase.load()) * beatsPerBar;
    if (running && published > 0.0)
        pos += juce::jlimit (0.0, 1.0, now - published) / secondsPerBeat;

    const int s = config.metro_subdiv_code;
    secondsPerPad = secondsPerBeat;
    if (s == 460 || s == 465 || s == 468)
    {
        pads /= 3;
        pos /= 3.0;
        secondsPerPad *= 3.0;
    }

    const int n = juce::jmax (1, pads);
    const double leadBeats = (outputLeadSeconds + avSyncOffset) / secondsPerBeat;
    double shifted = std::fmod ((pos >= leadBeats ? pos : pos + n) - leadBeats + n, (double) n);
    bool justStarted = false;

    // Right after a start the output still plays what came before the run: follow the
    // scheduled beat until the heard one has left the previous bar.
    if (lastBeatShown == -2 && running && n > 1 && (int) std::floor (shifted) == n - 1)
    {
        const double offsetBeats = avSyncOffset / secondsPerBeat;
        shifted = std::fmod ((pos >= offsetBeats ? pos : pos + n) - offsetBeats + n, (double) n);
        justStarted = true;
    }

    int beat = (int) std::floor (shifted) % n;
    heardBeatPosition = shifted;
    heardBeatTime = now;

    if (! running || countInSounding || ! config.metro_curr_beat)
        beat = -1;

    // Elapsed time: the run while playing, the run and today's practice while stopped.
    char text[48];
    const double elapsed = metronome->elapsedSeconds.load();
    shownElapsed = elapsed;
    if (running)
    {
        elapsedTimeLabel.setText (MetronomeBeatMath::formatHms (elapsed, text, (int) sizeof (text)), juce::dontSendNotification);
        elapsedTimeLabel.setAlpha (tapStatsShown ? 0.0f : (elapsed > 0.0 ? 1.0f : 0.0f));
    }
    else
    {
        elapsedTimeLabel.setText (MetronomeBeatMath::formatHms (elapsed, text, (int) sizeof (text)), juce::dontSendNotification);
        elapsedTimeLabel.setAlpha (tapStatsShown ? 0.0f : (elapsed > 0.0 ? 0.6f : 0.0f));
    }

    // Pads are recoloured only when the lit beat changes (or a single pad must go dark).
    if (running || force)
    {
        const bool changed = beat != lastBeatShown || (n == 1 && lastBeatPosition > shifted);
        if (changed)
        {
            for (int i = 0; i < beatGrid.getNumberOfPads(); ++i)
                beatGrid.setPadHighlight (i == beat, i, metronome->barMuted.load());
            beatPadLit = beat >= 0;
        }
        else if (n == 1 && beatPadLit && shifted - std::floor (shifted) > 0.3)
        {
            beatGrid.setPadHighlight (false, 0, false);
            beatPadLit = false;
        }
    }

    lastBeatShown = justStarted ? -2 : beat;
    lastBeatPosition = shifted;

    // The bar count, only when it moved on.
    if (running)
    {
        const int bar = metronome->barCounter.load();
        if (bar != shownBar)
        {
            if (bar >= 1)
                barLabel.setText (juce::String (bar), juce::dontSendNotification);
            shownBar = bar;
        }
        barLabel.setAlpha (tapStatsShown ? 0.0f : 1.0f);
    }

    // A preset sequence: the strip follows the playing preset and stops a finished run.
    if (running && isPresetMode (settings()))
        presetsView->updatePlayPosition();
    // A timed run that has ended stops the metronome, and everyone is told.
    else if (running && metronome->finished.load())
    {
        b->setMetronomeRunning (false);
        b->notifyMetronomeStateChanged();
    }
}

void MetronomePage::scheduleBeatTick()
{
    // Between beats only the elapsed seconds move on: while a bar of several pads plays, the
    // next tick comes just after the heard beat or the elapsed time turns over, and at least
    // every beatTickLongestMs, so that a tempo change or a finished run is seen in time.
    auto* b = bridge();
    if (displayTimerPeriod != beatTickMs || ! isTimerRunning (displayTimer) || b == nullptr || ! b->isMetronomeRunning())
        return;

    const int untilBeat = MetronomeBeatMath::msUntilNextWholeUnit (heardBeatPosition, secondsPerPad) + 1;
    const int untilSecond = MetronomeBeatMath::msUntilNextWholeUnit (shownElapsed, 1.0) + elapsedSlackMs;
    startTimer (displayTimer, juce::jlimit (1, beatTickLongestMs, juce::jmin (untilBeat, untilSecond)));
}

//==============================================================================
void MetronomePage::timerCallback (int id)
{
    switch (id)
    {
        case displayTimer:
            refreshBeatDisplay (false, settings().avsync_offset);
            scheduleBeatTick();
            break;

        case repeatStartTimer:
            if (repeatArmed && ! repeatReleased)
            {
                if (! isPanel)
                    showModeRow();
                repeatInterval = 400.0;
                startTimer (repeatTimer, 400);
                repeatStepSize *= 10;
            }
            repeatArmed = false;
            stopTimer (repeatStartTimer);
            break;

        case repeatTimer:
            repeatStep();
            break;

        case presetHintEndTimer:
            endPresetHint();
            break;

        case presetHintTimer:
            stopTimer (presetHintTimer);
            showPresetHint();
            break;

        case countInHintTimer:
            stopTimer (countInHintTimer);
            juce::Desktop::getInstance().getAnimator().fadeOut (&countInHintLabel, 700);
            break;

        case tempoPopupTimer:
            stopTimer (tempoPopupTimer);
            openTempoPopup();
            break;

        case tempoPopupCloseTimer:
            stopTimer (tempoPopupCloseTimer);
            closeTempoPopup();
            break;

        case timeCounterTimer:
            updateTimeCounter();
            scheduleTimeCounter();
            break;

        case tapOptionsTimer:
            stopTimer (tapOptionsTimer);
            showTapTempoOptions (true);
            break;

        case lockedTimer:
            stopTimer (lockedTimer);
            tapTempoLongPressLabel.setVisible (true);
            tapTempoStatusLabel.setVisible (false);
            break;

        case tapStatsTimer:
            stopTimer (tapStatsTimer);
            setTapStatsVisible (false);
            break;

        default:
            stopTimer (id);
            break;
    }
}

void MetronomePage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* state = &context.shared();

    if (source == &state->tapTempoBroadcaster)
    {
        onTapReport();
        return;
    }

    if (source == &state->suspendedBroadcaster)
    {
        if (! state->suspended && isShowing())
            resumeLiveUpdates();
        else
            pauseLiveUpdates();
    }

    const bool basic = settings().use_basic_met;
    const bool modeChanged = basic != shownBasicMode;
    shownBasicMode = basic;
    if (modeChanged)
        resized();

    updateMetronomeMode();
    updateFromState (false);
    updateRunningState();
    if (modeChanged)
        announceModeChange();

    // A run or a practice timer may have begun: the practice time looks again soon rather
    // than at the next whole second of what it showed.
    if (isTimerRunning (timeCounterTimer))
        startTimer (timeCounterTimer, timeCounterPollMs);
}
