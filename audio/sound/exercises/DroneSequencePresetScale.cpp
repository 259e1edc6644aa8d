#include "audio/sound/exercises/DroneSequencePreset.h"

#include "audio/sound/exercises/ExerciseNotes.h"
#include "audio/sound/exercises/ExerciseWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace QuorAudio
{

namespace
{
    constexpr int up = 1, down = -1;

    /** The run shape of one scale exercise, worked out once before the notes are placed. */
    struct ScaleRun
    {
        std::vector<float> asc, desc;   // interval lists, cents
        int S = 0, Sd = 0;              // the scale's degree counts, clamped to the lists
        int A = 0, D = 0;               // degrees in use up and down
        double P = 12.0;                // period in semitones
        int O = 1;                      // octaves
        int ascExtra = 0, descExtra = 0;
        bool partial = false, noTop = false, tonicGuard = false, repeatTop = false;
        int firstDirection = up;
        int segments = 1, N = 0, T = 0;

        /** Semitones above the period's start of a degree x in direction d; the octave o is
            carried when x leaves [0, Z). */
        double degreePitch (long long x, int d, int Z, int o) const
        {
            if (Z <= 0)
                return (o + 1) * P;

            // Each whole period below 0 or above Z moves the octave against or with d.
            const long long periods = x >= 0 ? x / Z : -((-(long long) x + Z - 1) / Z);
            const auto degree = (size_t) ((long long) x - periods * Z);
            const double octave = (double) o + (double) (periods * d);

            return d == up ? (octave + 1) * P + asc[degree] * 0.01
                           : (octave + 1) * P - desc[degree] * 0.01;
        }
    };

    int countEntriesUpTo (const std::vector<float>& list, int lastIndex, double cents)
    {
        int n = 0;
        for (int i = 1; i <= lastIndex && i < (int) list.size() && list[(size_t) i] <= cents; ++i)
            ++n;
        return n;
    }
}

void DroneSequencePreset::generateScaleExercise (bool looping, int beatUnitCode)
{
    ExerciseWriter w (*this, beatUnitCode);
    ScaleRun run;

    // Degree counts are read from files apart from the lists: clamp them to the lists, and
    // derive a descending list when the stored one cannot serve.
    run.asc = scale.intervals;

    if (run.asc.empty())
        return;

    run.desc = scale.descIntervals;
    run.S = std::clamp (scale.use_count, 0, (int) run.asc.size() - 1);
    run.Sd = std::clamp (scale.use_desc_count, 0, (int) run.desc.size() - 1);

    if (run.desc.size() < run.asc.size() || run.Sd < 1)
    {
        ScaleInfo derived = scale;
        derived.computeDescIntervals();
        run.desc = derived.descIntervals;
        run.Sd = std::max (0, std::min (run.S, (int) run.desc.size() - 1));
    }

    // A run that turns inside a segment goes on in the other direction with the wrap it took
    // at the segment start, so each count indexes both lists: a longer descending list read
    // from a file must not carry its count past the end of the ascending one.
    run.Sd = std::min (run.Sd, (int) run.asc.size() - 1);

    run.A = run.S;
    run.D = run.Sd;

    if (run.A < 1)
        return;

    const double period = scale.cents_in_octave > 0.0f ? scale.cents_in_octave : run.asc.back();
    run.P = period * 0.01;
    const double tonic = (root_octave + 1) * run.P + root_key;

    const bool seamless = looping && ! w.transposing && (pattern_id == 2 || pattern_id == 3)
                       && first_note_length_id < 0 && last_note_length_id < 0
                       && ! ensure_last && end_rest_beats == 0.0f;
    const bool joined = (pattern_id == 2 || pattern_id == 3)
                     && (w.sections.size() >= 2 || w.passes >= 2) && ! ensure_last;
    run.noTop = scale.no_octave;

    // Range
    if (octaves == -2 || octaves == -1 || octaves == -12)
    {
        const double limit = octaves == -2 ? 750.0 : octaves == -1 ? 550.0 : 50.0;

        for (int i = 0; i < (int) run.asc.size(); ++i)
        {
            if (run.asc[(size_t) i] > limit)
            {
                run.A = run.D = std::min (i, std::min (run.S, run.Sd));
                break;
            }
        }

        run.O = 1;
        run.partial = true;
        run.noTop = true;
    }
    else
    {
        const int extra = std::clamp (range_interval, 0, ExerciseWriter::maxRangeInterval);
        run.O = std::clamp (octaves, 0, ExerciseWriter::maxOctaves) + extra / 12;
        const double c = (extra % 12) * 100 + 0.001;
        run.ascExtra = countEntriesUpTo (run.asc, run.A - 1, c);
        run.descExtra = countEntriesUpTo (run.desc, run.D - 1, c);
    }

    if (run.A < 1 || run.D < 1)
        return;

    // Run shape
    const int h = run.A * run.O;
    const int rtr = return_to_root ? 1 : 0;
    const int part = run.partial ? 1 : 0;
    const int S = run.S;

    switch (pattern_id)
    {
        case 0:
        case 1:
            run.firstDirection = pattern_id == 0 ? up : down;
            run.segments = run.O + 1;
            run.N = (pattern_id == 0 ? h + run.ascExtra : run.D * run.O + run.descExtra) + (return_to_root ? 0 : 1);
            if (S == 4)  run.noTop = true;
            if (S == 14) run.tonicGuard = true;
            break;

        case 2:
        case 3:
        {
            run.firstDirection = pattern_id == 2 ? up : down;
            run.segments = 2 * run.O + 1;
            int n = 2 * h + 1, t = h + 1;

            // A scale that does not repeat at the octave leaves out the top: the run turns
            // after h notes, as the four-note shapes below do. (Turning one note later, at the
            // top that is left out, would carry the octave twice and run off the range.)
            if (scale.no_octave && ! run.partial && S != 3 && S != 4 && S != 14)
            {
                n = 2 * h;
                t = h;
            }

            if (pattern_id == 2)
            {
                if (S == 4 && ! run.partial)              { n = 2 * h; t = h; run.noTop = true; }
                if (S == 14 && double_len_tonic)         { n = 2 * h + 2; run.tonicGuard = run.repeatTop = true; }
            }
            else
            {
                if (S == 3 && ! run.partial)              { n = 2 * h + 2; run.repeatTop = true; }
                if (S == 4 && ! run.partial)              { t = h; run.noTop = run.repeatTop = true; }
                if (S == 14 && double_len_tonic)         { n = 2 * h + 2; run.tonicGuard = run.repeatTop = true; }
            }

            run.N = n - rtr - part;
            run.T = t - rtr - part;
            break;
        }

        default:
            return;
    }

    if (run.noTop)
        run.N -= 1;

    // Opening key
    const bool minor = scale_name.contains ("Minor");
    sequence.key_changes[{}] = KeyChange { root_key, ExerciseNotes::keySignature (root_key, minor) >= 0, minor, 0 };
    sequence.root_key = root_key;

    // The moving start is kept within a few periods' worth of degrees per run.
    const int increment = std::clamp (incr_degree, -ExerciseWriter::maxDegreeStep, ExerciseWriter::maxDegreeStep);
    const int runs = increment != 0
                   ? std::clamp ((S * std::clamp (incr_octlimit, 0, ExerciseWriter::maxOctaves) + 1) / std::abs (increment), 1, ExerciseWriter::maxRuns)
                   : 1;

    for (int pass = 0; pass < w.passes && ! w.full(); ++pass)
    {
        for (size_t s = 0; s < w.sections.size() && ! w.full(); ++s)
        {
            const int c = w.sections[s];
            const double len = w.lengthOf (c);
            const int firstCode = first_note_length_id >= 0 ? first_note_length_id : c;
            const int lastCode = last_note_length_id >= 0 ? last_note_length_id : c;
            const bool final = pass == w.passes - 1 && s + 1 == w.sections.size();
            const int M = (final && seamless) || (! final && joined) ? run.N - 1 : run.N;
            int start = start_degree % S;

            // Galamian opening turn
            std::array<float, 3> turnNotes {};
            const bool galamian = galamian_turnaround && run.A > 3;

            if (galamian)
            {
                const int d = run.firstDirection;
                const int W = d == up ? run.A : run.D;
                const std::array<int, 3> offsets { 0, 2, 1 };

                for (size_t i = 0; i < 3; ++i)
                {
                    turnNotes[i] = (float) (run.degreePitch (offsets[i] + (long long) start * d, d, W, root_octave) + root_key);
                    w.placePlain (turnNotes[i], len);
                }
            }

            // Places one degree (pitch above the period start) with its code.
            auto placeDegree = [&] (double pitch, int code, int k, int v, int t)
            {
                const auto q = (float) (pitch + root_key);

                if (return_to_root)
                {
                    w.placeNote (code, (float) tonic);
                    w.placeNote (code, q);

                    if (double_len_tonic)
                    {
                        w.placeNote (code, (float) tonic);
                        w.placeNote (code, -1.0f, 1.0, 1);
                    }
                }
                else
                {
                    const bool doubled = k == 0 && double_len_tonic
                                      && (! run.tonicGuard || v == t - 1 || v == M - 1);
                    w.placeNote (code, q, doubled ? 2.0 : 1.0);
                }
            };

            bool turned = false;

            for (int r = 0; r < runs && ! w.full(); ++r)
            {
                int o = root_octave, d = run.firstDirection, t = run.T, v = 0, skip = 0;
                bool held = false, ended = false;
                int Y = d == up ? run.A : run.D;

                for (int j = 0; j < run.segments && ! ended && ! w.full(); ++j)
                {
                    const int Z = d == up ? run.S : run.Sd;

                    for (int k = (return_to_root && j == 0) ? 1 : 0; k < Y; ++k)
                    {
                        if (turned)
                        {
                            if (k == 0 && run.noTop)
                            {
                                skip = run.partial ? (Z - Y) + 1 : 0;
                                k = run.partial ? 1 : 2;
                            }
                            turned = false;

                            if (k >= Y)
                                break;
                        }

                        const double pitch = run.degreePitch ((long long) k + (long long) d * start + skip, d, Z, o);
                        int code = c;

                        if (first_note_length_id >= 0 && k == 0 && j == 0)
                            code = firstCode;
                        else if (last_note_length_id >= 0 && final && ! seamless
                                 && ((k == Y - 1 && j == run.segments - 1) || v == M - 1))
                            code = lastCode;

                        placeDegree (pitch, code, k, v, t);

                        if (++v >= M)
                        {
                            ended = true;
                            break;
                        }

                        if (t > 0 && v >= t)
                        {
                            if (run.repeatTop && ! held)
                            {
                                --k;
                                held = true;
                            }
                            else
                            {
                                if (run.partial || run.noTop)
                                    o += 2 * d;

                                d = -d;
                                Y = d == up ? run.A : run.D;
                                t = 0;
                                turned = true;
                                held = false;
                            }
                            skip = 0;
                        }
                    }

                    o += d;
                }

                if (increment == 0)
                    break;

                start += increment;
            }

            // Closing turn
            if (galamian)
            {
                if (! looping || w.transposing)
                {
                    for (auto it = sequence.notes.rbegin(); it != sequence.notes.rend(); ++it)
                    {
                        if (! it->second.fermata)
                        {
                            w.position.addBeats (-it->second.lengthInBeats (1), 1);
                            sequence.notes.erase (std::next (it).base());
                            break;
                        }
                    }
                }

                const float shift = pattern_id == 0 ? 12.0f * run.O : pattern_id == 1 ? -12.0f * run.O : 0.0f;

                for (auto n : turnNotes)
                    w.placePlain (n + shift, len);

                if (! looping || w.transposing)
                    w.placePlain (turnNotes[0] + shift, len);
            }

            if (final && (end_rest_beats > 0.0f || pad_rests_bar))
                addEndRests (w.position, w.unit);
        }
    }

    w.addDrones ({}, (float) tonic);
}

} // namespace QuorAudio
