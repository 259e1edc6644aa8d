#pragma once

#include "audio/metronome/engine/CountInWords.h"
#include "audio/metronome/engine/MetronomeBeatSet.h"
#include "audio/metronome/engine/MetronomePresetState.h"
#include "audio/metronome/engine/MetronomeVoiceCodes.h"
#include "audio/metronome/engine/MetronomeVoiceSlot.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QuorAudio
{

/** What the metronome's message thread hands to its audio thread as one immutable
    snapshot (through a SnapshotHandOff): the sounds, the beat patterns, the spoken-count
    lists and the preset states.

    The message thread keeps the working copy, changes it in its setters and publishes a
    copy of it; it never changes a published one. Every part carries a serial (sounds: a
    version per set) that the setter raises, so the audio thread takes over only what
    changed and keeps its own running state (a sounding click, an accent pattern a preset
    sequence loaded) for everything else. Copying shares the sound data, so the audio
    thread's slots stay valid as long as the snapshot they came from.
*/
struct MetronomeSharedState
{
    static constexpr int numClickSets = 48;
    static constexpr int numClickRoles = 8;
    static constexpr int numNumbers = 20;
    static constexpr int numNumberBanks = 4;

    // Sounds
    std::array<std::array<MetronomeVoiceSlot, numClickSets>, numClickRoles> clickSlots;
    std::array<int, numClickSets> clickSetSizes {};
    std::array<std::uint32_t, numClickSets> clickVersions {};
    std::array<std::array<MetronomeVoiceSlot, numNumbers>, numNumberBanks> numberSlots;
    std::uint32_t numbersVersion = 0;
    std::array<MetronomeVoiceSlot, numCountInWords> wordSlots;
    std::uint32_t wordsVersion = 0;
    std::uint32_t randomSetsSerial = 0;   ///< the random set count changed: sets in use move into range

    // Beat patterns
    enum Pattern { silentBeats, subdivisionRests, silentPolyBeats, polySubdivisionRests,
                   accents, polyAccents, numPatterns };
    std::array<MetronomeBeatSet, numPatterns> patterns;
    std::array<std::uint32_t, numPatterns> patternSerials {};
    bool accentsImmediate = false, polyAccentsImmediate = false;   ///< accents current at once, not at the bar

    // Spoken-count lists
    MetronomeVoiceCodes runCodes, countInCodes;
    std::uint32_t runCodesSerial = 0, countInCodesSerial = 0;
    bool runCodesActivate = true;   ///< the run's list is spoken at once unless a count-in plays

    // Preset states (shared by the snapshots that carry the same store)
    std::shared_ptr<const MetronomePresetStates> presets = std::make_shared<MetronomePresetStates>();
};

} // namespace QuorAudio
