#pragma once

namespace QuorAudio
{

/** One tempo change of a preset, placed in beats from the preset's start. */
struct MetronomeTempoSegment
{
    enum Kind
    {
        step = 0,             ///< jump to tempo, or by tempoIncrement
        gradualToTempo = 1,   ///< change by equal steps per beat to tempo over lengthBeats
        timeBased = 3,        ///< only its start tempo is applied
        gradualBy = 5         ///< change by tempoIncrement in total over lengthBeats
    };

    int kind = step;
    int firstBeat = 0;            ///< beat of the preset, from 0, at which the change begins
    int lengthBeats = 0;          ///< length of a gradual change in beats
    double startTempo = 0.0;      ///< tempo at the start of a gradual change; 0 = the running tempo
    double tempo = 0.0;           ///< tempo of a step, or target of a gradual change; 0 = none
    double tempoIncrement = 0.0;  ///< signed change of the running tempo; 0 = none
};

} // namespace QuorAudio
