#pragma once

#include "app/stats/StatsRecords.h"

#include <cstdint>

class StatsManager;

/** Everything the session views show for one stretch of practice: the figures one load reads
    from the statistics store, and the note list's view settings.

    The session content view keeps two: the displayed copy, which the note grid, the note list,
    its header and the name and notes box read and write on the message thread, and the copy a
    load fills on the job thread. The figures (tuning, notes, event, session totals, octaves and
    times) are filled again by every load; the view settings (sort column, directions, grouping
    and hiding) are written by the list header and carried from one load to the next, so they
    survive reloads. A plain value: copying copies every member.
*/
struct SessionViewData
{
    TuneHistorySummary tuning;       ///< the tuning groups of the range
    NoteStatsResult noteStats;       ///< per note, entries in ascending note order
    TimedEventRecord timedEvent;     ///< the event shown (id above 0), else a default record
    SessionTotals sessionTotals;     ///< the sessions of the range

    std::int32_t lowestOctave = 3;   ///< octave of the first entry's note
    std::int32_t highestOctave = 6;  ///< octave of the last entry's note

    // The note list's view settings.
    std::int32_t sortColumn = 0;              ///< 0 note, 1 tuning, 2 performance time
    std::int32_t noteDirection = 1;           ///< 1 ascending, -1 descending
    std::int32_t tuningDirection = -1;
    std::int32_t durationDirection = -1;
    bool groupByOctave = false;
    bool hideVeryShortNotes = false;

    // Performance time of the entries, seconds.
    float totalTime = 0.0f;
    float averageTime = 0.0f;
    float shortestTime = 0.0f;
    float longestTime = 0.0f;

    /** Empties the figures (tuning, notes, event, session totals; the total, shortest and
        longest times). Keeps the octaves, the view settings and the average time: every load
        sets all of those again or carries them. */
    void clear();

    /** Copies the list's view settings (column, directions, grouping, hiding) from another
        snapshot: a load carries them from the displayed copy into the one it fills. */
    void copyViewSettingsFrom (const SessionViewData& other);

    /** The octaves and times from the entries. Without entries: octaves 3 to 3 and the
        placeholder times (total 1, shortest 1, longest 2, average 1), so nothing divides by
        zero. notationShift is taken off the notes before their octave is worked out. */
    void computeNoteFigures (int notationShift);

    /** Reads the figures of [start, end) from the store into this snapshot (after clear):
        the per-note statistics (notes under one second left out while hideVeryShortNotes is
        set), the tuning summary, then computeNoteFigures. Runs under the store's own lock,
        on any thread. False when the store could not be read (no database); the figures then
        stay empty and take the placeholders. */
    bool readFromStore (StatsManager& store, double start, double end, int notationShift);
};
