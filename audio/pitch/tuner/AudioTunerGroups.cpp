// Note events (for the interval trainer) and tuning groups (for the practice statistics).

#include "audio/pitch/tuner/AudioTuner.h"

#include <cmath>

namespace QuorAudio
{

//==============================================================================
void AudioTuner::pushNoteEvent (double value) noexcept
{
    TunerNoteEvent e;
    e.startNote = e.endNote = (float) value;
    e.startBrightness = e.endBrightness = (float) attackBrightness.mean;
    e.peak = peakLevel.mean;
    // The event is made from the frame being analysed, so it carries that frame's centre,
    // as a history point does, on the sample clock: the frame ends one hop past the clock,
    // which is advanced only after the frame.
    e.time = (double) (sampleClock.get() + currentHop - frameSize.get() / 2);
    newestNoteEvent = e;
    noteEventRing.push (e);
}

void AudioTuner::noteStartEvent() noexcept
{
    // The note that sounded when the events were cleared or switched is not one of them: it
    // would come back as an event when the next one starts (a tone the trainer played itself,
    // or the note the user cleared).
    if (noteInProgressForgotten)
    {
        noteInProgressForgotten = false;
        currentEventNote = 0.0;
        return;
    }

    double v = 0.0;
    if (sustainPitch.weight > 0.0)
        v = sustainPitch.mean;
    else if (attackPitch.weight > 0.0)
        v = attackPitch.mean;
    else
        return;

    if (noteEventsEnabled.get())
    {
        if (currentEventNote != 0.0)
        {
            // The newest event is revised: written again whole, never changed in place.
            newestNoteEvent.endNote = (float) v;
            newestNoteEvent.peak = std::max (newestNoteEvent.peak, peakLevel.mean);
            noteEventRing.rewrite (noteEventRing.getWriteCount() - 1, newestNoteEvent);
        }
        else
        {
            pushNoteEvent (v);
        }
    }
    currentEventNote = 0.0;
}

void AudioTuner::noteEventStep() noexcept
{
    const bool enabled = noteEventsEnabled.get() && ! noteInProgressForgotten;

    if (noteSamples < nowSamplesThreshold (eventAttackEndSeconds.get()))
    {
        if (! currentNoteChanged)
        {
            attackPitch.add (m, 1.0);
            attackBrightness.add (currentBrightness, 1.0);
        }
        if (attackPitch.weight > 3.0 && currentEventNote == 0.0)
        {
            currentEventNote = attackPitch.mean;
            if (enabled)
                pushNoteEvent (currentEventNote);
        }
        return;
    }

    if (currentNoteChanged)
        return;

    sustainPitch.add (m, 1.0);
    if (sustainEventPending && sustainPitch.weight > 3.0)
    {
        const double old = currentEventNote;
        currentEventNote = sustainPitch.mean;
        if (enabled)
        {
            if (old == 0.0)
            {
                pushNoteEvent (currentEventNote);
            }
            else
            {
                newestNoteEvent.startNote = newestNoteEvent.endNote = (float) currentEventNote;
                newestNoteEvent.endBrightness = currentBrightness;
                newestNoteEvent.peak = std::max (newestNoteEvent.peak, peakLevel.mean);
                noteEventRing.rewrite (noteEventRing.getWriteCount() - 1, newestNoteEvent);
            }
        }
        sustainEventPending = false;
    }
}

//==============================================================================
void AudioTuner::groupGapStep() noexcept
{
    const std::int64_t now = sampleClock.get();
    if (! (lastSteadyClock > 0 && (double) now > (double) lastSteadyClock + groupGapSeconds.get() * analysisRate))
        return;

    // Playing on without a steady pitch ends the group as silence would: what it gathered
    // is reported before the records are emptied (a group that ended in silence has been
    // reported already and has no records left).
    if (groupTotalSamples.get() / analysisRate > groupMinSeconds.get())
        reportPitchStats();

    liveInTuneSamples = 0;
    liveOutOfTuneSamples = 0;
    liveFarOutSamples = 0;
    liveTotalSamples = 0;
    groupInTuneSamples = 0;
    groupOutOfTuneSamples = 0;
    groupFarOutSamples = 0;
    groupTotalSamples = 0;
    groupCountersStale = false;
    lastSteadyClock = 0;
    steadyToneSamples = 0;
    steadyToneProgress = 0.0f;
    noteRecords.clear();
    groupStartClock = 0;
}

void AudioTuner::groupNoteStep (int hop, int frameClass) noexcept
{
    const auto& s = steadinessSmoother();
    const bool held = harmonicsListed != 0;
    const std::int64_t now = sampleClock.get();

    if (statsHandler.get() != nullptr && held && smootherSettled (s, false)
        && m >= statsMinNote.get() && m < statsMaxNote.get())
    {
        if (groupCountersStale)
        {
            // The previous group has been ended (and reported): this one counts from zero.
            groupInTuneSamples = 0;
            groupOutOfTuneSamples = 0;
            groupFarOutSamples = 0;
            groupTotalSamples = 0;
            groupCountersStale = false;
        }

        const int rounded = (int) std::nearbyint (m);
        if (noteRecords.empty() || noteRecords.back().note != rounded)
        {
            TunerNoteRecord record;
            record.note = rounded;
            record.startTime = (double) juce::Time::currentTimeMillis() / 1000.0;
            noteRecords.push_back (record);
        }

        auto& record = noteRecords.back();
        record.deviationStats.add (currentDeviation, 1.0);
        record.absDeviationStats.add (currentAbsDeviation, 1.0);
        record.totalSamples += hop;
        if (frameClass == 0)
        {
            record.inTuneSamples += hop;
            groupInTuneSamples += hop;
        }
        else if (frameClass == 1)
        {
            record.outOfTuneSamples += hop;
            groupOutOfTuneSamples += hop;
        }
        else
        {
            record.farOutSamples += hop;
            groupFarOutSamples += hop;
        }
        groupTotalSamples += hop;

        const auto total = (float) groupTotalSamples.get();
        groupInTuneRatio = (float) groupInTuneSamples.get() / total;
        groupOutOfTuneRatio = (float) groupOutOfTuneSamples.get() / total;
        groupFarOutRatio = (float) groupFarOutSamples.get() / total;
    }

    if (held && smootherSettled (s, true))
        lastSteadyClock = now;
    groupLastClock = now;
    if (groupStartClock == 0)
        groupStartClock = now;
}

void AudioTuner::groupEndStep() noexcept
{
    const std::int64_t now = sampleClock.get();
    const bool requested = endGroupRequested.exchange (false, std::memory_order_acq_rel);
    const bool gapPassed = groupStartClock > 0 && lastSteadyClock > 0
                           && (double) now > (double) lastSteadyClock + groupGapSeconds.get() * analysisRate;
    if (! requested && ! gapPassed)
        return;

    if (groupTotalSamples.get() / analysisRate > groupMinSeconds.get())
        reportPitchStats();

    // A group too short to report is dropped whole: its notes must not reach the next
    // group, whose counters start from zero.
    noteRecords.clear();
    groupStartClock = 0;
    groupCountersStale = true;
}

void AudioTuner::stopAndEndTuningGroup()
{
    // Once the worker has ended, the group state has no other writer.
    (void) stopButlerThread();
    endGroupRequested.store (true, std::memory_order_release);
    groupEndStep();
}

void AudioTuner::endTuningGroupNow()
{
    const bool listening = isButlerThreadRunning();
    stopAndEndTuningGroup();

    if (listening)
        startButlerThread();
}

void AudioTuner::reportPitchStats()
{
    auto* handler = statsHandler.get();
    if (handler == nullptr || noteRecords.empty())
        return;

    const double rate = analysisRate;
    TuneGroupRecord record;
    record.active_duration = (float) (groupTotalSamples.get() / rate);
    record.duration = (groupStartClock > 0 && groupLastClock > 0 && groupLastClock > groupStartClock)
                          ? (float) ((double) (groupLastClock - groupStartClock) / rate)
                          : record.active_duration;
    record.in_tune_ratio = groupInTuneRatio;
    record.out_tune_ratio = groupOutOfTuneRatio;
    record.far_out_tune_ratio = groupFarOutRatio;
    record.gap_threshold = groupGapSeconds;

    record.notes.reserve (noteRecords.size());
    for (const auto& note : noteRecords)
    {
        const double seconds = currentHop * note.deviationStats.weight / rate;
        if (seconds < 0.09)
            continue;

        TuneNoteEntry entry;
        entry.note = note.note;
        entry.avg_offset = (float) note.deviationStats.mean;
        entry.avg_abs_offset = (float) note.absDeviationStats.mean;
        entry.duration = (float) seconds;
        entry.stdev = (float) note.absDeviationStats.variance;
        entry.timestamp = note.startTime;
        if (note.totalSamples > 0)
        {
            const auto total = (float) note.totalSamples;
            entry.in_tune_ratio = (float) note.inTuneSamples / total;
            entry.out_tune_ratio = (float) note.outOfTuneSamples / total;
            entry.far_out_tune_ratio = (float) note.farOutSamples / total;
        }
        entry.count = 1;
        record.notes.push_back (entry);
    }

    handler->handlePitchStats (record);
    noteRecords.clear();
}

} // namespace QuorAudio
