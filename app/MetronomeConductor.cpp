// Starting and stopping the metronome, its tempo and tap tempo.
#include "app/MetronomeConductor.h"
#include "app/AppState.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/PitchFunctions.h"

#include <cmath>

namespace
{
    // Wall-clock time, used to stamp when a run began. It can jump when the system clock is set,
    // so lengths are not measured with it.
    double wallClockSeconds()
    {
        return (double) juce::Time::currentTimeMillis() * 0.001;
    }

    // The default clock for taps when no tapClock is set; only differences between its values are
    // used.
    double highResolutionSeconds()
    {
        return juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks());
    }

    // The host's hooks are optional: one that is not set is skipped without a word.
    template <typename Function, typename... Args>
    void callIfSet (const Function& function, Args... args)
    {
        if (function)
            function (args...);
    }

    // An unset question answers with the type's default, false or 0.0, so a host without Link
    // hooks starts runs with a bar start time of 0.
    template <typename Result>
    Result askIfSet (const std::function<Result()>& question)
    {
        return question ? question() : Result {};
    }
}

MetronomeConductor::MetronomeConductor (AppState& state, Host hostToUse)
    : appState (state), host (std::move (hostToUse)), metronomeStates (state)
{
}

void MetronomeConductor::notifyMetronomeStateChanged()
{
    appState.metronomeStateBroadcaster.sendChangeMessage();
}

void MetronomeConductor::scheduleMetronomeNotification()
{
    // The pages look again once the audio thread has taken the start or stop over.
    callIfSet (host.notifyStateLater, 500);
}

// A run counts from the moment it is asked for: runRequested must hold, and besides it the engine
// either runs already, has a start waiting, or the host still has one to hand over.
bool MetronomeConductor::isMetronomeRunning() const
{
    const auto* metronome = appState.metronome;

    if (metronome == nullptr)
        return false;

    const bool utilityStartPending = askIfSet (host.isStartHandOffPending);
        // A stop counts at once, before the audio thread has taken it over.
    return metronome->runRequested.load()
           && (metronome->running || metronome->startRequested.isSet() || utilityStartPending);
}

// Starts or stops a run. A start loads settings, presets and limits first and asks the host to
// start last; a stop records the run, asks the engine to stop and then puts the preset selection
// or main settings back for the next start. The two unnamed numbers are ignored.
void MetronomeConductor::setMetronomeRunning (bool run, int, int, bool exerciseMode)
{
    auto& config = appState.config;
    auto* metronome = appState.metronome;
    const auto& mainPreset = config.use_basic_met ? config.basicAutomatePreset : config.automatePreset;

    if (run)
    {
        if (metronome == nullptr)
            return;

        // Voice, count-in, preset sequence and limits all have to be in place before
        // host.requestStart at the end of this branch.
        applyCountingVoiceSettings();
        applyCountInSettings();

        // The group's presets in sequence, or the main preset (an exercise, or one with its
        // own tempo or length) as one state after them, or the main metronome alone.
        if (config.presetAutoAdvance && ! exerciseMode)
        {
            setMainPresetSequence (false, false, false);
            setCurrentPresetIndex (metronome->pendingPreset);
            callIfSet (host.setDroneAutoTranspose, config.getCurrentMetronomePresetGroup().drone_enabled);
        }
        else if (mainPreset.usetempo || mainPreset.overrideDuration || exerciseMode)
        {
            setMainPresetSequence (true, true, exerciseMode);
            setPresetAutoAdvance (true, true);
        }
        else
        {
            setMainPresetSequence (false, false, false);
            setPresetAutoAdvance (false, false);
        }

        // At most one limit is in force, by time or by bars, and the other is set to 0. Without an
        // override both are cleared, so that limits of an earlier run do not carry over.
        if (mainPreset.overrideDuration)
        {
            metronome->timeLimit = mainPreset.useOverallTimeLimit ? mainPreset.overallTimeLimit : 0.0;
            metronome->barLimit = mainPreset.useOverallTimeLimit ? 0 : mainPreset.overallBarLimit;
        }
        else
        {
            metronome->timeLimit = 0.0;
            metronome->barLimit = 0;
        }

        // A second start replaces the open run: the first one is not recorded.
        runStartStamp = wallClockSeconds();
        // Stamp and clock are set as a pair: the stamp says when the run began, the clock serves
        // to measure its length.
        runStartClock = QuorAudio::currentTimeSeconds();

        scheduleMetronomeNotification();

        // With Link peers the run falls into the session's bar grid.
        callIfSet (host.requestStart, askIfSet (host.isLinkConnected) ? askIfSet (host.getLinkBarStartTime) : 0.0);
        return;
    }

    // Does nothing when no run is open, so a repeated stop adds no second record.
    writeUsageRecordOfRun();
    scheduleMetronomeNotification();

    if (metronome != nullptr)
        metronome->requestStop();

    if (config.presetAutoAdvance)
    {
        // The next start begins at the start of the selected range.
        const int rangeStart = config.getCurrentMetronomePresetGroup().rangeStart;
        // A negative range start leaves the selection where it is.
        if (rangeStart >= 0)
        {
            selectMetronomePreset (rangeStart);
            setCurrentPresetIndex (rangeStart);
        }
    }
    else
    {
        // Kept in a local because the flag is cleared before the test further down needs it.
        const bool wasExercise = exerciseActive;
        if (exerciseActive)
        {
            applyMainMetronomeSettings();
            exerciseActive = false;
        }
        if (mainPreset.usetempo || wasExercise)
        {
            setMainPresetSequence (false, false, false);
            setPresetAutoAdvance (false, false);
        }
    }
}

