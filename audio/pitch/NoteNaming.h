#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** Note naming: the 24 naming systems, their name tables and the helpers that print notes,
    keys and intervals.

    A naming system is an int 0..23 (stored in the settings as "notation_type", so the
    numbering is fixed). A spelling argument chooses the table of the system's family:
    0 the system's own table, 1 the flat-side table, 2 the sharp-side table. Systems 0..2,
    3..5, 6..8, 9..11, 12..14, 17..19 and 20..22 form families of three (mixed, sharps,
    flats); 15 (Carnatic), 16 (Hindustani) and 23 (Chinese) stand alone, and any number
    outside 0..23 names notes from the English mixed table.

    Note numbers are integer MIDI notes (60 is C4, 69 is A4); the pitch class of a note is
    the note modulo 12 in 0..11, negative notes included.

    The functions may be called from the message thread and from timer callbacks; the
    only state, the current naming system, is an atomic int.
*/
namespace QuorAudio
{

/** The display name of a naming system; empty for a number outside 0..23. */
juce::String getNamingSystemName (int system);

/** The name of the note's pitch class (no octave) in a naming system and spelling.
    Without withAccidental a trailing "♯" or "♭" part is cut off ("D♭" gives "D"); names
    whose accidental is part of the word ("Cis", "変ニ", "R²/G¹") are never cut. */
juce::String getNoteName (int note, bool withAccidental, int system, int spelling);

/** getNoteName() in the current naming system. */
juce::String getNoteNameInCurrentSystem (int note, bool withAccidental, int spelling);

/** The English name whatever the current system: spelling 2 from the sharps table,
    1 from the flats table, anything else from the mixed table; always with accidental. */
juce::String getEnglishNoteName (int note, int spelling);

/** The name with accidental in the current system followed by the octave number
    (note / 12 - 1): 60 gives "C4". The Carnatic and Hindustani systems put "-" between
    name and octave ("S-4"). */
juce::String getNoteNameWithOctave (int note, int spelling);

/** The accidental part ("♯", "♭" or empty) of the note's name in the current system. */
juce::String getNoteAccidental (int note);

/** The Shruti label of the note's pitch class: the harmonium key ("Black 1") in the
    Hindustani system, the Shruti number ("1.5") in every other. */
juce::String getKeyDegreeLabel (int note);

/** Reads a letter name with octave ("A4", "c#4", "D♭3") into a MIDI note; 0 when the
    text cannot be read. The octave is the number between the first and last digit, the
    name everything before the first digit, matched case-insensitively against the plain
    sharp names ("C#") and the English mixed names ("D♭"). */
int parseNoteName (const juce::String& text);

/** The signed interval name from one note to another: the rounded difference (halves to
    even) reduced within the octave keeping its sign, "+P5", "+ T", "-M7"; an octave or
    unison gives "+P1". */
std::string getIntervalName (float fromNote, float toNote);

/** True when the current system is one of the Japanese systems 17..22. */
bool isJapaneseNamingSystem();

/** The spelling that the current system implies: 2 for the sharps systems 1, 4, 10, 18
    and 21, 1 for the flats systems 2, 5, 11, 19 and 22, 0 for every other. */
int getCurrentNamingSpelling();

/** Writes and reads the process-wide current naming system (initially 0, English).
    No range check: numbers outside 0..23 name notes in English. */
void setCurrentNamingSystem (int system);
int getCurrentNamingSystem();

} // namespace QuorAudio
