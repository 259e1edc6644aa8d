/*
 * Pins down the arithmetic of a sequence laid out by bar and beat: normalising positions, fitting
 * drone lengths to their neighbours, looking up keys and dynamics, measuring length and cycling
 * through transpositions. Sequences are built through addNote from small helper notes and then
 * read back through the public notes container or the query methods. The number of beats per bar
 * is an argument of the calls, so one sequence has to be given a consistent meter unless a change
 * of meter is what is being tested. Each test builds its own objects, so nothing carries over. The
 * last test covers the indexed list of presets and its fallback.
 */
#include "audio/sound/exercises/DroneSequence.h"
#include "audio/sound/exercises/DroneSequencePresetGroup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QuorAudio;

namespace
{
    SequenceNote plain (float pitch, double beats)
    {
        SequenceNote n;
        n.note = pitch;
        n.lenBeat = beats;
        return n;
    }

    // No length is set here, because addNote works out a drone's length from the drones around it.
    SequenceNote drone (float pitch)
    {
        SequenceNote n;
        n.note = pitch;
        n.fermata = true;
        return n;
    }

    std::vector<float> offsets (const DroneSequence& s, int count)
    {
        std::vector<float> out;
        for (int i = 0; i < count; ++i)
            out.push_back (s.getAutoTransposeOffset (i));
        return out;
    }
}

TEST (SequencePosition, AddBeatsNormalisesBothWays)
{
    struct Case { int bar; double beat; double add; int perBar; int wantBar; double wantBeat; };
    // The beat always ends up from 0 to below perBar, so the bar rounds downwards, also below
    // zero. In the fifth case 0.25 - 9 = -8.75 beats, which is bar -3 (-9 beats) plus 0.25.
    const Case cases[] = {
        { 0, 0.0, 5.5, 4, 1, 1.5 },
        { 2, 3.0, 1.0, 4, 3, 0.0 },
        { 1, 0.5, -1.0, 4, 0, 3.5 },
        { 0, 0.0, -4.0, 4, -1, 0.0 },
        { 0, 0.25, -9.0, 3, -3, 0.25 },
        { 7, 0.0, 0.75, 1, 7, 0.75 },
    };

    for (const auto& c : cases)
    {
        SequencePosition p { c.bar, c.beat };
        p.addBeats (c.add, c.perBar);
        EXPECT_EQ (p.bar, c.wantBar) << c.bar << " " << c.beat << " + " << c.add;
        // Exact comparison works because all these beats are binary fractions.
        EXPECT_DOUBLE_EQ (p.beat, c.wantBeat) << c.bar << " " << c.beat << " + " << c.add;
    }
}

TEST (DroneSequence, AddNoteSkipsDuplicatesAndKeepsInsertionOrder)
{
    DroneSequence s;
    s.addNote ({ 0, 1.0 }, plain (60, 1), 4);
    s.addNote ({ 0, 1.0 }, plain (64, 1), 4);
    // The length plays no part in the comparison, and the note already there wins: its length of 1
    // is checked at the end.
    s.addNote ({ 0, 1.0 }, plain (60, 2), 4);   // same pitch, same flag: dropped
    s.addNote ({ 0, 1.0 }, drone (60), 4);      // a drone of the same pitch is kept
    s.addNote ({ 0, 1.0 }, plain (55, 1), 4);

    ASSERT_EQ (s.notes.size(), 4u);
    std::vector<float> order;
    for (const auto& [pos, n] : s.notes)
        order.push_back (n.note);
    EXPECT_EQ (order, (std::vector<float> { 60, 64, 60, 55 }));
    EXPECT_DOUBLE_EQ (s.notes.begin()->second.lenBeat, 1.0);
}

TEST (DroneSequence, FermataLengthsFollowTheNextDrone)
{
    DroneSequence s;
    // With one beat per bar, bar numbers equal beats, so the expected lengths can be read straight
    // from the positions.
    s.addNote ({ 0, 0.0 }, drone (48), 1);
    EXPECT_DOUBLE_EQ (s.notes.begin()->second.lenBeat, DroneSequence::openFermataBeats);

    // A later drone cuts the one still sounding.
    s.addNote ({ 8, 0.0 }, drone (50), 1);
    auto it = s.notes.begin();
    EXPECT_DOUBLE_EQ (it->second.lenBeat, 8.0);
    EXPECT_EQ (it->second.lenBar, 0);
    EXPECT_DOUBLE_EQ (std::next (it)->second.lenBeat, DroneSequence::openFermataBeats);

    // A drone placed before an existing one lasts until it; one at the same place takes its length.
    s.addNote ({ 4, 0.0 }, drone (43), 1);
    s.addNote ({ 8, 0.0 }, drone (55), 1);
    std::vector<std::pair<float, double>> got;
    for (const auto& [pos, n] : s.notes)
        got.push_back ({ n.note, n.lenBeat });
    // The drone at 4 shortens the first from 8 beats to 4 and itself lasts 8 - 4 = 4 beats. The
    // two drones at 8 do not cut each other; both stay open.
    const std::vector<std::pair<float, double>> want { { 48.0f, 4.0 }, { 43.0f, 4.0 }, { 50.0f, DroneSequence::openFermataBeats },
                                                       { 55.0f, DroneSequence::openFermataBeats } };
    EXPECT_EQ (got, want);
}

