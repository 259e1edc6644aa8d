/*
 * Turns note numbers into names in 24 selectable naming systems, and English note names back into
 * numbers. A system and a spelling select a table through tableFor(), and nameFrom() takes the
 * entry for the note's pitch class; getNoteName() joins the two steps. The selected system is a
 * single atomic shared by all callers, and the functions that take no system number but depend on
 * one read it at each call. System and table numbers are row positions repeated as literals in
 * several functions, so reordering rows changes what those functions do.
 */
#include "audio/pitch/NoteNaming.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace QuorAudio
{

namespace
{
struct NameTable
{
    const char* title;
    const char* names[12];
};

// The name tables, pitch classes 0 (C) to 11 (B). The order gives the table numbers below.
const NameTable nameTables[] = {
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

// Row positions in nameTables for the tables that functions name directly; moving one of those
// rows means changing its value here.
enum TableIndex
{
    englishMixed = 0, englishSharps = 1, englishFlats = 2,
    carnaticSwaras = 35, shrutiNumbers = 36, shrutiKeys = 37, plainSharps = 38
};

struct NamingSystem
{
    const char* displayName;
    int tables[3]; // spelling 0, 1 (flat side), 2 (sharp side)
};

// A row's position is the system number that callers pass, and its three values are rows of
// nameTables. System 4 uses table 6 (Fixed do sharps) for spelling 0, table 9 (flat side) for
// spelling 1 and table 8 (sharp side) for spelling 2.
const NamingSystem namingSystems[] = {
    { "English", { 0, 4, 3 } }, // 0
    { "English (♯)", { 1, 4, 3 } }, // 1
    { "English (♭)", { 2, 4, 3 } }, // 2
    { "Fixed Do Solfège", { 5, 9, 8 } }, // 3
    { "Fixed Do Solfège (♯)", { 6, 9, 8 } }, // 4
    { "Fixed Do Solfège (♭)", { 7, 9, 8 } }, // 5
    { "Moveable Do Solfège", { 10, 14, 13 } }, // 6
    { "Moveable Do Solfège (Asc)", { 11, 14, 13 } }, // 7
    { "Moveable Do Solfège (Desc)", { 12, 14, 13 } }, // 8
    { "French", { 15, 19, 18 } }, // 9
    { "French (♯)", { 16, 19, 18 } }, // 10
    { "French (♭)", { 17, 19, 18 } }, // 11
    { "Northern European", { 20, 24, 23 } }, // 12
    { "Northern European (-is)", { 21, 24, 23 } }, // 13
    { "Northern European (-es)", { 22, 24, 23 } }, // 14
    { "Carnatic", { 35, 35, 35 } }, // 15
    { "Hindustani", { 35, 35, 35 } }, // 16
    { "Japanese 1", { 25, 29, 28 } }, // 17
    { "Japanese 1 (♯)", { 26, 29, 28 } }, // 18
    { "Japanese 1 (♭)", { 27, 29, 28 } }, // 19
    { "Japanese 2", { 30, 34, 33 } }, // 20
    { "Japanese 2 (♯)", { 31, 34, 33 } }, // 21
    { "Japanese 2 (♭)", { 32, 34, 33 } }, // 22
    { "Chinese", { 0, 0, 0 } }, // 23
};

constexpr int numNamingSystems = (int) (sizeof (namingSystems) / sizeof (namingSystems[0]));
// These two checks catch a row added or removed, but not two rows swapped, which would also upset
// the literal numbers used below.
static_assert (numNamingSystems == 24);
static_assert (sizeof (nameTables) / sizeof (nameTables[0]) == 39);

// Indexed by semitones, 0 to 11. The leading space of the tritone makes it two characters long
// like the others.
const char* const intervalNames[12] = { "P1", "m2", "M2", "m3", "M3", "P4", " T", "P5", "m6", "M6", "m7", "M7" };

// Relaxed access is enough because no other data is published together with this number.
std::atomic<int> currentNamingSystem { 0 };

int pitchClassOf (int note) noexcept
{
    // The % operator keeps the sign of the note: -1 gives -1, which becomes 11 (B), so the result
    // can always index a table of 12 names.
    const int p = note % 12;
    return p < 0 ? p + 12 : p;
}

bool isSharpsSystem (int system) noexcept
{
    return system == 1 || system == 4 || system == 7 || system == 10 || system == 13 || system == 18 || system == 21;
}

bool isFlatsSystem (int system) noexcept
{
    return system == 2 || system == 5 || system == 8 || system == 11 || system == 14 || system == 19 || system == 22;
}

// Gives a valid row of nameTables for any input, which nameFrom() relies on: an unknown system
// gets English mixed, and an unknown spelling is settled by the system itself.
int tableFor (int system, int spelling) noexcept
{
    if (system < 0 || system >= numNamingSystems)
        return englishMixed;

    const auto& tables = namingSystems[system].tables;
    if (spelling >= 0 && spelling <= 2)
        return tables[spelling];

    // Another spelling keeps the system's own leaning.
    if (isSharpsSystem (system)) return tables[2];
    // System 2 with spelling 3 ends here and uses table 4, the flat side, whereas spelling 0 would
    // have used table 2.
    if (isFlatsSystem (system))  return tables[1];
    return tables[0];
}

// The table number is not checked here, so it has to come from tableFor() or TableIndex; the note
// may be any int. The names are UTF-8, which the CharPointer_UTF8 wrapper tells juce::String; a
// bare const char* would be taken as ASCII.
juce::String nameFrom (int table, int note)
{
    return juce::String (juce::CharPointer_UTF8 (nameTables[table].names[pitchClassOf (note)]));
}

// Only the two music signs count. A plain #, the -is and -es endings and the Iroha prefixes do
// not, so Des or 嬰ハ is treated as a name without an accidental.
bool isAccidental (juce::juce_wchar c) noexcept
{
    return c == 0x266f || c == 0x266d; // ♯ and ♭
}
} // namespace

juce::String getNamingSystemName (int system)
{
    // An unknown system gives an empty string here, while getNoteName() falls back to English
    // names for it.
    if (system < 0 || system >= numNamingSystems)
        return {};

    return juce::String (juce::CharPointer_UTF8 (namingSystems[system].displayName));
}

juce::String getNoteName (int note, bool withAccidental, int system, int spelling)
{
    auto name = nameFrom (tableFor (system, spelling), note);

    if (! withAccidental)
    {
        // The index counts characters, not bytes, to match substring(): in D♭ the sign is at index
        // 1, which leaves D.
        int index = 0;
        for (auto p = name.getCharPointer(); ! p.isEmpty(); ++index)
        {
            if (isAccidental (p.getAndAdvance()))
            {
                if (index > 0)
                    name = name.substring (0, index);
                break;
            }
        }
    }

    return name;
}

juce::String getNoteNameInCurrentSystem (int note, bool withAccidental, int spelling)
{
    return getNoteName (note, withAccidental, getCurrentNamingSystem(), spelling);
}

juce::String getEnglishNoteName (int note, int spelling)
{
    // Ignores the current system, and takes the plain sharps and flats tables rather than the
    // sharp and flat sides. Pitch class 11 with spelling 1 is therefore B here, but C♭ from
    // getNoteName() with system 0.
    return nameFrom (spelling == 2 ? englishSharps : spelling == 1 ? englishFlats : englishMixed, note);
}

juce::String getNoteNameWithOctave (int note, int spelling)
{
    const int system = getCurrentNamingSystem();
    auto name = getNoteName (note, true, system, spelling);

    // Many names of systems 15 and 16 end in a superscript digit, so a dash keeps the octave
    // apart: note 61 becomes R¹-4.
    if (system == 15 || system == 16)
        name << "-";

    // Floor division, so notes below 0 still count down from octave -1.
    const int octave = (note >= 0 ? note / 12 : -((11 - note) / 12)) - 1;
    // Note 60 gives 60 / 12 - 1 = 4. Note -1 gives -(12 / 12) - 1 = -2, where plain division would
    // put it in octave -1 together with note 0.
    return name + juce::String (octave);
}

juce::String getNoteAccidental (int note)
{
    const auto name = getNoteNameWithOctave (note, 0);
    int first = -1, last = -1, index = 0;

    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++index)
    {
        if (isAccidental (p.getAndAdvance()))
        {
            if (first < 0)
                first = index;
            last = index;
        }
    }

    // The tables hold at most one sign per name, so this is a single character, such as ♭ from
    // E♭4. Names without a music sign give an empty string.
    return first < 0 ? juce::String() : name.substring (first, last + 1);
}

juce::String getKeyDegreeLabel (int note)
{
    // Note 61 is Black 1 in system 16 and 1.5 in every other system.
    return nameFrom (getCurrentNamingSystem() == 16 ? shrutiKeys : shrutiNumbers, note);
}

// Returns 0 for text it can't read. A match gives at least 12, for C0, so 0 can't be mistaken for
// a parsed note.
int parseNoteName (const juce::String& text)
{
    int first = -1, index = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++index)
    {
        if (juce::CharacterFunctions::isDigit (p.getAndAdvance()))
        {
            first = index;
            break;
        }
    }

    if (first < 0)
        return 0;

    // The octave is the number that starts at the first digit (what follows its leading
    // digits up to the last digit is ignored), saturated rather than overflowing.
    juce::int64 octave = 0;
    // The limit is tested before each digit is added, so octave stays below about 2.2e10 and the
    // arithmetic below fits in 64 bits.
    for (auto p = text.getCharPointer() + first; p.isDigit() && octave < std::numeric_limits<int>::max();)
        octave = octave * 10 + (p.getAndAdvance() - '0');

    const auto name = text.substring (0, first);
    for (int p = 0; p < 12; ++p)
    {
        // Accepts the # spellings and the English mixed names in either case, so C#4, D♭4 and F♯4
        // are read, while G♭4 matches neither table. The comparison is exact otherwise: a space
        // before the octave prevents a match.
        if (name.equalsIgnoreCase (nameFrom (plainSharps, p)) || name.equalsIgnoreCase (nameFrom (englishMixed, p)))
        {
            // The reverse of the octave formula in getNoteNameWithOctave(): E♭3 gives 3 + 12 * 4 =
            // 51. The minimum below then keeps a huge octave within int.
            const auto note = p + 12 * (octave + 1);
            return (int) juce::jmin<juce::int64> (note, std::numeric_limits<int>::max());
        }
    }

    return 0;
}

