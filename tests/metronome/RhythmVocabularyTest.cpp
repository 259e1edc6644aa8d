/*
 * Pins down the numeric codes, names and pictures that RhythmVocabulary gives for meters and
 * subdivisions, by comparing its getters with tables written out by hand. The meter rows in the
 * unnamed namespace serve both list tests, and a test that needs a vocabulary object builds its
 * own, so the tests can run in any order. A meter code leads to a note value, and the scale
 * choices, subdivision lists and beat unit pictures follow from that. Resource names are checked
 * as text first, and images are then loaded through a lookup function handed to the constructor.
 * Changing a code, a name or a list order in the vocabulary means changing these tables too.
 */
#include "audio/metronome/MetronomeMeterMapInfo.h"
#include "audio/metronome/RhythmVocabulary.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using QuorAudio::MetronomeMeterMapInfo;
using QuorAudio::RhythmVocabulary;

namespace
{
    // Copies JUCE arrays into standard vectors, so that one EXPECT_EQ compares a whole list, order
    // and length included.
    std::vector<int> toVector (const juce::Array<int>& a) { return { a.begin(), a.end() }; }
    std::vector<juce::String> toVector (const juce::StringArray& a) { return { a.begin(), a.end() }; }
    // juce::String's plain const char* constructor expects ASCII, so text holding the half sign
    // has to go through CharPointer_UTF8.
    juce::String utf8 (const char* s) { return juce::String (juce::CharPointer_UTF8 (s)); }

    // One expected meter: its code, the exact text shown for it and the beats in a bar.
    struct MeterRow { int code; std::string name; int beats; };

    // The x/8 meters in beat order, then the additive ones.
    const std::vector<MeterRow> eighthMeters {
        { 418, "1/8", 1 }, { 419, "2/8", 2 }, { 300, "3/8", 3 }, { 420, "4/8", 4 }, { 396, "5/8", 5 },
        { 301, "6/8", 6 }, { 398, "7/8", 7 }, { 430, "8/8", 8 }, { 302, "9/8", 9 }, { 450, "10/8", 10 },
        { 460, "11/8", 11 }, { 303, "12/8", 12 }, { 462, "13/8", 13 }, { 463, "14/8", 14 }, { 464, "15/8", 15 },
        { 465, "16/8", 16 }
    };

    // These share beat totals with plain x/8 meters but have codes of their own: 400 and 401 both
    // count 5 beats, as does 396, the plain 5/8.
    const std::vector<MeterRow> additiveMeters {
        { 400, "5/8 (3+2)", 5 }, { 401, "5/8 (2+3)", 5 }, { 402, "7/8 (3+2+2)", 7 }, { 403, "7/8 (2+2+3)", 7 },
        { 404, "7/8 (2+3+2)", 7 }, { 405, "9/8 (2+2+2+3)", 9 }, { 406, "9/8 (2+2+3+2)", 9 },
        { 407, "9/8 (2+3+2+2)", 9 }, { 408, "9/8 (3+2+2+2)", 9 }
    };

    // Builds sixteen rows with consecutive codes, which holds for denominators 2, 4 and 16.
    // plainMeters (501, 16) runs from 501, "1/16", to 516, "16/16". The x/8 codes follow no such
    // run, so they are listed by hand.
    std::vector<MeterRow> plainMeters (int firstCode, int denominator)
    {
        std::vector<MeterRow> rows;

        for (int n = 1; n <= 16; ++n)
            rows.push_back ({ firstCode + n - 1, std::to_string (n) + "/" + std::to_string (denominator), n });

        return rows;
    }
} // namespace

