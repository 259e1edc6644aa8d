/*
 * Answers questions about the stored practice data: note, tuning, tone, session, metronome and
 * recording figures for a time range, plus the reading and saving of timed events. A public query
 * takes storeLock, fetches a prepared statement, binds its parameters, steps it, copies columns by
 * index and restarts it. Statements are shared between calls, so both the lock and the final
 * restart matter. The note query has two sources, daily sums or the single notes, and
 * bindNoteStats picks one. Lists in the results are appended to, not cleared, so callers start
 * with fresh result objects.
 */
#include "app/stats/StatsManager.h"

#include "app/stats/StatsCalendar.h"
#include "audio/pitch/SafeNumber.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace StatsStatements;

namespace
{
    // An end of exactly 0 stands for an open range.
    double rangeEnd (double end) { return end == 0.0 ? 9e18 : end; }

    // Parameters 1 and 2 are the range in the statements bound here; further ones are bound by the
    // caller afterwards. The restart comes first because SQLite refuses new bindings on a
    // statement that is still in the middle of its rows.
    void bindRange (SqliteStatement& s, double start, double end)
    {
        s.restart();
        s.bindTime (1, start);
        s.bindTime (2, rangeEnd (end));
    }

    // The distinct values of a GROUP_CONCAT text: split at every ","; an empty or missing
    // text is one empty item.
    std::vector<std::string> splitList (const std::string& text)
    {
        std::vector<std::string> items;
        std::string::size_type from = 0;

        // Runs once more after the last comma, so "3,,5" gives "3", "" and "5", and a trailing
        // comma gives a final empty item.
        for (;;)
        {
            const auto comma = text.find (',', from);
            items.push_back (text.substr (from, comma == std::string::npos ? std::string::npos : comma - from));

            if (comma == std::string::npos)
                return items;

            from = comma + 1;
        }
    }

    // JUCE reads text without digits as 0, so an empty text still adds one element, a 0, to the
    // list.
    void appendInts (std::vector<std::int32_t>& list, const std::string& text)
    {
        for (const auto& item : splitList (text))
            list.push_back ((std::int32_t) juce::String (item).getLargeIntValue());
    }

    void appendDoubles (std::vector<double>& list, const std::string& text)
    {
        for (const auto& item : splitList (text))
            list.push_back (QuorAudio::SafeNumber::read (juce::String (item)));
    }

    // The items can be moved out because the split list is a temporary that lives just as long as
    // the loop.
    void appendTexts (std::vector<std::string>& list, const std::string& text)
    {
        for (auto& item : splitList (text))
            list.push_back (std::move (item));
    }

    // Times read from integer columns, so whole seconds; the end is the latest start plus one.
    void readTimes (const SqliteStatement& s, int firstColumn, double& first, double& end)
    {
        first = (double) s.columnInt64 (firstColumn);
        end = (double) s.columnInt64 (firstColumn + 1) + 1.0;
    }

    // Shared by the range totals and the last active day, so both statements must deliver the same
    // eight columns in this order. The id and timestamp of the totals are not set here.
    void readSessionSums (const SqliteStatement& s, SessionTotals& totals)
    {
        totals.duration = s.columnDouble (0);
        totals.tuner_page_duration = s.columnDouble (1);
        totals.sound_page_duration = s.columnDouble (2);
        totals.analysis_page_duration = s.columnDouble (3);
        totals.metro_page_duration = s.columnDouble (4);
        totals.session_count = s.columnInt (5);
        readTimes (s, 6, totals.first_time, totals.end_time);
    }

    // Column order shared by the lookup by range and the lookup by id; a column added to one
    // statement has to go into the other at the same place.
    void readTimedEvent (const SqliteStatement& s, TimedEventRecord& event)
    {
        event.id = s.columnInt64 (0);
        event.start_timestamp = (double) s.columnInt64 (1);
        event.end_timestamp = (double) s.columnInt64 (2);
        event.name = s.columnText (3);
        event.description = s.columnText (4);
        event.template_groupid = s.columnInt (5);
        event.template_itemid = s.columnInt (6);
        event.target_duration = s.columnDouble (7);
        event.event_type = s.columnText (8);
    }
}

