#pragma once

#include "audio/sound/exercises/SequenceNote.h"
#include "audio/sound/exercises/SequencePosition.h"

namespace QuorAudio
{

/** One note the drone sequencer has sounding. */
struct DroneNoteSlot
{
    int voice = -1;                 ///< voice id from the start callback; -1: the slot is free
    SequencePosition position;      ///< the note's position folded into the loop
    SequenceNote note;              ///< the sequence note, its `note` the pitch as sounding
    float levelDb = 0.0f;           ///< level given to the start callback

    bool isFree() const noexcept    { return voice < 0; }
};

} // namespace QuorAudio