std::string getIntervalName (float fromNote, float toNote)
{
    const float difference = std::nearbyint (toNote - fromNote); // halves to even
    // Converting a float outside the range of long long is undefined, so the value is clamped
    // first, and NaN or infinity counts as 0 and yields +P1.
    const long long d = std::isfinite (difference) ? (long long) juce::jlimit (-1.0e15f, 1.0e15f, difference) : 0;
    const int r = (int) (d % 12);

    // The remainder keeps the sign of d, so r is -11 to -1 here and 12 + r stays within 1 to 11:
    // -1 gives -M7. Whole octaves leave r at 0 and give +P1 in both directions.
    if (r < 0)
        return std::string ("-") + intervalNames[12 + r];

    return std::string ("+") + intervalNames[r];
}

bool isJapaneseNamingSystem()
{
    // Relies on the six Japanese rows being contiguous in namingSystems.
    const int system = getCurrentNamingSystem();
    return system >= 17 && system <= 22;
}

// The result is meant for the spelling parameter of the naming functions: 2 selects the sharp
// side, 1 the flat side and 0 the system's own table.
int getCurrentNamingSpelling()
{
    switch (getCurrentNamingSystem())
    {
        case 1: case 4: case 10: case 18: case 21:  return 2;
        case 2: case 5: case 11: case 19: case 22:  return 1;
        default:                                    return 0;
    }
}

void setCurrentNamingSystem (int system)
{
    // The number is stored unchecked; one outside 0 to 23 makes getNoteNameInCurrentSystem() use
    // the English mixed table for spelling 0.
    currentNamingSystem.store (system, std::memory_order_relaxed);
}

int getCurrentNamingSystem()
{
    return currentNamingSystem.load (std::memory_order_relaxed);
}

} // namespace QuorAudio