// Gives the lowest group start worth looking at. With a start of 1000.5 and a longest group of
// 300.2 the difference is 700.3, floored to 700, less one is 699. Without a longest group the
// bound stays at -9e18 and shuts nothing out. The caller must hold storeLock.
double StatsManager::tuneGroupStartBound (double start)
{
    // A group overlapping a range starts no earlier than the range start minus the longest
    // group; one second more covers the truncation of the stored starts.
    auto* longest = statement (longestTuneGroup);
    double bound = -9e18;

    if (longest != nullptr)
    {
        longest->restart();

        if (longest->step() == SQLITE_ROW && ! longest->isNull (0))
            bound = std::floor (start - longest->columnDouble (0)) - 1.0;

        // A SELECT left on a row keeps its read transaction open in SQLite, so the statement is
        // restarted even after a single row.
        longest->restart();
    }

    return bound;
}

// Returns a statement that is bound and ready to step, or null if a needed one is unavailable. It
// can come from either source, so both must use the column layout that readNoteStats reads by
// index. The caller holds storeLock and passes sumsFellBehind on.
SqliteStatement* StatsManager::bindNoteStats (double start, double end, bool& sumsFellBehind)
{
    auto* s = statement (noteStatsBounded);

    if (s == nullptr || statement (noteStats) == nullptr)
        return nullptr;

    const auto bound = tuneGroupStartBound (start);

    // Whole days from the daily sums when they are in step; every note otherwise (while the
    // worker builds them; a direct store, without one, catches them up first).
    const bool wasBuilding = noteDaySums.isBuilding();
    // Asked after wasBuilding was read: sumsFellBehind compares the state before this check with
    // the state after it.
    bool inStep = noteDaySums.isInStep();

    // The sums are finished here on the calling thread and then asked again, since finishing does
    // not by itself prove that they are in step.
    if (! inStep && threading == Threading::direct)
    {
        finishNoteDaySums();
        inStep = noteDaySums.isInStep();
    }

    // Groups an older copy wrote put the sums back to building, which nothing else would wake
    // the worker for.
    sumsFellBehind = ! wasBuilding && noteDaySums.isBuilding();

    // The sums may still return null; the query then falls through to the single notes below, so
    // being in step is no guarantee of this source.
    if (inStep)
        if (auto* fromSums = noteDaySums.bindNoteStats (SqliteStatement::timeToInt64 (start),
                                                        SqliteStatement::timeToInt64 (rangeEnd (end)),
                                                        SqliteStatement::timeToInt64 (bound)))
            return fromSums;

    bindRange (*s, start, end);
    s->bindTime (3, bound);
    return s;
}

// The reading sits in a method of its own so that its lock is released on return, before the
// worker is signalled. The flag carries the need for a wake-up out of the locked part, and is
// acted on even if the reading failed.
bool StatsManager::getNoteStatsForRange (double start, double end, NoteStatsResult& result, float minDuration)
{
    bool sumsFellBehind = false;
    const bool ok = readNoteStats (start, end, result, minDuration, sumsFellBehind);

    if (sumsFellBehind)
        wakeEvent.signal();   // never while holding the store lock

    return ok;
}

