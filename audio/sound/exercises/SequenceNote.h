#pragma once

namespace QuorAudio
{

/** One note or rest of a drone sequence.

    Lengths are in metronome beats: lenBar * beatsPerBar + lenBeat. Levels are linear in
    [0, 1]; a negative level is unset (the player then uses the dynamics level in force, else
    full level). Fermata notes are the drones: they are held across the following notes.
*/
struct SequenceNote
{
    float note = 0.0f;            ///< fractional MIDI note (60 = middle C); negative: a rest
    double lenBeat = 0.0;         ///< length in beats
    int lenBar = 0;               ///< further length in whole bars
    float velocity = -1.0f;       ///< level of the note; negative: unset
    float midVelocity = -1.0f;    ///< level at the middle of the note; negative: unset
    float endVelocity = -1.0f;    ///< level at the end of the note; negative: unset
    bool muted = false;           ///< takes its place in time but never sounds
    bool fermata = false;         ///< a held note (a drone)

    /** Length in beats for the given meter. */
    double lengthInBeats (int beatsPerBar) const noexcept   { return lenBar * (double) beatsPerBar + lenBeat; }

    bool isRest() const noexcept                            { return note < 0.0f; }

    bool operator== (const SequenceNote&) const = default;
};

} // namespace QuorAudio
