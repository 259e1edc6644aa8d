// The message-thread side of Metronome's preset sequences: storing states, choosing a
// preset, switching preset mode and applying one state outside sequences.

#include "audio/metronome/engine/Metronome.h"

#include <algorithm>
#include <cmath>

namespace QuorAudio
{

void Metronome::setNumPresetStates (int count)
{
    count = std::max (0, count);
    const juce::ScopedWriteLock wl (presetStatesLock);
    if (static_cast<int> (presetStates.size()) < count)
        presetStates.resize (static_cast<size_t> (count));
    numPresetStates = count;
}

void Metronome::setPresetStates (int first, const std::vector<MetronomePresetState>& states)
{
    first = std::max (0, first);
    const juce::ScopedWriteLock wl (presetStatesLock);
    for (size_t j = 0; j < states.size() && first + static_cast<int> (j) < numPresetStates; ++j)
        presetStates[(size_t) first + j] = states[j];
}

bool Metronome::getPresetState (int index, MetronomePresetState& out) const
{
    const juce::ScopedReadLock rl (presetStatesLock);
    if (index < 0 || index >= numPresetStates || index >= static_cast<int> (presetStates.size()))
        return false;
    out = presetStates[(size_t) index];
    return true;
}

void Metronome::selectPresetState (int index, bool immediately)
{
    if (immediately || ! presetModeOn)
    {
        currentPreset = index;
        nextPreset = index;
    }
    else if (index == pendingPreset && index == currentPreset)
    {
        return;
    }

    pendingPreset = index;
    presetChangePending.set();
}

void Metronome::setPresetMode (bool on)
{
    presetModeRequested = on;
    if (! on)
    {
        clickGain = 1.0f;
        voiceGain = 1.0f;
        rampIncrement = 0.0;
        stepTempo = 0.0;
        stepIncrement = 0.0;
    }
}

void Metronome::applyPresetState (const MetronomePresetState& state, bool immediately)
{
    const MetronomeMeterState meter = state.meterMap.empty() ? MetronomeMeterState() : state.meterMap.front();
    const MetronomeBeatSet accents (meter.accentedBeats), silent (meter.silentBeats), rests (meter.subdivisionRests);

    const juce::ScopedLock sl (renderLock);

    pendingSubdivision = std::max (1, meter.pulsesPerBeat);
    subdivisionWaitsForBar = state.subdivisionWaitsForBar;

    pendingAccentedBeats = accents;
    if (immediately)
        accentedBeats = accents;
    accentsPending.set();
    silentBeats = silent;
    subdivisionRests = rests;

    const int beats = std::max (1, meter.beatsPerBar);
    pendingBeatsPerBar = beats;
    meterAfterCountIn = beats;
    if (immediately)
        beatsPerBar = beats;
    else
        beatsPerBarPending.set();
    polyBeatsPending.set();

    const double scale = meter.beatScale > 0.0 ? meter.beatScale : 1.0;
    pendingBeatScale = scale;
    beatScaleAfterCountIn = scale;
    countInBeatScale = meter.countInBeatScale > 0.0 ? static_cast<double> (static_cast<float> (meter.countInBeatScale)) : scale;
    beatScalePending.set();
    if (immediately)
        beatScale = scale;

    if (immediately)
    {
        polyDownbeatOnPolyPulse = meter.beatsOnly;
    }
    else
    {
        pendingPolyDownbeatOnPolyPulse = meter.beatsOnly;
        polyDownbeatPending.set();
    }

    if (! state.polyMeterMap.empty())
    {
        const auto& poly = state.polyMeterMap.front();
        pendingPolySubdivision = std::max (1, poly.pulsesPerBeat);
        pendingAccentedPolyBeats.assign (poly.accentedBeats);
        if (immediately)
            accentedPolyBeats = pendingAccentedPolyBeats;
        polyAccentsPending.set();
        silentPolyBeats.assign (poly.silentBeats);
        polySubdivisionRests.assign (poly.subdivisionRests);

        setPolyBeats (poly.beatsPerBar, immediately);
        polyBeatsOn = state.polyBeatsOn;
        polySubdivisionOn = state.polySubdivisionOn;
        polyBeatMix = state.polyBeatMix;
        polySubdivisionMix = state.polySubdivisionMix;
    }

    if (state.tempo > 0.0 && std::isfinite (state.tempo))
    {
        pendingTempo = state.tempo;
        tempoPending.set();
    }

    minTempo = state.minTempo;
    maxTempo = state.maxTempo;
    stopAtTempoLimit = state.stopAtTempoLimit;
    setBarSilence (state.barSilenceMode, state.playBars, state.muteBars, state.playBarsMin, state.muteBarsMin);
    randomBeatSilence = state.randomBeatSilence;
    beatSilenceProbability = state.beatSilenceProbability;
    neverSilenceDownbeat = state.neverSilenceDownbeat;
}

} // namespace QuorAudio