TEST (RhythmVocabulary, allMetersListHoldsQuickPicksThenEveryMeterInOrder)
{
    RhythmVocabulary v;

    // The five quick picks come first and appear again in their own blocks further down, so a code
    // may occur twice in the full list.
    std::vector<MeterRow> expected { { 200, "1/4", 1 }, { 201, "2/4", 2 }, { 202, "3/4", 3 }, { 203, "4/4", 4 },
                                     { 301, "6/8", 6 } };
    // The block order is part of what is tested: halves, quarters, eighths, additive eighths,
    // sixteenths. Five quick picks plus 16 + 16 + 16 + 9 + 16 rows make 78.
    for (auto& block : { plainMeters (100, 2), plainMeters (200, 4), eighthMeters, additiveMeters, plainMeters (501, 16) })
        expected.insert (expected.end(), block.begin(), block.end());

    ASSERT_EQ (expected.size(), 78u);
    // These sizes are asserted, not just expected, because the loop below indexes all three lists
    // up to 77.
    ASSERT_EQ (v.getAllMeterCodes().size(), 78);
    ASSERT_EQ (v.getAllMeterNames().size(), 78);
    EXPECT_EQ (v.getQuickPickMeterCount(), 5);

    for (int i = 0; i < 78; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (v.getMeterCodeAt (i), expected[(size_t) i].code);
        EXPECT_EQ (v.getMeterNameAt (i), juce::String (expected[(size_t) i].name.c_str()));
        EXPECT_EQ (RhythmVocabulary::meterCodeBeatCount (expected[(size_t) i].code), expected[(size_t) i].beats);
        // A separate free function also counts beats by code. It has to agree with the vocabulary
        // for every listed meter, so a new code must be added to both.
        EXPECT_EQ (QuorAudio::beatsPerBarForMeterCode (expected[(size_t) i].code), expected[(size_t) i].beats);
        EXPECT_EQ (v.getMeterCodeName (expected[(size_t) i].code), juce::String (expected[(size_t) i].name.c_str()));
    }

    // The first match wins: 203 and 301 are quick picks.
    EXPECT_EQ (v.indexOfMeterCode (203), 3);
    // 301 turns up again at index 42, as the sixth eighth meter after 5 + 16 + 16 rows, yet the
    // search stops at 4.
    EXPECT_EQ (v.indexOfMeterCode (301), 4);
    EXPECT_EQ (v.indexOfMeterCode (516), 77);
}

TEST (RhythmVocabulary, meterListsPerNoteValue)
{
    RhythmVocabulary v;

    // A failed ASSERT inside the lambda leaves only the lambda, so the later check calls still
    // run. The trace names the note value that failed.
    auto check = [&v] (int noteValue, bool additive, const std::vector<MeterRow>& rows)
    {
        SCOPED_TRACE (noteValue);
        auto& codes = v.getMeterCodesForNoteValue (noteValue, additive);
        auto& names = v.getMeterNamesForNoteValue (noteValue, additive);
        ASSERT_EQ (codes.size(), (int) rows.size());
        ASSERT_EQ (names.size(), (int) rows.size());

        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ (codes[(int) i], rows[i].code);
            EXPECT_EQ (names[(int) i], juce::String (rows[i].name.c_str()));
        }
    };

    check (2, false, plainMeters (100, 2));
    // The additive flag changes the result for note value 8; for 2 the same plain list comes back
    // either way.
    check (2, true, plainMeters (100, 2));
    check (4, false, plainMeters (200, 4));
    check (8, false, eighthMeters);
    check (8, true, additiveMeters);
    check (16, false, plainMeters (501, 16));
    // A note value without meters gives empty lists, whichever way the flag is set.
    check (3, false, {});
    check (0, true, {});
}

