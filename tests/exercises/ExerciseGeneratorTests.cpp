#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/exercises/ExerciseNotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace QuorAudio;

namespace
{
    struct Placed
    {
        double at;
        float note;
        double length;
        bool operator== (const Placed& o) const
        {
            return std::abs (at - o.at) < 1e-9 && note == o.note && std::abs (length - o.length) < 1e-9;
        }
    };

    std::ostream& operator<< (std::ostream& os, const Placed& p)
    {
        return os << "(" << p.at << ": " << p.note << " len " << p.length << ")";
    }

    /** Every note and rest that is not a drone, in order. */
    std::vector<Placed> melody (const DroneSequence& s)
    {
        std::vector<Placed> out;
        for (const auto& [pos, n] : s.notes)
            if (! n.fermata)
                out.push_back ({ pos.absoluteBeats (1), n.note, n.lengthInBeats (1) });
        return out;
    }

    /** The pitches of the sounding notes (no rests, no drones). */
    std::vector<float> pitches (const DroneSequence& s)
    {
        std::vector<float> out;
        for (const auto& [pos, n] : s.notes)
            if (! n.fermata && ! n.isRest())
                out.push_back (n.note);
        return out;
    }

    /** One note per beat from beat 0. */
    std::vector<Placed> everyBeat (const std::vector<float>& notes, double length = 1.0)
    {
        std::vector<Placed> out;
        for (size_t i = 0; i < notes.size(); ++i)
            out.push_back ({ (double) i * length, notes[i], length });
        return out;
    }

    ScaleInfo majorScale()
    {
        ScaleInfo s;
        s.name = "Major";
        s.intervals = { 0, 200, 400, 500, 700, 900, 1100, 1200 };
        s.descIntervals = { 0, 100, 300, 500, 700, 800, 1000, 1200 };
        s.use_count = s.use_desc_count = 7;
        return s;
    }

    DroneSequencePreset scaleExercise (int pattern)
    {
        DroneSequencePreset p;
        p.scale = majorScale();
        p.pattern_id = pattern;
        p.pad_rests_bar = false;
        return p;
    }
}

//==============================================================================
TEST (ExerciseNotes, NoteLengthPatterns)
{
    EXPECT_DOUBLE_EQ (ExerciseNotes::noteLengthInQuarters (0), 4.0);
    EXPECT_DOUBLE_EQ (ExerciseNotes::noteLengthInQuarters (4), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ (ExerciseNotes::noteLengthInQuarters (170), 1.0);

    struct Case { int code; std::vector<std::pair<bool, double>> elements; };
    const Case cases[] = {
        { 2,   { { true, 1.0 } } },
        { 170, { { true, 0.75 }, { false, 0.25 } } },
        { 218, { { false, 0.25 }, { true, 0.25 }, { false, 0.25 }, { true, 0.25 } } },
        { 307, { { true, 2.0 / 3.0 }, { false, 1.0 / 3.0 } } },
        { 552, { { true, 0.25 }, { true, 0.5 }, { true, 0.25 } } },
        { 999, {} },
    };

    for (const auto& c : cases)
    {
        const auto got = ExerciseNotes::buildNoteLengthPattern (c.code, 0.5, 62.0f);   // a half-note beat
        ASSERT_EQ (got.size(), c.elements.size()) << c.code;
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ (got[i].note, c.elements[i].first ? 62.0f : -1.0f) << c.code << " " << i;
            EXPECT_DOUBLE_EQ (got[i].lenBeat, c.elements[i].second / 0.5) << c.code << " " << i;
            EXPECT_FALSE (got[i].fermata);
            EXPECT_EQ (got[i].velocity, -1.0f);
        }
    }
}

