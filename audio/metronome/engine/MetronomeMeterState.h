#pragma once

#include <set>

namespace QuorAudio
{

/** One entry of a preset's meter map (or poly meter map): barCount bars of beatsPerBar
    beats, each beat divided into pulsesPerBeat pulses. In a poly map the beats are the poly
    pulses of a bar and the pulses the poly subdivision. */
struct MetronomeMeterState
{
    int pulsesPerBeat = 1;
    int beatsPerBar = 4;
    double beatScale = 1.0;                 ///< the engine's beat scale for this meter
    double countInBeatScale = 1.0;          ///< beat scale of a count-in in this meter
    std::set<int> silentBeats;              ///< beats (poly pulses) that make no click
    std::set<int> subdivisionRests;         ///< rest pulses within a beat
    std::set<int> accentedBeats;            ///< accented beats (poly pulses)
    int noteBase = 4;                       ///< note value of the beat: 2, 4, 8 or 16
    bool keepTempoOnNoteChange = false;     ///< no eighth-equals-eighth conversion to or from it
    int barCount = 1;                       ///< bars of this entry
    bool beatsOnly = false;                 ///< counts beats, not bars: the poly accent sounds on poly pulse 0
};

} // namespace QuorAudio