TEST (RhythmVocabulary, meterCodeArithmetic)
{
    // Codes outside the tables count as 4 beats. 116, 216 and 517 each lie one past the end of a
    // run, and 399 and 409 lie either side of the additive codes.
    struct { int code, beats; } beatCases[] = { { 203, 4 }, { 301, 6 }, { 404, 7 }, { 408, 9 }, { 465, 16 },
                                                { 0, 4 }, { 999, 4 }, { 116, 4 }, { 216, 4 }, { 517, 4 },
                                                { 399, 4 }, { 409, 4 }, { -5, 4 } };
    for (auto c : beatCases)
        EXPECT_EQ (RhythmVocabulary::meterCodeBeatCount (c.code), c.beats) << c.code;

    // Keeps the note value of the given code and swaps the beat count, always landing on a plain
    // meter: 7 beats from 400, an additive 5/8, gives 398 and not one of the additive 7/8 codes.
    // For quarters the result is 200 + beats - 1, so 5 beats give 204. Counts outside 1 to 16 give
    // 0, and code 0 is treated as a quarter meter, so 3 beats give 202.
    struct { int beats, code, result; } withBeats[] = {
        { 5, 203, 204 }, { 5, 301, 396 }, { 7, 400, 398 }, { 5, 103, 104 }, { 5, 504, 505 }, { 17, 203, 0 },
        { 0, 301, 0 }, { 1, 301, 418 }, { 16, 300, 465 }, { 16, 100, 115 }, { 1, 516, 501 }, { 3, 0, 202 },
        { -1, 203, 0 }
    };
    for (auto c : withBeats)
        EXPECT_EQ (RhythmVocabulary::meterCodeWithBeatCount (c.beats, c.code), c.result) << c.beats << " " << c.code;

    // The rows sit on the edges of the ranges: below 100 is a quarter, 100 to 199 a half, 200 to
    // 299 a quarter, 300 to 500 an eighth, and 501 upwards a sixteenth. Ranges apply even to codes
    // that name no meter, such as 99 or 9999. The scales are small whole numbers, which a double
    // holds exactly, so EXPECT_EQ is enough.
    struct { int code, noteValue; double beatScale; } noteValues[] = {
        { -1, 4, 1.0 }, { 0, 4, 1.0 }, { 99, 4, 1.0 }, { 100, 2, 1.0 }, { 199, 2, 1.0 }, { 200, 4, 1.0 },
        { 299, 4, 1.0 }, { 300, 8, 3.0 }, { 408, 8, 3.0 }, { 500, 8, 3.0 }, { 501, 16, 2.0 }, { 9999, 16, 2.0 }
    };
    for (auto c : noteValues)
    {
        EXPECT_EQ (RhythmVocabulary::getNoteValue (c.code), c.noteValue) << c.code;
        EXPECT_EQ (RhythmVocabulary::getDefaultBeatScale (c.code), c.beatScale) << c.code;
    }

    // Unknown note values fall back to 203, which is 4/4, with scale 1. The scale for a note value
    // matches that of its default meter: 8 leads to 301, and both give 3.
    struct { int noteValue, meter; double beatScale; } defaults[] = {
        { 2, 103, 1.0 }, { 4, 203, 1.0 }, { 8, 301, 3.0 }, { 16, 504, 2.0 }, { 3, 203, 1.0 }, { 0, 203, 1.0 }
    };
    for (auto c : defaults)
    {
        EXPECT_EQ (RhythmVocabulary::getDefaultMeterCode (c.noteValue), c.meter);
        EXPECT_EQ (RhythmVocabulary::getDefaultBeatScaleForNoteValue (c.noteValue), c.beatScale);
    }
}

TEST (RhythmVocabulary, lookupsOutsideTheTables)
{
    RhythmVocabulary v;
    EXPECT_EQ (v.getMeterCodeName (0), "");
    EXPECT_EQ (v.getMeterCodeName (399), "");
    EXPECT_EQ (v.getMeterCodeName (203), "4/4");
    // The two ends differ: an index past the list gives 203, a negative one gives 0. The name
    // getter returns empty text at both ends, so a code from a bad index may come without a
    // matching name.
    EXPECT_EQ (v.getMeterCodeAt (78), 203);
    EXPECT_EQ (v.getMeterCodeAt (1000), 203);
    EXPECT_EQ (v.getMeterCodeAt (-1), 0);
    EXPECT_EQ (v.getMeterNameAt (78), "");
    EXPECT_EQ (v.getMeterNameAt (-1), "");
    // A miss returns 0, which is also the index of the first entry. Callers cannot tell the two
    // apart by the index alone.
    EXPECT_EQ (v.indexOfMeterCode (999), 0);
    EXPECT_EQ (v.indexOfSubdivision (203, 999), 0);
    // This 0 is a real hit: 104 opens the quarter list as a quick pick and occurs again at index
    // 5.
    EXPECT_EQ (v.indexOfSubdivision (203, 104), 0);
    EXPECT_EQ (v.indexOfSubdivision (203, 460), 6);
    EXPECT_EQ (v.indexOfSubdivision (301, 650), 12);
}