TEST (ExerciseNotes, HarmonicSeriesAndKeySignatures)
{
    std::vector<float> p;
    EXPECT_EQ (ExerciseNotes::buildHarmonicSeriesNotes (40, { 1, 7 }, true, p), 7);
    EXPECT_EQ (p, (std::vector<float> { 52, 59, 64, 68, 71, 74, 76 }));
    p.clear();
    EXPECT_EQ (ExerciseNotes::buildHarmonicSeriesNotes (40, { 3, 1, 2 }, true, p), 4);
    EXPECT_EQ (p, (std::vector<float> { 64, 59, 52, 59 }));
    p.clear();
    EXPECT_EQ (ExerciseNotes::buildHarmonicSeriesNotes (40, { 0, 15, 20 }, false, p), 3);
    EXPECT_EQ (p, (std::vector<float> { 40, 88, 40 }));
    EXPECT_EQ (ExerciseNotes::buildHarmonicSeriesNotes (40, { 4 }, true, p), 0);

    EXPECT_EQ (ExerciseNotes::keySignature (0, false), 0);
    EXPECT_EQ (ExerciseNotes::keySignature (5, false), -1);
    EXPECT_EQ (ExerciseNotes::keySignature (18, false), 6);
    EXPECT_EQ (ExerciseNotes::keySignature (9, true), 0);
    EXPECT_EQ (ExerciseNotes::keySignature (8, true), -7);
    EXPECT_EQ (ExerciseNotes::keySignature (-3, false), 0);
}

//==============================================================================
TEST (ScaleExercise, GoldenRuns)
{
    struct Case
    {
        const char* what;
        int pattern;
        int octaves;
        bool looping;
        std::vector<float> notes;
    };

    const Case cases[] = {
        { "up/down", 2, 1, false, { 60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65, 64, 62, 60 } },
        { "up/down looping", 2, 1, true, { 60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65, 64, 62 } },
        { "up", 0, 1, false, { 60, 62, 64, 65, 67, 69, 71, 72 } },
        { "down", 1, 1, false, { 60, 59, 57, 55, 53, 52, 50, 48 } },
        { "down/up", 3, 1, false, { 60, 59, 57, 55, 53, 52, 50, 48, 50, 52, 53, 55, 57, 59, 60 } },
        { "to the fifth", 2, -2, false, { 60, 62, 64, 65, 67, 65, 64, 62, 60 } },
        { "tonic only", 2, -12, false, { 60 } },
        { "two octaves up", 0, 2, false, { 60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81, 83, 84 } },
        { "two octaves up/down", 2, 2, false, { 60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81, 83, 84,
                                                83, 81, 79, 77, 76, 74, 72, 71, 69, 67, 65, 64, 62, 60 } },
        { "two octaves down/up", 3, 2, false, { 60, 59, 57, 55, 53, 52, 50, 48, 47, 45, 43, 41, 40, 38, 36,
                                                38, 40, 41, 43, 45, 47, 48, 50, 52, 53, 55, 57, 59, 60 } },
    };

    for (const auto& c : cases)
    {
        auto p = scaleExercise (c.pattern);
        p.octaves = c.octaves;
        p.generateScaleExercise (c.looping, -1);
        EXPECT_EQ (melody (p.sequence), everyBeat (c.notes)) << c.what;
    }
}

TEST (ScaleExercise, ScalesWithoutTheOctaveLeaveOutTheTop)
{
    struct Case { int pattern; std::vector<float> notes; };
    const Case cases[] = {
        { 0, { 60, 62, 64, 65, 67, 69, 71 } },
        { 1, { 60, 59, 57, 55, 53, 52, 50 } },
        { 2, { 60, 62, 64, 65, 67, 69, 71, 69, 67, 65, 64, 62, 60 } },
        { 3, { 60, 59, 57, 55, 53, 52, 50, 52, 53, 55, 57, 59, 60 } },
    };

    for (const auto& c : cases)
    {
        auto p = scaleExercise (c.pattern);
        p.scale.no_octave = true;
        p.generateScaleExercise (false, -1);
        EXPECT_EQ (pitches (p.sequence), c.notes) << "pattern " << c.pattern;
    }
}

