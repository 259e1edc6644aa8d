/*
 * Checks note names, octave and degree labels, name parsing and interval names against fixed
 * expected texts. A system number picks a row of systems, the spelling picks one of that row's
 * three table indexes, and the pitch class picks the text within the table. Some functions take
 * the system as an argument, while others read a shared current system. Tests of the second kind
 * set it through a scoped object that puts English back, so that no test inherits another's
 * setting.
 */
#include "audio/pitch/NoteNaming.h"

#include <gtest/gtest.h>

using namespace QuorAudio;

namespace
{
// The published name tables, pitch classes 0 (C) to 11 (B), in table order.
struct Table { const char* title; const char* names[12]; };
// Rows are found by position through the enum below, so both must keep the same order. The side
// tables respell white keys too: an English sharp side has B♯ at 0 and E♯ at 5, a flat side F♭ at
// 4 and C♭ at 11. In movable do the side tables equal the plain sharps and flats.
const Table tables[] = {
    { "English mixed", { "C", "D♭", "D", "E♭", "E", "F", "F♯", "G", "A♭", "A", "B♭", "B" } },
    { "English sharps", { "C", "C♯", "D", "D♯", "E", "F", "F♯", "G", "G♯", "A", "A♯", "B" } },
    { "English flats", { "C", "D♭", "D", "E♭", "E", "F", "G♭", "G", "A♭", "A", "B♭", "B" } },
    { "English sharp side", { "B♯", "C♯", "D", "D♯", "E", "E♯", "F♯", "G", "G♯", "A", "A♯", "B" } },
    { "English flat side", { "C", "D♭", "D", "E♭", "F♭", "F", "G♭", "G", "A♭", "A", "B♭", "C♭" } },
    { "Fixed do mixed", { "Do", "Re♭", "Re", "Mi♭", "Mi", "Fa", "Fa♯", "Sol", "La♭", "La", "Si♭", "Si" } },
    { "Fixed do sharps", { "Do", "Do♯", "Re", "Re♯", "Mi", "Fa", "Fa♯", "Sol", "Sol♯", "La", "La♯", "Si" } },
    { "Fixed do flats", { "Do", "Re♭", "Re", "Mi♭", "Mi", "Fa", "Sol♭", "Sol", "La♭", "La", "Si♭", "Si" } },
    { "Fixed do sharp side", { "Si♯", "Do♯", "Re", "Re♯", "Mi", "Mi♯", "Fa♯", "Sol", "Sol♯", "La", "La♯", "Si" } },
    { "Fixed do flat side", { "Do", "Re♭", "Re", "Mi♭", "Fa♭", "Fa", "Sol♭", "Sol", "La♭", "La", "Si♭", "Do♭" } },
    { "Movable do mixed", { "Do", "Ra", "Re", "Me", "Mi", "Fa", "Fi", "Sol", "Si", "La", "Te", "Ti" } },
    { "Movable do sharps", { "Do", "Di", "Re", "Ri", "Mi", "Fa", "Fi", "Sol", "Si", "La", "Li", "Ti" } },
    { "Movable do flats", { "Do", "Ra", "Re", "Me", "Mi", "Fa", "Se", "Sol", "Le", "La", "Te", "Ti" } },
    { "Movable do sharp side", { "Do", "Di", "Re", "Ri", "Mi", "Fa", "Fi", "Sol", "Si", "La", "Li", "Ti" } },
    { "Movable do flat side", { "Do", "Ra", "Re", "Me", "Mi", "Fa", "Se", "Sol", "Le", "La", "Te", "Ti" } },
    { "French mixed", { "Ut", "Re♭", "Re", "Mi♭", "Mi", "Fa", "Fa♯", "Sol", "La♭", "La", "Si♭", "Si" } },
    { "French sharps", { "Ut", "Ut♯", "Re", "Re♯", "Mi", "Fa", "Fa♯", "Sol", "Sol♯", "La", "La♯", "Si" } },
    { "French flats", { "Ut", "Re♭", "Re", "Mi♭", "Mi", "Fa", "Sol♭", "Sol", "La♭", "La", "Si♭", "Si" } },
    { "French sharp side", { "Si♯", "Ut♯", "Re", "Re♯", "Mi", "Mi♯", "Fa♯", "Sol", "Sol♯", "La", "La♯", "Si" } },
    { "French flat side", { "Ut", "Re♭", "Re", "Mi♭", "Fa♭", "Fa", "Sol♭", "Sol", "La♭", "La", "Si♭", "Do♭" } },
    { "Northern mixed", { "C", "Des", "D", "Es", "E", "F", "Fis", "G", "As", "A", "B", "H" } },
    { "Northern sharps", { "C", "Cis", "D", "Dis", "E", "F", "Fis", "G", "Gis", "A", "Ais", "H" } },
    { "Northern flats", { "C", "Des", "D", "Es", "E", "F", "Ges", "G", "As", "A", "B", "H" } },
    { "Northern sharp side", { "His", "Cis", "D", "Dis", "E", "Eis", "Fis", "G", "Gis", "A", "Ais", "H" } },
    { "Northern flat side", { "C", "Des", "D", "Es", "Fes", "F", "Ges", "G", "As", "A", "B", "Ces" } },
    { "Katakana mixed", { "ド", "レ♭", "レ", "ミ♭", "ミ", "ファ", "ファ♯", "ソ", "ラ♭", "ラ", "シ♭", "シ" } },
    { "Katakana sharps", { "ド", "ド♯", "レ", "レ♯", "ミ", "ファ", "ファ♯", "ソ", "ソ♯", "ラ", "ラ♯", "シ" } },
    { "Katakana flats", { "ド", "レ♭", "レ", "ミ♭", "ミ", "ファ", "ソ♭", "ソ", "ラ♭", "ラ", "シ♭", "シ" } },
    { "Katakana sharp side", { "シ♯", "ド♯", "レ", "レ♯", "ミ", "ミ♯", "ファ♯", "ソ", "ソ♯", "ラ", "ラ♯", "シ" } },
    { "Katakana flat side", { "ド", "レ♭", "レ", "ミ♭", "ファ♭", "ファ", "ソ♭", "ソ", "ラ♭", "ラ", "シ♭", "ド♭" } },
    { "Iroha mixed", { "ハ", "変ニ", "ニ", "変ホ", "ホ", "ヘ", "嬰へ", "ト", "変イ", "イ", "変ロ", "ロ" } },
    { "Iroha sharps", { "ハ", "嬰ハ", "ニ", "嬰ニ", "ホ", "ヘ", "嬰へ", "ト", "嬰ト", "イ", "嬰イ", "ロ" } },
    { "Iroha flats", { "ハ", "変ニ", "ニ", "変ホ", "ホ", "ヘ", "変ト", "ト", "変イ", "イ", "変ロ", "ロ" } },
    { "Iroha sharp side", { "嬰ロ", "嬰ハ", "ニ", "嬰ニ", "ホ", "嬰ホ", "嬰へ", "ト", "嬰ト", "イ", "嬰イ", "ロ" } },
    { "Iroha flat side", { "ハ", "変ニ", "ニ", "変ホ", "変ヘ", "ヘ", "変ト", "ト", "変イ", "イ", "変ロ", "変ハ" } },
    { "Carnatic swaras", { "S", "R¹", "R²/G¹", "G²/R³", "G³", "M¹", "M²", "P", "D¹", "D²/N¹", "N²/D³", "N³" } },
    { "Shruti numbers", { "1", "1.5", "2", "2.5", "3", "4", "4.5", "5", "5.5", "6", "6.5", "7" } },
    { "Shruti keys", { "White 1", "Black 1", "White 2", "Black 2", "White 3", "White 4", "Black 4", "White 5", "Black 5", "White 6", "Black 6", "White 7" } },
    { "Plain sharps", { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" } },
};

// Each value is the index of its row in tables. Seven groups of five come first, so carnatic is 35
// and plainSharps is 38. A row inserted without its enumerator in the same place still compiles
// but shifts every later name to the wrong table.
enum { englishMixed, englishSharps, englishFlats, englishSharpSide, englishFlatSide,
       fixedMixed, fixedSharps, fixedFlats, fixedSharpSide, fixedFlatSide,
       movableMixed, movableSharps, movableFlats, movableSharpSide, movableFlatSide,
       frenchMixed, frenchSharps, frenchFlats, frenchSharpSide, frenchFlatSide,
       northernMixed, northernSharps, northernFlats, northernSharpSide, northernFlatSide,
       katakanaMixed, katakanaSharps, katakanaFlats, katakanaSharpSide, katakanaFlatSide,
       irohaMixed, irohaSharps, irohaFlats, irohaSharpSide, irohaFlatSide,
       carnatic, shrutiNumbers, shrutiKeys, plainSharps };

// System number, display name, and the tables of spellings 0, 1 and 2.
struct System { const char* displayName; int spelling[3]; };
// The row index is the system number passed to getNoteName. Spelling 0 is the system's own table,
// 1 its flat side and 2 its sharp side: for pitch class 1, system 1 gives C♯, D♭ and C♯. Carnatic,
// Hindustani and Chinese repeat one table, so the spelling changes nothing there.
const System systems[] = {
    { "English",                    { englishMixed, englishFlatSide, englishSharpSide } },
    { "English (♯)",                { englishSharps, englishFlatSide, englishSharpSide } },
    { "English (♭)",                { englishFlats, englishFlatSide, englishSharpSide } },
    { "Fixed Do Solfège",           { fixedMixed, fixedFlatSide, fixedSharpSide } },
    { "Fixed Do Solfège (♯)",       { fixedSharps, fixedFlatSide, fixedSharpSide } },
    { "Fixed Do Solfège (♭)",       { fixedFlats, fixedFlatSide, fixedSharpSide } },
    { "Moveable Do Solfège",        { movableMixed, movableFlatSide, movableSharpSide } },
    { "Moveable Do Solfège (Asc)",  { movableSharps, movableFlatSide, movableSharpSide } },
    { "Moveable Do Solfège (Desc)", { movableFlats, movableFlatSide, movableSharpSide } },
    { "French",                     { frenchMixed, frenchFlatSide, frenchSharpSide } },
    { "French (♯)",                 { frenchSharps, frenchFlatSide, frenchSharpSide } },
    { "French (♭)",                 { frenchFlats, frenchFlatSide, frenchSharpSide } },
    { "Northern European",          { northernMixed, northernFlatSide, northernSharpSide } },
    { "Northern European (-is)",    { northernSharps, northernFlatSide, northernSharpSide } },
    { "Northern European (-es)",    { northernFlats, northernFlatSide, northernSharpSide } },
    { "Carnatic",                   { carnatic, carnatic, carnatic } },
    { "Hindustani",                 { carnatic, carnatic, carnatic } },
    { "Japanese 1",                 { katakanaMixed, katakanaFlatSide, katakanaSharpSide } },
    { "Japanese 1 (♯)",             { katakanaSharps, katakanaFlatSide, katakanaSharpSide } },
    { "Japanese 1 (♭)",             { katakanaFlats, katakanaFlatSide, katakanaSharpSide } },
    { "Japanese 2",                 { irohaMixed, irohaFlatSide, irohaSharpSide } },
    { "Japanese 2 (♯)",             { irohaSharps, irohaFlatSide, irohaSharpSide } },
    { "Japanese 2 (♭)",             { irohaFlats, irohaFlatSide, irohaSharpSide } },
    { "Chinese",                    { englishMixed, englishMixed, englishMixed } },
};

// The expected texts hold multi-byte characters such as ♭ and ド, and the plain const char*
// constructor of juce::String is meant for ASCII, so the bytes have to be marked as UTF-8.
juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

/** Sets the current naming system for one test and puts back English afterwards. */
struct CurrentSystem
{
    explicit CurrentSystem (int system) { setCurrentNamingSystem (system); }
    // Goes back to 0, not to the system that was set before, so these objects should not be
    // nested: the inner one would leave English in force for the rest of the outer scope.
    ~CurrentSystem()                    { setCurrentNamingSystem (0); }
};
} // namespace

TEST (NoteNaming, EverySystemAndSpellingOverAnOctave)
{
    // The bound is the number of rows in systems and has to grow with it.
    for (int system = 0; system < 24; ++system)
    {
        EXPECT_EQ (getNamingSystemName (system), utf8 (systems[system].displayName)) << system;

        for (int spelling = 0; spelling < 3; ++spelling)
        {
            const auto& table = tables[systems[system].spelling[spelling]];
            // Note 60 is a C, so note - 60 is the pitch class. The shift by -72 gives notes -12 to
            // -1, where a plain % 12 would yield negative indexes: 61 becomes -11, which must
            // still name pitch class 1.
            for (int note = 60; note < 72; ++note)
            {
                const auto expected = utf8 (table.names[note - 60]);
                // An ASSERT ends the test at the first mismatch, so one wrong table does not flood
                // the log with a failure for each note and octave.
                ASSERT_EQ (getNoteName (note, true, system, spelling), expected)
                    << "system " << system << " spelling " << spelling << " note " << note;
                // Other octaves, negative notes included, name the same pitch class.
                ASSERT_EQ (getNoteName (note - 72, true, system, spelling), expected);
                ASSERT_EQ (getNoteName (note + 48, true, system, spelling), expected);
            }
        }
    }
}

TEST (NoteNaming, OtherSpellingsAndSystemNumbers)
{
    // A spelling other than 0..2 keeps the system's leaning; numbers outside 0..23 are English.
    struct Case { int system, spelling, table; };
    // System 1 leans to sharps, so spelling 5 gives its sharp side, while system 2 with spelling 7
    // gives the flat side. Systems without a leaning, such as 0 and 20, stay on their mixed table.
    // For a system outside the range the spelling is ignored as well: system 40 with spelling 2
    // gives English mixed, not the English sharp side.
    const Case cases[] = {
        { 1, 5, englishSharpSide }, { 13, -1, northernSharpSide }, { 7, 3, movableSharpSide },
        { 2, 7, englishFlatSide }, { 22, 3, irohaFlatSide }, { 8, 9, movableFlatSide },
        { 0, 3, englishMixed }, { 20, -2, irohaMixed }, { 15, 4, carnatic }, { 23, 3, englishMixed },
        { 24, 0, englishMixed }, { 40, 2, englishMixed }, { -1, 1, englishMixed },
    };

    for (const auto& c : cases)
        for (int p = 0; p < 12; ++p)
            EXPECT_EQ (getNoteName (p, true, c.system, c.spelling), utf8 (tables[c.table].names[p]))
                << "system " << c.system << " spelling " << c.spelling;

    // Only the note names fall back to English; the display name of an unknown system is empty.
    EXPECT_EQ (getNamingSystemName (24), "");
    EXPECT_EQ (getNamingSystemName (-1), "");
}

TEST (NoteNaming, NamesWithoutAccidental)
{
    struct Case { int note, system, spelling; const char* expected; };
    // Passing false drops a ♯ or ♭ sign and keeps the rest, so the result depends on the spelling
    // chosen first: note 60 in system 1 with spelling 2 is B♯ and becomes B, not C. Syllables such
    // as Di and prefixes such as 変 are part of the name and stay.
    const Case cases[] = {
        { 61, 0, 0, "D" }, { 61, 1, 0, "C" }, { 61, 3, 0, "Re" }, { 66, 4, 0, "Fa" },
        { 61, 13, 0, "Cis" }, { 61, 12, 0, "Des" },   // the accidental is part of the word
        { 61, 20, 0, "変ニ" }, { 62, 15, 0, "R²/G¹" }, { 61, 7, 0, "Di" },
        { 61, 17, 0, "レ" }, { 60, 1, 2, "B" }, { 64, 2, 1, "F" }, { 66, 18, 0, "ファ" },
        { 60, 0, 0, "C" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (getNoteName (c.note, false, c.system, c.spelling), utf8 (c.expected)) << c.note << " in " << c.system;
}

TEST (NoteNaming, CurrentSystemHelpers)
{
    struct Case { int system; int note; int spelling; const char* withOctave; const char* accidental; const char* degree; };
    // The octave is the note divided by 12, rounded down, minus 1: 143 gives 11 - 1 = 10, and -1
    // gives -1 - 1 = -2. Systems 15 and 16 put a hyphen before the octave, so "S-4" means octave
    // 4, whereas the minus in "C-1" is a sign. The accidental takes no spelling argument, which is
    // why note 61 in system 0 reports ♭ even in the row that spells it C♯. Degrees are numbers
    // except in system 16, which names keys.
    const Case cases[] = {
        { 0,  60, 0, "C4",    "",  "1" },
        { 0,  61, 0, "D♭4",   "♭", "1.5" },
        { 0,  61, 2, "C♯4",   "♭", "1.5" },
        { 1,  61, 0, "C♯4",   "♯", "1.5" },
        { 12, 61, 0, "Des4",  "",  "1.5" },
        { 13, 61, 0, "Cis4",  "",  "1.5" },
        { 15, 60, 0, "S-4",   "",  "1" },
        { 16, 61, 0, "R¹-4",  "",  "Black 1" },
        { 16, 66, 0, "M²-4",  "",  "Black 4" },
        { 15, 61, 0, "R¹-4",  "",  "1.5" },
        { 20, 69, 0, "イ4",   "",  "6" },
        { 0,  0,  0, "C-1",   "",  "1" },
        { 0,  143, 0, "B10",  "",  "7" },
        { 0,  -1, 0, "B-2",   "",  "7" },
    };

    for (const auto& c : cases)
    {
        // Lives for one pass of the loop, so English is back before the next case sets its own
        // system.
        CurrentSystem current (c.system);
        EXPECT_EQ (getNoteNameWithOctave (c.note, c.spelling), utf8 (c.withOctave)) << c.system << " " << c.note;
        EXPECT_EQ (getNoteAccidental (c.note), utf8 (c.accidental)) << c.system << " " << c.note;
        EXPECT_EQ (getKeyDegreeLabel (c.note), utf8 (c.degree)) << c.system << " " << c.note;
        EXPECT_EQ (getNoteNameInCurrentSystem (c.note, true, 0), getNoteName (c.note, true, c.system, 0));
    }

    // Spelling implied by the system, and the Japanese systems.
    for (int system = -1; system < 26; ++system)
    {
        CurrentSystem current (system);
        // Only systems with ♯ or ♭ in their display name imply a spelling. The Asc, Desc, -is and
        // -es systems (7, 8, 13 and 14) report 0, although an unknown spelling passed to
        // getNoteName does follow their leaning.
        const int expected = (system == 1 || system == 4 || system == 10 || system == 18 || system == 21) ? 2
                           : (system == 2 || system == 5 || system == 11 || system == 19 || system == 22) ? 1 : 0;
        EXPECT_EQ (getCurrentNamingSpelling(), expected) << system;
        // Covers the three variants each of Japanese 1 and Japanese 2; Chinese, 23, lies just
        // outside.
        EXPECT_EQ (isJapaneseNamingSystem(), system >= 17 && system <= 22) << system;
        // The number comes back as it was set, -1, 24 and 25 included: the range is handled where
        // names are looked up, not when the system is stored.
        EXPECT_EQ (getCurrentNamingSystem(), system);
    }
}

TEST (NoteNaming, EnglishNamesIgnoreTheCurrentSystem)
{
    // System 20 shares no name with the English tables, so a helper that read the current system
    // would fail on each pitch class.
    CurrentSystem current (20);
    for (int p = 0; p < 12; ++p)
    {
        // Here spellings 1 and 2 mean the plain flats and sharps, not the side tables that
        // getNoteName uses: note 64 with spelling 1 is E rather than F♭, and note 60 with spelling
        // 2 is C rather than B♯. Other numbers give the mixed table.
        EXPECT_EQ (getEnglishNoteName (p + 60, 0), utf8 (tables[englishMixed].names[p]));
        EXPECT_EQ (getEnglishNoteName (p + 60, 1), utf8 (tables[englishFlats].names[p]));
        EXPECT_EQ (getEnglishNoteName (p + 60, 2), utf8 (tables[englishSharps].names[p]));
        EXPECT_EQ (getEnglishNoteName (p + 60, 7), utf8 (tables[englishMixed].names[p]));
    }
}

TEST (NoteNaming, ParsingLetterNames)
{
    struct Case { const char* text; int expected; };
    // The value is the pitch class plus 12 times the octave plus one: A4 is 9 + 5 * 12 = 69.
    // Letters may be in either case, but a flat has to be the ♭ sign, since "Db3" fails. Failure
    // is reported as 0, so a caller cannot tell it from note 0: a missing octave, an unknown
    // letter and empty text all give it, and so does "C-1".
    const Case cases[] = {
        { "A4", 69 }, { "c#4", 61 }, { "C#4", 61 }, { "D♭3", 49 }, { "d♭3", 49 }, { "C4", 60 },
        { "B10", 143 }, { "A#0", 22 }, { "f#2", 42 }, { "E♭5", 75 }, { "B♭1", 34 },
        { "Db3", 0 }, { "H4", 0 }, { "C-1", 0 }, { "G", 0 }, { "", 0 }, { "4", 0 },
        { "A4x5", 69 },           // the octave is the leading number from the first digit
        { "C99999999999999", 2147483647 }, // saturates instead of overflowing
    };

    for (const auto& c : cases)
        EXPECT_EQ (parseNoteName (utf8 (c.text)), c.expected) << c.text;

    // Every plain-sharp and English mixed name reads back over the whole keyboard.
    for (int note = 12; note < 132; ++note)
    {
        // The range runs from C0 at 12 to B9 at 131, so the octave is a single digit without a
        // sign. Note 61, for example, has p = 1 and octave 61 / 12 - 1 = 4, giving "C#4" and
        // "D♭4".
        const int p = note % 12;
        const auto octave = juce::String (note / 12 - 1);
        EXPECT_EQ (parseNoteName (utf8 (tables[plainSharps].names[p]) + octave), note);
        EXPECT_EQ (parseNoteName (utf8 (tables[englishMixed].names[p]) + octave), note);
    }
}

TEST (NoteNaming, IntervalNames)
{
    struct Case { float from, to; const char* expected; };
    // The distance is rounded to whole semitones and reduced to a remainder of 12, and the sign is
    // that of the remainder: 60 to 48 leaves 0 and reads "+P1" although it goes down. From 60 to
    // 42 is -18, remainder -6, and 12 - 6 = 6 is the tritone. Its name is padded with a space, so
    // each result has three characters.
    const Case cases[] = {
        { 60, 67, "+P5" }, { 60, 66, "+ T" }, { 60, 59, "-M7" }, { 60, 48, "+P1" }, { 60, 60, "+P1" },
        { 60, 61, "+m2" }, { 60, 62, "+M2" }, { 60, 63, "+m3" }, { 60, 64, "+M3" }, { 60, 65, "+P4" },
        { 60, 68, "+m6" }, { 60, 69, "+M6" }, { 60, 70, "+m7" }, { 60, 71, "+M7" }, { 60, 72, "+P1" },
        { 60, 79, "+P5" }, { 60, 36, "+P1" },
        // Downwards the name is that of 12 + the remainder: a fifth down reads "-P4".
        { 60, 53, "-P4" }, { 60, 58, "-m7" }, { 60, 57, "-M6" }, { 60, 47, "-M7" }, { 60, 42, "- T" },
        { 60, 60.5f, "+P1" }, { 60, 61.5f, "+M2" }, { 60, 62.5f, "+M2" }, // halves to even
        { 60, 59.5f, "+P1" }, { 60, 58.5f, "-m7" }, { 60.2f, 67.1f, "+P5" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (getIntervalName (c.from, c.to), c.expected) << c.from << " -> " << c.to;

    // A NaN pitch has no distance, but it must still give a valid name, the same one as for two
    // equal pitches.
    EXPECT_EQ (getIntervalName (0.0f, std::numeric_limits<float>::quiet_NaN()), "+P1");
}