TEST (DroneSequence, KeyChangesAndDynamics)
{
    DroneSequence s;
    KeyChange k;
    EXPECT_FALSE (s.getKeyChangeAt ({ 0, 0 }, 4, k));

    s.setKeyChangeAt ({ 2, 0 }, 4, KeyChange { 7, true, false, 0 });
    s.setKeyChangeAt ({ 4, 0 }, 4, KeyChange { 7, true, false, 0 });   // already in force: nothing added
    s.setKeyChangeAt ({ 6, 0 }, 4, KeyChange { 5, false, false, 0 });
    EXPECT_EQ (s.key_changes.size(), 2u);

    ASSERT_TRUE (s.getKeyChangeAt ({ 0, 1 }, 4, k));    // before the first: the first
    EXPECT_EQ (k.key, 7);
    ASSERT_TRUE (s.getKeyChangeAt ({ 6, 0 }, 4, k));
    EXPECT_EQ (k.key, 5);
    s.setKeyChangeAt ({ 6, 0 }, 4, KeyChange { 2, true, true, 1 });   // same position: overwritten
    // Between and after changes, the latest one at or before the position applies, here that of
    // bar 6.
    ASSERT_TRUE (s.getKeyChangeAt ({ 9, 3 }, 4, k));
    EXPECT_EQ (k, (KeyChange { 2, true, true, 1 }));

    s.dynamics[{ 1, 0.0 }] = DynamicChange { 0.2f, 0.6f, 4.0 };
    DynamicChange d;
    float level = 0;
    // Unlike a key change, a dynamic does not reach back before its own position, so the lookup
    // fails here.
    EXPECT_FALSE (s.getDynamicAt ({ 0, 2.0 }, 4, d, level));
    // Two beats into a four-beat ramp from 0.2 to 0.6 is halfway: 0.2 + 0.4 * 2 / 4 = 0.4.
    ASSERT_TRUE (s.getDynamicAt ({ 1, 2.0 }, 4, d, level));
    EXPECT_NEAR (level, 0.4f, 1e-6);
    ASSERT_TRUE (s.getDynamicAt ({ 3, 0.0 }, 4, d, level));   // past the ramp: the start value
    EXPECT_FLOAT_EQ (level, 0.2f);
}

TEST (DroneSequence, LengthInBeatsSkipsDronesAndFollowsPosMode)
{
    DroneSequence s;
    // Starts at -1 so that the 0 expected below proves the call writes the bar count even when
    // only drones are present.
    int bars = -1;
    s.addNote ({ 0, 0.0 }, drone (48), 4);
    EXPECT_EQ (s.getLengthInBeats (4, bars), 0.0);
    EXPECT_EQ (bars, 0);

    s.addNote ({ 1, 2.0 }, plain (60, 1.5), 4);
    s.addNote ({ 3, 0.0 }, drone (50), 4);       // a trailing drone does not count
    // The note ends at 4 + 2 + 1.5 = 7.5 beats, while the drone in bar 3 would begin at beat 12.
    EXPECT_DOUBLE_EQ (s.getLengthInBeats (4, bars), 8.0);   // ceil (7.5)
    EXPECT_EQ (bars, 2);

    s.pos_mode = 0;
    EXPECT_DOUBLE_EQ (s.getLengthInBeats (4, bars), 8.0);
    // In this mode the stored bar is counted in the meter passed in, so the same note now ends at
    // 3 + 2 + 1.5 = 6.5 beats, and the length is filled up to whole bars: 3 bars of 3.
    EXPECT_DOUBLE_EQ (s.getLengthInBeats (3, bars), 9.0);   // bar 1 of 3 beats + 3.5 beats: 3 bars
    EXPECT_EQ (bars, 3);
}