TEST (RhythmVocabulary, beatScaleChoices)
{
    RhythmVocabulary v;
    // The leading 0.0 stands beside real scales. In the unit picture test below, a scale of 0
    // selects the picture of the meter's default unit.
    const std::vector<double> halvesAndQuarters { 0.0, 0.5, 1.0, 2.0, 3.0 }, eighths { 0.0, 1.0, 2.0, 3.0, 4.0 };

    for (auto code : { 103, 203, 0 })
        EXPECT_EQ (std::vector<double> (v.getMeterScaleChoices (code).begin(), v.getMeterScaleChoices (code).end()),
                   halvesAndQuarters) << code;

    for (auto code : { 301, 404, 504 })
        EXPECT_EQ (std::vector<double> (v.getMeterScaleChoices (code).begin(), v.getMeterScaleChoices (code).end()),
                   eighths) << code;
}

TEST (RhythmVocabulary, subdivisionListsPerNoteValue)
{
    RhythmVocabulary v;

    // Subdivision codes and meter codes are separate sets of numbers that overlap: 504 is a
    // subdivision in this list, but as a meter it is 4/16. The first five entries are quick picks,
    // repeated later at their places in the full list.
    const std::vector<int> halves { 102, 106, 110, 160, 504,
                                    102, 465, 106, 107, 110, 112, 113, 114, 115, 160, 700, 310, 313, 311, 312, 314,
                                    710, 504, 518, 519, 520, 521, 522, 523, 524, 525, 526, 527, 720, 468 };
    // The order is not numeric, for instance 302 comes before 301, so sorting the codes would
    // break the match.
    const std::vector<int> quarters { 104, 158, 300, 216, 600,
                                      104, 460, 158, 159, 300, 302, 301, 303, 306, 216, 218, 219, 220, 221, 222, 223,
                                      224, 225, 226, 228, 701, 450, 453, 451, 452, 454, 711, 600, 601, 602, 721, 650,
                                      465 };
    // The eighth and sixteenth lists have no quick picks in front, so no code occurs twice in
    // them.
    const std::vector<int> eighths { 105, 400, 401, 402, 502, 503, 450, 452, 451, 453, 454, 600, 650 };
    const std::vector<int> sixteenths { 505, 603, 604, 620, 621, 622, 623, 624, 650 };

    ASSERT_EQ (halves.size(), 35u);
    ASSERT_EQ (quarters.size(), 38u);

    EXPECT_EQ (toVector (v.getSubdivisionCodes (103)), halves);
    EXPECT_EQ (toVector (v.getSubdivisionCodes (203)), quarters);
    // Code 50 lies below the half meters and gets the quarter list. The additive 405 shares the
    // list of 301.
    EXPECT_EQ (toVector (v.getSubdivisionCodes (50)), quarters);
    EXPECT_EQ (toVector (v.getSubdivisionCodes (301)), eighths);
    EXPECT_EQ (toVector (v.getSubdivisionCodes (405)), eighths);
    EXPECT_EQ (toVector (v.getSubdivisionCodes (504)), sixteenths);

    // The count says how many leading entries are quick picks. It must stay in step with the lists
    // above: 5 where the prefix is repeated, 0 where it is not.
    struct { int code, count; } quickPicks[] = { { 50, 5 }, { 103, 5 }, { 203, 5 }, { 299, 5 }, { 301, 0 }, { 504, 0 } };
    for (auto c : quickPicks)
        EXPECT_EQ (RhythmVocabulary::getQuickPickSubdivisionCount (c.code), c.count) << c.code;
}