bool StatsManager::readNoteStats (double start, double end, NoteStatsResult& result, float minDuration, bool& sumsFellBehind)
{
    const juce::ScopedLock sl (storeLock);
    auto* s = bindNoteStats (start, end, sumsFellBehind);

    if (s == nullptr)
        return false;

    // The two limits start at opposite extremes, so the first kept row replaces both. If no row is
    // kept they must not reach the result, which is what this flag prevents.
    bool kept = false;
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    int rc;

    while ((rc = s->step()) == SQLITE_ROW)
    {
        NoteStatsEntry entry;
        entry.duration = (float) s->columnDouble (5);

        // Skipped notes also stay out of the time span: with a minimum of 2, a note of 1.5 moves
        // neither first_time nor end_time.
        if (entry.duration < minDuration)
            continue;

        entry.avg_offset = (float) s->columnDouble (0);
        entry.sharp_offset = (float) s->columnDouble (1);   // NULL (no such offsets) reads 0
        entry.flat_offset = (float) s->columnDouble (2);
        entry.avg_abs_offset = (float) s->columnDouble (3);
        entry.stdev = (float) s->columnDouble (4);
        entry.count = s->columnInt (6);
        entry.sharp_count = s->columnInt (7);
        entry.flat_count = s->columnInt (8);
        entry.note = s->columnInt (11);
        entry.in_tune_ratio = (float) s->columnDouble (12);
        entry.out_tune_ratio = (float) s->columnDouble (13);
        entry.far_out_tune_ratio = (float) s->columnDouble (14);
        entry.timestamp = 0.0;

        first = std::min (first, (double) s->columnInt64 (9));
        last = std::max (last, (double) s->columnInt64 (10));
        kept = true;

        // The entries list gets each kept row, while by_note holds one entry per note number, the
        // later one if a number came up twice.
        result.by_note[entry.note] = entry;
        result.entries.push_back (entry);
    }

    s->restart();

    if (kept)
    {
        result.first_time = first;
        result.end_time = last + 1.0;
    }

    // The loop ends on the end of the rows or on an error. After an error the rows read so far are
    // still in the result, so only a true return means it is complete.
    return rc == SQLITE_DONE;
}

// Fills the summary from a single row and returns false, leaving it untouched, if there is none.
// The third parameter limits how far back groups are looked for, so that one begun before the
// range but reaching into it is still found.
bool StatsManager::getTuneSummaryForRange (double start, double end, TuneHistorySummary& summary)
{
    const juce::ScopedLock sl (storeLock);
    auto* s = statement (tuneSummaryBounded);

    if (s == nullptr || statement (summaryTuneGroups) == nullptr)
        return false;

    bindRange (*s, start, end);
    s->bindTime (3, tuneGroupStartBound (start));
    const bool read = s->step() == SQLITE_ROW;

    if (read)
    {
        summary.in_tune_ratio = (float) s->columnDouble (0);
        summary.out_tune_ratio = (float) s->columnDouble (1);
        summary.far_out_tune_ratio = (float) s->columnDouble (2);
        summary.duration = (float) s->columnDouble (3);
        summary.active_duration = (float) s->columnDouble (4);
        summary.group_count = s->columnInt (5);
        readTimes (*s, 6, summary.first_time, summary.end_time);
        appendInts (summary.modes, s->columnText (8));
        appendInts (summary.ranges, s->columnText (9));
        appendInts (summary.output_types, s->columnText (10));
    }

    s->restart();
    return read;
}

// Works like the tuning summary but without a lower bound for group starts. Columns 4 to 10 are
// comma-separated lists, and each is read by the helper that fits its element type.
bool StatsManager::getToneSummaryForRange (double start, double end, ToneHistorySummary& summary)
{
    const juce::ScopedLock sl (storeLock);
    auto* s = statement (summaryToneGenGroups);

    if (s == nullptr)
        return false;

    bindRange (*s, start, end);
    const bool read = s->step() == SQLITE_ROW;

    if (read)
    {
        summary.duration = (float) s->columnDouble (0);
        summary.group_count = s->columnInt (1);
        readTimes (*s, 2, summary.first_time, summary.end_time);
        appendTexts (summary.instruments, s->columnText (4));
        appendTexts (summary.temperaments, s->columnText (5));
        appendInts (summary.root_keys, s->columnText (6));
        appendInts (summary.transposes, s->columnText (7));
        appendDoubles (summary.aref_values, s->columnText (8));
        appendInts (summary.modes, s->columnText (9));
        appendInts (summary.output_types, s->columnText (10));
    }

    s->restart();
    return read;
}