TEST (DroneSequence, AutoTransposeOffsetsPerMode)
{
    DroneSequence s;
    s.auto_trans_mode = 1;
    s.auto_trans_value = 4;
    // In mode 1 the cycle has 12 divided by the step size, rounded down, entries: a step of 4
    // gives 3, 5 gives 2 (10 is not reached) and -3 gives 4. The count limit below then cuts those
    // 4 to 2.
    EXPECT_EQ (offsets (s, 4), (std::vector<float> { 0, 4, 8, 0 }));
    s.auto_trans_value = 5;
    EXPECT_EQ (offsets (s, 3), (std::vector<float> { 0, 5, 0 }));
    s.auto_trans_value = -3;
    EXPECT_EQ (offsets (s, 5), (std::vector<float> { 0, -3, -6, -9, 0 }));
    s.auto_trans_countlimit = 2;
    EXPECT_EQ (offsets (s, 3), (std::vector<float> { 0, -3, 0 }));

    DroneSequence fifths;
    fifths.auto_trans_mode = 3;
    // Mode 3 moves by 7 semitones each time and folds into one octave: 2 * 7 = 14 becomes 2, and
    // 11 * 7 = 77 becomes 5. A value of -1 mirrors the same series below zero.
    EXPECT_EQ (offsets (fifths, 13), (std::vector<float> { 0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5, 0 }));
    fifths.auto_trans_value = -1;
    EXPECT_EQ (offsets (fifths, 3), (std::vector<float> { 0, -7, -2 }));

    DroneSequence scale;
    scale.auto_trans_mode = 2;
    // Intervals are in hundredths of a semitone, so 200 gives an offset of 2. All eight entries
    // are used, the octave included, before the cycle restarts at 0. A negative value takes the
    // descending list and negates it.
    scale.auto_trans_scale.intervals = { 0, 200, 400, 500, 700, 900, 1100, 1200 };
    scale.auto_trans_scale.descIntervals = { 0, 100, 300, 500, 700, 800, 1000, 1200 };
    EXPECT_EQ (offsets (scale, 9), (std::vector<float> { 0, 2, 4, 5, 7, 9, 11, 12, 0 }));
    scale.auto_trans_value = -1;
    EXPECT_EQ (offsets (scale, 3), (std::vector<float> { 0, -1, -3 }));
    scale.auto_trans_scale.descIntervals.resize (1);   // too short a descending list: 0
    EXPECT_EQ (scale.getAutoTransposeOffset (2), 0.0f);
}

TEST (DroneSequence, EmptyTranspositionCyclesGiveZero)
{
    // Values from imported files that leave no steps must not divide by zero.
    struct Case { int mode, value, octaves; };
    // With a step of 13, 12 / 13 leaves no whole step; octave limits of 0 or less leave none in
    // modes 1, 2 and 3; mode 7 is none of the modes used above.
    const Case cases[] = { { 1, 13, 1 }, { 1, 2, 0 }, { 1, 1, -2 }, { 3, 1, 0 }, { 3, 1, -1 }, { 2, 1, -5 }, { 7, 1, 1 } };

    for (const auto& c : cases)
    {
        DroneSequence s;
        s.auto_trans_mode = c.mode;
        s.auto_trans_value = c.value;
        s.auto_trans_octlimit = c.octaves;
        // Both scale lists are filled, so the zero for mode 2 comes from the octave limit and not
        // from an empty scale.
        s.auto_trans_scale.intervals = { 0, 200, 1200 };
        s.auto_trans_scale.descIntervals = { 0, 1000, 1200 };
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (s.getAutoTransposeOffset (i), 0.0f) << c.mode << " " << c.value << " " << c.octaves;
    }
}

TEST (DroneSequencePresetGroup, IndexOperations)
{
    DroneSequencePresetGroup g;
    DroneSequencePreset a, b, c;
    a.name = "a"; b.name = "b"; c.name = "c";
    g.default_preset.name = "fallback";

    g.addPreset (a);
    // The returned value is the index where the preset landed. Inserting b at 1 afterwards pushes
    // c on to 2.
    EXPECT_EQ (g.insertPreset (-1, c), 1);      // out of range appends
    EXPECT_EQ (g.insertPreset (1, b), 1);
    ASSERT_EQ (g.getNumPresets(), 3);
    EXPECT_EQ (g.getPreset (0).name, "a");
    EXPECT_EQ (g.getPreset (1).name, "b");
    EXPECT_EQ (g.getPreset (2).name, "c");
    // Reading outside 0 to 2 yields default_preset, so a caller gets a preset for any index.
    EXPECT_EQ (g.getPreset (3).name, "fallback");
    EXPECT_EQ (g.getPreset (-1).name, "fallback");

    // An index equal to the count is refused and nothing is removed; a valid removal moves the
    // later presets down by one.
    EXPECT_FALSE (g.removePreset (3));
    EXPECT_TRUE (g.removePreset (0));
    EXPECT_EQ (g.getPreset (0).name, "b");
    EXPECT_EQ (g.getNumPresets(), 2);
}
