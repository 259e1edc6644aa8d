#pragma once

#include "audio/sound/exercises/SequenceNote.h"

#include <vector>

namespace QuorAudio
{

/** The note-length codes, rhythm patterns, harmonic partials and key signatures that the
    exercise generators build on.
*/
struct ExerciseNotes
{
    /** Length of a basic note-length code in quarter notes: 0 whole, 1 half, 2 quarter,
        3 eighth, 4 triplet eighth, 5 sixteenth, 6 sextuplet sixteenth; anything else 1. */
    static double noteLengthInQuarters (int code) noexcept;

    /** The elements one exercise note becomes under a note-length code (a basic code or a
        rhythm pattern of 100 and above): sounding elements at pitch, rests with note -1,
        each lenBeat its length in quarters divided by unit. Unknown codes give nothing. */
    static std::vector<SequenceNote> buildNoteLengthPattern (int code, double unit, float pitch);

    /** Appends the pitches of the listed partials over a fundamental (0 = fundamental,
        15 = sixteenth partial). With intermediate, every partial between neighbouring entries
        is played too. Lists of fewer than two entries give nothing. Returns the count added. */
    static int buildHarmonicSeriesNotes (float fundamental, const std::vector<int>& partials,
                                         bool intermediate, std::vector<float>& pitches);

    /** Semitones above the fundamental of partial index p (0 outside 0-15). */
    static int harmonicOffset (int partial) noexcept;

    /** Sharps (positive) or flats (negative) of a major or minor key; a negative key gives 0. */
    static int keySignature (int key, bool minor) noexcept;
};

} // namespace QuorAudio