TEST (RhythmVocabulary, subdivisionNames)
{
    RhythmVocabulary v;

    // Names are not unique: 160 and 400 are both "Eighths", and 502 and 504 are both "Sixteenths".
    // Only the code identifies a subdivision.
    const std::vector<std::pair<int, const char*>> names {
        { 100, "Whole" }, { 102, "Half" }, { 104, "Quarter" }, { 105, "DotQuarter" }, { 106, "Quarters" },
        { 107, "Rest Quarter" }, { 110, "Quarter Triplet" }, { 112, "Triplet Q Q R" }, { 113, "Triplet Q R Q" },
        { 114, "Triplet R Q Q" }, { 115, "Triplet R R Q" }, { 158, "Eighth" }, { 159, "R E" }, { 160, "Eighths" },
        { 216, "Sixteenth" }, { 217, "R S" }, { 218, "R S R S" }, { 219, "S S S R" }, { 220, "S R S S" },
        { 221, "S R R S" }, { 222, "S S R R" }, { 223, "S S R S" }, { 224, "R S R R" }, { 225, "R R S R" },
        { 226, "R R R S" }, { 228, "R S S S" }, { 300, "Triplet" }, { 301, "T R T" }, { 302, "R T T" },
        { 303, "T T R" }, { 304, "T R R" }, { 305, "R T R" }, { 306, "R R T" }, { 310, "TTT TTT" },
        { 311, "TRT TRT" }, { 312, "RTT RTT" }, { 313, "TTR TTR" }, { 314, "RRT RRT" }, { 400, "Eighths" },
        { 401, "E R E" }, { 402, "E R E E R" }, { 450, "Triplet 8th" }, { 451, "Te R Te" }, { 452, "R Te Te" },
        { 453, "Te Te R" }, { 454, "R R Te" }, { 460, "Triplet Q" }, { 465, "Triplet H" }, { 468, "Triplet W" },
        { 500, "Six Sixteenth" }, { 501, "S S R R S S" }, { 502, "Sixteenths" }, { 503, "R S" },
        { 504, "Sixteenths" }, { 505, "Sixteenth One" }, { 518, "Sixteenths R S R S" },
        { 519, "Sixteenths S S S R" }, { 520, "Sixteenths S R S S" }, { 521, "Sixteenths S R R S" },
        { 522, "Sixteenths S S R R" }, { 523, "Sixteenths S S R S" }, { 524, "Sixteenths R S R R" },
        { 525, "Sixteenths R R S R" }, { 526, "Sixteenths R R R S" }, { 600, "ThirtySecond" },
        { 601, "Rest ThirtySecond" }, { 602, "ThirtySecond Rest" }, { 603, "ThirtySecondTwo" },
        { 604, "ThirtySecond RT" }, { 620, "Triplet 32nd" }, { 621, "R T32 T32" }, { 622, "T32 R T32" },
        { 623, "T32 T32 R" }, { 624, "R R T32" }, { 650, "SixtyFourth" }, { 700, "Quintuplet" },
        { 701, "Quintuplet" }, { 710, "Septuplet" }, { 711, "Septuplet" }, { 720, "Nontuplet" }, { 721, "Nontuplet" }
    };
    ASSERT_EQ (names.size(), 81u);

    // Collects the codes with a name, so that the sweep below can demand empty text for the rest.
    // 527, for example, is offered for half meters and has a picture, but has no name.
    std::set<int> named;
    for (auto& [code, name] : names)
    {
        EXPECT_EQ (v.getSubdivisionName (code), juce::String (name)) << code;
        named.insert (code);
    }

    // Every other code has no name, among them codes that are offered or have pictures.
    for (int code = -1; code < 1000; ++code)
    {
        if (named.count (code) == 0)
        {
            EXPECT_EQ (v.getSubdivisionName (code), "") << code;
        }
    }
}

