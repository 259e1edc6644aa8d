/*
 * Checks what PulseGrid::build derives from a meter code and a subdivision code: pulses per beat,
 * beats per bar, a note factor, and the sets of accents, silent beats and rests. Table rows go
 * through gridOf, which starts from a new grid each time, so no row affects another. The last test
 * passes in a grid with values of its own, because build fills the caller's object and leaves
 * alone what the codes do not determine.
 */
#include "app/ActionBridge.h"

#include <gtest/gtest.h>

namespace
{
PulseGrid gridOf (int meter, int subdivision)
{
    PulseGrid g;
    PulseGrid::build (g, meter, subdivision);
    return g;
}

using Set = std::set<int>;
} // namespace

TEST (PulseGrid, RowsOfTheTables)
{
    // Accents and silent beats count from 0, and the bar's first beat is not listed as an accent:
    // 3+2+2 has groups starting at 0, 3 and 5, so the set is 3 and 5. Rests count pulses: with
    // four per beat, rests 0, 1 and 2 leave only pulse 3 sounding.
    struct Case { int meter, subdivision, pulses, beats; float factor; Set accents, silent, rests; };
    // The same subdivision can depend on the meter: 158 gives one pulse with meter 302 but two
    // with 203 and 504.
    const Case cases[] = {
        { 203, 104, 1, 4, 1.0f, {}, {}, {} },                        // 4/4 quarters
        { 301, 105, 1, 6, 3.0f, { 3 }, { 1, 2, 4, 5 }, {} },          // 6/8 dotted quarters
        { 402, 402, 1, 7, 3.0f, { 3, 5 }, { 1, 4, 6 }, { 1 } },       // 7/8 3+2+2, E R E E R
        { 202, 226, 4, 3, 1.0f, {}, {}, { 0, 1, 2 } },               // 3/4, only the last sixteenth
        { 203, 999, 1, 4, 1.0f, {}, {}, {} },                        // unknown subdivision
        { 101, 160, 4, 2, 1.0f, {}, {}, {} },                        // 2/2 eighths
        { 215, 311, 6, 16, 1.0f, {}, {}, { 1, 4 } },                 // 16/4
        { 302, 158, 1, 9, 3.0f, { 3, 6 }, {}, {} },                  // eighth-based column
        { 203, 158, 2, 4, 1.0f, {}, {}, {} },                        // quarter column
        { 504, 158, 2, 4, 3.0f, {}, {}, {} },                        // x/16 column
        { 504, 216, 1, 4, 3.0f, {}, {}, {} },
        { 301, 217, 2, 6, 3.0f, { 3 }, {}, { 0, 1, 2 } },
        { 502, 601, 2, 2, 3.0f, {}, {}, { 0, 1, 2, 3 } },
        { 303, 601, 8, 12, 3.0f, { 3, 6, 9 }, {}, { 0, 1, 2, 3 } },
        { 516, 650, 4, 16, 3.0f, {}, {}, {} },
        { 396, 401, 1, 5, 3.0f, {}, { 3 }, { 1 } },                  // 5/8 with E R E
        { 405, 105, 1, 9, 3.0f, { 2, 4, 6 }, { 1, 3, 5, 7, 8 }, {} },
        { 465, 105, 1, 16, 3.0f, {}, { 1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17 }, {} },
        { 418, 402, 1, 1, 3.0f, {}, {}, { 1 } },
        { 203, 460, 1, 4, 1.0f, {}, {}, {} },                        // triplets are expanded later
        { 203, 602, 8, 4, 1.0f, {}, {}, { 4, 5, 6, 7 } },
    };
    for (const auto& c : cases)
    {
        const auto g = gridOf (c.meter, c.subdivision);
        SCOPED_TRACE (testing::Message() << "meter " << c.meter << " subdivision " << c.subdivision);
        EXPECT_EQ (g.pulsesPerBeat, c.pulses);
        EXPECT_EQ (g.beatsPerBar, c.beats);
        EXPECT_EQ (g.noteFactor, c.factor);
        EXPECT_EQ (g.groupAccents, c.accents);
        EXPECT_EQ (g.silentBeats, c.silent);
        EXPECT_EQ (g.rests, c.rests);
    }
}

TEST (PulseGrid, EveryEighthBasedMeterHasItsBeatCount)
{
    // Some ranges count upwards, as in 501, 508 and 516 with 1, 8 and 16 beats. Codes from 300 to
    // 465 follow no single step, so many of them are listed.
    struct Case { int meter, beats; };
    const Case cases[] = {
        { 300, 3 }, { 301, 6 }, { 302, 9 }, { 303, 12 }, { 396, 5 }, { 398, 7 }, { 400, 5 }, { 401, 5 },
        { 402, 7 }, { 403, 7 }, { 404, 7 }, { 405, 9 }, { 406, 9 }, { 407, 9 }, { 408, 9 }, { 418, 1 },
        { 419, 2 }, { 420, 4 }, { 430, 8 }, { 450, 10 }, { 460, 11 }, { 462, 13 }, { 463, 14 },
        { 464, 15 }, { 465, 16 }, { 501, 1 }, { 508, 8 }, { 516, 16 }, { 100, 1 }, { 115, 16 },
        { 200, 1 }, { 211, 12 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (gridOf (c.meter, 104).beatsPerBar, c.beats) << "meter " << c.meter;
}

TEST (PulseGrid, UnknownCodesKeepTheCallersInitialValues)
{
    PulseGrid g;
    // 5 and 7 differ from what a new grid holds, so a reset inside build would be noticed.
    g.pulsesPerBeat = 5;
    g.beatsPerBar = 7;
    PulseGrid::build (g, 999, 999);
    EXPECT_EQ (g.pulsesPerBeat, 5);
    EXPECT_EQ (g.beatsPerBar, 7);
    EXPECT_EQ (g.noteFactor, 1.0f);

    // A meter outside every class still takes the class-free subdivisions, but not the
    // meter-dependent ones.
    EXPECT_EQ (gridOf (999, 160).pulsesPerBeat, 4);
    // With meter 203 this subdivision gives two pulses. Here the meter selects no column, and the
    // initial 1 remains.
    EXPECT_EQ (gridOf (999, 158).pulsesPerBeat, 1);
}
