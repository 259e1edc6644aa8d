// The events of a chunk: the start of a run, count-ins, bars, beats, pulses and spoken counts.

#include "audio/metronome/engine/Metronome.h"
#include "audio/metronome/engine/MetronomeMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace QuorAudio
{

using namespace MetronomeMath;

//==============================================================================
void Metronome::startRun (double currentLinkTime) noexcept
{
    startRequested.take();

    // A link time of zero or less means that the host clock supplies the moment the run begins.
    const double now = currentLinkTime > 0.0 ? currentLinkTime : hostClockSeconds();
    const double sinceSessionStart = (now - linkStartTime) * sampleRate;

    // The run's counts start again; the position follows below.
    barCounter = 0;
    finished = false;

    // A restart in the middle of a count-in finds the count-in's length and scale in the pending
    // values. The real meter is put back first, or startCountIn would record the count-in's length
    // as the meter to return to.
    if (inCountIn)
    {
        makeMeterPendingAfterCountIn();
        work.beatsPerBarPending = true;
        work.beatScalePending = true;
        work.polyBeatsPending = true;
    }

    if (countInEnabled)
    {
        startCountIn();
        countInJustEnded = false;
        silenceVoices();
    }
    else
    {
        inCountIn = false;
        if (work.voiceCounting)
        {
            live.activeVoiceSequence = live.runVoiceSequence;
            countInBeat = 0;
            silenceVoices();
        }
    }

    // startCountIn only makes its length and scale pending; they come into force here, together
    // with everything else that waits. computePeriods follows once, because the phases below are
    // fractions of the new lengths.
    applyPendingTempo();
    applyPendingSubdivision();
    applyPendingMeter();
    applyPendingPolyBeats();
    applyPendingPolySubdivision();
    applyPendingBeatScale();
    applyPendingAccents();
    computePeriods();

    std::array<double, numStreams> phases {};

    // Without a session start, or before it is reached, the run uses its own start beat instead of
    // the grid.
    const bool onLinkGrid = linkStartTime > 0.0 && sinceSessionStart > 0.0;
    if (onLinkGrid)
    {
        // Fall into the Link session's grid: the run begins inside the grid's bar, with the
        // beat and pulse that come next on it (placed below, once the run's frames start).
        runFrame = 0;
        placeOnLinkGrid (now, linkStartTime);
        for (int st = 0; st < numStreams; ++st)
        {
            const double p = period (static_cast<Stream> (st));
            // A phase is the part of a period still to pass before the stream's next event. As
            // runFrame is 0 here, next is that distance in frames. A stream without a period gets
            // phase 0.
            phases[(size_t) st] = p > 0.0 ? next[(size_t) st] / p : 0.0;
        }
    }
    else
    {
        beatIndex = positiveMod (startBeat.load(), beatsPerBar.load());
        // The bar line ahead is what remains of the bar: starting at beat index 1 of 4 gives 1 -
        // 0.25 = 0.75 of a bar. At index 0 the outer fmod turns 1.0 into 0.0, so the bar event is
        // due at once.
        phases[barStream] = barLength > 0.0 ? std::fmod (1.0 - std::fmod (beatIndex * beatLength, barLength) / barLength, 1.0) : 0.0;
        subdivisionIndex = 0;
        polySubdivisionIndex = 0;
    }

    if (positionReset)
    {
        barCounter = startBar.load();
        presetBar = startBar - 1;
        // A run that begins inside a bar has no bar event at its start to count that bar, so it is
        // counted here. With phase 0 the first barEvent adds the 1 itself.
        if (phases[barStream] > 0.0)
        {
            barCounter += 1;
            presetBar = startBar.load();
            publishedPresetBar = startBar.load();
        }
    }

    if (presetModeOn)
    {
        const int index = pendingPreset;
        loadPresetState (index, false);
        const auto* state = handOff.get().presets->findStored (index);
        presetStartBar = state != nullptr ? state->groupStartBar : 0.0;
        // Tempo-map segments start at beats counted from the beginning, so the counter must match
        // the start position: bar 2, beat 1 in a meter of 4 gives 9.
        beatCounter = startBar * beatsPerBar + startBeat;
    }
    else
    {
        clearTempoMapRunState();
    }

    elapsedSeconds = 0.0;
    barsPlayed = 0;
    sequenceEnding = false;

    if (work.barSilenceMode == 1)
    {
        // The full number is stored, without the - 1 of applyBarSilencing, because the first bar
        // event still takes its own bar off: 2 play bars become 1 at the first bar and 0 at the
        // second.
        playBarsLeft = work.playBars;
        muteBarsLeft = work.muteBars;
        barMuted = work.playBars < 1;
    }
    else if (work.barSilenceMode == 2)
    {
        playBarsLeft = randomInt (work.playBarsMin, std::max (work.playBarsMin, work.playBars + 1));
        muteBarsLeft = randomInt (work.muteBarsMin, std::max (work.muteBarsMin, work.muteBars + 1));
        barMuted = playBarsLeft < 1;
    }
    else
    {
        playBarsLeft = 0;
        muteBarsLeft = 0;
        barMuted = false;
    }
    beatMuted = false;

    // The count-in set up above used the meter before the first preset was loaded;
    // the first bar starts it again in the preset's own meter.
    countInAtFirstBar = presetModeOn && countInEnabled;
    runFrame = 0;
    passFrame = 0;
    // The lengths in use now turn the phases into positions, counted from the frame zeroed just
    // above. This replaces what placeOnLinkGrid left in next.
    setPositionsFromPhases (phases);
    triggerLog.reset();
    // Handles from before the log was reset must not reach stopClick as if they named entries of
    // this run.
    for (auto& handles : clickLogHandles)
        handles.fill (-1);
}

void Metronome::placeOnLinkGrid (double now, double barStart) noexcept
{
    // Both lengths are divisors below; with either of them unusable the streams keep their
    // positions.
    if (! (barLength > 0.0) || ! (beatLength > 0.0))
        return;

    constexpr double onLine = 1.0e-6;   // of a period: an event due now, not a period later
    const double frame = static_cast<double> (runFrame);
    const double intoBar = [this, now, barStart]
    {
        // Any number of whole bars since barStart drops out. fmod keeps the sign of its dividend,
        // so a time before barStart is moved up by one bar into 0 to barLength.
        const double x = std::fmod ((now - barStart) * sampleRate, barLength);
        return x < 0.0 ? x + barLength : x;
    }();

    // The next event of a stream of the given period, counted from the line its count
    // restarts at, intoLine frames ago; returns the count of that event since the line.
    auto place = [frame] (double intoLine, double p, double& position)
    {
        // With p 24000 and intoLine 30000 the quotient 1.25 rounds up to 2, so the event lies
        // 48000 - 30000 = 18000 frames ahead and the count is 2. Exactly on a line, 24000 gives 1
        // and a distance of 0, as the small tolerance keeps rounding from skipping an event that
        // is due now.
        const double count = std::ceil (intoLine / p - onLine);
        position = frame + count * p - intoLine;
        return static_cast<int> (count);
    };

    const int bars = beatsPerBar;
    const int beat = place (intoBar, beatLength, next[beatStream]);
    // At the end of the bar the count equals the number of beats and wraps to 0, the first beat of
    // the next bar.
    beatIndex = positiveMod (beat, std::max (1, bars));
    place (intoBar, barLength, next[barStream]);

    // Frames since the last beat: 30000 into the bar with beats of 24000 gives 30000 - 24000 =
    // 6000. On a beat line the formula yields a whole beat length, which the test below turns into
    // 0 so that pulse 0 is the one due.
    const double intoBeat = intoBar - (std::ceil (intoBar / beatLength - onLine) - 1.0) * beatLength;
    if (subdivisionLength > 0.0)
        subdivisionIndex = positiveMod (place (intoBeat < beatLength * (1.0 - onLine) ? intoBeat : 0.0,
                                               subdivisionLength, next[subdivisionStream]),
                                        std::max (1, subdivision.load()));

    if (polyBeatLength > 0.0)
    {
        // The poly pulses divide the same bar by their own length, so they are placed from the bar
        // line and not from the beat.
        const int pulse = place (intoBar, polyBeatLength, next[polyBeatStream]);
        polyBeatIndex = positiveMod (pulse, std::max (1, polyBeats.load()));
        const double intoPulse = intoBar - (std::ceil (intoBar / polyBeatLength - onLine) - 1.0) * polyBeatLength;
        if (polySubdivisionLength > 0.0)
            polySubdivisionIndex = positiveMod (place (intoPulse < polyBeatLength * (1.0 - onLine) ? intoPulse : 0.0,
                                                       polySubdivisionLength, next[polySubdivisionStream]),
                                                std::max (1, polySubdivision.load()));
    }

    // A beat that falls on the bar line is the bar's first.
    if (eventFrame (next[beatStream]) == eventFrame (next[barStream]))
        beatIndex = 0;
    // beatIndex names the beat to come, while the pulses before it still belong to the beat
    // before. subdivisionEvent looks up silent beats by currentBeat, so it must be that earlier
    // beat, the bar's last when beat 0 is next.
    currentBeat = beatIndex == 0 ? bars - 1 : beatIndex - 1;
}

void Metronome::startCountIn() noexcept
{
    inCountIn = true;
    countInBeat = 0;
    // The meter to return to is saved before pendingBeatsPerBar is overwritten with the count-in's
    // length further down; the same goes for countInBeatsPerBar.
    meterAfterCountIn = work.pendingBeatsPerBar;
    if (beatScaleAfterCountIn <= 0.0)
        beatScaleAfterCountIn = work.pendingBeatScale;   // so the count-in's own scale is undone after it
    countInAtPresetChange = false;
    countInNext = false;
    live.activeVoiceSequence = live.countInVoiceSequence;

    double scale = work.countInBeatScale > 0.0 ? work.countInBeatScale : 1.0;
    int length = 0;
    countInBeatsPerBar = std::max (1, work.pendingBeatsPerBar);
    // A count-in is played as a single long bar: 2 bars in a meter of 4 become a bar of 8 beats.
    // Counting in eighths doubles the scale, so each eighth is a beat of that bar.
    switch (work.countInUnit)
    {
        case 1:  length = work.countInBeats; break;
        case 2:  length = countInEighths; scale *= 2.0; break;
        default: length = work.pendingBeatsPerBar * countInBars; break;
    }
    length = std::max (1, length);

    // These are pending values only. They take effect when the caller applies the pending changes,
    // as startRun and barEvent do right after this call.
    work.pendingBeatsPerBar = length;
    countInLength = length;
    work.pendingBeatScale = scale;
    work.beatsPerBarPending = true;
    work.beatScalePending = true;

    // The polyrhythm falls silent from here, also in the rest of this chunk.
    computeLevels();
}

void Metronome::endCountIn() noexcept
{
    // Cleared first, because computeLevels further down has to see the run and no longer the
    // count-in.
    inCountIn = false;
    // The meter and scale are only made pending here; the bar event that the position below makes
    // due takes them over.
    makeMeterPendingAfterCountIn();
    countInJustEnded = true;
    beatIndex = 0;
    if (samplesTo (barStream) != 0)
        next[barStream] = next[beatStream];   // a bar begins now, with the beat

    // The polyrhythm comes back at its balance in the bar that begins now, not a chunk later.
    computeLevels();

    if (work.voiceCounting)
        live.activeVoiceSequence = live.runVoiceSequence;

    if (countInOnly)
        finishRun();
}

// A saved value of zero or less means nothing was saved, and the pending value then stays as it
// is.
void Metronome::makeMeterPendingAfterCountIn() noexcept
{
    if (meterAfterCountIn > 0)
    {
        work.pendingBeatsPerBar = meterAfterCountIn;
        work.beatsPerBarPending = true;
    }
    if (beatScaleAfterCountIn > 0.0)
    {
        work.pendingBeatScale = beatScaleAfterCountIn;
        work.beatScalePending = true;
    }
}

//==============================================================================
void Metronome::barEvent (bool countInBegins) noexcept
{
    barEventNow = true;
    countInAtFirstBar = false;

    // The choice made for a beat that opens a bar is made here, before the bar click, so
    // that the bar and beat clicks of the downbeat come from the same set.
    chooseRandomSounds();

    // This stands before the pending values are applied, so that the count-in's length and scale
    // already hold for the bar that begins with this event.
    if (countInBegins)
    {
        startCountIn();
        silenceVoices();
    }
    else if (work.voiceCounting)
    {
        countInBeat = 0;
    }

    // Bars of a count-in do not advance the preset.
    if (presetModeOn && ! inCountIn)
    {
        presetBar += 1;
        publishedPresetBar = presetBar.load();

        if (meterEntryEndBar >= 0 && presetBar >= meterEntryEndBar)
            loadPresetState (pendingPreset, true);
    }

    // The bar's exact position: the beat and the poly pulses start with it.
    const double barPosition = next[barStream];
    // The frames between the chunk's start and the bar line are turned into seconds: a bar 480
    // frames into the chunk at 48000 Hz starts 0.01 s after chunkLinkTime.
    if (chunkLinkTime > 0.0 && sampleRate > 0)
        lastBarStartTime = chunkLinkTime + (barPosition - static_cast<double> (chunkFirstFrame)) / sampleRate;

    bool changed = applyPendingSubdivision();
    work.subdivisionWaitsForBar = false;
    // The call stands left of || here and in the lines below; the other way round, an earlier
    // change would skip it and leave its value pending until a later bar.
    changed = applyPendingMeter() || changed;
    changed = applyPendingPolyBeats() || changed;
    changed = applyPendingPolySubdivision() || changed;
    changed = applyPendingBeatScale() || changed;
    changed = applyPendingTempo() || changed;
    changed = applyPendingAccents() || changed;
    if (changed)
        computePeriods();

    // All positions come from the exact barPosition, not from a rounded frame, so rounding does
    // not add up from bar to bar. The beat and poly events are due at this same position and
    // follow the bar event.
    next[barStream] = barPosition + barLength;
    next[beatStream] = barPosition;
    next[polyBeatStream] = barPosition;
    currentPreset = pendingPreset.load();

    if (! inCountIn)
    {
        barCounter += 1;
        countInJustEnded = false;
    }

    drawBeatSilence (true);
    // Keeps the beat event of this same downbeat from drawing again, which could mute the beat
    // while its bar click sounds.
    beatSilenceDrawnNow = true;

    const int mainSet = mainSoundSet, polySet = polySoundSet;
    // Inside a count-in the bar click is allowed only when whole bars are counted; random beat
    // silence does not apply there.
    const bool clickAllowed = (! inCountIn && ! beatMuted) || (inCountIn && work.countInUnit == 0);

    if (accentsEnabled && ! live.silentBeats.contains (0) && live.accentedBeats.contains (0) && clickAllowed)
    {
        triggerClick (barRole, mainSet);
        barClickNow = ! click (barRole, mainSet).isEmpty();
    }
    else
    {
        stopClick (barRole, mainSet);
    }
    click (barRole, mainSet).playedSamples = 0;
    click (barRole, mainSet).position = 0.0f;

    // With polyDownbeatOnPolyPulse set, polyPulseEvent accents pulse 0 itself, and a bar click
    // here would double it.
    if (accentsEnabled && polyPulsesSound() && ! polyDownbeatOnPolyPulse
        && ! live.silentPolyBeats.contains (0) && live.accentedPolyBeats.contains (0) && clickAllowed)
        triggerClick (polyBarRole, polySet);
    else
        stopClick (polyBarRole, polySet);

    restartSubdivisionPulses (barPosition);
    beatIndex = 0;
    polyBeatIndex = 0;

    // Whether this bar is muted is known only now, after its clicks have started, so a muted bar
    // stops them again.
    applyBarSilencing();
    if (barMuted && ! inCountIn)
    {
        stopClick (barRole, mainSet);
        stopClick (polyBarRole, polySet);
    }
    if (! inCountIn)
        barsPlayed += 1;
}

void Metronome::beatEvent (bool countInBegins) noexcept
{
    // When a bar opens at this beat, barEvent has already chosen. A second choice would part the
    // beat click from the bar click.
    if (! randomSoundEachBar && ! barEventNow)
        chooseRandomSounds();

    if (beatIndex >= 1)
        countInNext = countInBegins;

    // The beat's exact position: the next beat and the pulses are placed from it.
    const double beatPosition = next[beatStream];

    // Tempo-map step, once its start beat is reached.
    if ((stepTempo != 0.0 || stepIncrement != 0.0) && beatCounter >= segmentStartBeat && ! finished
        && (! inCountIn || countInBeat == 0))
    {
        if (stepIncrement != 0.0)
        {
            work.pendingTempo += stepIncrement;
            applyStepIncrementLimits();
        }
        else if (stepTempo >= 1.0 && std::isfinite (stepTempo.load()))
        {
            work.pendingTempo = stepTempo;
        }
        // Cleared before loadNextTempoSegment, so that a step set by that call is not wiped.
        stepTempo = 0.0;
        stepIncrement = 0.0;
        tempoSegmentIndex += 1;
        loadNextTempoSegment();
        work.tempoPending = true;
        tempoChangedNow = true;
    }

    // Tempo-map ramp: one increment per beat until the target is reached.
    if (rampIncrement != 0.0 && rampTarget > 0.0 && std::isfinite (rampTarget.load())
        && beatCounter >= segmentStartBeat && ! finished && ! inCountIn)
    {
        // From 118 to a target of 120 in steps of 0.75 the beats get 118.75, 119.5 and then 120,
        // since 120.25 would overshoot. The sign of the increment decides which side counts as
        // past the target.
        work.pendingTempo += rampIncrement;
        if ((rampIncrement > 0.0 && work.pendingTempo >= rampTarget) || (rampIncrement < 0.0 && work.pendingTempo <= rampTarget))
        {
            work.pendingTempo = rampTarget;
            rampIncrement = 0.0;
            tempoSegmentIndex += 1;
            loadNextTempoSegment();
        }
        work.tempoPending = true;
        tempoChangedNow = true;
    }

    if ((applyChangesImmediately && ! presetModeOn) || (presetModeOn && tempoChangedNow))
    {
        bool changed = false;
        if (inCountIn)
        {
            // A count-in is one bar of its own length: only the tempo may change inside it.
            changed = applyPendingTempo();
        }
        else
        {
            changed = applyPendingMeter();
            changed = applyPendingPolyBeats() || changed;
            changed = applyPendingBeatScale() || changed;
            changed = applyPendingTempo() || changed;
            changed = applyPendingAccents() || changed;
        }

        if (changed)
        {
            computePeriods();
            // The bar line moves with the new lengths: if the meter goes from 4 to 3 at beat index
            // 1, it lies 3 - 1 = 2 beats after this beat.
            next[barStream] = beatPosition + (beatsPerBar - positiveMod (beatIndex.load(), beatsPerBar.load())) * beatLength;
        }
    }

    next[beatStream] = beatPosition + beatLength;

    // The bar ends with the last beat: keep the two on one position whatever the rounding.
    if (std::abs (next[barStream] - next[beatStream]) < beatLength * 0.5)
        next[barStream] = next[beatStream];

    if (! work.subdivisionWaitsForBar && ! presetModeOn)
    {
        // The result is stored first so that the poly subdivision is applied as well, even when
        // the plain one has changed.
        const bool changed = applyPendingSubdivision();
        if (applyPendingPolySubdivision() || changed)
            computePeriods();
    }

    if (! beatSilenceDrawnNow)
        drawBeatSilence (false);

    const int mainSet = mainSoundSet;
    const int beat = beatIndex;

    // On a downbeat the bar click stands in for the beat click if its slot has choke set or the
    // channels are split; otherwise both sound.
    const bool replacedByBar = barClickNow && (click (barRole, mainSet).choke || splitChannelOutput);
    // Count-in beats sound whatever the silence settings say. In the run, a rest on pulse 0
    // silences the beat too, because the beat is pulse 0.
    const bool beatSounds = inCountIn
                         || (! live.silentBeats.contains (beat) && ! live.subdivisionRests.contains (0)
                             && ! barMuted && ! beatMuted && ! replacedByBar);
    if (beatSounds)
    {
        // Beat 0 gets no accent here, as barEvent plays its accent with the bar click.
        if (live.accentedBeats.contains (beat) && accentsEnabled && beat != 0 && ! inCountIn)
        {
            const int role = singleAccentSound ? barRole : accentRole;
            triggerClick (role, mainSet);
            if (! click (role, mainSet).choke && ! splitChannelOutput)
                triggerClick (beatRole, mainSet);
        }
        else
        {
            triggerClick (beatRole, mainSet);
        }
    }

    restartSubdivisionPulses (beatPosition);

    // currentBeat stays on the beat just begun, for the pulses that follow it, while beatIndex
    // already names the next one.
    currentBeat = beat;
    beatIndex = positiveMod (beat + 1, beatsPerBar.load());
    // Tempo-map segments are compared with this counter, so count-in beats must not move it.
    if (! inCountIn)
        beatCounter += 1;
    beatBeganNow = true;
}

void Metronome::restartSubdivisionPulses (double from) noexcept
{
    // Pulse 0 sounds with the beat, so the next pulse due is pulse 1, a pulse length away.
    next[subdivisionStream] = from + subdivisionLength;
    // With a subdivision of 1 this gives 0, the index that subdivisionEvent absorbs, so no extra
    // pulse sounds.
    subdivisionIndex = 1 % std::max (1, subdivision.load());
    next[polySubdivisionStream] = from + polySubdivisionLength;
    polySubdivisionIndex = 1 % std::max (1, polySubdivision.load());
}

void Metronome::polyPulseEvent() noexcept
{
    // Pulse 0 belongs to the bar: when rounding brings it a few samples early, it waits
    // for the bar instead of sounding twice.
    if (polyBeatIndex == 0 && ! barEventNow)
    {
        // barEvent then sets this stream to the bar's own position with index 0, and the pulse
        // sounds there because barEventNow is set.
        next[polyBeatStream] = next[barStream];
        return;
    }

    next[polyBeatStream] += polyBeatLength;
    const int pulse = polyBeatIndex;
    const int polySet = polySoundSet;

    if (! live.silentPolyBeats.contains (pulse) && ! barMuted && ! beatMuted)
    {
        // Pulse 0 is accented here only if polyDownbeatOnPolyPulse is set; otherwise its accent is
        // the poly bar click from barEvent.
        if (live.accentedPolyBeats.contains (pulse) && accentsEnabled && (pulse != 0 || polyDownbeatOnPolyPulse) && ! inCountIn)
        {
            const int role = singleAccentSound ? polyBarRole : polyAccentRole;
            triggerClick (role, polySet);
            if (! click (role, polySet).choke && ! splitChannelOutput)
                triggerClick (polyBeatRole, polySet);
        }
        else
        {
            triggerClick (polyBeatRole, polySet);
        }
    }

    polyBeatIndex = positiveMod (pulse + 1, polyBeats.load());
}

void Metronome::subdivisionEvent() noexcept
{
    // Pulse 0 is the beat itself (the beat event restarts the pulses); absorbing it here
    // keeps rounding from sounding it beside the beat, whatever the chunking.
    if (subdivisionIndex == 0)
    {
        // Moved to the next beat, where restartSubdivisionPulses sets the index to 1 again. With a
        // subdivision of 3 only pulses 1 and 2 sound from here.
        next[subdivisionStream] = next[beatStream];
        return;
    }

    next[subdivisionStream] += subdivisionLength;

    // A silent beat takes its pulses with it, although the next beat may already have been
    // prepared in beatIndex.
    if (! live.subdivisionRests.contains (subdivisionIndex) && ! live.silentBeats.contains (currentBeat)
        && ! barMuted && ! beatMuted)
        triggerClick (subdivisionUsesBeatSound ? beatRole : subdivisionRole, mainSoundSet);

    subdivisionIndex = positiveMod (subdivisionIndex + 1, subdivision.load());
}

void Metronome::polySubdivisionEvent() noexcept
{
    if (polySubdivisionIndex == 0)
    {
        next[polySubdivisionStream] = next[beatStream];
        return;
    }

    next[polySubdivisionStream] += polySubdivisionLength;

    // Only the rests, a muted bar and a muted beat hold these pulses back; the silent poly beats
    // are not consulted.
    if (! live.polySubdivisionRests.contains (polySubdivisionIndex) && ! barMuted && ! beatMuted)
        triggerClick (polySubdivisionRole, polySoundSet);

    polySubdivisionIndex = positiveMod (polySubdivisionIndex + 1, polySubdivision.load());
}

//==============================================================================
void Metronome::spokenCount() noexcept
{
    // The count works by stopping clicks that the events of this beat have started, so it has to
    // run after them. The code defaults to the beat's number, counted from 1, and a sequence
    // shorter than the bar falls back to that default.
    const int mainSet = mainSoundSet;
    const auto& codes = live.activeVoiceSequence;
    const int beat = countInBeat;
    int code = beat + 1;

    if (inCountIn)
    {
        if (! countInSubdivisions && work.countInUnit != 2)
            stopClick (subdivisionRole, mainSet);

        // While counting in, the run's position is held at its beginning, so that the count-in's
        // beats do not show up as progress.
        barCounter = 0;
        if (presetModeOn)
            if (const auto* state = handOff.get().presets->findStored (currentPreset))
                presetStartBar = state->groupStartBar;
        beatIndex = 0;
        publishedPresetBar = 0;
        polyBeatIndex = 0;

        if (work.countInUnit == 0)
        {
            // The count-in is one long bar, so the spoken pattern repeats in the meter that
            // follows it: beat 5 in a meter of 4 reads entry 1.
            const int meter = std::max (1, meterAfterCountIn.load());
            const int i = beat % meter;
            if (codes.size() > i)
                code = codes[i];

            if (countBarNumbers && i == 0 && code != 0 && std::abs (code) < 500)
            {
                const int sign = codes.size() > 0 && codes[0] < 0 ? -1 : 1;
                // The first beat of each counted bar speaks the bar's number: beat 4 in a meter of
                // 4 gives 4 / 4 + 1 = 2, or 102 with accents. The sign is that of the sequence's
                // first code, so the clicks are kept or silenced as there.
                code = sign * (beat / meter + 1 + (countInAccents ? 100 : 0));
            }
        }
        else if (codes.size() > beat)
        {
            code = codes[beat];
        }
    }
    else
    {
        if (! subdivisionsWithVoice)
            stopClick (subdivisionRole, mainSet);

        const int meter = meterAfterCountIn > 0 ? meterAfterCountIn.load() : std::max (1, beatsPerBar.load());
        const int i = beat % meter;
        if (codes.size() > i)
            code = codes[i];
        // Code 0 speaks nothing and silences the beat's clicks.
        if (barMuted)
            code = 0;
    }

    const int a = std::abs (code);
    const bool accentAllowed = ! inCountIn || countInAccents;
    int number = 0, word = -1;
    bool accented = false, barClick = false, fadeNumbers = false;

    // The size of a code selects what is heard, its sign whether clicks stay. So 102 is an
    // accented 2 without clicks, and -302 is an accented 2 with the bar click. Sizes in none of
    // these ranges, such as 450, speak nothing and fade nothing.
    if (a >= 1 && a <= 100)             number = a;
    else if (a >= 101 && a <= 199)      { number = a - 100; accented = accentAllowed; }
    else if (a >= 201 && a <= 299)      { number = a - 200; barClick = code < 0; }
    else if (a >= 301 && a <= 399)      { number = a - 300; accented = accentAllowed; barClick = code < 0; }
    else if (a >= 500 && a <= 512)      { word = a - 500; fadeNumbers = true; }
    else if (a >= 513 && a <= 699)      fadeNumbers = true;
    else if (a >= 2000)                 barClick = true;

    const bool speaksNumber = number >= 1 && number <= numNumbers;
    // No code sets both this and barClick: a bar click needs a negative code or a size from 2000
    // up, and neither of those silences.
    const bool silencesClicks = code == 0 || (code > 0 && (speaksNumber || word >= 0 || (a >= 513 && a <= 699)));

    if (speaksNumber)
    {
        const bool fast = tempo * beatScale > fastVoiceTempo;
        const int bank = accented ? (fast ? fastAccentedNumbers : accentedNumbers)
                                  : (fast ? fastNumbers : plainNumbers);
        auto& slot = numberSlots[(size_t) bank][(size_t) (number - 1)];
        // The log role is found by adding the bank's index, so the number roles must follow
        // MetronomeSoundRole::number in the order of the banks.
        const auto role = static_cast<MetronomeSoundRole> (static_cast<int> (MetronomeSoundRole::number) + bank);
        // The slot about to be triggered is exempt; the numbers still sounding in the other slots
        // fade under it.
        fadeOutNumbers (&slot);
        triggerVoice (slot, role, number);
    }
    else if (word >= 0)
    {
        fadeOutNumbers (nullptr);
        triggerVoice (wordSlots[(size_t) word], MetronomeSoundRole::word, word);
    }
    else if (fadeNumbers)
    {
        fadeOutNumbers (nullptr);
    }

    if (barClick)
    {
        triggerClick (barRole, mainSet);
        click (barRole, mainSet).playedSamples = 0;
        click (barRole, mainSet).position = 0.0f;
        if (click (accentRole, mainSet).choke || splitChannelOutput)
            stopClick (beatRole, mainSet);
    }

    if (silencesClicks)
    {
        stopClick (beatRole, mainSet);
        stopClick (barRole, mainSet);
        stopClick (accentRole, mainSet);
    }

    // Whatever the code, the poly clicks give way to the count at this beat.
    stopClick (polyBeatRole, polySoundSet);
    stopClick (polySubdivisionRole, polySoundSet);
    countInBeat += 1;
}

} // namespace QuorAudio
