#pragma once

#include "audio/pitch/ScaleInfo.h"
#include "audio/sound/exercises/DynamicChange.h"
#include "audio/sound/exercises/KeyChange.h"
#include "audio/sound/exercises/SequenceNote.h"
#include "audio/sound/exercises/SequencePosition.h"

#include <juce_core/juce_core.h>

#include <map>

namespace QuorAudio
{

/** The playable content of a drone or an exercise: notes, key changes and dynamics keyed by
    position, with the rules for repeating and auto-transposing it.

    Positions and lengths are in metronome beats; every operation that compares positions
    takes the number of beats per bar. Notes at one position keep their insertion order.
    Copies are deep.
*/
class DroneSequence
{
public:
    using NoteMap = std::multimap<SequencePosition, SequenceNote>;
    using KeyMap = std::map<SequencePosition, KeyChange>;
    using DynamicMap = std::map<SequencePosition, DynamicChange>;

    /** Length given to a fermata note with no later fermata note to end it. */
    static constexpr double openFermataBeats = 10000000.0;

    DroneSequence() = default;
    DroneSequence (const DroneSequence&) = default;
    DroneSequence (DroneSequence&&) = default;
    DroneSequence& operator= (const DroneSequence&) = default;
    DroneSequence& operator= (DroneSequence&&) = default;
    virtual ~DroneSequence() = default;

    //==============================================================================
    /** Adds a note the way the generators build sequences:
        - a note equal in pitch and fermata flag to one already at this position is dropped;
        - a plain note goes after the notes already at the position;
        - a fermata note lasts until the next fermata note at or after it (taking its length
          when that one is at the same position, else openFermataBeats), and earlier fermata
          notes still sounding at the position are cut to end there.
    */
    void addNote (SequencePosition position, SequenceNote note, int beatsPerBar);

    /** The key change in force at a position: the last one not after it, or the first one
        when all lie later. False only when there are none. */
    bool getKeyChangeAt (SequencePosition position, int beatsPerBar, KeyChange& result) const;

    /** Sets a key change. An entry at exactly this position is overwritten; otherwise one is
        added unless the key change already in force is equal to it. */
    void setKeyChangeAt (SequencePosition position, int beatsPerBar, const KeyChange& change);

    /** The dynamics entry in force at a position (the last one not after it) and its level
        there, ramped when the position lies inside the entry's duration. False when no entry
        precedes the position. */
    bool getDynamicAt (SequencePosition position, int beatsPerBar, DynamicChange& result, float& level) const;

    /** The length of the notes in beats, measured to the end of the last non-fermata note,
        and the number of bars it spans. With pos_mode 1 the result is rounded up to a whole
        beat, else it is bars * beatsPerBar. Only fermata notes (or none): 0 and 0 bars. */
    double getLengthInBeats (int beatsPerBar, int& bars) const;

    /** The auto-transposition in semitones for a repeat index, by auto_trans_mode. Cycles that
        would be empty (no steps, an octave limit of 0 or less) give 0. */
    float getAutoTransposeOffset (int repeatIndex) const;

    /** The first note at or after a position (notes.end() when none). */
    NoteMap::const_iterator firstNoteAtOrAfter (SequencePosition position, int beatsPerBar) const;

    //==============================================================================
    NoteMap notes;
    KeyMap key_changes;
    DynamicMap dynamics;

    int auto_trans_mode = 0;                 ///< 0 off, 1 interval, 2 along a scale, 3 circle of fifths
    int auto_trans_value = 1;                ///< mode 1: semitones per repeat; else only the sign counts
    int auto_trans_octlimit = 1;             ///< octaves travelled before wrapping
    bool auto_trans_lock_key = false;        ///< the published key ignores the transposition
    bool auto_trans_ignore_fermata = false;  ///< drones are not transposed
    bool auto_trans_every_bar = false;       ///< each bar counts as a repeat
    juce::String auto_trans_scale_name { "Major" };
    ScaleInfo auto_trans_scale;              ///< the scale of mode 2
    bool auto_trans_ignore_when_off = false; ///< mode 0: a preset change resets the transposition
    int auto_trans_countlimit = 0;           ///< > 0: steps before wrapping, when smaller than the cycle
    int auto_trans_repeat = 1;               ///< passes written by the generators while transposing
    bool repeat_forever = true;
    int repeat_count = 1;                    ///< passes before the sequence is finished (>= 1)
    int root_key = 0;                        ///< key when there is no key change
    double loop_length_beats = 0.0;          ///< > 0: the loop length; 0: follows from the notes
    int pos_mode = 1;                        ///< 1: loops on its length in beats; 0: on whole bars

    /** The transposition step the drone sequencer starts its own sequence from; it counts
        the steps of every sequence it plays itself, since what it plays is shared and never
        written. */
    int transpose_step = 0;
};

} // namespace QuorAudio
