#pragma once

#include "audio/sound/exercises/DroneSequencePreset.h"

#include <vector>

namespace QuorAudio
{

/** The shared machinery of the exercise generators: the unit, sections and passes of an
    exercise and the placing of notes, rests and drones at a running position.

    Counts from the preset (repeats, passes, list lengths) are clamped here, and once the
    sequence holds maxNotes entries nothing more is added, so an imported exercise can never
    hang generation or exhaust memory.
*/
class ExerciseWriter
{
public:
    static constexpr int maxRepeats = 16;       ///< repeat_note and passes
    static constexpr int maxSections = 64;      ///< note-length list entries used
    static constexpr int maxOctaves = 8;
    static constexpr int maxRangeInterval = 96;
    static constexpr int maxListEntries = 128;  ///< start keys, drones, partials
    static constexpr double maxEndRestQuarters = 1024.0;
    static constexpr int maxRuns = 1024;         ///< runs of a moving start
    static constexpr int maxDegreeStep = 1000;   ///< degrees the start moves per run
    static constexpr size_t maxNotes = 200000;

    /** Empties the preset's sequence and works out the unit, sections and passes. */
    ExerciseWriter (DroneSequencePreset& preset, int beatUnitCode);

    /** Places the elements of code at pitch repeat_note times (times when given), lengths
        scaled by lengthFactor; duplicates are skipped but the position always moves on. */
    void placeNote (int code, float pitch, double lengthFactor = 1.0, int times = -1);

    /** Places one plain note (or rest, pitch < 0) of the given length in beats. */
    void placePlain (float pitch, double beats);

    /** Adds the drone notes at a position over a base pitch, when drones are enabled. */
    void addDrones (SequencePosition at, float base);

    /** True once the note budget is used up. */
    bool full() const noexcept    { return preset.sequence.notes.size() >= maxNotes; }

    /** Section length in beats of a note-length code. */
    double lengthOf (int code) const noexcept;

    DroneSequencePreset& preset;
    DroneSequence& sequence;
    SequencePosition position;
    double unit = 1.0;
    std::vector<int> sections;
    int passes = 1;
    int repeats = 1;
    bool transposing = false;
};

} // namespace QuorAudio