TEST (RhythmVocabulary, transpositionAndStepLabels)
{
    RhythmVocabulary v;

    // The 25 labels run from an octave down to an octave up, with the unison in the middle, so the
    // index is the semitone count plus 12: "+P5" is 7 semitones and sits at 19.
    EXPECT_EQ (toVector (v.transpositionLabels),
               toVector (juce::StringArray { "-8ve", "-M7", "-m7", "-M6", "-m6", "-P5", "-T", "-P4", "-M3", "-m3",
                                             "-M2", "-m2", "U", "+m2", "+M2", "+m3", "+M3", "+P4", "+T", "+P5",
                                             "+m6", "+M6", "+m7", "+M7", "+8ve" }));

    // The number in brackets is the size in whole tones, half the semitone index: index 7 is a
    // fifth, 3½. In these literals \xbd must be followed by something other than a hex digit, or
    // the compiler reads that digit as part of the escape.
    const juce::StringArray intervals { "U", utf8 ("m2 (\xc2\xbd)"), "M2 (1)", utf8 ("m3 (1\xc2\xbd)"), "M3 (2)",
                                        utf8 ("P4 (2\xc2\xbd)"), "TT (3)", utf8 ("P5 (3\xc2\xbd)"), "m6 (4)",
                                        utf8 ("M6 (4\xc2\xbd)"), "m7 (5)", utf8 ("M7 (5\xc2\xbd)"), "8ve" };
    EXPECT_EQ (toVector (v.intervalStepNames), toVector (intervals));

    // The last entry is "8ve" and not "6", so the octave is the one step not written as a number
    // of tones.
    const juce::StringArray steps { "U", utf8 ("\xc2\xbd"), "1", utf8 ("1\xc2\xbd"), "2", utf8 ("2\xc2\xbd"), "3",
                                    utf8 ("3\xc2\xbd"), "4", utf8 ("4\xc2\xbd"), "5", utf8 ("5\xc2\xbd"), "8ve" };
    EXPECT_EQ (toVector (v.stepLabels), toVector (steps));

    // The half is U+00BD, held as two UTF-8 bytes.
    EXPECT_EQ (v.stepLabels[1].length(), 1);
    EXPECT_EQ ((int) v.stepLabels[1][0], 0xbd);
    EXPECT_EQ (std::strlen (v.stepLabels[1].toRawUTF8()), 2u);

    // The interval name ignores direction, so -3 gives the same text as 3 would, while the signed
    // label carries the sign. Beyond an octave either way both return the bare semitone number, so
    // 13 has no plus sign.
    struct { int n; const char* name; const char* signedLabel; } cases[] = {
        { -3, "m3 (1\xc2\xbd)", "-1\xc2\xbd" }, { 0, "U", "U" }, { 7, "P5 (3\xc2\xbd)", "+3\xc2\xbd" },
        { 12, "8ve", "+8ve" }, { -12, "8ve", "-8ve" }, { 13, "13", "13" }, { 14, "14", "14" },
        { -14, "-14", "-14" }, { -13, "-13", "-13" }
    };
    for (auto c : cases)
    {
        EXPECT_EQ (v.getIntervalStepName (c.n), utf8 (c.name)) << c.n;
        EXPECT_EQ (v.getSignedStepLabel (c.n), utf8 (c.signedLabel)) << c.n;
    }
}

TEST (RhythmVocabulary, meterNamesOfEntries)
{
    RhythmVocabulary v;

    MetronomeMeterMapInfo fourFour (203, 104), beats (0, 104), counted (301, 104), unknown (399, 104), poly (203, 104);
    // Code 0 names no meter, so the name is made from topcount and notebase, here 7/4.
    beats.topcount = 7;
    beats.notebase = 4;
    // beatsonly takes precedence over the code: this entry reads 5/8 from its counts although 301
    // alone would be 6/8.
    counted.beatsonly = true;
    counted.topcount = 5;
    counted.notebase = 8;
    poly.topcount = 3;

    EXPECT_EQ (v.getMeterName (fourFour), "4/4");
    EXPECT_EQ (v.getMeterName (beats), "7/4");
    EXPECT_EQ (v.getMeterName (counted), "5/8");
    EXPECT_EQ (v.getMeterName (unknown), "");
    // With false, the second part is just the topcount, 3. With true it is the second entry's full
    // meter name, and since code 203 supplies that, its topcount plays no part.
    EXPECT_EQ (v.getMeterPairName (fourFour, poly, false), "4/4 : 3");
    EXPECT_EQ (v.getMeterPairName (fourFour, poly, true), "4/4 : 4/4");
    EXPECT_EQ (v.getMeterPairName (beats, counted, true), "7/4 : 5/8");
}

