// Preset sequences of Metronome: the stored preset states, the advance from preset to
// preset at bar ends, jump tempos and the loading of meter entries and tempo segments.

#include "audio/metronome/engine/Metronome.h"

#include <algorithm>
#include <cmath>

namespace QuorAudio
{

namespace
{
    // Tempos, tempo ratios and beat scales that differ by no more than this count as equal, so
    // loading a value that is already set marks nothing as pending.
    constexpr double tolerance = 0.00001;

    // NaN fails the comparison with 0 and infinity fails isfinite, so a computed tempo that passes
    // can be divided by and stored.
    bool positiveFinite (double x) noexcept { return x > 0.0 && std::isfinite (x); }

    /** A state without a tempo map plays as one step to its own tempo at beat 0. */
    MetronomeTempoSegment segmentAt (const MetronomePresetState& state, size_t index) noexcept
    {
        if (state.tempoMap.empty())
        {
            MetronomeTempoSegment step;
            step.tempo = state.tempo;
            return step;
        }
        // An index past the end gives the last segment. Callers rely on this function and
        // segmentCount() agreeing that there is at least one segment.
        return state.tempoMap[std::min (index, state.tempoMap.size() - 1)];
    }

    size_t segmentCount (const MetronomePresetState& state) noexcept
    {
        return state.tempoMap.empty() ? 1 : state.tempoMap.size();
    }
}

//==============================================================================
bool Metronome::presetUsedUp (const MetronomePresetState& state, int numSamples) const noexcept
{
    // presetBar counts from 0 and is -1 before the first bar. A preset of 4 bars is used up at the
    // end of bar 3, since 3 + 1 >= 4. With a time limit the bars are ignored and the coming
    // numSamples count as already played.
    if (! state.useTimeLimit)
        return presetBar + 1 >= state.totalBars;
    return presetElapsed + static_cast<double> (numSamples) / sampleRate >= state.timeLimit;
}

// Drops the ramp or step in progress and the beat position it is measured from. The tempo reached
// so far, the segment index and the meter position stay as they are.
void Metronome::clearTempoMapRunState() noexcept
{
    rampIncrement = 0.0;
    stepTempo = 0.0;
    stepIncrement = 0.0;
    segmentStartBeat = 0;
    beatCounter = 0;
}

// Moves the sequence on by numSamples. Without a change it adds the time and renews the prediction
// for the next pass. With a change it picks the target, restarts the clocks, loads the target's
// state and then its spoken lists. That order matters: a jump reads the old meter entry index
// before the restart clears it, loading reads the restarted bar and segment indices, and the
// spoken lists depend on the voiceCounting flag that loading sets.
void Metronome::advancePresetSequence (int numSamples) noexcept
{
    if (! presetModeRequested)
    {
        presetModeOn = false;
        return;
    }

    const auto& published = *handOff.get().presets;
    if (published.count <= 0)
        return;

    passFrame = runFrame;
    const int toBar = samplesToBarOnBeat();

    PresetAdvance advance;
    // presetModeRequested is true here, so the first test means that the mode is not on yet. A
    // start acts at once, while other changes wait until the next bar lies within these samples.
    if (presetModeOn != presetModeRequested || startRequested)
        advance = startPresetSequence();
    else if (toBar < numSamples)
        advance = presetAdvanceAtBar (published, numSamples);

    if (! advance.change)
    {
        // Time spent in a count-in does not use up a preset's time limit.
        if (! inCountIn)
            presetElapsed += static_cast<double> (numSamples) / sampleRate;
        // The distance is now measured from the end of this pass, so the prediction looks one pass
        // ahead. With 700 samples to the bar and a pass of 512, 188 remain, and the bar falls in
        // the next pass of that length.
        findNextPreset (numSamples, toBar - numSamples);
        return;
    }

    if (advance.limitReached)
    {
        finished = true;
        barCounter = 0;
        elapsedSeconds = 0.0;
        barsPlayed = 0;
    }

    bool sectionGoesOn = false;
    const int target = choosePresetTarget (published, advance, sectionGoesOn);
    const auto& state = published.states[(size_t) target];

    // Only a preset that goes on into its next section keeps its bar count; a preset reached
    // by an advance or a jump starts at its first bar, even when one of its sections starts
    // at the bar number the preset before it reached.
    const bool sectionCountIn = sectionGoesOn && ! inCountIn && countInEnabled && countInEachPreset;
    restartPresetClocks (sectionCountIn);

    // The ratio is handed over only when it really differs, so presets that share a ratio cause no
    // tempo change here.
    if (std::abs (state.tempoRatio - tempoRatio) > tolerance)
    {
        work.pendingTempoRatio = state.tempoRatio;
        work.tempoPending = true;
    }

    loadPresetState (target, false);
    loadPresetVoiceSequences (state, sectionCountIn);

    // loadPresetState may just have set up a ramp of the target. A finished sequence must not go
    // on changing tempo, so the ramp is cleared after loading.
    if (finished)
        rampIncrement = 0.0;

    findNextPreset (numSamples, toBar - numSamples);
}

int Metronome::samplesToBarOnBeat() const noexcept
{
    // Samples to the next bar and the next beat, with the bar snapped onto the beat.
    const double rate = beatScale * tempo * tempoRatio;
    // A rate of 0 gives a beat length of 0, which turns the snapping off. At 48000 Hz and a rate
    // of 120 a beat is 24000 samples: a bar 10 and a beat 12 samples away are the same moment and
    // both become 12, while distances 12000 or more apart stay separate.
    const double beat = rate > 0.0 ? sampleRate * 60.0 / rate : 0.0;
    int toBar = samplesTo (barStream);
    const int toBeat = samplesTo (beatStream);
    if (toBar != toBeat && std::abs (toBar - toBeat) < beat * 0.5)
        toBar = toBeat;
    return toBar;
}

Metronome::PresetAdvance Metronome::startPresetSequence() noexcept
{
    presetModeOn = true;
    presetChangePending = false;
    finished = false;

    // Marking the start as a jump makes choosePresetTarget() land on pendingPreset, although
    // presetChangePending has just been cleared.
    PresetAdvance advance;
    advance.change = advance.jump = true;
    return advance;
}

Metronome::PresetAdvance Metronome::presetAdvanceAtBar (const MetronomePresetStates& published, int numSamples) noexcept
{
    // When no preset is found for the index, only a jump or a limit can cause a change, because
    // the other two tests need its data.
    const auto* current = published.find (currentPreset);

    PresetAdvance advance;
    // A limit of 0 or less is off. The bar limit is reached on equality, the time limit only once
    // it has been exceeded.
    advance.limitReached = (barLimit > 0 && barsPlayed >= barLimit) || (timeLimit > 0.0 && elapsedSeconds > timeLimit);
    const bool usedUp = ! inCountIn && current != nullptr && presetUsedUp (*current, numSamples);
    // The bar that is about to start is looked up: at the end of bar 3, a section listed at bar 4
    // begins. A used-up preset takes precedence, so its end is never treated as a section start.
    advance.sectionStart = ! usedUp && countInEnabled && countInEachPreset && ! inCountIn && current != nullptr
                           && current->sectionStartBars.count (presetBar + 1) > 0;
    advance.jump = presetChangePending;
    advance.change = advance.jump || advance.limitReached || usedUp || advance.sectionStart;
    return advance;
}

// A requested jump wins over everything else, then a section start, then the advance to the
// following preset. A section start that coincides with a reached limit is handled as an advance.
int Metronome::choosePresetTarget (const MetronomePresetStates& published, const PresetAdvance& advance,
                                   bool& sectionGoesOn) noexcept
{
    if (advance.jump)
    {
        // The clamped index is the one the bar makes current, so the sequence goes on from it.
        const int target = std::clamp (pendingPreset.load(), 0, published.count - 1);
        pendingPreset = target;
        presetChangePending = false;
        // The tempo is worked out before the caller restarts the clocks, because it uses the meter
        // entry index still in force.
        applyJumpTempo (target);
        return target;
    }

    if (advance.sectionStart && ! advance.limitReached)
    {
        // A section of the preset's drone exercise begins: the preset goes on, only a
        // count-in is put before the section.
        sectionGoesOn = true;
        return currentPreset;
    }

    advanceToFollowingPreset (published);
    // loadNextTempoSegment() takes its preset from pendingPreset, so this must follow every
    // advance or later segments would come from the preset left behind.
    pendingPreset = currentPreset.load();
    return currentPreset;
}

void Metronome::advanceToFollowingPreset (const MetronomePresetStates& published) noexcept
{
    const int count = published.count;

    if (! repeatCurrentPreset)
    {
        // With 6 presets and a range of 2 to 4, the preset after 4 would be 5, which is past the
        // range, so the sequence returns to 2. A negative loopEnd leaves only the preset count as
        // the end, and an unusable loopStart means preset 0. Without looping the index still
        // returns to the start, but the sequence is finished.
        int following = currentPreset + 1;
        if (following < 0 || following >= count || (loopEnd >= 0 && following > loopEnd))
        {
            following = loopStart >= 0 && loopStart < count ? loopStart.load() : 0;
            barCounter = 0;
            if (loopPresets)
                presetStartBar = published.states[(size_t) following].groupStartBar;
            else
                finished = true;
        }
        // Reached while one preset is repeated: the index stays, and only the counters are reset
        // once its bars are used up.
        currentPreset = following;
    }
    else if (const auto* current = published.find (currentPreset); current != nullptr && presetBar + 1 >= current->totalBars)
    {
        barCounter = 0;
        if (loopPresets)
        {
            presetStartBar = current->groupStartBar;
        }
        else
        {
            finished = true;
            elapsedSeconds = 0.0;
            barsPlayed = 0;
        }
    }
}

// The segment and meter positions go back to their beginnings. presetBar is kept for a section
// inside a running preset, and otherwise becomes -1, the value before the first bar.
void Metronome::restartPresetClocks (bool keepPresetBar) noexcept
{
    tempoSegmentIndex = 0;
    if (! keepPresetBar)
        presetBar = -1;
    meterEntryIndex = 0;
    meterEntryEndBar = -1;
    beatCounter = 0;
    presetElapsed = 0.0;
}

void Metronome::loadPresetVoiceSequences (const MetronomePresetState& state, bool sectionCountIn) noexcept
{
    // barCounter is 0 here after the sequence has wrapped to the range start, which is how
    // countInAtRangeStart recognises that point. During a count-in its own list is spoken, and the
    // preset's list is stored as the run list to follow it.
    if (! finished && countInEnabled
        && (countInEachPreset || countInEachBar || (countInAtRangeStart && barCounter == 0) || sectionCountIn))
    {
        countInAtPresetChange = true;
        live.countInVoiceSequence.assign (state.countInCodes);
        live.activeVoiceSequence = live.countInVoiceSequence;
        work.countInUnit = state.countInUnit;
        work.countInBeats = state.countInBeats;
        live.runVoiceSequence.assign (state.voiceCodes);
    }
    else if (! finished && work.voiceCounting)
    {
        live.runVoiceSequence.assign (state.voiceCodes);
        live.activeVoiceSequence = live.runVoiceSequence;
    }
}

// Predicts the change at the coming bar without carrying it out: currentPreset and pendingPreset
// are only read. Its tests must match presetAdvanceAtBar() and advanceToFollowingPreset(), or
// nextPreset would name a preset other than the one that is reached. With no bar in the window,
// the prediction is the current preset.
void Metronome::findNextPreset (int numSamples, int samplesToBar) noexcept
{
    const auto& published = *handOff.get().presets;
    const int count = published.count;
    int predicted = currentPreset;

    if (samplesToBar >= 0 && samplesToBar < numSamples && count > 0)
    {
        const MetronomePresetState* current = published.find (currentPreset);
        const bool usedUp = ! inCountIn && current != nullptr && presetUsedUp (*current, numSamples);

        if (presetChangePending)
        {
            predicted = std::clamp (pendingPreset.load(), 0, count - 1);   // where the jump lands
        }
        else if (usedUp)
        {
            if (! repeatCurrentPreset)
            {
                // The same wrap as the advance: past the range or the group, to the range start.
                predicted += 1;
                if (predicted < 0 || predicted >= count || (loopEnd >= 0 && predicted > loopEnd))
                {
                    predicted = loopStart >= 0 && loopStart < count ? loopStart.load() : 0;
                    sequenceEnding = ! loopPresets;
                }
            }
            else
            {
                sequenceEnding = ! loopPresets;
            }
        }

        if (countInEnabled)
        {
            bool endsPreset = false;
            // Asking for a count-in at each bar makes every bar count as an end here, except for a
            // preset with a time limit, which ends only when its time is used up.
            if (! inCountIn && current != nullptr)
                endsPreset = current->useTimeLimit ? usedUp : (usedUp || countInEachBar);
            const bool sectionStart = ! inCountIn && current != nullptr && current->sectionStartBars.count (presetBar + 1) > 0;
            const bool kindAsks = countInEachPreset || countInEachBar || (countInAtRangeStart && barCounter == 0);
            countInNext = (endsPreset || sectionStart || startRequested) && kindAsks;
        }
    }

    nextPreset = predicted;
}

//==============================================================================
void Metronome::applyJumpTempo (int target) noexcept
{
    auto isAbsolute = [this] (const MetronomePresetState& s)
    {
        return presetTemposAbsolute
            || (s.tempo > 0.0 && segmentAt (s, segmentCount (s) - 1).tempoIncrement == 0.0);
    };

    const auto& states = handOff.get().presets->states;
    int base = -1;
    double value = 0.0;

    for (int i = target; i >= 0; --i)
    {
        const auto& s = states[(size_t) i];
        if (! isAbsolute (s))
            continue;

        base = i;
        // A preset without a tempo of its own gets here only when presetTemposAbsolute is set. The
        // tempo already pending then serves as the base.
        if (s.tempo <= 0.0)
        {
            value = work.pendingTempo;
        }
        else
        {
            const auto last = segmentAt (s, segmentCount (s) - 1);
            value = last.tempoIncrement == 0.0 ? last.tempo : s.tempo;
        }
        break;
    }

    // With nothing to build on, the pending tempo is kept. Setting the base to the target makes
    // the following loop run zero times.
    if (base < 0 || value == 0.0)
    {
        base = target;
        value = work.pendingTempo;
    }

    for (int i = base; i < target; ++i)
    {
        const auto first = segmentAt (states[(size_t) i], 0);
        if (first.tempoIncrement != 0.0)
            value += first.tempoIncrement;
    }

    // An explicit start tempo in the target's first segment overrides the sum, unless that segment
    // is itself relative.
    const auto first = segmentAt (states[(size_t) target], 0);
    if (first.startTempo > 0.0 && first.tempoIncrement == 0.0)
        value = first.startTempo;

    if (! positiveFinite (value))
        return;

    work.pendingTempo = value;
    work.tempoPending = true;

    // The beat unit of the base preset's meter in force (its last entry when it has fewer).
    const auto& meters = states[(size_t) base].meterMap;
    if (meters.empty())
        return;

    const auto& meter = meters[(size_t) std::clamp (meterEntryIndex.load(), 0, static_cast<int> (meters.size()) - 1)];
    const double scale = meter.beatScale > 0.0 ? meter.beatScale : 1.0;
    work.pendingBeatScale = scale;
    beatScaleAfterCountIn = scale;
    work.countInBeatScale = meter.countInBeatScale > 0.0 ? meter.countInBeatScale : scale;
    // The base preset's note value is stored together with its tempo, so applyMeterBeatUnit()
    // converts from the unit this tempo was given in when the target's meter loads.
    keepTempoOnNoteChange = meter.keepTempoOnNoteChange;
    noteBase = meter.noteBase;
    work.beatScalePending = true;
}

// Loads the segment at tempoSegmentIndex, which has to be moved on before the call. Past the last
// segment nothing is loaded.
void Metronome::loadNextTempoSegment() noexcept
{
    const int index = pendingPreset;
    const auto* state = handOff.get().presets->findStored (index);
    if (state != nullptr && static_cast<size_t> (tempoSegmentIndex.load()) < segmentCount (*state))
        loadPresetState (index, false);
}

// Applies one stored preset at the current bar and segment indices. An unknown index changes
// nothing. With meterEntryOnly the tempo segment and the bar count are left alone. The beat unit
// comes before the note value because it compares the new one with the old noteBase, and before
// the tempo segment because a ramp without a start tempo begins at the pending tempo, which the
// beat unit may have rescaled.
void Metronome::loadPresetState (int index, bool meterEntryOnly) noexcept
{
    const auto* stored = handOff.get().presets->findStored (index);
    if (stored == nullptr)
        return;

    const auto& state = *stored;

    // 1. The meter entry that contains presetBar; an entry of no bars stays in force.
    if (! state.meterMap.empty())
        findMeterEntry (state);

    const MetronomeMeterState* meter = state.meterMap.empty() ? nullptr : &state.meterMap[(size_t) meterEntryIndex.load()];

    // 2. Beat unit, with eighths keeping their speed across note-value changes when asked.
    if (meter != nullptr && ! inCountIn)
        applyMeterBeatUnit (*meter);

    // 3, 4. Note value, voice and volumes.
    if (meter != nullptr)
        noteBase = meter->noteBase;
    work.voiceCounting = state.useVoice || groupVoiceCounting;
    clickGain = state.clickVolume;
    voiceGain = state.voiceVolume;
    work.polyBeatMix = state.polyBeatMix;
    work.polySubdivisionMix = state.polySubdivisionMix;

    // 5. Tempo segment.
    if (! meterEntryOnly)
        loadTempoSegment (state);

    // 6. Meter state.
    if (meter != nullptr)
        loadMeterEntry (*meter);

    // 7. Poly state of the same entry.
    if (static_cast<size_t> (meterEntryIndex.load()) < state.polyMeterMap.size())
        loadPolyMeterEntry (state, state.polyMeterMap[(size_t) meterEntryIndex.load()]);

    // 8. Silencing and limits.
    loadSilencingAndLimits (state);

    // 9. A tempo map starting again restarts the preset's bars with it.
    if (! meterEntryOnly && tempoSegmentIndex == 0 && state.tempoMap.size() >= 2)
        presetBar = -1;
}

void Metronome::findMeterEntry (const MetronomePresetState& state) noexcept
{
    // Before the first bar presetBar is -1 and is looked up as bar 0.
    const int bar = std::max (0, presetBar.load());
    int entry = static_cast<int> (state.meterMap.size()) - 1, endBar = -1, start = 0;

    // Entries are laid end to end, and endBar is the first bar after the entry found. With lengths
    // 4, 4 and 0, bar 5 is in entry 1 with end 8, while bar 9 is in entry 2 with end -1, meaning
    // no end. Beyond entries that all have a length, the last one stays in force, also without an
    // end.
    for (size_t i = 0; i < state.meterMap.size(); ++i)
    {
        const int bars = state.meterMap[i].barCount;
        if (bars <= 0)
        {
            entry = static_cast<int> (i);
            break;
        }
        if (bar < start + bars)
        {
            entry = static_cast<int> (i);
            endBar = start + bars;
            break;
        }
        start += bars;
    }
    meterEntryIndex = entry;
    meterEntryEndBar = endBar;
}

void Metronome::applyMeterBeatUnit (const MetronomeMeterState& meter) noexcept
{
    // Only a change from or to eighths counts as a note-value change.
    const bool noteValueChange = eighthEqualsEighth && ! meter.keepTempoOnNoteChange && ! keepTempoOnNoteChange
                                 && meter.noteBase != noteBase && (meter.noteBase == 8 || noteBase == 8);
    const double scale = meter.beatScale > 0.0 ? meter.beatScale : 1.0;

    if (noteValueChange || std::abs (scale - work.pendingBeatScale) > tolerance)
    {
        if (eighthEqualsEighth && ! meter.keepTempoOnNoteChange && noteBase > 0)
        {
            // Keeps the length of an eighth. Going from note base 4 to 8 with both scales at 1, a
            // tempo of 120 becomes 8 / 4 * 1 / 1 * 120 = 240. If the new scale is 2, it stays 120
            // and the scale carries the doubling.
            const double t = static_cast<double> (meter.noteBase) / noteBase * work.pendingBeatScale / scale * work.pendingTempo;
            if (std::abs (t - work.pendingTempo) > tolerance && positiveFinite (t))
            {
                work.pendingTempo = t;
                work.tempoPending = true;
            }
        }
        work.pendingBeatScale = scale;
        beatScaleAfterCountIn = scale;
        work.countInBeatScale = meter.countInBeatScale > 0.0 ? meter.countInBeatScale : scale;
        keepTempoOnNoteChange = meter.keepTempoOnNoteChange;
        work.beatScalePending = true;
    }
}

void Metronome::loadTempoSegment (const MetronomePresetState& state) noexcept
{
    const size_t segments = segmentCount (state);

    // Stops at the first segment that has something to do. A gradual segment without a resulting
    // ramp only sets its start tempo and is passed over, so tempoSegmentIndex can end up past the
    // last segment.
    while (static_cast<size_t> (tempoSegmentIndex.load()) < segments)
    {
        const auto segment = segmentAt (state, (size_t) tempoSegmentIndex.load());

        if (tempoSegmentIndex == 0 && segments >= 2)
            beatCounter = 0;
        segmentStartBeat = segment.firstBeat;
        rampIncrement = 0.0;
        stepTempo = 0.0;
        stepIncrement = 0.0;

        if (segment.kind == MetronomeTempoSegment::step)
        {
            if (segment.tempoIncrement != 0.0)
                stepIncrement = segment.tempoIncrement;
            else
                stepTempo = segment.tempo;
            break;
        }

        // A start tempo of 0 means the ramp continues from the tempo already pending.
        const double start = segment.startTempo != 0.0 ? segment.startTempo : work.pendingTempo;
        if (positiveFinite (start) && std::abs (start - work.pendingTempo) > tolerance)
        {
            work.pendingTempo = start;
            work.tempoPending = true;
        }

        rampTarget = segment.tempo;
        // The increment is per beat: from 100 to 120 over 8 beats gives 2.5. Requiring at least
        // one beat also rules out a division by 0.
        if (segment.kind == MetronomeTempoSegment::gradualToTempo && segment.lengthBeats >= 1)
            rampIncrement = (segment.tempo - start) / segment.lengthBeats;

        if (segment.kind == MetronomeTempoSegment::gradualBy && segment.tempoIncrement != 0.0 && segment.lengthBeats >= 1)
        {
            // A change of 10 over 4 beats gives 2.5 per beat. Only the target is clamped: from
            // 9000 a change of 2000 aims at 10000, with the increment still based on 2000.
            rampIncrement = segment.tempoIncrement / segment.lengthBeats;
            rampTarget = std::clamp (work.pendingTempo + segment.tempoIncrement, 5.0, 10000.0);
        }

        if (rampIncrement != 0.0)
            break;

        tempoSegmentIndex += 1;
    }
}

void Metronome::loadMeterEntry (const MetronomeMeterState& meter) noexcept
{
    // A bar has at least one beat and a beat at least one pulse, so an entry holding 0 is loaded
    // as 1.
    const int beats = std::max (1, meter.beatsPerBar);
    work.pendingBeatsPerBar = beats;
    meterAfterCountIn = beats;
    work.beatsPerBarPending = true;
    work.pendingPolyDownbeatOnPolyPulse = meter.beatsOnly;
    work.polyDownbeatPending = true;
    work.pendingSubdivision = std::max (1, meter.pulsesPerBeat);
    live.pendingAccentedBeats.assign (meter.accentedBeats);
    accentsPending.post();
    live.subdivisionRests.assign (meter.subdivisionRests);
    live.silentBeats.assign (meter.silentBeats);
}

void Metronome::loadPolyMeterEntry (const MetronomePresetState& state, const MetronomeMeterState& poly) noexcept
{
    // The beat and pulse counts come from the poly entry, while the switches and mixes belong to
    // the whole preset and are the same for each of its entries.
    work.pendingPolyBeats = std::max (1, poly.beatsPerBar);
    work.polyBeatsPending = true;
    live.polySubdivisionRests.assign (poly.subdivisionRests);
    live.silentPolyBeats.assign (poly.silentBeats);
    work.polyBeatsOn = state.polyBeatsOn;
    work.polySubdivisionOn = state.polySubdivisionOn;
    work.polyBeatMix = state.polyBeatMix;
    work.polySubdivisionMix = state.polySubdivisionMix;
    work.pendingPolySubdivision = std::max (1, poly.pulsesPerBeat);
    live.pendingAccentedPolyBeats.assign (poly.accentedBeats);
    polyAccentsPending.post();
}

void Metronome::loadSilencingAndLimits (const MetronomePresetState& state) noexcept
{
    applyBarSilenceSettings (state.barSilenceMode, state.playBars, state.muteBars, state.playBarsMin, state.muteBarsMin);
    work.randomBeatSilence = state.randomBeatSilence;
    work.beatSilenceProbability = state.beatSilenceProbability;
    work.neverSilenceDownbeat = state.neverSilenceDownbeat;
    work.minTempo = state.minTempo;
    work.maxTempo = state.maxTempo;
    work.stopAtTempoLimit = state.stopAtTempoLimit;
    // A beat muted under the previous settings must not stay muted under the new ones.
    beatMuted = false;
}

} // namespace QuorAudio
