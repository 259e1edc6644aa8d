#pragma once

#include "app/StoredExerciseCollection.h"
#include "audio/metronome/MetronomeDrone.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/sound/synth/DelayParams.h"
#include "audio/sound/synth/ReverbParams.h"

/** The record types that ZVConfig keeps of the exercise library.

    The main drone is a QuorAudio::MetronomeDrone, which holds the exercise model once the
    program installs it (MetronomeDrone::useModel). Exercise collections are kept as their
    stored elements until the exercise library is linked here; the alias then becomes
    DroneSequencePresetGroup.
*/
namespace zvconfig
{
    using DronePreset = QuorAudio::MetronomeDrone;
    using ExerciseCollection = StoredExerciseCollection;
}
