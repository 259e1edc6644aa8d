/*
 * Rebuilds a preset's sequence as interval chains or harmonic slurs. Each generator sets up an
 * ExerciseWriter on the preset, works out the run's shape once, then walks passes and, inside
 * them, sections, one note-length code per section. Notes go through the writer, which moves its
 * position on, and the same position is handed by reference to addEndRests, so rests must follow
 * the last note of a block. Placing stops once the writer reports it is full, and drones are added
 * after the notes.
 */
#include "audio/sound/exercises/DroneSequencePreset.h"

#include "audio/metronome/engine/MetronomeMath.h"
#include "audio/sound/exercises/ExerciseNotes.h"
#include "audio/sound/exercises/ExerciseWriter.h"

#include <algorithm>
#include <cmath>

namespace QuorAudio
{

namespace
{
    // Positions are sums of thirds and sixths: ignore rounding dust when filling gaps.
    constexpr double epsilon = 1.0e-9;

    bool isTurningPattern (int pattern) noexcept { return pattern == 2 || pattern == 3; }

    using MetronomeMath::positiveMod;
}

void DroneSequencePreset::addEndRests (SequencePosition& position, double unit)
{
    // Written as a negated test so that NaN is turned away along with zero and negative values;
    // the code below divides by unit.
    if (! (unit > 0.0))
        return;

    auto addRest = [&] (double beats)
    {
        SequenceNote rest;
        rest.note = -1.0f;
        rest.lenBeat = beats;
        sequence.addNote (position, rest, 1);
        position.addBeats (beats, 1);
    };

    // Measured in quarters, then turned back into beats. With unit 0.5, beat 3 is 1.5 quarters;
    // the next whole quarter is 2, which is beat 4, so the gap is 1 beat. Taking epsilon off first
    // keeps a position a hair past a whole quarter from gaining a full quarter of rest.
    const double gap = std::ceil (position.absoluteBeats (1) * unit - epsilon) / unit - position.absoluteBeats (1);

    if (gap > epsilon)
        addRest (gap);

    double q = std::round (position.absoluteBeats (1) * unit * 1.0e6) / 1.0e6;
    double target = q;

    if (end_rest_beats > 0.0f)
        target += std::min ((double) end_rest_beats, ExerciseWriter::maxEndRestQuarters);

    if (pad_rests_bar)
    {
        // A target already on a multiple of four adds nothing; a target of 7 quarters becomes 8.
        const auto r = (long long) std::nearbyint (target) % 4;

        if (r > 0)
            target += (double) (4 - r);
    }

    double remaining = target - q;

    while (remaining > epsilon)
    {
        double m = std::min (remaining, 4.0);
        // Rests are split so that longer ones start on even quarters. From q = 5 to a target of 8,
        // a rest of 1 leads to 6, then a rest of 2 leads to 8.
        const auto r = (long long) std::nearbyint (q) % 4;

        if (r == 1 || r == 3 || r == -1 || r == -3)
            m = 1.0;
        else if (r == 2 || r == -2)
            m = std::min (m, 2.0);

        addRest (m / unit);
        q += m;
        remaining -= m;
    }
}

void DroneSequencePreset::generateIntervalExercise (bool looping, int beatUnitCode)
{
    ExerciseWriter w (*this, beatUnitCode);
    const int interval = override_interval;

    if (interval < 1)
        return;

    // The tonic as a MIDI note: key 0 in octave 4 gives 60.
    const auto u0 = (float) (root_key + 12.0 * root_octave + 12.0);
    sequence.key_changes[{}] = KeyChange { root_key, false, false, 0 };

    double range = 0.0;
    // The range in octaves. The short ranges lie slightly above their interval, so rounding cannot
    // lose the top step: 0.59 is 7.08 semitones and 0.417 is 5.004. Zero octaves shares the fifth.
    switch (octaves)
    {
        case -2: case 0: range = 0.59; break;
        case -1:         range = 0.417; break;
        case -12:        range = 1.0 / 12.0; break;
        default:
            range = std::min (range_interval, ExerciseWriter::maxRangeInterval) / 12.0
                  + std::min (octaves, ExerciseWriter::maxOctaves);
            break;
    }

    // How many whole intervals fit decides the shape. Interval 4 over one octave gives t = 3:
    // going up takes 4 notes (0, 4, 8, 12), while up and down takes 7 with the turn at index 3 (0,
    // 4, 8, 12, 8, 4, 0). An unknown pattern keeps count at 0.
    const double t = 12.0 * range / interval;
    int count = 0, turn = 0, direction = 1;

    switch (pattern_id)
    {
        case 0: count = 1 + (int) std::trunc (t); break;
        case 1: count = 1 + (int) std::trunc (t); direction = -1; break;
        case 2: count = (int) std::trunc (2.0 * t + 1.0); turn = (int) std::trunc (t); break;
        case 3: count = (int) std::trunc (2.0 * t + 1.0); turn = (int) std::trunc (t); direction = -1; break;
        default: break;
    }

    // When the loop restarts on the pitch the run ends on, the final section drops its last note
    // so that it is not heard twice. Transposing, special end lengths or end rests rule this out.
    const bool seamless = looping && ! w.transposing && isTurningPattern (pattern_id)
                       && first_note_length_id < 0 && last_note_length_id < 0
                       && ! ensure_last && end_rest_beats == 0.0f;
    // The same saving between sections: the next one opens with the note this one would have
    // closed on.
    const bool joined = isTurningPattern (pattern_id)
                     && (w.sections.size() >= 2 || w.passes >= 2) && ! ensure_last;

    for (int pass = 0; pass < w.passes; ++pass)
    {
        for (size_t s = 0; s < w.sections.size(); ++s)
        {
            const int code = w.sections[s];
            const bool final = pass == w.passes - 1 && s + 1 == w.sections.size();
            const int notes = (final && seamless) || (! final && joined) ? count - 1 : count;
            float pitch = u0;
            int dir = direction;
            bool turned = false;

            for (int j = 0; j < notes && ! w.full(); ++j)
            {
                int c = code;

                // The first-note length applies in each section and wins when a section has a
                // single note; the last-note length applies only at the very end.
                if (j == 0 && first_note_length_id >= 0)
                    c = first_note_length_id;
                else if (j == notes - 1 && final && ! seamless && last_note_length_id >= 0)
                    c = last_note_length_id;

                w.placeNote (c, pitch, j == 0 && double_len_tonic ? 2.0 : 1.0);

                // j stays at or above turn for the rest of the run, so the flag limits the
                // reversal to one.
                if (turn > 0 && j >= turn && ! turned)
                {
                    dir = -dir;
                    turned = true;
                }

                pitch += (float) (dir * interval);
            }

            if (final && (end_rest_beats > 0.0f || pad_rests_bar))
                addEndRests (w.position, w.unit);
        }
    }

    w.addDrones ({}, u0);
}

void DroneSequencePreset::generateHarmonicSeriesExercise (bool looping, int beatUnitCode)
{
    ExerciseWriter w (*this, beatUnitCode);

    std::vector<int> partials;
    for (size_t i = 0; i < std::min<size_t> (HarmonicSeriesList.size(), ExerciseWriter::maxListEntries); ++i)
        partials.push_back (std::clamp (HarmonicSeriesList[i], -1, 16));   // outside 0-15 sounds the fundamental anyway

    // A slur needs two ends: an empty list gets a default pair, and a single partial such as 5
    // becomes 1, 5.
    if (partials.empty())
        partials = { 1, 7 };
    else if (partials.size() == 1)
        partials.insert (partials.begin(), 1);

    const bool seamless = (looping || w.transposing) && first_note_length_id < 0 && last_note_length_id < 0
                       && ! ensure_last && end_rest_beats == 0.0f && partials.front() == partials.back();
    // Like the scale runs that turn back to their start, only a slur that ends on the partial
    // it began with gives its last note to the next section: a rising slur keeps its top.
    const bool joined = (w.sections.size() >= 2 || w.passes >= 2) && ! ensure_last
                     && partials.front() == partials.back();

    const auto numKeys = std::min<size_t> (HarmonicSeriesStartKeys.size(), ExerciseWriter::maxListEntries);

    for (size_t keyIndex = 0; keyIndex < numKeys && ! w.full(); ++keyIndex)
    {
        const int fundamental = HarmonicSeriesStartKeys[keyIndex];
        std::vector<float> pitches;
        ExerciseNotes::buildHarmonicSeriesNotes ((float) fundamental, partials, harmonic_intermediate, pitches);

        // Copied before the notes move the writer on, because the key change and the drones belong
        // where this key begins. Start keys an octave apart, such as 34 and 46, share pitch class
        // 10, so the second adds no key change.
        const auto blockStart = w.position;
        sequence.setKeyChangeAt (blockStart, 1, KeyChange { positiveMod (fundamental, 12), false, false, 0 });

        for (int pass = 0; pass < w.passes; ++pass)
        {
            for (size_t s = 0; s < w.sections.size(); ++s)
            {
                // Judged within one start key, so each key's block closes with its own end rests.
                const bool final = pass == w.passes - 1 && s + 1 == w.sections.size();
                const int total = (int) pitches.size();
                const int count = (final && seamless) || (! final && joined) ? total - 1 : total;
                // True when the slur's real last note was left out; the last note placed then
                // keeps the section's length.
                const bool keepLast = final ? seamless : joined;

                for (int i = 0; i < count && ! w.full(); ++i)
                {
                    int c = w.sections[s];

                    if (i == 0 && first_note_length_id >= 0)
                        c = first_note_length_id;
                    else if (i == count - 1 && last_note_length_id >= 0 && ! keepLast)
                        c = last_note_length_id;

                    w.placeNote (c, pitches[(size_t) i]);
                }

                if (final && (end_rest_beats > 0.0f || pad_rests_bar))
                    addEndRests (w.position, w.unit);
            }
        }

        w.addDrones (blockStart, (float) (fundamental + 12));
    }
}

} // namespace QuorAudio
