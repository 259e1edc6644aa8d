/*
 * Lays exercise notes end to end into the preset's own sequence, whose old notes the constructor
 * drops. placeNote and placePlain share one running position: each adds at it and then advances it
 * by the length placed, so the order of calls decides where a note lands. addDrones takes its
 * position by value and leaves the running one alone.
 */
#include "audio/sound/exercises/ExerciseWriter.h"

#include "audio/sound/exercises/ExerciseNotes.h"

#include <algorithm>
#include <cmath>

namespace QuorAudio
{

ExerciseWriter::ExerciseWriter (DroneSequencePreset& p, int beatUnitCode)
    : preset (p), sequence (p.sequence)
{
    sequence.notes.clear();
    sequence.key_changes.clear();
    sequence.dynamics.clear();

    // Must be set before lengthOf or placeNote divides by it. With an eighth as the unit (0.5
    // quarters), a quarter note lasts 1 / 0.5 = 2 beats.
    unit = ExerciseNotes::noteLengthInQuarters (beatUnitCode >= 0 ? beatUnitCode : p.note_length_id);

    if (p.NoteLengthList.empty())
        sections.push_back (p.note_length_id);
    else
        sections.assign (p.NoteLengthList.begin(),
                         p.NoteLengthList.begin() + (std::ptrdiff_t) std::min<size_t> (p.NoteLengthList.size(), maxSections));

    passes = sequence.auto_trans_mode != 0 ? std::clamp (sequence.auto_trans_repeat, 1, maxRepeats) : 1;
    repeats = std::clamp (p.repeat_note, 1, maxRepeats);
    transposing = sequence.auto_trans_mode != 0 || p.incr_degree != 0;
}

double ExerciseWriter::lengthOf (int code) const noexcept
{
    return ExerciseNotes::noteLengthInQuarters (code) / unit;
}

void ExerciseWriter::placeNote (int code, float pitch, double lengthFactor, int times)
{
    const auto elements = ExerciseNotes::buildNoteLengthPattern (code, unit, pitch);

    for (int r = 0; r < (times < 0 ? repeats : times); ++r)
    {
        for (auto element : elements)
        {
            element.lenBeat *= lengthFactor;

            // A full sequence stops the adding only; the position below still advances, so later
            // timing does not depend on the budget.
            if (! full())
                sequence.addNote (position, element, 1);

            position.addBeats (element.lenBeat, 1);
        }
    }
}

void ExerciseWriter::placePlain (float pitch, double beats)
{
    SequenceNote n;
    n.note = pitch;
    n.lenBeat = beats;

    if (! full())
        sequence.addNote (position, n, 1);

    position.addBeats (beats, 1);
}

void ExerciseWriter::addDrones (SequencePosition at, float base)
{
    if (! preset.enable_drones)
        return;

    const auto count = std::min<size_t> (preset.DroneIntervalList.size(), maxListEntries);

    for (size_t i = 0; i < count; ++i)
    {
        SequenceNote n;
        n.note = base + (float) preset.DroneIntervalList[i];
        n.fermata = true;
        // Decibels to linear: -20 gives 0.1 and 0 gives 1, while -90 or less is plain silence.
        n.velocity = preset.drone_main_level > -90.0f ? std::pow (10.0f, preset.drone_main_level / 20.0f) : 0.0f;

        if (! full())
            sequence.addNote (at, n, 1);
    }
}

} // namespace QuorAudio
