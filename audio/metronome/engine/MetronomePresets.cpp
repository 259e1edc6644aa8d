// The message-thread side of Metronome's preset sequences: storing and publishing states,
// choosing a preset, switching preset mode and applying one state outside sequences.

#include "audio/metronome/engine/Metronome.h"

#include <algorithm>
#include <cmath>

namespace QuorAudio
{

// Raising the count grows the store with default states, but lowering it erases nothing: going
// from 5 to 3 leaves states 3 and 4 stored, where findStored still reaches them and find returns
// null. A negative count acts as 0.
void Metronome::setNumPresetStates (int count)
{
    count = std::max (0, count);
    if (static_cast<int> (presetStates.size()) < count)
        presetStates.resize (static_cast<size_t> (count));
    numPresetStates = count;
    publishPresetStates();
}

// The count must be set first, because entries that would land at or past numPresetStates are
// dropped: with a count of 4 and first at 2, only two of three given states are stored. A negative
// first becomes 0 and skips none of the given states.
void Metronome::setPresetStates (int first, const std::vector<MetronomePresetState>& states)
{
    first = std::max (0, first);
    for (size_t j = 0; j < states.size() && first + static_cast<int> (j) < numPresetStates; ++j)
        presetStates[(size_t) first + j] = states[j];
    publishPresetStates();
}

void Metronome::publishPresetStates()
{
    // Everything is copied here, on the message thread; the audio thread only ever sees a
    // finished copy in a snapshot, and the one it played before is freed here too.
    auto fresh = std::make_shared<MetronomePresetStates>();
    fresh->states = presetStates;
    // find checks an index against count alone before it indexes the vector, so count must not
    // exceed the size of the copy.
    fresh->count = std::min (numPresetStates.load(), static_cast<int> (presetStates.size()));
    shared.presets = std::move (fresh);
    publishShared();
}

// On failure out keeps its old contents. A state that is stored but lies beyond the played count
// is refused too.
bool Metronome::getPresetState (int index, MetronomePresetState& out) const
{
    if (index < 0 || index >= numPresetStates || index >= static_cast<int> (presetStates.size()))
        return false;
    out = presetStates[(size_t) index];
    return true;
}

void Metronome::selectPresetState (int index, bool isImmediate)
{
    // The index is written before the request is posted, so that whoever takes the request finds
    // this choice and not the previous one. Its range is not checked here.
    requests.selectedPreset = index;
    requests.presetSelection.post (isImmediate ? immediately : 0u);
}

void Metronome::setPresetMode (bool on)
{
    // The renderer tests presetModeOn or this flag, so setting it is enough to start sequencing.
    // Clearing it leaves presetModeOn as it is, hence the extra request for off.
    presetModeRequested = on;
    if (! on)
        requests.presetModeOff.post();
}

void Metronome::resetTempoMapProgress()
{
    requests.tempoMapProgress.post();
}

// Reads only the first entry of each meter map. The tempo map, tempo ratio, bar counts, voice
// codes, volumes and drones of the state are not applied.
void Metronome::applyPresetState (const MetronomePresetState& state, bool isImmediate)
{
    const MetronomeMeterState meter = state.meterMap.empty() ? MetronomeMeterState() : state.meterMap.front();
    const MetronomeBeatSet accents (meter.accentedBeats), silent (meter.silentBeats), rests (meter.subdivisionRests);

    // The beat patterns are published at once, in one snapshot; everything else is requested
    // through the setters and taken over by the audio thread at its next chunk.
    {
        pendingAccentedBeats = accents;
        if (isImmediate)
            accentedBeats = accents;
        silentBeats = silent;
        subdivisionRests = rests;
        sharePattern (MetronomeSharedState::accents, accents);
        shared.accentsImmediate = isImmediate;
        sharePattern (MetronomeSharedState::silentBeats, silent);
        sharePattern (MetronomeSharedState::subdivisionRests, rests);

        // With an empty poly map, the poly patterns and settings stay as they were.
        if (! state.polyMeterMap.empty())
        {
            const auto& poly = state.polyMeterMap.front();
            pendingAccentedPolyBeats = MetronomeBeatSet (poly.accentedBeats);
            if (isImmediate)
                accentedPolyBeats = pendingAccentedPolyBeats;
            silentPolyBeats = MetronomeBeatSet (poly.silentBeats);
            polySubdivisionRests = MetronomeBeatSet (poly.subdivisionRests);
            sharePattern (MetronomeSharedState::polyAccents, pendingAccentedPolyBeats);
            shared.polyAccentsImmediate = isImmediate;
            sharePattern (MetronomeSharedState::silentPolyBeats, silentPolyBeats);
            sharePattern (MetronomeSharedState::polySubdivisionRests, polySubdivisionRests);
        }
        publishShared();
    }

    // Subdivision changes follow the state's own wait-for-bar flag, not isImmediate.
    setSubdivision (meter.pulsesPerBeat, state.subdivisionWaitsForBar);
    setMeter (meter.beatsPerBar, isImmediate);

    // The scale is a factor of the beat rate, and a rate of 0 would make computePeriods zero every
    // period, so a scale that is not positive becomes 1.
    const double scale = meter.beatScale > 0.0 ? meter.beatScale : 1.0;
    setBeatScale (scale, isImmediate, meter.countInBeatScale > 0.0 ? static_cast<float> (meter.countInBeatScale) : 0.0f);
    setPolyDownbeatOnPolyPulse (meter.beatsOnly, isImmediate);

    if (! state.polyMeterMap.empty())
    {
        const auto& poly = state.polyMeterMap.front();
        setPolySubdivision (poly.pulsesPerBeat, state.subdivisionWaitsForBar);
        setPolyBeats (poly.beatsPerBar, isImmediate);
        setPolyRhythmOn (state.polyBeatsOn, state.polySubdivisionOn);
        setPolyBeatMix (state.polyBeatMix);
        setPolySubdivisionMix (state.polySubdivisionMix);
    }

    // A tempo of 0 means the state has none of its own, and the current tempo stays.
    if (state.tempo > 0.0 && std::isfinite (state.tempo))
        setTempo (state.tempo);

    setTempoLimits (state.minTempo, state.maxTempo, state.stopAtTempoLimit);
    setBarSilence (state.barSilenceMode, state.playBars, state.muteBars, state.playBarsMin, state.muteBarsMin);
    setRandomBeatSilence (state.randomBeatSilence, state.beatSilenceProbability, state.neverSilenceDownbeat);
}

} // namespace QuorAudio
