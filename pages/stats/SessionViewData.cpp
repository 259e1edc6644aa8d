/*
 * Fills a snapshot from the statistics store and works out the octaves and times the views need
 * from its note entries. readFromStore runs the queries and then computeNoteFigures, which relies
 * on the entries being in ascending note order.
 */
#include "pages/stats/SessionViewData.h"

#include "app/stats/StatsManager.h"

#include <algorithm>

void SessionViewData::clear()
{
    tuning = {};
    noteStats = {};
    timedEvent = {};
    sessionTotals = {};
    totalTime = shortestTime = longestTime = 0.0f;
}

void SessionViewData::copyViewSettingsFrom (const SessionViewData& other)
{
    sortColumn = other.sortColumn;
    noteDirection = other.noteDirection;
    tuningDirection = other.tuningDirection;
    durationDirection = other.durationDirection;
    groupByOctave = other.groupByOctave;
    hideVeryShortNotes = other.hideVeryShortNotes;
}

void SessionViewData::computeNoteFigures (int notationShift)
{
    const auto& entries = noteStats.entries;

    if (entries.empty())
    {
        lowestOctave = highestOctave = 3;
        totalTime = shortestTime = averageTime = 1.0f;
        longestTime = 2.0f;
        return;
    }

    // Integer division truncates toward zero, as the octave numbers always have.
    lowestOctave = (entries.front().note - notationShift) / 12 - 1;
    // Note 60 without a shift gives 60 / 12 - 1 = 4; with a shift of 2 it gives 58 / 12 - 1 = 3.
    highestOctave = (entries.back().note - notationShift) / 12 - 1;

    float total = 0.0f, shortest = 100000000.0f, longest = 0.0f;

    for (const auto& entry : entries)
    {
        total += entry.duration;
        shortest = std::min (shortest, entry.duration);
        longest = std::max (longest, entry.duration);
    }

    totalTime = total;
    shortestTime = shortest;
    longestTime = longest;
    averageTime = total / (float) entries.size();
}

bool SessionViewData::readFromStore (StatsManager& store, double start, double end, int notationShift)
{
    const bool notesRead = store.getNoteStatsForRange (start, end, noteStats, hideVeryShortNotes ? 1.0f : 0.0f);
    // Runs even if the notes could not be read, and the figures are computed either way, so the
    // octaves and times are set after a failed read too.
    const bool tuningRead = store.getTuneSummaryForRange (start, end, tuning);
    computeNoteFigures (notationShift);
    return notesRead && tuningRead;
}