// Closes the open run and hands it to the statistics. Tempo, meter and subdivision are those in
// the configuration at the stop, not at the start.
void MetronomeConductor::writeUsageRecordOfRun()
{
    // A stamp of 0 means that no run is open.
    if (runStartStamp <= 0.0)
        return;

    const auto& config = appState.config;
    MetronomeUsageRecord record;
    record.timestamp = runStartStamp;
    record.duration = (float) (QuorAudio::currentTimeSeconds() - runStartClock);
    record.tempo = config.tempo;
    if (appState.rhythmVocabulary != nullptr)
        record.meter = appState.rhythmVocabulary->getMeterCodeName (config.metro_meter_code).toStdString();
    record.metercode = config.metro_meter_code;
    record.subdivcode = config.metro_subdiv_code;
    record.auto_advance = config.presetAutoAdvance;

    // Queued for the statistics worker (or written at once by a store without one); a full
    // ring drops it.
    if (appState.statsManager != nullptr)
        appState.statsManager->addMetronomeUsage (record);

    // Clearing both values closes the run, and getOpenMetronomeRunSeconds returns 0 again.
    runStartStamp = 0.0;
    runStartClock = 0.0;
}

double MetronomeConductor::getOpenMetronomeRunSeconds() const
{
    return runStartClock > 0.0 ? QuorAudio::currentTimeSeconds() - runStartClock : 0.0;
}

void MetronomeConductor::setTempo (double bpm)
{
    auto* metronome = appState.metronome;

    // Written as a negated comparison so that NaN is refused along with zero and negative tempos;
    // isfinite refuses infinity.
    if (metronome == nullptr || ! (bpm > 0.0) || ! std::isfinite (bpm))
        return;

    auto& config = appState.config;
    // Read before the configuration is overwritten, for the threshold test at the end.
    const double oldTempo = config.tempo;
    (void) metronome->setTempo (bpm);
    config.tempo = bpm;
    callIfSet (host.pushLinkTempo, bpm);

    // Presets with tempos relative to the one in force follow it.
    if (config.presetAutoAdvance)
        reloadAllPresetsIntoMetronome();

    // The counting voice speaks other words above the threshold.
    const double threshold = config.countingTempoThreshold;
    // With a threshold of 100, going from 90 to 110 crosses it and 110 to 120 does not. A tempo of
    // exactly 100 counts as below.
    const bool crossed = (bpm > threshold) != (oldTempo > threshold);
    if (crossed && isMetronomeRunning() && config.getCurrentMetronomePresetGroup().metro_use_count)
        applyCountingVoiceSettings();
}