TEST (ScaleExercise, RangeReturnToRootAndDoubledTonic)
{
    auto p = scaleExercise (0);
    p.range_interval = 2;
    p.generateScaleExercise (false, -1);
    EXPECT_EQ (pitches (p.sequence), (std::vector<float> { 60, 62, 64, 65, 67, 69, 71, 72, 74 }));

    auto r = scaleExercise (0);
    r.return_to_root = true;
    r.generateScaleExercise (false, -1);
    EXPECT_EQ (melody (r.sequence), everyBeat ({ 60, 62, 60, 64, 60, 65, 60, 67, 60, 69, 60, 71, 60, 72 }));

    // The tonic at the start of each segment is held twice as long.
    auto d = scaleExercise (0);
    d.double_len_tonic = true;
    d.generateScaleExercise (false, -1);
    const auto m = melody (d.sequence);
    ASSERT_EQ (m.size(), 8u);
    EXPECT_EQ (m[0], (Placed { 0.0, 60, 2.0 }));
    EXPECT_EQ (m[1], (Placed { 2.0, 62, 1.0 }));
    EXPECT_EQ (m[7], (Placed { 8.0, 72, 2.0 }));
}

TEST (ScaleExercise, KeysOctavesAndOpeningKeyChange)
{
    struct Case { int key; const char* scale; bool sharp; bool minor; float first; };
    const Case cases[] = { { 0, "Major", true, false, 60 }, { 5, "Major", false, false, 65 },
                           { 9, "Natural Minor", true, true, 69 }, { 3, "Major", false, false, 63 } };

    for (const auto& c : cases)
    {
        auto p = scaleExercise (0);
        p.root_key = c.key;
        p.scale_name = c.scale;
        p.generateScaleExercise (false, -1);
        ASSERT_EQ (p.sequence.key_changes.size(), 1u);
        const auto& [pos, k] = *p.sequence.key_changes.begin();
        EXPECT_EQ (pos, SequencePosition {});
        EXPECT_EQ (k, (KeyChange { c.key, c.sharp, c.minor, 0 })) << c.key;
        EXPECT_EQ (p.sequence.root_key, c.key);
        EXPECT_EQ (pitches (p.sequence).front(), c.first);
    }

    auto low = scaleExercise (0);
    low.root_octave = 2;
    low.generateScaleExercise (false, -1);
    EXPECT_EQ (pitches (low.sequence).front(), 36.0f);
}

TEST (ScaleExercise, SectionsUnitsEndRestsAndDrones)
{
    // Two sections (quarters, then eighths) against a quarter-note beat, joined at the turn.
    auto p = scaleExercise (0);
    p.NoteLengthList = { 2, 3 };
    p.generateScaleExercise (false, 2);
    auto m = melody (p.sequence);
    ASSERT_EQ (m.size(), 16u);
    EXPECT_EQ (m[7], (Placed { 7.0, 72, 1.0 }));
    EXPECT_EQ (m[8], (Placed { 8.0, 60, 0.5 }));
    EXPECT_EQ (m[15], (Placed { 11.5, 72, 0.5 }));

    // End rests: to the next quarter, then up to a whole bar of four quarters.
    auto r = scaleExercise (2);
    r.pad_rests_bar = true;
    r.end_rest_beats = 2.0f;
    r.generateScaleExercise (false, -1);
    m = melody (r.sequence);
    ASSERT_EQ (m.size(), 17u);   // 15 notes end at 15; 2 quarters of rest padded to 20
    EXPECT_EQ (m[15], (Placed { 15.0, -1, 1.0 }));
    EXPECT_EQ (m[16], (Placed { 16.0, -1, 4.0 }));

    // Drones sound from the start at the given level, with open length.
    auto d = scaleExercise (2);
    d.enable_drones = true;
    d.DroneIntervalList = { 0, 7 };
    d.drone_main_level = -6.0f;
    d.generateScaleExercise (true, -1);
    std::vector<std::pair<float, float>> drones;
    for (const auto& [pos, n] : d.sequence.notes)
    {
        if (! n.fermata)
            continue;
        EXPECT_EQ (pos, SequencePosition {});
        EXPECT_DOUBLE_EQ (n.lenBeat, DroneSequence::openFermataBeats);
        drones.push_back ({ n.note, n.velocity });
    }
    ASSERT_EQ (drones.size(), 2u);
    EXPECT_EQ (drones[0].first, 60.0f);
    EXPECT_EQ (drones[1].first, 67.0f);
    EXPECT_NEAR (drones[0].second, 0.501187f, 1e-5);
    int bars = 0;
    EXPECT_DOUBLE_EQ (d.sequence.getLengthInBeats (1, bars), 14.0);
}