//==============================================================================
TEST (RhythmVocabularyPictures, resourceNamesAskedFor)
{
    // Scales are matched with a small tolerance: 0.5000001 still counts as 0.5 and 5.0e-7 as 0,
    // but 2.00002 no longer counts as 2. In half, quarter and eighth meters an unlisted scale
    // falls back to the default unit, while in sixteenth meters it gives the dotted eighth. Codes
    // below 100 show the icon at scale 0 and behave like quarter meters otherwise.
    struct { int code; double scale; const char* name; } units[] = {
        { 301, 0.0, "beat_dotted_quarter.png" }, { 404, 0.0, "beat_dotted_quarter.png" },
        { 103, 0.0, "beat_half.png" }, { 203, 0.0, "beat_quarter.png" }, { 504, 0.0, "beat_eighth.png" },
        { 50, 0.0, "metronome_icon.png" }, { 0, 0.0, "metronome_icon.png" }, { 203, 5.0e-7, "beat_quarter.png" },
        // Half meters.
        { 103, 0.5, "beat_quarter.png" }, { 103, 1.0, "beat_half.png" }, { 103, 2.0, "beat_whole.png" },
        { 103, 3.0, "beat_dotted_whole.png" }, { 103, 4.0, "beat_half.png" },
        // Quarter meters and codes below 100.
        { 203, 0.5, "beat_eighth.png" }, { 203, 0.5000001, "beat_eighth.png" }, { 203, 1.0, "beat_quarter.png" },
        { 203, 2.0, "beat_half.png" }, { 203, 3.0, "beat_dotted_half.png" }, { 203, 4.0, "beat_quarter.png" },
        { 50, 2.0, "beat_half.png" }, { 50, 1.0, "beat_quarter.png" },
        // Eighth meters.
        { 301, 1.0, "beat_eighth.png" }, { 301, 2.0, "beat_quarter.png" }, { 301, 3.0, "beat_dotted_quarter.png" },
        { 301, 4.0, "beat_half.png" }, { 301, 0.5, "beat_dotted_quarter.png" },
        // Sixteenth meters.
        { 504, 1.0, "beat_sixteenth.png" }, { 504, 2.0, "beat_eighth.png" }, { 504, 4.0, "beat_quarter.png" },
        { 504, 3.0, "beat_dotted_eighth.png" }, { 504, 2.00002, "beat_dotted_eighth.png" }
    };
    for (auto u : units)
        EXPECT_STREQ (RhythmVocabulary::getMeterUnitResourceName (u.code, u.scale), u.name) << u.code << " " << u.scale;

    const char* lengths[] = { "note_whole.png", "note_half.png", "note_quarter.png", "note_eighth.png",
                              "note_eighth_triplet.png", "note_sixteenth.png", "note_sixteenth_sextuplet.png" };
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ (RhythmVocabulary::getNoteValueResourceName (i), lengths[i]);

    // Indexes 0 to 6 name note lengths; other values are tried as subdivision codes, so 104 finds
    // a pattern picture and 7, -1 and 99 find nothing.
    EXPECT_EQ (RhythmVocabulary::getNoteValueResourceName (7), nullptr);
    EXPECT_EQ (RhythmVocabulary::getNoteValueResourceName (-1), nullptr);
    EXPECT_EQ (RhythmVocabulary::getNoteValueResourceName (99), nullptr);
    EXPECT_STREQ (RhythmVocabulary::getNoteValueResourceName (104), "rhythm_104.png");

    EXPECT_STREQ (RhythmVocabulary::getSubdivisionResourceName (527), "rhythm_527.png");
    EXPECT_STREQ (RhythmVocabulary::getSubdivisionResourceName (110), "rhythm_110.png");
    // 460 has no picture of its own and borrows the one of 110.
    EXPECT_STREQ (RhythmVocabulary::getSubdivisionResourceName (460), "rhythm_110.png");

    // A name does not imply a picture: 115 and 217 are both named, yet give nullptr.
    for (auto code : { 100, 115, 217, 0, 999, 229, 308 })
        EXPECT_EQ (RhythmVocabulary::getSubdivisionResourceName (code), nullptr) << code;
}

