#pragma once

/** One of the controller's sustained notes in the synthesiser. Slot i sends on MIDI channel
    (i mod 16) + 1, so slots 16 to 28 share channels with slots 0 to 12.
*/
struct ToneSlot
{
    bool active = false;
    int midiNote = 0;            ///< the note sent (the sounding pitch rounded)
    int requestedNote = 0;       ///< the note asked for, rounded, before transposition and temperament
    float bendFraction = 0.0f;   ///< sounding pitch minus midiNote, in semitones
    int holdState = -1;          ///< 1 while the external key that started it is held, else -1
    int requestedSlot = -1;      ///< the slot argument of the start (-1: chosen automatically)
    double startTime = 0.0;      ///< millisecond counter, seconds
    double startWallTime = 0.0;  ///< seconds since 1970
};

/** A note that finished sounding, kept for the practice statistics. */
struct PlayedNote
{
    int note = 0;
    float duration = 0.0f;
    double startWallTime = 0.0;
    int kind = 1;
};