TEST (ScaleExercise, GalamianTurnAndMovingStart)
{
    auto g = scaleExercise (0);
    g.galamian_turnaround = true;
    g.generateScaleExercise (false, -1);
    // Opening turn 60 64 62, the run, then the last note gives way to the turn a period up
    // and its first note once more.
    EXPECT_EQ (pitches (g.sequence),
               (std::vector<float> { 60, 64, 62, 60, 62, 64, 65, 67, 69, 71, 72, 76, 74, 72 }));

    auto s = scaleExercise (0);
    s.incr_degree = 1;
    s.incr_octlimit = 1;
    s.octaves = -2;
    s.generateScaleExercise (false, -1);
    const auto notes = pitches (s.sequence);
    ASSERT_GE (notes.size(), 10u);
    EXPECT_EQ (std::vector<float> (notes.begin(), notes.begin() + 10),
               (std::vector<float> { 60, 62, 64, 65, 67, 62, 64, 65, 67, 69 }));
}

TEST (ScaleExercise, BadCountsFromFilesStayInBounds)
{
    // use_count far beyond the lists, a missing descending list, huge repeats and ranges.
    auto p = scaleExercise (2);
    p.scale.use_count = 500;
    p.scale.use_desc_count = -3;
    p.scale.descIntervals.clear();
    p.octaves = 1000000;
    p.range_interval = 1 << 30;
    p.repeat_note = 1 << 30;
    p.sequence.auto_trans_mode = 1;
    p.sequence.auto_trans_repeat = 1 << 30;
    p.incr_degree = 1;
    p.incr_octlimit = 1 << 20;
    p.generateScaleExercise (false, -1);
    EXPECT_FALSE (p.sequence.notes.empty());
    EXPECT_LE (p.sequence.notes.size(), 200000u);

    auto m = scaleExercise (3);
    m.incr_degree = std::numeric_limits<int>::min();
    m.start_degree = std::numeric_limits<int>::max();
    m.galamian_turnaround = true;
    m.generateScaleExercise (false, -1);
    EXPECT_FALSE (m.sequence.notes.empty());

    // The other generators with hostile counts finish within the note budget too.
    DroneSequencePreset i;
    i.override_interval = 1;
    i.octaves = std::numeric_limits<int>::max();
    i.range_interval = std::numeric_limits<int>::max();
    i.root_octave = std::numeric_limits<int>::max();
    i.repeat_note = std::numeric_limits<int>::max();
    i.NoteLengthList.assign (100000, 5);
    i.end_rest_beats = 1.0e30f;
    i.generateIntervalExercise (false, -1);
    EXPECT_FALSE (i.sequence.notes.empty());
    EXPECT_LE (i.sequence.notes.size(), 200000u + 256u);   // the budget, then at most 1,024 quarters of end rest

    DroneSequencePreset h;
    h.HarmonicSeriesList = { 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() };
    h.HarmonicSeriesStartKeys.assign (100000, 40);
    h.enable_drones = true;
    h.DroneIntervalList.assign (100000, 7);
    h.generateHarmonicSeriesExercise (true, -1);
    EXPECT_FALSE (h.sequence.notes.empty());
    EXPECT_LE (h.sequence.notes.size(), 200000u);

    // A descending list longer than the ascending one (a file can hold any lists): the run
    // that turns upwards inside a segment stays on the ascending list and climbs to the top.
    auto l = scaleExercise (3);
    l.scale.descIntervals = { 0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200 };
    l.scale.use_desc_count = 12;
    l.octaves = 2;
    l.start_degree = 5;
    l.generateScaleExercise (false, -1);
    const auto climb = pitches (l.sequence);
    ASSERT_FALSE (climb.empty());
    const auto lowest = std::min_element (climb.begin(), climb.end());
    for (auto n = lowest; n + 1 != climb.end(); ++n)
        EXPECT_LT (*n, *(n + 1)) << "after note " << (n - climb.begin());

    auto e = scaleExercise (2);
    e.scale.intervals.clear();
    e.generateScaleExercise (false, -1);
    EXPECT_TRUE (e.sequence.notes.empty());
}