TEST (RhythmVocabularyPictures, pictureListCoversEveryPatternCode)
{
    const std::vector<int> patternCodes {
        102, 104, 105, 106, 107, 110, 112, 113, 114, 158, 159, 160, 161, 170, 216, 218, 219, 220, 221, 222, 223, 224,
        225, 226, 227, 228, 300, 301, 302, 303, 304, 305, 306, 307, 310, 311, 312, 313, 314, 400, 401, 402, 450, 451,
        452, 453, 454, 460, 465, 468, 500, 501, 502, 503, 504, 505, 518, 519, 520, 521, 522, 523, 524, 525, 526, 527,
        550, 551, 552, 553, 554, 555, 556, 600, 601, 602, 603, 604, 620, 621, 622, 623, 624, 650, 651, 700, 701, 710,
        711, 720, 721
    };
    // 91 codes share 90 pictures because of 460. Together with 9 beat units, the icon and 7 note
    // lengths that makes the 107 expected below.
    ASSERT_EQ (patternCodes.size(), 91u);

    auto& pictures = RhythmVocabulary::getPictures();
    ASSERT_EQ (pictures.size(), 107);

    std::set<std::string> names;
    for (auto& p : pictures)
        names.insert (p.resourceName);
    // The set drops duplicates, so equal counts mean that no resource name is listed twice.
    EXPECT_EQ (names.size(), 107u);

    for (auto code : patternCodes)
    {
        auto* name = RhythmVocabulary::getSubdivisionResourceName (code);
        // The null check has to stop the test here, because the next line builds a std::string
        // from the pointer.
        ASSERT_NE (name, nullptr) << code;
        EXPECT_EQ (names.count (name), 1u) << code;
    }

    // Sizes of the beat units, the icon and the note lengths.
    struct { const char* name; int w, h; } sizes[] = {
        { "beat_whole.png", 88, 132 }, { "beat_dotted_quarter.png", 88, 132 }, { "beat_dotted_eighth.png", 96, 144 },
        { "beat_sixteenth.png", 96, 144 }, { "metronome_icon.png", 76, 76 }, { "note_whole.png", 55, 88 },
        { "note_half.png", 55, 88 }, { "note_quarter.png", 64, 88 }, { "note_sixteenth_sextuplet.png", 64, 88 }
    };
    for (auto s : sizes)
    {
        auto it = std::find_if (pictures.begin(), pictures.end(),
                                [&] (auto& p) { return juce::String (p.resourceName) == s.name; });
        // Asserted so that the iterator is not dereferenced when a name is absent from the list.
        ASSERT_NE (it, pictures.end()) << s.name;
        EXPECT_EQ (it->width, s.w) << s.name;
        EXPECT_EQ (it->height, s.h) << s.name;
    }
}

TEST (RhythmVocabularyPictures, imagesComeFromTheLookupThroughTheImageCache)
{
    // Declared first so that it is destroyed last, after the images and vocabularies that use
    // JUCE.
    juce::ScopedJuceInitialiser_GUI gui;

    {
        // Without a lookup function both codes give null images, although each has a resource
        // name.
        RhythmVocabulary noLookup;
        EXPECT_TRUE (noLookup.createMeterUnitImage (203).isNull());
        EXPECT_TRUE (noLookup.createSubdivisionImage (104).isNull());
    }

    // One real PNG stands in for every picture; the lookup records what is asked for.
    juce::Image drawn (juce::Image::ARGB, 64, 88, true);
    // One white pixel on a clear image lets the test recognise the decoded picture later.
    drawn.setPixelAt (3, 4, juce::Colours::white);
    juce::MemoryOutputStream png;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (drawn, png));

    std::vector<std::string> asked;
    // The lambda returns a pointer into png, so the stream has to outlive the calls and must not
    // be written to again. JUCE's image cache finds images by the address of their data, which
    // therefore has to stay the same.
    RhythmVocabulary v ([&] (const char* name, int& size) -> const void*
    {
        asked.push_back (name);
        size = (int) png.getDataSize();
        return png.getData();
    });

    auto unit = v.createMeterUnitImageScaled (301, 2.0);
    ASSERT_TRUE (unit.isValid());
    EXPECT_EQ (unit.getWidth(), 64);
    EXPECT_EQ (unit.getPixelAt (3, 4).getARGB(), 0xffffffffu);
    EXPECT_TRUE (v.createNoteValueImage (4).isValid());
    // 460 is no note length index, so it passes on to the subdivision pictures and asks for that
    // of 110.
    EXPECT_TRUE (v.createNoteValueImage (460).isValid());
    EXPECT_TRUE (v.createMeterUnitImage (10).isValid());

    // No lookup for codes without a picture.
    EXPECT_TRUE (v.createSubdivisionImage (115).isNull());
    EXPECT_TRUE (v.createNoteValueImage (9).isNull());

    // Four names for six requests: the two codes without a picture never reach the lookup. The
    // list is compared before the repeated request below.
    EXPECT_EQ (asked, (std::vector<std::string> { "beat_quarter.png", "note_eighth_triplet.png", "rhythm_110.png",
                                                  "metronome_icon.png" }));

    // Decoded once and shared.
    auto again = v.createMeterUnitImageScaled (301, 2.0);
    // Compares the shared pixel data objects themselves, so an equal but separately decoded copy
    // would fail.
    EXPECT_EQ (again.getPixelData(), unit.getPixelData());
}
