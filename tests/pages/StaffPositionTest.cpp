// Where the scrolling display writes a note on each clef's staff: the letters a black key is
// spelt on in each naming system, the ranges, the octave displacements and the notes left off.

#include "audio/pitch/NoteNaming.h"
#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr int grand = 0, treble = 1, bass = 2, alto = 3, tenor = 4;
constexpr int offStaff = 1000;   // marks a note the clef does not place

struct NamingSystemScope
{
    explicit NamingSystemScope (int system) : previous (QuorAudio::getCurrentNamingSystem())  { QuorAudio::setCurrentNamingSystem (system); }
    ~NamingSystemScope()  { QuorAudio::setCurrentNamingSystem (previous); }
    int previous;
};

struct Case
{
    int system;     // 0 the usual spelling, 1 sharps, 2 flats
    float note;
    int clef;
    int steps;      // diatonic steps above the clef's middle note, or offStaff
};

float expectedPosition (const Case& c)
{
    if (c.steps == offStaff)
        return -1.0f;
    return 0.5f + (float) c.steps / (c.clef == grand ? 42.0f : 30.0f);
}

const Case cases[] = {
    // Grand staff around middle C: the lines the notes lie on.
    { 0, 60, grand, 0 }, { 0, 64, grand, 2 }, { 0, 77, grand, 10 }, { 0, 57, grand, -2 }, { 0, 43, grand, -10 },
    { 0, 60.4f, grand, 0 }, { 0, 60.6f, grand, 1 },
    // Black keys: usual D♭ E♭ F♯ A♭ B♭, sharps on the letter below, flats above.
    { 0, 61, grand, 1 }, { 0, 63, grand, 2 }, { 0, 66, grand, 3 }, { 0, 68, grand, 5 }, { 0, 70, grand, 6 },
    { 1, 61, grand, 0 }, { 1, 63, grand, 1 }, { 1, 66, grand, 3 }, { 1, 68, grand, 4 }, { 1, 70, grand, 5 },
    { 2, 61, grand, 1 }, { 2, 63, grand, 2 }, { 2, 66, grand, 4 }, { 2, 68, grand, 5 }, { 2, 70, grand, 6 },
    // Grand staff ranges: at pitch 25 ... 95 (26 with sharps), an octave up below, two down above.
    { 0, 25, grand, -20 }, { 1, 25, grand, offStaff }, { 1, 26, grand, -20 }, { 0, 95, grand, 20 },
    { 0, 24, grand, -14 }, { 0, 13, grand, -20 }, { 1, 13, grand, offStaff }, { 1, 14, grand, -20 }, { 0, 12, grand, offStaff },
    { 0, 96, grand, 7 }, { 0, 108, grand, 14 }, { 0, 109, grand, offStaff },
    // Treble around B4.
    { 0, 71, treble, 0 }, { 0, 64, treble, -4 }, { 0, 77, treble, 4 }, { 0, 47, treble, -14 }, { 0, 95, treble, 14 },
    { 0, 46, treble, -7 }, { 0, 35, treble, -14 }, { 0, 34, treble, offStaff },
    { 0, 96, treble, 1 }, { 0, 108, treble, 8 }, { 0, 109, treble, offStaff },
    // Bass around D3.
    { 0, 50, bass, 0 }, { 0, 43, bass, -4 }, { 0, 57, bass, 4 }, { 0, 73, bass, 14 }, { 0, 25, bass, -14 },
    { 1, 25, bass, offStaff }, { 0, 24, bass, -8 }, { 0, 13, bass, -14 }, { 0, 12, bass, offStaff },
    { 0, 74, bass, 0 }, { 0, 88, bass, 8 }, { 0, 89, bass, offStaff }, { 0, 96, bass, offStaff },
    // Alto around C4.
    { 0, 60, alto, 0 }, { 0, 35, alto, -15 }, { 0, 84, alto, 14 }, { 0, 34, alto, -8 }, { 0, 23, alto, -15 },
    { 0, 22, alto, offStaff }, { 0, 85, alto, offStaff }, { 0, 95, alto, offStaff }, { 0, 96, alto, 7 }, { 0, 108, alto, 14 },
    // Tenor around A3; 31 ... 34 and 85 ... 95 have no place.
    { 0, 57, tenor, 0 }, { 0, 35, tenor, -13 }, { 0, 84, tenor, 16 }, { 0, 30, tenor, -9 }, { 0, 23, tenor, -13 },
    { 0, 31, tenor, offStaff }, { 0, 32, tenor, offStaff }, { 0, 33, tenor, offStaff }, { 0, 34, tenor, offStaff },
    { 0, 85, tenor, offStaff }, { 0, 90, tenor, offStaff }, { 0, 95, tenor, offStaff }, { 0, 96, tenor, 9 }, { 0, 108, tenor, 16 },
    // No clef of that number, and notes that are no notes.
    { 0, 60, 5, offStaff }, { 0, 60, -1, offStaff }, { 0, 0, grand, offStaff },
};
} // namespace

TEST (StaffPosition, EveryClefPlacesItsRangesAndSpellingsOnTheirSteps)
{
    for (const auto& c : cases)
    {
        NamingSystemScope naming (c.system);
        SCOPED_TRACE ("note " + std::to_string (c.note) + " clef " + std::to_string (c.clef) + " system " + std::to_string (c.system));
        EXPECT_FLOAT_EQ (AudioLiveScrollingDisplay::getStaffPosition (c.note, c.clef), expectedPosition (c));
    }
}

TEST (StaffPosition, EachNamingSystemSpellsBlackKeysItsOwnWay)
{
    // C♯4 / D♭4 and F♯4 / G♭4 on the grand staff: C and F with sharps, D and G with flats, the
    // usual spelling D♭ and F♯.
    const struct { int system; int cSharpSteps, fSharpSteps; } systems[] = {
        { 1, 0, 3 }, { 4, 0, 3 }, { 10, 0, 3 }, { 18, 0, 3 }, { 21, 0, 3 },
        { 2, 1, 4 }, { 5, 1, 4 }, { 11, 1, 4 }, { 19, 1, 4 }, { 22, 1, 4 },
        { 0, 1, 3 }, { 3, 1, 3 }, { 6, 1, 3 }, { 17, 1, 3 }, { 23, 1, 3 },
    };
    for (const auto& s : systems)
    {
        NamingSystemScope naming (s.system);
        SCOPED_TRACE ("system " + std::to_string (s.system));
        EXPECT_FLOAT_EQ (AudioLiveScrollingDisplay::getStaffPosition (61.0f, grand), 0.5f + (float) s.cSharpSteps / 42.0f);
        EXPECT_FLOAT_EQ (AudioLiveScrollingDisplay::getStaffPosition (66.0f, grand), 0.5f + (float) s.fSharpSteps / 42.0f);
    }
}

TEST (StaffPosition, NonFiniteNotesAreNotPlaced)
{
    for (const float note : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 1.0e30f, -60.0f })
        for (int clef = grand; clef <= tenor; ++clef)
            EXPECT_EQ (AudioLiveScrollingDisplay::getStaffPosition (note, clef), -1.0f) << note << " clef " << clef;
}
