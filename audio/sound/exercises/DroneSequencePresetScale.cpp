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
        double tonic = 0.0;             // pitch of the tonic
        bool seamless = false;          // the final section leaves its last degree to the loop's first
        bool joined = false;            // every other section leaves its last degree to the next
        int increment = 0, runs = 1;    // degrees the start moves per run, and the runs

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

    /** One section of a pass: its note-length codes and how many degrees it places. */
    struct ScaleSection
    {
        int c = 0;
        double len = 0.0;
        int firstCode = 0, lastCode = 0;
        bool final = false;
        int M = 0;                          // degrees placed per run
        int start = 0;                      // the moving start degree
        bool galamian = false;
        std::array<float, 3> turnNotes {};  // the opening turn, repeated at the close
    };

    /** Where a run stands: octave, direction, notes to the turn, notes placed, degrees skipped. */
    struct RunCursor
    {
        int o = 0, d = up, t = 0, v = 0, skip = 0;
        bool held = false, ended = false;
        int Y = 0;                          // degrees per segment in the current direction
    };

    /** False when the scale has no degree to run through. */
    bool readDegreeLists (const ScaleInfo& scale, ScaleRun& run)
    {
        // Degree counts are read from files apart from the lists: clamp them to the lists, and
        // derive a descending list when the stored one cannot serve.
        run.asc = scale.intervals;

        if (run.asc.empty())
            return false;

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

        return run.A >= 1;
    }

    /** False when the range leaves no degree in one direction. */
    bool setRange (const DroneSequencePreset& p, ScaleRun& run)
    {
        if (p.octaves == -2 || p.octaves == -1 || p.octaves == -12)
        {
            const double limit = p.octaves == -2 ? 750.0 : p.octaves == -1 ? 550.0 : 50.0;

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
            const int extra = std::clamp (p.range_interval, 0, ExerciseWriter::maxRangeInterval);
            run.O = std::clamp (p.octaves, 0, ExerciseWriter::maxOctaves) + extra / 12;
            const double c = (extra % 12) * 100 + 0.001;
            run.ascExtra = countEntriesUpTo (run.asc, run.A - 1, c);
            run.descExtra = countEntriesUpTo (run.desc, run.D - 1, c);
        }

        return run.A >= 1 && run.D >= 1;
    }

    void shapeOneWayRun (const DroneSequencePreset& p, ScaleRun& run, int h)
    {
        const int S = run.S;

        run.firstDirection = p.pattern_id == 0 ? up : down;
        run.segments = run.O + 1;
        run.N = (p.pattern_id == 0 ? h + run.ascExtra : run.D * run.O + run.descExtra) + (p.return_to_root ? 0 : 1);
        if (S == 4)  run.noTop = true;
        if (S == 14) run.tonicGuard = true;
    }

    void shapeTurningRun (const DroneSequencePreset& p, ScaleRun& run, int h)
    {
        const int rtr = p.return_to_root ? 1 : 0;
        const int part = run.partial ? 1 : 0;
        const int S = run.S;

        run.firstDirection = p.pattern_id == 2 ? up : down;
        run.segments = 2 * run.O + 1;
        int n = 2 * h + 1, t = h + 1;

        // A scale that does not repeat at the octave leaves out the top: the run turns
        // after h notes, as the four-note shapes below do. (Turning one note later, at the
        // top that is left out, would carry the octave twice and run off the range.)
        if (p.scale.no_octave && ! run.partial && S != 3 && S != 4 && S != 14)
        {
            n = 2 * h;
            t = h;
        }

        if (p.pattern_id == 2)
        {
            if (S == 4 && ! run.partial)              { n = 2 * h; t = h; run.noTop = true; }
            if (S == 14 && p.double_len_tonic)       { n = 2 * h + 2; run.tonicGuard = run.repeatTop = true; }
        }
        else
        {
            if (S == 3 && ! run.partial)              { n = 2 * h + 2; run.repeatTop = true; }
            if (S == 4 && ! run.partial)              { t = h; run.noTop = run.repeatTop = true; }
            if (S == 14 && p.double_len_tonic)       { n = 2 * h + 2; run.tonicGuard = run.repeatTop = true; }
        }

        run.N = n - rtr - part;
        run.T = t - rtr - part;
    }

    /** False for a pattern the generator does not know. */
    bool shapeRun (const DroneSequencePreset& p, ScaleRun& run)
    {
        const int h = run.A * run.O;

        switch (p.pattern_id)
        {
            case 0:
            case 1:
                shapeOneWayRun (p, run, h);
                break;

            case 2:
            case 3:
                shapeTurningRun (p, run, h);
                break;

            default:
                return false;
        }

        if (run.noTop)
            run.N -= 1;

        return true;
    }

    void setOpeningKey (DroneSequencePreset& p)
    {
        const bool minor = p.scale_name.contains ("Minor");
        p.sequence.key_changes[{}] = KeyChange { p.root_key, ExerciseNotes::keySignature (p.root_key, minor) >= 0, minor, 0 };
        p.sequence.root_key = p.root_key;
    }

    void setMovingStart (const DroneSequencePreset& p, ScaleRun& run)
    {
        // The moving start is kept within a few periods' worth of degrees per run.
        run.increment = std::clamp (p.incr_degree, -ExerciseWriter::maxDegreeStep, ExerciseWriter::maxDegreeStep);
        run.runs = run.increment != 0
                 ? std::clamp ((run.S * std::clamp (p.incr_octlimit, 0, ExerciseWriter::maxOctaves) + 1) / std::abs (run.increment), 1, ExerciseWriter::maxRuns)
                 : 1;
    }

    ScaleSection sectionOf (const DroneSequencePreset& p, const ExerciseWriter& w, const ScaleRun& run, int pass, size_t s)
    {
        ScaleSection section;
        section.c = w.sections[s];
        section.len = w.lengthOf (section.c);
        section.firstCode = p.first_note_length_id >= 0 ? p.first_note_length_id : section.c;
        section.lastCode = p.last_note_length_id >= 0 ? p.last_note_length_id : section.c;
        section.final = pass == w.passes - 1 && s + 1 == w.sections.size();
        section.M = (section.final && run.seamless) || (! section.final && run.joined) ? run.N - 1 : run.N;
        section.start = p.start_degree % run.S;
        section.galamian = p.galamian_turnaround && run.A > 3;
        return section;
    }

    /** Galamian opening turn */
    void placeOpeningTurn (const DroneSequencePreset& p, ExerciseWriter& w, const ScaleRun& run, ScaleSection& section)
    {
        const int d = run.firstDirection;
        const int W = d == up ? run.A : run.D;
        const std::array<int, 3> offsets { 0, 2, 1 };

        for (size_t i = 0; i < 3; ++i)
        {
            section.turnNotes[i] = (float) (run.degreePitch (offsets[i] + (long long) section.start * d, d, W, p.root_octave) + p.root_key);
            w.placePlain (section.turnNotes[i], section.len);
        }
    }

    /** Places one degree (pitch above the period start) with its code. */
    void placeDegree (const DroneSequencePreset& p, ExerciseWriter& w, const ScaleRun& run, const ScaleSection& section,
                      double pitch, int code, int k, int v, int t)
    {
        const auto q = (float) (pitch + p.root_key);

        if (p.return_to_root)
        {
            w.placeNote (code, (float) run.tonic);
            w.placeNote (code, q);

            if (p.double_len_tonic)
            {
                w.placeNote (code, (float) run.tonic);
                w.placeNote (code, -1.0f, 1.0, 1);
            }
        }
        else
        {
            const bool doubled = k == 0 && p.double_len_tonic
                              && (! run.tonicGuard || v == t - 1 || v == section.M - 1);
            w.placeNote (code, q, doubled ? 2.0 : 1.0);
        }
    }

    int codeOf (const DroneSequencePreset& p, const ScaleRun& run, const ScaleSection& section, const RunCursor& r, int j, int k)
    {
        if (p.first_note_length_id >= 0 && k == 0 && j == 0)
            return section.firstCode;

        if (p.last_note_length_id >= 0 && section.final && ! run.seamless
            && ((k == r.Y - 1 && j == run.segments - 1) || r.v == section.M - 1))
            return section.lastCode;

        return section.c;
    }

    /** After a turn, a run that leaves out its top skips past it; false when that leaves no
        degree in the segment. */
    bool resumeAfterTurn (const ScaleRun& run, int Z, RunCursor& r, int& k)
    {
        if (k == 0 && run.noTop)
        {
            r.skip = run.partial ? (Z - r.Y) + 1 : 0;
            k = run.partial ? 1 : 2;
        }

        return k < r.Y;
    }

    /** At the top the run holds it once more (repeatTop) or turns. */
    void turnAtTop (const ScaleRun& run, RunCursor& r, int& k, bool& turned)
    {
        if (run.repeatTop && ! r.held)
        {
            --k;
            r.held = true;
        }
        else
        {
            if (run.partial || run.noTop)
                r.o += 2 * r.d;

            r.d = -r.d;
            r.Y = r.d == up ? run.A : run.D;
            r.t = 0;
            turned = true;
            r.held = false;
        }
        r.skip = 0;
    }

    /** One run from the section's start degree; turned carries over into the next run. */
    void placeRun (const DroneSequencePreset& p, ExerciseWriter& w, const ScaleRun& run, const ScaleSection& section, bool& turned)
    {
        RunCursor r;
        r.o = p.root_octave;
        r.d = run.firstDirection;
        r.t = run.T;
        r.Y = r.d == up ? run.A : run.D;

        for (int j = 0; j < run.segments && ! r.ended && ! w.full(); ++j)
        {
            const int Z = r.d == up ? run.S : run.Sd;

            for (int k = (p.return_to_root && j == 0) ? 1 : 0; k < r.Y; ++k)
            {
                if (turned)
                {
                    turned = false;

                    if (! resumeAfterTurn (run, Z, r, k))
                        break;
                }

                const double pitch = run.degreePitch ((long long) k + (long long) r.d * section.start + r.skip, r.d, Z, r.o);
                placeDegree (p, w, run, section, pitch, codeOf (p, run, section, r, j, k), k, r.v, r.t);

                if (++r.v >= section.M)
                {
                    r.ended = true;
                    break;
                }

                if (r.t > 0 && r.v >= r.t)
                    turnAtTop (run, r, k, turned);
            }

            r.o += r.d;
        }
    }

    void placeRuns (const DroneSequencePreset& p, ExerciseWriter& w, const ScaleRun& run, ScaleSection& section)
    {
        bool turned = false;

        for (int r = 0; r < run.runs && ! w.full(); ++r)
        {
            placeRun (p, w, run, section, turned);

            if (run.increment == 0)
                break;

            section.start += run.increment;
        }
    }

    /** Closing turn */
    void placeClosingTurn (DroneSequencePreset& p, ExerciseWriter& w, const ScaleRun& run, const ScaleSection& section, bool looping)
    {
        if (! looping || w.transposing)
        {
            for (auto it = p.sequence.notes.rbegin(); it != p.sequence.notes.rend(); ++it)
            {
                if (! it->second.fermata)
                {
                    w.position.addBeats (-it->second.lengthInBeats (1), 1);
                    p.sequence.notes.erase (std::next (it).base());
                    break;
                }
            }
        }

        const float shift = p.pattern_id == 0 ? 12.0f * run.O : p.pattern_id == 1 ? -12.0f * run.O : 0.0f;

        for (auto n : section.turnNotes)
            w.placePlain (n + shift, section.len);

        if (! looping || w.transposing)
            w.placePlain (section.turnNotes[0] + shift, section.len);
    }

    void placeSection (DroneSequencePreset& p, ExerciseWriter& w, const ScaleRun& run, bool looping, int pass, size_t s)
    {
        auto section = sectionOf (p, w, run, pass, s);

        if (section.galamian)
            placeOpeningTurn (p, w, run, section);

        placeRuns (p, w, run, section);

        if (section.galamian)
            placeClosingTurn (p, w, run, section, looping);

        if (section.final && (p.end_rest_beats > 0.0f || p.pad_rests_bar))
            p.addEndRests (w.position, w.unit);
    }
}