// Turns the time since the last tap into a tempo, averages it, sorts its deviation from the
// metronome's tempo into classes, and at set taps applies the result and fills the report. The
// first tap only starts the measurement, as a tempo needs two.
void MetronomeConductor::tapTempo()
{
    auto* metronome = appState.metronome;
    const double now = tapClock != nullptr ? tapClock() : highResolutionSeconds();

    if (metronome == nullptr)
        return;

    auto& config = appState.config;
    auto& tap = tapAnalysis;
    const double interval = now - tap.lastTap;

    // A pause of 2 s or more starts afresh, so taps slower than just above 30 bpm are never
    // measured.
    if (interval >= 2.0)
    {
        // A new measurement.
        for (auto* c : { &tap.tempo, &tap.deviation, &tap.onTarget, &tap.slightlySlow,
                         &tap.slightlyFast, &tap.farSlow, &tap.farFast })
            c->clear();
        tap.lastTap = now;
        tap.tapCounter = 0;
        return;
    }

    // An interval this short would mean more than 1000 bpm. It is left out of the averages, but
    // the next interval is counted from this tap.
    if (interval < 0.06)
    {
        tap.lastTap = now;
        return;
    }

    const int average = juce::jmax (1, config.tap_tempo_average);
    tap.tapCounter = (tap.tapCounter + 1) % average;
    // Nothing fades until the weight reaches the average; from then on old taps are scaled down at
    // each new one, by 0.75 for an average of 4.
    const float decay = tap.tempo.weight < (float) average ? 1.0f : 1.0f - 1.0f / (float) average;
    // An interval of 0.5 s gives 120 bpm.
    tap.tempo.add ((float) (60.0 / interval), decay);
    for (auto* c : { &tap.onTarget, &tap.slightlySlow, &tap.slightlyFast, &tap.farSlow, &tap.farFast })
        c->weight *= decay;

    // Read before any new tempo is applied below, so that the deviation and the report refer to
    // the tempo the user tapped against.
    const double currentTempo = metronome->tempo;
    const double tapped = tap.tempo.mean;
    const double dev = tapped - currentTempo;
    const double size = std::abs (dev);

    // At 120 bpm, a tapped mean of 121 is on target, 124 slightly fast and 126 far fast. On-target
    // deviations keep their sign; the other classes store the size, since the class itself gives
    // the direction.
    if (size <= 2.0)
        tap.onTarget.add ((float) dev, 1.0f);
    else if (dev > 0.0)
        (size > 5.0 ? tap.farFast : tap.slightlyFast).add ((float) size, 1.0f);
    else
        (size > 5.0 ? tap.farSlow : tap.slightlySlow).add ((float) size, 1.0f);

    // Applies the result at each measured tap, or else only when the counter wraps to 0: with an
    // average of 4, at every fourth interval.
    if (config.tap_tempo_update_every || tap.tapCounter == 0)
    {
        tap.deviation.resetWeight();
        tap.deviation.add ((float) dev, 1.0f);

        const auto& group = config.getCurrentMetronomePresetGroup();
        if (config.presetAutoAdvance && group.anyPresetUsesTempo (-1))
        {
            // Presets keep their own tempos: the tapped tempo becomes a ratio on them.
            const double ratio = juce::jlimit (1.0 + tap.lowerLimit / 100.0, 1.0 + tap.upperLimit / 100.0,
                                               currentTempo > 0.0 ? tapped / currentTempo : 1.0);
            // The limits are percentages: tapping 126 against 120 gives 1.05, which an upperLimit
            // of 3 would hold at 1.03. When only measuring, the presets stay as they are and just
            // the report is filled.
            if (! config.tap_tempo_measure_only)
                commitTempoToPresets (ratio);
        }
        else if (! config.tap_tempo_measure_only)
        {
            // Goes through the normal tempo change, so the configuration, the Link session and the
            // counting voice follow a tapped tempo too.
            setTempo (tapped);
        }

        auto& report = metronome->tapTempoReport;
        report.tapDeviation = (int) std::nearbyint (dev);
        report.tapDeviationRatio = currentTempo > 0.0 ? (float) (dev / currentTempo) : 0.0f;
        report.valid = true;

        if (config.tap_tempo_show_circle)
        {
            // Weights of 5 on target, 2 slight and 1 far give shares of 0.625, 0.25 and 0.125.
            const float slight = tap.slightlySlow.weight + tap.slightlyFast.weight;
            const float far = tap.farSlow.weight + tap.farFast.weight;
            const float total = tap.onTarget.weight + slight + far;
            report.detailValid = true;
            report.onTempoShare = total > 0.0f ? tap.onTarget.weight / total : 0.0f;
            report.nearTempoShare = total > 0.0f ? slight / total : 0.0f;
            report.offTempoShare = total > 0.0f ? far / total : 0.0f;
            report.fastDeviation = 0.5f * (tap.slightlyFast.mean + tap.farFast.mean);
            report.slowDeviation = 0.5f * (tap.slightlySlow.mean + tap.farSlow.mean);
            // These are faded weights with the fraction cut off, not a plain count of taps: 1.75
            // and 0.5 give 2.
            report.fastTaps = (int) (tap.slightlyFast.weight + tap.farFast.weight);
            report.slowTaps = (int) (tap.slightlySlow.weight + tap.farSlow.weight);
        }
    }

    // Sent for each measured tap, even when tempo and report did not change; a first tap or one
    // that came too soon has returned earlier.
    appState.tapTempoBroadcaster.sendChangeMessage();
    tap.lastTap = now;
}
