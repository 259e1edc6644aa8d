#pragma once

#include "audio/metronome/engine/RelaxedAtomic.h"
#include "audio/metronome/engine/SnapshotHandOff.h"
#include "audio/pitch/TemperamentSnapshot.h"
#include "audio/sound/exercises/DroneNoteSlot.h"
#include "audio/sound/exercises/DroneSequence.h"
#include "audio/sound/exercises/DroneSequencerSettings.h"
#include "audio/sound/exercises/DroneTriggerCallbacks.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

class TemperamentStore;

namespace QuorAudio
{

class Metronome;
struct MetronomePresetStates;

/** Plays a DroneSequence in time with the metronome.

    Once per audio block, from the audio thread, processBlock() works out which stretch of the
    sequence the block covers, stops the notes that have ended and starts those that begin,
    through the caller's start and stop callbacks, keeping what sounds in 32 slots. Notes
    start and stop at block boundaries.

    Without preset sequencing it plays its own sequence; while the metronome steps through a
    group's presets it plays the drone of the preset in force (its count-in drone during a
    count-in). It applies key changes, dynamics, per-repeat auto-transposition and the
    selected temperament, publishes the key in force, and sets `finished` when a sequence with
    a limited repeat count has played out.

    Its own sequence and the temperament store reach the block step as an immutable snapshot
    (DroneSequencerSettings) through a SnapshotHandOff, and the metronome's preset states stay
    alive on the audio thread until the metronome's next chunk, so the block step takes no
    lock, allocates nothing, never waits and never loses a block to the message thread. Its
    run state is its own: the preset drones
    it plays are shared and immutable, so the auto-transposition steps of a preset drone
    are kept here, not in the drone. The temperament is read with one attempt at the
    store's snapshot per block, else the snapshot of the blocks before.
*/
class DroneSequencer
{
public:
    static constexpr int numSlots = 32;

    DroneSequencer();
    virtual ~DroneSequencer() = default;

    /** Plays a copy of sequence when no preset sequence runs, from its first pass and
        transposition step (message thread; the audio thread takes it at its next block). */
    void setSequence (const DroneSequence& sequence);

    /** Tempers with the store's selected temperament from the first block that takes it on
        (message thread): its snapshot is taken here, so a block that finds the store busy
        always has one to keep. */
    void setTemperamentStore (TemperamentStore* store);

    /** Lets the sequence sound while the metronome runs. */
    void setActive (bool shouldBeActive)   { active = shouldBeActive; }

    /** The per-block step (audio thread). run is "metronome running and active". */
    void processBlock (Metronome& metronome, bool run, const DroneTriggerCallbacks& callbacks, int numSamples);

    /** The number of slots holding a sounding note (for tests and meters; audio thread). */
    int getNumSounding() const noexcept;

    //==============================================================================
    int loop_bars = 1;                   ///< length of the playing sequence in bars (>= 1)
    float transpose_offset = 0.0f;       ///< current auto-transposition, semitones
    std::vector<DroneNoteSlot> slots;    ///< numSlots entries, made at construction
    int followed_preset = -1;            ///< the metronome preset seen in the last block
    RelaxedAtomic<bool> use_temperament { false };
    RelaxedAtomic<int> key { 0 };        ///< key in force plus the transposition (use modulo 12)
    RelaxedAtomic<bool> sharp { true };
    RelaxedAtomic<bool> minor { false };
    int pass = 0;
    int previous_pass = 0;
    bool count_in_pending = false;       ///< a count-in runs and the sequence waits for its end
    bool count_in_drone_running = false;
    std::atomic<bool> finished { false };
    RelaxedAtomic<bool> active { false };

private:
    struct Block;

    void stopSlot (DroneNoteSlot& slot, const DroneTriggerCallbacks& callbacks) noexcept;
    void stopAll (const DroneTriggerCallbacks& callbacks) noexcept;
    // The steps of processBlock(), in the order it takes them.
    void chooseSequences (Metronome& m, const MetronomePresetStates& presets, Block& b) const noexcept;
    void placeBlockStart (Metronome& m, Block& b) noexcept;
    void restartRun (Metronome& m, Block& b) noexcept;
    void measureBlock (Block& b, int numSamples) noexcept;
    void followPresetChange (Block& b) noexcept;
    void countPasses (const Block& b) noexcept;
    bool canPlay (Metronome& m, bool run, const Block& b) const noexcept;
    void followCountIn (Block& b, const DroneTriggerCallbacks& callbacks) noexcept;
    void foldIntoLoop (Block& b) const noexcept;
    void autoTranspose (Block& b) noexcept;
    void applyOffset (Block& b, float offset, const DroneSequence& s) noexcept;
    void updateSlots (Block& b, const DroneTriggerCallbacks& callbacks) noexcept;
    void publishKey (const Block& b) noexcept;
    void startNotes (Block& b, const DroneTriggerCallbacks& callbacks) noexcept;
    float temper (float pitch) const noexcept;
    int transposeStepOf (const DroneSequence& sequence) const noexcept;
    int stepTransposition (const DroneSequence& sequence) noexcept;
    void resetPresetDroneSteps() noexcept;
    /** Audio thread: takes the latest settings, resetting the run state of what changed. */
    void takeSettings() noexcept;
    const DroneSequence& ownSequence() const noexcept   { return settings.get().sequence; }

    // The auto-transposition steps of the preset drone being tracked (all others are at 0);
    // the own sequence keeps its own in ownTransposeStep.
    const DroneSequence* steppedDrone = nullptr;
    int steppedDroneStep = 0;
    int ownTransposeStep = 0;

    // The message thread's working copy of the settings, and their hand-over.
    DroneSequencerSettings requested;
    SnapshotHandOff<DroneSequencerSettings> settings;
    TemperamentStore* temperamentStore = nullptr;   ///< audio thread's copy

    // The temperament snapshot of the last block that could read it.
    std::shared_ptr<const TemperamentSnapshot> temperament;

    JUCE_DECLARE_NON_COPYABLE (DroneSequencer)
};

} // namespace QuorAudio