void DroneSequencePreset::generateScaleExercise (bool looping, int beatUnitCode)
{
    ExerciseWriter w (*this, beatUnitCode);
    ScaleRun run;

    if (! readDegreeLists (scale, run))
        return;

    const double period = scale.cents_in_octave > 0.0f ? scale.cents_in_octave : run.asc.back();
    run.P = period * 0.01;
    run.tonic = (root_octave + 1) * run.P + root_key;

    run.seamless = looping && ! w.transposing && (pattern_id == 2 || pattern_id == 3)
                && first_note_length_id < 0 && last_note_length_id < 0
                && ! ensure_last && end_rest_beats == 0.0f;
    run.joined = (pattern_id == 2 || pattern_id == 3)
              && (w.sections.size() >= 2 || w.passes >= 2) && ! ensure_last;
    run.noTop = scale.no_octave;

    if (! setRange (*this, run) || ! shapeRun (*this, run))
        return;

    setOpeningKey (*this);
    setMovingStart (*this, run);

    for (int pass = 0; pass < w.passes && ! w.full(); ++pass)
        for (size_t s = 0; s < w.sections.size() && ! w.full(); ++s)
            placeSection (*this, w, run, looping, pass, s);

    w.addDrones ({}, (float) run.tonic);
}

} // namespace QuorAudio