bool StatsManager::getSessionTotalsForRange (double start, double end, SessionTotals& totals)
{
    const juce::ScopedLock sl (storeLock);
    auto* s = statement (sessionTotals);

    if (s == nullptr)
        return false;

    bindRange (*s, start, end);
    const bool read = s->step() == SQLITE_ROW;

    if (read)
        readSessionSums (*s, totals);

    s->restart();
    return read;
}

bool StatsManager::getLastActiveDayTotals (SessionTotals& totals)
{
    const juce::ScopedLock sl (storeLock);
    auto* s = statement (previousActiveDayTotals);

    if (s == nullptr)
        return false;

    s->restart();
    s->bindDouble (1, StatsCalendar::sqlDayOffset (StatsCalendar::now()));
    const bool read = s->step() == SQLITE_ROW;

    if (read)
        readSessionSums (*s, totals);

    s->restart();
    return read;
}

// Combines two statements: the runs give the totals, and the second gives the figure they are
// divided by. The second is stepped and restarted while the first is still on its row, which works
// because they are separate statements.
bool StatsManager::getMetronomeTotalsForRange (double start, double end, MetronomeTotals& totals)
{
    const juce::ScopedLock sl (storeLock);
    auto* runs = statement (StatsStatements::metRunTotals);
    auto* share = statement (metSessionShare);

    if (statement (metTotals) == nullptr || runs == nullptr || share == nullptr)
        return false;

    bindRange (*runs, start, end);
    const bool read = runs->step() == SQLITE_ROW;

    if (read)
    {
        totals.total_duration = runs->columnDouble (0);
        totals.average_duration = runs->columnDouble (1);
        totals.average_tempo = runs->columnDouble (2);
        totals.run_count = runs->columnInt (3);
        readTimes (*runs, 4, totals.first_time, totals.end_time);

        bindRange (*share, start, end);
        const bool shared = share->step() == SQLITE_ROW && ! share->isNull (0)
                            && share->columnDouble (0) != 0.0;
        // A total of 600 against 2400 gives 0.25. A missing or zero divisor gives -1, which
        // callers must treat as "no share" and not as a number.
        totals.session_share = shared ? totals.total_duration / share->columnDouble (0) : -1.0;
        share->restart();
    }

    runs->restart();
    return read;
}

bool StatsManager::getRecordingTotalsForRange (double start, double end, RecordingTotals& totals)
{
    const juce::ScopedLock sl (storeLock);
    auto* s = statement (recordingTotals);

    if (s == nullptr)
        return false;

    bindRange (*s, start, end);
    const bool read = s->step() == SQLITE_ROW;

    if (read)
    {
        totals.total_duration = s->columnDouble (0);
        totals.average_duration = s->columnDouble (1);
        totals.recording_count = s->columnInt (2);
        readTimes (*s, 3, totals.first_time, totals.end_time);
    }

    s->restart();
    return read;
}

// Takes the lock for readSessionBefore, which takes none itself and relies on its caller for it;
// getStartedSessionRow and readStartedSessionRow are split the same way.
bool StatsManager::getSessionBefore (double time, SessionTotals& session)
{
    const juce::ScopedLock sl (storeLock);
    return readSessionBefore (time, session);
}

bool StatsManager::getStartedSessionRow (double start, SessionTotals& row)
{
    const juce::ScopedLock sl (storeLock);
    return readStartedSessionRow (start, row);
}

