#pragma once

#include "audio/metronome/engine/MetronomeMeterState.h"
#include "audio/metronome/engine/MetronomeTempoSegment.h"

#include <memory>
#include <set>
#include <vector>

namespace QuorAudio
{

class DroneSequence;

/** What the metronome needs of one preset of a group while it plays the group as a
    sequence. The controller (ActionBridge, which owns the metronome) builds one per preset
    on the message thread and hands copies to the metronome, which keeps them in its store
    and publishes them to the audio thread as an immutable MetronomePresetStates; the audio
    thread only reads them, and every copy is freed on the message thread.

    The drones are shared and immutable: the engine never looks inside them, and the drone
    sequencer, which does, reads them on the audio thread without copying. The drone
    sequencer keeps its own run state (the auto-transposition steps) and never writes to a
    drone.
*/
struct MetronomePresetState
{
    double tempo = 0.0;                      ///< tempo of the first segment; 0 = none of its own
    double tempoRatio = 1.0;                 ///< factor on the tempo while the preset plays
    std::vector<int> countInCodes;           ///< spoken-count codes of a count-in before the preset
    std::vector<int> countInDisplayCodes;    ///< that count-in as the count-in view shows it: every position voiced and clicked
    int countInUnit = 0;                     ///< that count-in's unit: 0 bars, 1 beats, 2 eighths
    int countInBeats = 4;                    ///< its length in beats (unit 1)
    std::vector<int> voiceCodes;             ///< spoken-count codes of voice counting
    bool useVoice = false;                   ///< the preset counts its beats aloud
    int totalBars = 1;                       ///< the sum of the meter map's bar counts
    double groupStartBar = 1.0;              ///< bar number, from 1, at which it begins in its group
    std::vector<MetronomeTempoSegment> tempoMap;
    std::vector<MetronomeMeterState> meterMap;      ///< at least one entry
    std::vector<MetronomeMeterState> polyMeterMap;  ///< entry i goes with meterMap entry i
    std::shared_ptr<const DroneSequence> drone;          ///< drone played with the preset
    bool droneOn = false;
    std::shared_ptr<const DroneSequence> countInDrone;   ///< drone of a count-in before it
    bool countInDroneOn = false;
    std::set<int> sectionStartBars;          ///< preset bars, from 0, where a drone section begins
    bool useTimeLimit = false;               ///< lasts timeLimit seconds instead of totalBars bars
    double timeLimit = 0.0;
    double minTempo = 0.0, maxTempo = 10000.0;
    bool stopAtTempoLimit = false;
    float clickVolume = 1.0f;
    float voiceVolume = 1.0f;
    float polyBeatMix = 0.5f, polySubdivisionMix = 0.5f;
    bool subdivisionWaitsForBar = false;
    bool polyBeatsOn = false, polySubdivisionOn = false;
    int barSilenceMode = 0;                  ///< 0 off, 1 fixed, 2 random
    int playBars = 2, muteBars = 2;
    int playBarsMin = 1, muteBarsMin = 1;
    bool randomBeatSilence = false;
    float beatSilenceProbability = 0.0f;
    bool neverSilenceDownbeat = false;
};

/** The preset states as the audio thread plays them: built on the message thread, then
    never changed. It reaches the audio thread inside the metronome's shared snapshot, so
    the audio thread neither waits for nor frees it. */
struct MetronomePresetStates
{
    std::vector<MetronomePresetState> states;   ///< the store of states, as the metronome holds it
    int count = 0;                              ///< states played: numPresetStates, at most states.size()

    /** State index among the played ones, or null outside 0 ... count - 1. */
    const MetronomePresetState* find (int index) const noexcept
    {
        return index >= 0 && index < count ? &states[(size_t) index] : nullptr;
    }

    /** State index among all stored ones, or null outside the store. */
    const MetronomePresetState* findStored (int index) const noexcept
    {
        return index >= 0 && index < (int) states.size() ? &states[(size_t) index] : nullptr;
    }
};

} // namespace QuorAudio