//==============================================================================
TEST (IntervalExercise, GoldenChains)
{
    struct Case { const char* what; int interval, pattern, octaves; bool looping; std::vector<float> notes; };
    const Case cases[] = {
        { "fourths up/down", 5, 2, 1, false, { 60, 65, 70, 65, 60 } },
        { "fourths up/down looping", 5, 2, 1, true, { 60, 65, 70, 65 } },
        { "fifths up", 7, 0, 1, false, { 60, 67 } },
        { "thirds down", 4, 1, 1, false, { 60, 56, 52, 48 } },
        { "thirds down/up", 4, 3, 1, false, { 60, 56, 52, 48, 52, 56, 60 } },
        { "octaves 0 spans 0.59", 2, 0, 0, false, { 60, 62, 64, 66 } },
        { "to the fourth", 2, 0, -1, false, { 60, 62, 64 } },
    };

    for (const auto& c : cases)
    {
        DroneSequencePreset p;
        p.override_interval = c.interval;
        p.pattern_id = c.pattern;
        p.octaves = c.octaves;
        p.pad_rests_bar = false;
        p.generateIntervalExercise (c.looping, -1);
        EXPECT_EQ (melody (p.sequence), everyBeat (c.notes)) << c.what;
        ASSERT_EQ (p.sequence.key_changes.size(), 1u) << c.what;
    }

    DroneSequencePreset none;
    none.override_interval = 0;
    none.enable_drones = true;
    none.DroneIntervalList = { 0 };
    none.generateIntervalExercise (false, -1);
    EXPECT_TRUE (none.sequence.notes.empty());
    EXPECT_TRUE (none.sequence.key_changes.empty());
}

TEST (IntervalExercise, FirstAndLastCodesRepeatsAndArticulation)
{
    DroneSequencePreset p;
    p.override_interval = 5;
    p.first_note_length_id = 1;     // a half note
    p.last_note_length_id = 0;      // a whole note
    p.repeat_note = 2;
    p.pad_rests_bar = false;
    p.generateIntervalExercise (true, 2);
    EXPECT_EQ (melody (p.sequence),
               (std::vector<Placed> { { 0, 60, 2 }, { 2, 60, 2 }, { 4, 65, 1 }, { 5, 65, 1 }, { 6, 70, 1 },
                                      { 7, 70, 1 }, { 8, 65, 1 }, { 9, 65, 1 }, { 10, 60, 4 }, { 14, 60, 4 } }));

    // Non-legato: each note sounds 0.75 of a beat, followed by a quarter rest.
    DroneSequencePreset a;
    a.override_interval = 7;
    a.pattern_id = 0;
    a.note_length_id = 170;
    a.pad_rests_bar = false;
    a.generateIntervalExercise (false, 2);
    EXPECT_EQ (melody (a.sequence),
               (std::vector<Placed> { { 0, 60, 0.75 }, { 0.75, -1, 0.25 }, { 1, 67, 0.75 }, { 1.75, -1, 0.25 } }));
}

TEST (EndRests, FillToQuarterAndBar)
{
    struct Case { double from; float endRest; bool pad; std::vector<Placed> rests; };
    const Case cases[] = {
        { 1.5, 0.0f, true, { { 1.5, -1, 0.5 }, { 2.0, -1, 2.0 } } },
        { 4.0, 0.0f, false, {} },
        { 4.0, 0.0f, true, {} },
        { 3.0, 0.0f, true, { { 3.0, -1, 1.0 } } },
        { 4.0, 6.0f, false, { { 4.0, -1, 4.0 }, { 8.0, -1, 2.0 } } },
        { 5.0, 2.0f, true, { { 5.0, -1, 1.0 }, { 6.0, -1, 2.0 } } },
    };

    for (const auto& c : cases)
    {
        DroneSequencePreset p;
        p.end_rest_beats = c.endRest;
        p.pad_rests_bar = c.pad;
        SequencePosition pos;
        pos.addBeats (c.from, 1);
        p.addEndRests (pos, 1.0);
        EXPECT_EQ (melody (p.sequence), c.rests) << c.from << " " << c.endRest;
    }

    // With an eighth-note beat the quantities are quarters: 3 beats = 1.5 quarters.
    DroneSequencePreset p;
    SequencePosition pos { 3, 0.0 };
    p.addEndRests (pos, 0.5);
    EXPECT_EQ (melody (p.sequence), (std::vector<Placed> { { 3, -1, 1 }, { 4, -1, 4 } }));
}

