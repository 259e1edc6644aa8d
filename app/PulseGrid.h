#pragma once

#include <set>

/** The pulse grid of one bar, worked out from a meter code and a subdivision code:
    clicks per beat, beats per bar, the beat's note-value factor, the positions of each beat
    that rest, the beats of the bar that start a group and the beats that stay silent.

    The caller sets the initial values (a default-constructed grid holds them) and build
    fills in what the two codes say. Pure; any thread.
*/
struct PulseGrid
{
    int pulsesPerBeat = 1;
    int beatsPerBar = 4;
    float noteFactor = 1.0f;         ///< 3 for meters whose beat is an eighth or a sixteenth
    std::set<int> groupAccents;      ///< beats that start a group of an eighth-based meter (not beat 0)
    std::set<int> silentBeats;       ///< beats of the bar that do not click
    std::set<int> rests;             ///< pulses of each beat that do not click

    /** The classes of meter codes the grid distinguishes. */
    enum class MeterClass { none, halves, quarters, eighths, sixteenths };

    /** x/2 for 100-115, x/4 for 200-215, eighth-based for 300-303, 396, 398, 400-408, 418-420,
        430, 450, 460 and 462-465, x/16 for 501-516, none for any other code. */
    static MeterClass classOf (int meterCode) noexcept;

    /** Fills grid (which holds the caller's initial values) from a meter code and a
        subdivision code. Codes the tables do not list leave the initial values. */
    static void build (PulseGrid& grid, int meterCode, int subdivisionCode);
};
