#pragma once

#include "audio/pitch/TemperamentSnapshot.h"
#include "audio/sound/exercises/DroneSequence.h"

#include <cstdint>
#include <memory>

class TemperamentStore;

namespace QuorAudio
{

/** What the drone sequencer's message thread hands to its audio thread as one immutable
    snapshot: its own sequence and the temperament store with the snapshot taken when it was
    set. Each part carries a serial that its setter raises, so the audio thread resets only
    the run state of what changed.
*/
struct DroneSequencerSettings
{
    DroneSequence sequence;
    std::uint32_t sequenceSerial = 0;

    TemperamentStore* store = nullptr;
    std::shared_ptr<const TemperamentSnapshot> temperament;
    std::uint32_t storeSerial = 0;
};

} // namespace QuorAudio