//==============================================================================
TEST (HarmonicSeriesExercise, SlursPerStartKey)
{
    DroneSequencePreset p;
    p.HarmonicSeriesStartKeys = { 46, 41 };
    p.pad_rests_bar = false;
    p.generateHarmonicSeriesExercise (false, -1);

    // The empty list is [1, 7]: the octave up to the eighth partial.
    EXPECT_EQ (pitches (p.sequence), (std::vector<float> { 58, 65, 70, 74, 77, 80, 82, 53, 60, 65, 69, 72, 75, 77 }));
    ASSERT_EQ (p.sequence.key_changes.size(), 2u);
    EXPECT_EQ (p.sequence.key_changes.begin()->second.key, 10);
    EXPECT_EQ (std::next (p.sequence.key_changes.begin())->first, (SequencePosition { 7, 0.0 }));
    EXPECT_EQ (std::next (p.sequence.key_changes.begin())->second.key, 5);

    // Listed partials only; a single entry x means [1, x]; drones over each block's key.
    DroneSequencePreset q;
    q.HarmonicSeriesStartKeys = { 40, 45 };
    q.HarmonicSeriesList = { 3 };
    q.harmonic_intermediate = false;
    q.enable_drones = true;
    q.DroneIntervalList = { 0 };
    q.generateHarmonicSeriesExercise (false, -1);
    EXPECT_EQ (pitches (q.sequence), (std::vector<float> { 52, 64, 57, 69 }));
    std::vector<Placed> drones;
    for (const auto& [pos, n] : q.sequence.notes)
        if (n.fermata)
            drones.push_back ({ pos.absoluteBeats (1), n.note, n.lengthInBeats (1) });
    EXPECT_EQ (drones, (std::vector<Placed> { { 0, 52, 4 }, { 4, 57, DroneSequence::openFermataBeats } }));

    DroneSequencePreset none;
    none.generateHarmonicSeriesExercise (false, -1);
    EXPECT_TRUE (none.sequence.notes.empty());
}

TEST (HarmonicSeriesExercise, SeamlessLoopDropsTheRepeatedPartial)
{
    DroneSequencePreset p;
    p.HarmonicSeriesStartKeys = { 40 };
    p.HarmonicSeriesList = { 1, 3, 1 };
    p.pad_rests_bar = false;
    p.generateHarmonicSeriesExercise (true, -1);
    EXPECT_EQ (pitches (p.sequence), (std::vector<float> { 52, 59, 64, 59 }));

    p.generateHarmonicSeriesExercise (false, -1);
    EXPECT_EQ (pitches (p.sequence), (std::vector<float> { 52, 59, 64, 59, 52 }));
}

TEST (HarmonicSeriesExercise, SectionsJoinOnlyWhereTheSlurReturns)
{
    // The empty list is [1, 7]: the octave up to the eighth partial, all seven in each section.
    DroneSequencePreset p;
    p.HarmonicSeriesStartKeys = { 40 };
    p.NoteLengthList = { 2, 3 };
    p.pad_rests_bar = false;
    p.generateHarmonicSeriesExercise (false, 2);
    EXPECT_EQ (melody (p.sequence),
               (std::vector<Placed> { { 0, 52, 1 }, { 1, 59, 1 }, { 2, 64, 1 }, { 3, 68, 1 }, { 4, 71, 1 }, { 5, 74, 1 },
                                      { 6, 76, 1 }, { 7, 52, 0.5 }, { 7.5, 59, 0.5 }, { 8, 64, 0.5 }, { 8.5, 68, 0.5 },
                                      { 9, 71, 0.5 }, { 9.5, 74, 0.5 }, { 10, 76, 0.5 } }));

    // A slur back down to where it began leaves its last note to the next section.
    p.HarmonicSeriesList = { 1, 3, 1 };
    p.generateHarmonicSeriesExercise (false, 2);
    EXPECT_EQ (pitches (p.sequence), (std::vector<float> { 52, 59, 64, 59, 52, 59, 64, 59, 52 }));
}
