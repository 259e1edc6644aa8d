// The sample-accurate renderer of Metronome: one chunk of events, sounds and output.

#include "audio/metronome/engine/Metronome.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace QuorAudio
{

namespace
{
    int nearestInt (double x) noexcept           { return static_cast<int> (std::lrint (x)); }
    int nearestIntAsFloat (double x) noexcept    { return static_cast<int> (std::lrintf (static_cast<float> (x))); }
    int positiveMod (int x, int m) noexcept      { return m > 0 ? ((x % m) + m) % m : 0; }

    MetronomeSoundRole logRole (int role) noexcept
    {
        switch (role)
        {
            case Metronome::barRole:             return MetronomeSoundRole::bar;
            case Metronome::subdivisionRole:     return MetronomeSoundRole::subdivision;
            case Metronome::accentRole:          return MetronomeSoundRole::accent;
            case Metronome::polyBeatRole:        return MetronomeSoundRole::polyBeat;
            case Metronome::polyBarRole:         return MetronomeSoundRole::polyBar;
            case Metronome::polyAccentRole:      return MetronomeSoundRole::polyAccent;
            case Metronome::polySubdivisionRole: return MetronomeSoundRole::polySubdivision;
            default:                             return MetronomeSoundRole::beat;
        }
    }

    /** Left and right gain of the pan law: 0 and 1 at the ends, -3 dB each at the centre. */
    void panGains (float p, float master, float& left, float& right) noexcept
    {
        const float k = 2.0f - 4.0f * std::pow (10.0f, -0.15f);
        left = master * (1.0f - p) * (1.0f + (1.0f - p) * k - k);
        right = master * p * (1.0f + p * k - k);
    }
}

//==============================================================================
void Metronome::computePeriods() noexcept
{
    const double rate = tempo * beatScale * tempoRatio;

    if (! (rate > 0.0) || ! std::isfinite (rate) || sampleRate <= 0)
    {
        beatLength = barLength = subdivisionLength = polyBeatLength = polySubdivisionLength = 0.0;
        return;
    }

    beatLength = static_cast<double> (sampleRate) * 60.0 / rate;
    barLength = beatLength * std::max (1, beatsPerBar.load());
    subdivisionLength = beatLength / std::max (1, subdivision.load());
    polyBeatLength = beatLength * std::max (1, beatsPerBar.load()) / std::max (1, polyBeats.load());
    polySubdivisionLength = beatLength / std::max (1, polySubdivision.load());
}

bool Metronome::polyPulsesSound() const noexcept        { return polyBeatsOn && ! inCountIn; }
bool Metronome::polySubdivisionSounds() const noexcept  { return polySubdivisionOn && ! inCountIn; }

void Metronome::advanceSilently (int numSamples) noexcept
{
    if (tempo > 0.0)
    {
        computePeriods();

        auto advance = [numSamples] (RelaxedAtomic<double>& phase, double period)
        {
            if (period > 0.0)
                phase = static_cast<double> (nearestInt (period * phase) - numSamples) / period;
        };

        advance (barPhase, barLength);
        advance (beatPhase, beatLength);
        advance (subdivisionPhase, subdivisionLength);
        advance (polyBeatPhase, polyBeatLength);
        advance (polySubdivisionPhase, polySubdivisionLength);

        elapsedSeconds += static_cast<double> (numSamples) / std::max (1, sampleRate.load());
    }
    runFrame += numSamples;
}

//==============================================================================
void Metronome::renderBlock (int numSamples, float* left, float* right, double currentLinkTime)
{
    if (numSamples <= 0)
        return;

    const juce::ScopedTryLock tryLock (renderLock);

    if (! tryLock.isLocked() || clickSetSizes[0] == 0 || numSamples > static_cast<int> (buses[0].size()))
    {
        advanceSilently (numSamples);
        return;
    }

    const bool wasRunning = running;
    if (wasRunning && ! sounding)
        sounding = true;

    if (tempo <= 0.0 && tempoPending)
        applyPendingTempo();

    computePeriods();

    if (polyBeatsPending)
    {
        polyBeats = std::max (1, pendingPolyBeats.load());
        const double x = (1.0 - barPhase) * polyBeats;
        polyBeatPhase = 1.0 - (x - std::floor (x));
        polyBeatsPending.clear();
        computePeriods();
    }

    if (! (tempo > 0.0))
    {
        if (! wasRunning)
            sounding = false;
        return;
    }

    if (presetModeOn || presetModeRequested)
        advancePresetSequence (numSamples);

    if (startRequested)
        startRun (currentLinkTime);

    // Chunk preparation: the counters are the samples until each stream's next event.
    currentBeat = beatIndex == 0 ? beatsPerBar - 1 : beatIndex - 1;

    counters.bar = nearestInt (barLength * barPhase);
    counters.beat = nearestInt (beatLength * beatPhase);
    counters.subdivision = nearestInt (subdivisionLength * subdivisionPhase);
    counters.polyBeat = nearestInt (polyBeatLength * polyBeatPhase);
    counters.polySubdivision = nearestInt (polySubdivisionLength * polySubdivisionPhase);

    if (std::abs (counters.bar - counters.beat) < beatLength * 0.5)
        counters.bar = counters.beat;

    auto wrapNegative = [] (int& counter, double period)
    {
        if (counter < 0 && period > 0.0)
            counter = static_cast<int> (period + std::trunc (std::fmod (static_cast<double> (counter), period)));
    };
    wrapNegative (counters.bar, barLength);
    wrapNegative (counters.beat, beatLength);
    wrapNegative (counters.subdivision, subdivisionLength);
    wrapNegative (counters.polyBeat, polyBeatLength);
    wrapNegative (counters.polySubdivision, polySubdivisionLength);

    for (auto& bus : buses)
        std::fill (bus.begin(), bus.begin() + numSamples, 0.0f);

    auto mixLevels = [] (float mix, bool polySounds, float& mainOut, float& polyOut)
    {
        if (polySounds)
        {
            mainOut = std::pow (std::min (2.0f * (1.0f - mix), 1.0f), 1.3f);
            polyOut = std::pow (std::min (2.0f * mix, 1.0f), 1.3f);
        }
        else
        {
            mainOut = 1.0f;
            polyOut = 0.0f;
        }
    };
    mixLevels (polyBeatMix, polyPulsesSound(), mainLevel, polyLevel);
    mixLevels (polySubdivisionMix, polySubdivisionSounds(), mainSubdivisionLevel, polySubdivisionLevel);

    // A finished run stays silent until the controller stops it.
    chunkActive = ! finished;

    // Event loop: handle what is due now, then render up to the next event.
    for (int offset = 0; offset < numSamples;)
    {
        const int remaining = numSamples - offset;
        passFrame = runFrame + offset;
        barEventNow = barClickNow = beatBeganNow = tempoChangedNow = beatSilenceDrawnNow = false;

        if (inCountIn && countInBeat >= countInLength && (counters.bar == 0 || counters.beat == 0))
            endCountIn();

        bool countInBegins = false;
        if (countInEnabled)
        {
            if (countInAtFirstBar)
                countInBegins = true;
            else if (! inCountIn && ! countInJustEnded)
                countInBegins = countInEachBar
                                || ((countInEachPreset || countInAtRangeStart) && countInAtPresetChange);
        }

        if (counters.bar == 0 && chunkActive)
            barEvent (countInBegins);

        if (counters.beat == 0 && chunkActive)
            beatEvent (countInBegins);

        if (polyPulsesSound() && counters.polyBeat == 0 && chunkActive)
            polyPulseEvent();

        if (counters.subdivision == 0 && chunkActive)
            subdivisionEvent();

        if (polySubdivisionSounds() && counters.polySubdivision == 0 && chunkActive)
            polySubdivisionEvent();

        if (beatBeganNow && (voiceCounting || (inCountIn && countInBeat < countInLength)))
            spokenCount();

        int k = std::min ({ remaining, counters.bar, counters.beat, counters.subdivision });
        if (polyPulsesSound())
            k = std::min (k, counters.polyBeat);
        if (polySubdivisionSounds())
            k = std::min (k, counters.polySubdivision);
        if (k <= 0)
            k = remaining;

        renderSounding (offset, k);

        counters.bar -= k;
        counters.beat -= k;
        counters.subdivision -= k;
        counters.polyBeat -= k;
        counters.polySubdivision -= k;
        offset += k;
    }

    auto toPhase = [] (int counter, double period) { return period > 0.0 ? counter / period : 0.0; };
    barPhase = toPhase (counters.bar, barLength);
    beatPhase = toPhase (counters.beat, beatLength);
    subdivisionPhase = toPhase (counters.subdivision, subdivisionLength);
    polyBeatPhase = toPhase (counters.polyBeat, polyBeatLength);
    polySubdivisionPhase = toPhase (counters.polySubdivision, polySubdivisionLength);

    writeOutput (numSamples, left, right);

    if (! inCountIn)
        elapsedSeconds += static_cast<double> (numSamples) / sampleRate;

    if (sounding && ! wasRunning)
    {
        // Stop fade: the chunk after a stop falls linearly to silence.
        const float step = 1.0f / static_cast<float> (numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            const float g = 1.0f - static_cast<float> (i) * step;
            left[i] *= g;
            if (right != left)
                right[i] *= g;
        }
        sounding = false;
    }

    runFrame += numSamples;
}

//==============================================================================
void Metronome::startRun (double currentLinkTime) noexcept
{
    const double now = currentLinkTime > 0.0 ? currentLinkTime : hostClockSeconds();
    const double sinceSessionStart = (now - linkStartTime) * sampleRate;

    if (inCountIn)
    {
        makeMeterPendingAfterCountIn();
        beatsPerBarPending.set();
        beatScalePending.set();
        polyBeatsPending.set();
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
        if (voiceCounting)
        {
            activeVoiceSequence = runVoiceSequence;
            countInBeat = 0;
            silenceVoices();
        }
    }

    applyPendingTempo();
    applyPendingSubdivision();
    applyPendingMeter();
    applyPendingPolyBeats();
    applyPendingPolySubdivision();
    applyPendingBeatScale();
    applyPendingAccents();
    computePeriods();

    if (linkStartTime > 0.0 && sinceSessionStart > 0.0)
    {
        // Fall into the Link session's grid.
        auto gridPhase = [sinceSessionStart] (double period)
        {
            return period > 0.0 ? 1.0 - std::fmod (sinceSessionStart, period) / period : 0.0;
        };
        barPhase = gridPhase (barLength);
        beatPhase = gridPhase (beatLength);
        subdivisionPhase = gridPhase (subdivisionLength);
        polyBeatPhase = gridPhase (polyBeatLength);
        polySubdivisionPhase = gridPhase (polySubdivisionLength);

        if (positionReset)
        {
            beatIndex = positiveMod (startBeat, beatsPerBar);
            subdivisionIndex = 0;
            polySubdivisionIndex = 0;
        }
        else
        {
            beatIndex = positiveMod (beatIndex, beatsPerBar);
            subdivisionIndex = positiveMod (subdivisionIndex, subdivision);
            polyBeatIndex = positiveMod (polyBeatIndex, polyBeats);
            polySubdivisionIndex = positiveMod (polySubdivisionIndex, polySubdivision);
        }
    }
    else
    {
        beatIndex = positiveMod (startBeat, beatsPerBar);
        barPhase = barLength > 0.0 ? std::fmod (1.0 - std::fmod (beatIndex * beatLength, barLength) / barLength, 1.0) : 0.0;
        beatPhase = subdivisionPhase = polyBeatPhase = polySubdivisionPhase = 0.0;
        subdivisionIndex = 0;
        polySubdivisionIndex = 0;
    }

    if (positionReset)
    {
        barCounter = startBar.load();
        presetBar = startBar - 1;
        if (barPhase > 0.0)
        {
            barCounter += 1;
            presetBar = startBar.load();
            publishedPresetBar = startBar.load();
        }
    }

    if (presetModeOn)
    {
        const juce::ScopedReadLock rl (presetStatesLock);
        const int index = pendingPreset;
        loadPresetState (index, false);
        presetStartBar = index >= 0 && index < static_cast<int> (presetStates.size())
                             ? presetStates[(size_t) index].groupStartBar : 0.0;
        beatCounter = startBar * beatsPerBar + startBeat;
    }
    else
    {
        clearTempoMapRunState();
    }

    startRequested.clear();
    positionReset = false;
    elapsedSeconds = 0.0;
    barsPlayed = 0;
    sequenceEnding = false;

    if (barSilenceMode == 1)
    {
        playBarsLeft = playBars.load();
        muteBarsLeft = muteBars.load();
        barMuted = playBars < 1;
    }
    else if (barSilenceMode == 2)
    {
        playBarsLeft = randomInt (playBarsMin, std::max (playBarsMin.load(), playBars + 1));
        muteBarsLeft = randomInt (muteBarsMin, std::max (muteBarsMin.load(), muteBars + 1));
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
    triggerLog.reset();
    for (auto& handles : clickLogHandles)
        handles.fill (-1);
}

void Metronome::startCountIn() noexcept
{
    inCountIn = true;
    countInBeat = 0;
    meterAfterCountIn = pendingBeatsPerBar.load();
    if (beatScaleAfterCountIn <= 0.0)
        beatScaleAfterCountIn = pendingBeatScale.load();   // so the count-in's own scale is undone after it
    countInAtPresetChange = false;
    countInNext = false;
    activeVoiceSequence = countInVoiceSequence;

    double scale = countInBeatScale > 0.0 ? countInBeatScale.load() : 1.0;
    int length = 0;
    switch (countInUnit)
    {
        case 1:  length = countInBeats; break;
        case 2:  length = countInEighths; scale *= 2.0; break;
        default: length = pendingBeatsPerBar * countInBars; break;
    }
    length = std::max (1, length);

    pendingBeatsPerBar = length;
    countInLength = length;
    pendingBeatScale = scale;
    beatsPerBarPending.set();
    beatScalePending.set();
}

void Metronome::endCountIn() noexcept
{
    inCountIn = false;
    makeMeterPendingAfterCountIn();
    countInJustEnded = true;
    beatIndex = 0;
    counters.bar = 0;

    if (voiceCounting)
        activeVoiceSequence = runVoiceSequence;

    if (countInOnly)
    {
        finished = true;
        barCounter = 0;
        elapsedSeconds = 0.0;
        barsPlayed = 0;
        chunkActive = false;
    }
}

void Metronome::makeMeterPendingAfterCountIn() noexcept
{
    if (meterAfterCountIn > 0)
    {
        pendingBeatsPerBar = meterAfterCountIn.load();
        beatsPerBarPending.set();
    }
    if (beatScaleAfterCountIn > 0.0)
    {
        pendingBeatScale = beatScaleAfterCountIn.load();
        beatScalePending.set();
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

    if (countInBegins)
    {
        startCountIn();
        silenceVoices();
    }
    else if (voiceCounting)
    {
        countInBeat = 0;
    }

    if (presetModeOn && ! inCountIn)
    {
        presetBar += 1;
        publishedPresetBar = presetBar.load();

        if (meterEntryEndBar >= 0 && presetBar >= meterEntryEndBar)
        {
            const juce::ScopedReadLock rl (presetStatesLock);
            loadPresetState (pendingPreset, true);
        }
    }

    bool changed = applyPendingSubdivision();
    subdivisionWaitsForBar = false;
    changed = applyPendingMeter() || changed;
    changed = applyPendingPolyBeats() || changed;
    changed = applyPendingPolySubdivision() || changed;
    changed = applyPendingBeatScale() || changed;
    changed = applyPendingTempo() || changed;
    changed = applyPendingAccents() || changed;
    if (changed)
        computePeriods();

    counters.bar = static_cast<int> (barLength);
    counters.beat = 0;
    counters.polyBeat = 0;
    currentPreset = pendingPreset.load();

    if (! inCountIn)
    {
        barCounter += 1;
        countInJustEnded = false;
    }

    drawBeatSilence (true);
    beatSilenceDrawnNow = true;

    const int mainSet = mainSoundSet, polySet = polySoundSet;
    const bool clickAllowed = (! inCountIn && ! beatMuted) || (inCountIn && countInUnit == 0);

    if (accentsEnabled && ! silentBeats.contains (0) && accentedBeats.contains (0) && clickAllowed)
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

    if (accentsEnabled && polyPulsesSound() && ! polyDownbeatOnPolyPulse
        && ! silentPolyBeats.contains (0) && accentedPolyBeats.contains (0) && clickAllowed)
        triggerClick (polyBarRole, polySet);
    else
        stopClick (polyBarRole, polySet);

    counters.subdivision = nearestIntAsFloat (subdivisionLength);
    subdivisionIndex = 1 % std::max (1, subdivision.load());
    beatIndex = 0;
    counters.polySubdivision = nearestIntAsFloat (polySubdivisionLength);
    polySubdivisionIndex = 1 % std::max (1, polySubdivision.load());
    polyBeatIndex = 0;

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
    if (! randomSoundEachBar && ! barEventNow)
        chooseRandomSounds();

    if (beatIndex >= 1)
        countInNext = countInBegins;

    // Tempo-map step, once its start beat is reached.
    if ((stepTempo != 0.0 || stepIncrement != 0.0) && beatCounter >= segmentStartBeat && ! finished
        && (! inCountIn || countInBeat == 0))
    {
        if (stepIncrement != 0.0)
        {
            pendingTempo += stepIncrement;
            applyStepIncrementLimits();
        }
        else if (stepTempo >= 1.0 && std::isfinite (stepTempo.load()))
        {
            pendingTempo = stepTempo.load();
        }
        stepTempo = 0.0;
        stepIncrement = 0.0;
        tempoSegmentIndex += 1;
        loadNextTempoSegment();
        tempoPending.set();
        tempoChangedNow = true;
    }

    // Tempo-map ramp: one increment per beat until the target is reached.
    if (rampIncrement != 0.0 && rampTarget > 0.0 && std::isfinite (rampTarget.load())
        && beatCounter >= segmentStartBeat && ! finished && ! inCountIn)
    {
        pendingTempo += rampIncrement;
        if ((rampIncrement > 0.0 && pendingTempo >= rampTarget) || (rampIncrement < 0.0 && pendingTempo <= rampTarget))
        {
            pendingTempo = rampTarget.load();
            rampIncrement = 0.0;
            tempoSegmentIndex += 1;
            loadNextTempoSegment();
        }
        tempoPending.set();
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
            counters.bar = nearestInt ((beatsPerBar - positiveMod (beatIndex, beatsPerBar)) * beatLength);
        }
    }

    counters.beat = nearestIntAsFloat (beatLength);

    // The bar ends with the last beat: keep the two on one sample whatever the rounding.
    if (std::abs (counters.bar - counters.beat) < beatLength * 0.5)
        counters.bar = counters.beat;

    if (! subdivisionWaitsForBar && ! presetModeOn)
    {
        const bool changed = applyPendingSubdivision();
        if (applyPendingPolySubdivision() || changed)
            computePeriods();
    }

    if (! beatSilenceDrawnNow)
        drawBeatSilence (false);

    const int mainSet = mainSoundSet;
    const int beat = beatIndex;

    const bool replacedByBar = barClickNow && (click (barRole, mainSet).choke || splitChannelOutput);
    const bool beatSounds = inCountIn
                         || (! silentBeats.contains (beat) && ! subdivisionRests.contains (0)
                             && ! barMuted && ! beatMuted && ! replacedByBar);
    if (beatSounds)
    {
        if (accentedBeats.contains (beat) && accentsEnabled && beat != 0 && ! inCountIn)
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

    counters.subdivision = nearestIntAsFloat (subdivisionLength);
    subdivisionIndex = 1 % std::max (1, subdivision.load());
    counters.polySubdivision = nearestIntAsFloat (polySubdivisionLength);
    polySubdivisionIndex = 1 % std::max (1, polySubdivision.load());

    currentBeat = beat;
    beatIndex = positiveMod (beat + 1, beatsPerBar);
    if (! inCountIn)
        beatCounter += 1;
    beatBeganNow = true;
}

void Metronome::polyPulseEvent() noexcept
{
    // Pulse 0 belongs to the bar: when rounding brings it a few samples early, it waits
    // for the bar instead of sounding twice.
    if (polyBeatIndex == 0 && ! barEventNow)
    {
        counters.polyBeat = counters.bar;
        return;
    }

    counters.polyBeat = nearestIntAsFloat (polyBeatLength);
    const int pulse = polyBeatIndex;
    const int polySet = polySoundSet;

    if (! silentPolyBeats.contains (pulse) && ! barMuted && ! beatMuted)
    {
        if (accentedPolyBeats.contains (pulse) && accentsEnabled && (pulse != 0 || polyDownbeatOnPolyPulse) && ! inCountIn)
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

    polyBeatIndex = positiveMod (pulse + 1, polyBeats);
}

void Metronome::subdivisionEvent() noexcept
{
    // Pulse 0 is the beat itself (the beat event restarts the pulses); absorbing it here
    // keeps rounding from sounding it beside the beat, whatever the chunking.
    if (subdivisionIndex == 0)
    {
        counters.subdivision = counters.beat;
        return;
    }

    counters.subdivision = nearestIntAsFloat (subdivisionLength);

    if (! subdivisionRests.contains (subdivisionIndex) && ! silentBeats.contains (currentBeat)
        && ! barMuted && ! beatMuted)
        triggerClick (subdivisionUsesBeatSound ? beatRole : subdivisionRole, mainSoundSet);

    subdivisionIndex = positiveMod (subdivisionIndex + 1, subdivision);
}

void Metronome::polySubdivisionEvent() noexcept
{
    if (polySubdivisionIndex == 0)
    {
        counters.polySubdivision = counters.beat;
        return;
    }

    counters.polySubdivision = nearestIntAsFloat (polySubdivisionLength);

    if (! polySubdivisionRests.contains (polySubdivisionIndex) && ! barMuted && ! beatMuted)
        triggerClick (polySubdivisionRole, polySoundSet);

    polySubdivisionIndex = positiveMod (polySubdivisionIndex + 1, polySubdivision);
}

//==============================================================================
void Metronome::spokenCount() noexcept
{
    const int mainSet = mainSoundSet;
    const auto& codes = activeVoiceSequence;
    const int beat = countInBeat;
    int code = beat + 1;

    if (inCountIn)
    {
        if (! countInSubdivisions && countInUnit != 2)
            stopClick (subdivisionRole, mainSet);

        barCounter = 0;
        if (presetModeOn)
        {
            const juce::ScopedReadLock rl (presetStatesLock);
            const int index = currentPreset;
            if (index >= 0 && index < static_cast<int> (presetStates.size()))
                presetStartBar = presetStates[(size_t) index].groupStartBar;
        }
        beatIndex = 0;
        publishedPresetBar = 0;
        polyBeatIndex = 0;

        if (countInUnit == 0)
        {
            const int meter = std::max (1, meterAfterCountIn.load());
            const int i = beat % meter;
            if (codes.size() > i)
                code = codes[i];

            if (countBarNumbers && i == 0 && code != 0 && std::abs (code) < 500)
            {
                const int sign = codes.size() > 0 && codes[0] < 0 ? -1 : 1;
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
        if (barMuted)
            code = 0;
    }

    const int a = std::abs (code);
    const bool accentAllowed = ! inCountIn || countInAccents;
    int number = 0, word = -1;
    bool accented = false, barClick = false, fadeNumbers = false;

    if (a >= 1 && a <= 100)             number = a;
    else if (a >= 101 && a <= 199)      { number = a - 100; accented = accentAllowed; }
    else if (a >= 201 && a <= 299)      { number = a - 200; barClick = code < 0; }
    else if (a >= 301 && a <= 399)      { number = a - 300; accented = accentAllowed; barClick = code < 0; }
    else if (a >= 500 && a <= 512)      { word = a - 500; fadeNumbers = true; }
    else if (a >= 513 && a <= 699)      fadeNumbers = true;
    else if (a >= 2000)                 barClick = true;

    const bool speaksNumber = number >= 1 && number <= numNumbers;
    const bool silencesClicks = code == 0 || (code > 0 && (speaksNumber || word >= 0 || (a >= 513 && a <= 699)));

    if (speaksNumber)
    {
        const bool fast = tempo * beatScale > fastVoiceTempo;
        const int bank = accented ? (fast ? fastAccentedNumbers : accentedNumbers)
                                  : (fast ? fastNumbers : plainNumbers);
        auto& slot = numberSlots[(size_t) bank][(size_t) (number - 1)];
        const auto role = static_cast<MetronomeSoundRole> (static_cast<int> (MetronomeSoundRole::number) + bank);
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

    stopClick (polyBeatRole, polySoundSet);
    stopClick (polySubdivisionRole, polySoundSet);
    countInBeat += 1;
}

//==============================================================================
void Metronome::renderSounding (int offset, int count) noexcept
{
    const int rate = sampleRate;
    const int mainSet = mainSoundSet, polySet = polySoundSet;
    float* beat = buses[beatBus].data() + offset;
    float* bar = buses[barBus].data() + offset;
    float* accent = buses[accentBus].data() + offset;
    float* sub = buses[subdivisionBus].data() + offset;

    click (barRole, mainSet).render (bar, count, rate, mainLevel);
    click (accentRole, mainSet).render (accent, count, rate, mainLevel);
    click (beatRole, mainSet).render (beat, count, rate, mainLevel);

    if ((! inCountIn || countInSubdivisions) && (! voiceCounting || subdivisionsWithVoice))
        click (subdivisionRole, mainSet).render (sub, count, rate, mainSubdivisionLevel * mainLevel);

    click (polyBarRole, polySet).render (bar, count, rate, polyLevel);
    click (polyAccentRole, polySet).render (accent, count, rate, polyLevel);
    click (polyBeatRole, polySet).render (beat, count, rate, polyLevel);
    click (polySubdivisionRole, polySet).render (sub, count, rate, polySubdivisionLevel * mainLevel);

    if (countInEnabled || voiceCounting)
    {
        float* voice = buses[voiceBus].data() + offset;
        const float gain = inCountIn ? countInVoiceGain : runVoiceGain;
        const bool fast = tempo * beatScale > fastVoiceTempo;

        for (int bank : { fast ? (int) fastNumbers : (int) plainNumbers,
                          fast ? (int) fastAccentedNumbers : (int) accentedNumbers })
            for (auto& slot : numberSlots[(size_t) bank])
                slot.render (voice, count, rate, gain);

        for (auto& slot : wordSlots)
            slot.render (voice, count, rate, gain);
    }
}

void Metronome::writeOutput (int n, float* left, float* right) noexcept
{
    const float* beat = buses[beatBus].data();
    const float* bar = buses[barBus].data();
    const float* accent = buses[accentBus].data();
    const float* sub = buses[subdivisionBus].data();
    const float* voice = buses[voiceBus].data();
    float* mix = buses[mixBus].data();
    const float fn = static_cast<float> (n);

    auto rampStep = [fn] (float from, float to) { return std::abs (to - from) > 0.000001f ? (to - from) / fn : 0.0f; };

    if (splitChannelOutput)
    {
        // Pulse-device output: the two channels carry different roles, untouched by pan and voice.
        const float g0 = appliedMasterGain, gStep = rampStep (g0, masterGain);
        const bool accentsLeft = accentedBeats.hasMemberOtherThanZero() && ! singleAccentSound;

        for (int i = 0; i < n; ++i)
        {
            const float g = g0 + gStep * static_cast<float> (i);
            const float l = accentsLeft ? accent[i] + beat[i] + sub[i] : beat[i] + sub[i];
            const float r = accentsLeft ? bar[i] + beat[i] + sub[i] : bar[i] + accent[i] + sub[i];
            left[i] += l * g;
            right[i] += r * g;
        }
    }
    else
    {
        const float c0 = appliedClickGain, cStep = rampStep (c0, clickGain);
        const float v0 = appliedVoiceGain, vStep = rampStep (v0, voiceGain);

        for (int i = 0; i < n; ++i)
        {
            const float fi = static_cast<float> (i);
            mix[i] = (beat[i] + bar[i] + accent[i] + sub[i]) * (c0 + cStep * fi) + voice[i] * (v0 + vStep * fi);
        }

        float left0, right0, left1, right1;
        panGains (appliedPan, appliedMasterGain, left0, right0);
        float lStep = 0.0f, rStep = 0.0f;

        if (std::abs (pan - appliedPan) > 0.000001f || std::abs (masterGain - appliedMasterGain) > 0.000001f)
        {
            panGains (pan, masterGain, left1, right1);
            lStep = (left1 - left0) / fn;
            rStep = (right1 - right0) / fn;
            appliedPan = pan.load();
        }

        for (int i = 0; i < n; ++i)
        {
            const float fi = static_cast<float> (i);
            left[i] += mix[i] * (left0 + lStep * fi);
            right[i] += mix[i] * (right0 + rStep * fi);
        }
    }

    appliedMasterGain = masterGain.load();
    appliedClickGain = clickGain.load();
    appliedVoiceGain = voiceGain.load();
}

//==============================================================================
bool Metronome::applyPendingTempo() noexcept
{
    if (! tempoPending)
        return false;

    tempoPending.clear();
    bool changed = false;
    const double t = pendingTempo;
    if (t > 0.0 && std::isfinite (t) && t != tempo)
    {
        tempo = t;
        changed = true;
    }
    const double r = pendingTempoRatio;
    if (r > 0.0 && std::isfinite (r) && r != tempoRatio)
    {
        tempoRatio = r;
        changed = true;
    }
    return changed;
}

bool Metronome::applyPendingMeter() noexcept
{
    if (! beatsPerBarPending)
        return false;
    beatsPerBarPending.clear();
    const int beats = std::max (1, pendingBeatsPerBar.load());
    const bool changed = beats != beatsPerBar;
    beatsPerBar = beats;
    return changed;
}

bool Metronome::applyPendingPolyBeats() noexcept
{
    if (! polyBeatsPending)
        return false;
    polyBeatsPending.clear();
    const int pulses = std::max (1, pendingPolyBeats.load());
    const bool changed = pulses != polyBeats;
    polyBeats = pulses;
    return changed;
}

bool Metronome::applyPendingSubdivision() noexcept
{
    const int pulses = std::max (1, pendingSubdivision.load());
    if (pulses == subdivision)
        return false;
    subdivision = pulses;
    return true;
}

bool Metronome::applyPendingPolySubdivision() noexcept
{
    const int pulses = std::max (1, pendingPolySubdivision.load());
    if (pulses == polySubdivision)
        return false;
    polySubdivision = pulses;
    return true;
}

bool Metronome::applyPendingBeatScale() noexcept
{
    if (! beatScalePending)
        return false;
    beatScalePending.clear();
    const double scale = pendingBeatScale > 0.0 && std::isfinite (pendingBeatScale.load()) ? pendingBeatScale.load() : 1.0;
    const bool changed = scale != beatScale;
    beatScale = scale;
    return changed;
}

bool Metronome::applyPendingAccents() noexcept
{
    bool changed = false;
    if (accentsPending)
    {
        accentsPending.clear();
        changed = ! (accentedBeats == pendingAccentedBeats);
        accentedBeats = pendingAccentedBeats;
    }
    if (polyAccentsPending)
    {
        polyAccentsPending.clear();
        changed = changed || ! (accentedPolyBeats == pendingAccentedPolyBeats);
        accentedPolyBeats = pendingAccentedPolyBeats;
    }
    if (polyDownbeatPending)
    {
        polyDownbeatPending.clear();
        polyDownbeatOnPolyPulse = pendingPolyDownbeatOnPolyPulse.load();
    }
    return changed;
}

//==============================================================================
void Metronome::applyBarSilencing() noexcept
{
    if (barSilenceMode == 0 || inCountIn)
    {
        barMuted = false;
        return;
    }

    if (playBarsLeft > 0)
    {
        playBarsLeft -= 1;
        barMuted = false;
    }
    else if (muteBarsLeft > 0)
    {
        muteBarsLeft -= 1;
        barMuted = true;
    }
    else if (barSilenceMode == 2)
    {
        playBarsLeft = randomInt (playBarsMin, std::max (playBarsMin.load(), playBars + 1)) - 1;
        muteBarsLeft = randomInt (muteBarsMin, std::max (muteBarsMin.load(), muteBars + 1));
        barMuted = playBarsLeft < 0;
    }
    else
    {
        // A new cycle begins with this bar.
        playBarsLeft = playBars - 1;
        muteBarsLeft = muteBars.load();
        barMuted = playBars < 1;
    }
}

void Metronome::drawBeatSilence (bool downbeat) noexcept
{
    if (! randomBeatSilence)
    {
        beatMuted = false;
        return;
    }

    if (downbeat && neverSilenceDownbeat && beatsPerBar != 1)
        beatMuted = false;
    else
        beatMuted = random->nextFloat() < beatSilenceProbability;
}

void Metronome::chooseRandomSounds() noexcept
{
    const int count = randomSetCount;
    const int oldMain = mainSoundSet, oldPoly = polySoundSet;

    // With no random set loaded the group's own sets 0 and 1 stay in use.
    if (! randomSound || count <= 0)
    {
        mainSoundSet = 0;
    }
    else
    {
        if (randomSoundInOrder)
            randomSetCounter = positiveMod (randomSetCounter + 1, count);
        else if (count > 1)
            randomSetCounter = randomInt (0, count);
        mainSoundSet = positiveMod (randomSetCounter, count) + 2;
    }

    if (! randomPolySound || count <= 0)
        polySoundSet = 1;
    else if (randomSoundInOrder)
        polySoundSet = positiveMod (polySoundSet - 2 + 1, count) + 2;
    else
        polySoundSet = randomInt (0, count) + 2;

    // A set that goes out of use stops, so that no frozen tail resumes when it comes back.
    if (oldMain != mainSoundSet)
        for (int role = beatRole; role <= accentRole; ++role)
            click (role, oldMain).stop();
    if (oldPoly != polySoundSet)
        for (int role = polyBeatRole; role <= polySubdivisionRole; ++role)
            click (role, oldPoly).stop();
}

void Metronome::applyStepIncrementLimits() noexcept
{
    const double low = minTempo, high = maxTempo;

    if (stopAtTempoLimit && (pendingTempo < low || pendingTempo > high))
    {
        finished = true;
        barCounter = 0;
        elapsedSeconds = 0.0;
        barsPlayed = 0;
        chunkActive = false;
    }

    if (low <= high)
        pendingTempo = std::clamp (pendingTempo.load(), low, high);
}

int Metronome::randomInt (int low, int highExclusive) noexcept
{
    return highExclusive > low ? low + random->nextInt (highExclusive - low) : low;
}

//==============================================================================
void Metronome::triggerClick (int role, int setIndex) noexcept
{
    auto& slot = click (role, setIndex);
    if (slot.isEmpty())
        return;

    slot.trigger (sampleRate);
    clickLogHandles[(size_t) role][(size_t) setIndex] = triggerLog.add (passFrame, logRole (role), setIndex, slot.gain);
}

void Metronome::stopClick (int role, int setIndex) noexcept
{
    click (role, setIndex).stop();
    triggerLog.cancel (clickLogHandles[(size_t) role][(size_t) setIndex], passFrame);
}

void Metronome::triggerVoice (MetronomeVoiceSlot& slot, MetronomeSoundRole role, int index) noexcept
{
    if (slot.isEmpty())
        return;

    slot.trigger (sampleRate);
    slot.fadeOut = false;
    triggerLog.add (passFrame, role, index, slot.gain);
}

void Metronome::silenceVoices() noexcept
{
    for (auto& bank : numberSlots)
        for (auto& slot : bank)
            slot.stop();
    for (auto& slot : wordSlots)
        slot.stop();
}

void Metronome::fadeOutNumbers (const MetronomeVoiceSlot* except) noexcept
{
    for (auto& bank : numberSlots)
        for (auto& slot : bank)
            if (&slot != except && slot.isSounding())
                slot.fadeOut = true;
}

} // namespace QuorAudio