bool StatsManager::readSessionBefore (double time, SessionTotals& session)
{
    auto* s = statement (sessionBefore);

    if (s == nullptr)
        return false;

    s->restart();
    s->bindTime (1, time);
    const bool read = s->step() == SQLITE_ROW;

    // Only the time, the durations and the id are set; session_count, first_time and end_time keep
    // what the caller had in them.
    if (read)
    {
        session.timestamp = (double) s->columnInt64 (0);
        session.duration = s->columnDouble (1);
        session.tuner_page_duration = s->columnDouble (2);
        session.sound_page_duration = s->columnDouble (3);
        session.analysis_page_duration = s->columnDouble (4);
        session.metro_page_duration = s->columnDouble (5);
        session.id = s->columnInt64 (6);
    }

    s->restart();
    return read;
}

bool StatsManager::readStartedSessionRow (double start, SessionTotals& row)
{
    // Rows are stored in whole seconds, so the row of a session lies within a few seconds of
    // its start.
    constexpr double window = 10.0;
    SessionTotals found;

    // Asks for the row before start plus ten seconds, then checks the distance. For a start of
    // 1000.7 a row at 1000 is 0.7 away and accepted, while one at 990 is 10.7 away and refused.
    // The row goes into a local first, so the caller's stays unchanged on failure.
    if (! readSessionBefore (start + window, found) || std::abs (found.timestamp - start) >= window)
        return false;

    row = found;
    return true;
}

bool StatsManager::getTimedEventsForRange (double start, double end, std::vector<TimedEventRecord>& events)
{
    const juce::ScopedLock sl (storeLock);
    auto* s = statement (selectTimedEvents);

    if (s == nullptr)
        return false;

    bindRange (*s, start, end);
    s->bindText (3, {});
    int rc;

    while ((rc = s->step()) == SQLITE_ROW)
    {
        TimedEventRecord event;
        readTimedEvent (*s, event);
        events.push_back (std::move (event));
    }

    s->restart();
    return rc == SQLITE_DONE;
}

// An unknown id is not a failure: the result is true and the event is left as it was. False means
// that the statement was unavailable or the step failed.
bool StatsManager::getTimedEvent (std::int64_t id, TimedEventRecord& event)
{
    const juce::ScopedLock sl (storeLock);
    auto* s = statement (selectTimedEventById);

    if (s == nullptr)
        return false;

    s->restart();
    s->bindInt64 (1, id);
    const int rc = s->step();

    if (rc == SQLITE_ROW)
        readTimedEvent (*s, event);

    s->restart();
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// A negative id inserts a new event, any other updates the row with that id. Returns the row id on
// success, 0 if the statement is unavailable and -1 if the step failed. An update that matches no
// row still ends normally in SQLite and so returns the given id.
std::int64_t StatsManager::saveTimedEvent (const TimedEventRecord& event)
{
    const juce::ScopedLock sl (storeLock);
    auto* s = statement (event.id < 0 ? insertTimedEvent : updateTimedEvent);

    if (s == nullptr)
        return 0;

    s->restart();
    s->bindTime (1, event.start_timestamp);
    s->bindTime (2, event.end_timestamp);
    // Typed by the user into columns of numeric affinity: kept as blobs, "007" stays "007".
    s->bindTextAsBlob (3, event.name);
    s->bindTextAsBlob (4, event.description);
    s->bindInt (5, event.template_groupid);
    s->bindInt (6, event.template_itemid);
    s->bindDouble (7, event.target_duration);
    s->bindText (8, event.event_type);

    // Both statements share parameters 1 to 8; only the update has a ninth, the row to change.
    if (event.id >= 0)
        s->bindInt64 (9, event.id);

    const bool done = s->step() == SQLITE_DONE;
    s->restart();

    if (! done)
    {
        juce::Logger::writeToLog ("Statistics: saving a timed event failed: " + juce::String (db.errorMessage()));
        return -1;
    }

    // The last row id belongs to the connection, so it has to be read before the lock is released
    // and another insert can replace it.
    return event.id < 0 ? db.lastInsertRowId() : event.id;
}
