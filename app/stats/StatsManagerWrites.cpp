/*
 * Binds practice records to the store's prepared statements and runs them. Tuning and tone groups
 * go through writeGroupTransaction, which writes the group row, passes its new row id to a
 * callback for the notes, and commits or rolls back the whole. Metronome runs, sessions and
 * recordings take a single statement each. Row writes end in stepWrite, which keeps the error text
 * in lastWriteError and leaves the statement ready for its next use.
 */
#include "app/stats/StatsManager.h"

#include <sqlite3.h>

#include <cmath>

using namespace StatsStatements;

// Writers run under the store lock (worker, destructor or a direct store). Each returns false
// without touching anything when the database or its statement is missing.

bool StatsManager::writeGroupTransaction (SqliteStatement& group, const std::function<bool (std::int64_t)>& writeNotes)
{
    if (db.exec ("BEGIN") != SQLITE_OK)
    {
        lastWriteError = db.errorMessage();
        // The caller has already bound this statement and stepWrite, which would restart it, is
        // not reached on this path.
        group.restart();
        return false;
    }

    // The new id has to be read straight after this insert, because each note insert moves the
    // connection's last row id. It is read once and handed over by value, so all notes get the
    // same group.
    const bool inserted = stepWrite (group);

    // A group lands whole or not at all: a failed note leaves nothing behind to be retried.
    if (inserted && writeNotes (db.lastInsertRowId()))
    {
        if (db.exec ("COMMIT") == SQLITE_OK)
            return true;

        lastWriteError = db.errorMessage();
    }

    // Also needed after a failed COMMIT: SQLite can leave the transaction open then (when busy,
    // for instance), and the next BEGIN would fail inside it.
    db.exec ("ROLLBACK");
    return false;
}

bool StatsManager::writeTuneGroup (const TuneGroupRecord& record)
{
    auto* group = statement (insertTuneGroup);
    auto* note = statement (insertNote);

    // Both are checked before BEGIN, as the callback below uses note without a check of its own.
    if (group == nullptr || note == nullptr)
        return false;

    group->restart();
    group->bindTime (1, record.timestamp);
    group->bindDouble (2, record.duration);
    group->bindDouble (3, record.active_duration);
    group->bindDouble (4, record.in_tune_ratio);
    group->bindDouble (5, record.out_tune_ratio);
    group->bindDouble (6, record.far_out_tune_ratio);
    group->bindInt (7, record.mode);
    group->bindInt (8, record.range);
    group->bindDouble (9, record.gap_threshold);
    group->bindText (10, record.temperament);
    group->bindInt (11, record.root_key);
    group->bindInt (12, record.transpose);
    group->bindInt (13, record.output_type);
    group->bindInt (14, 1);

    const bool ok = writeGroupTransaction (*group, [&] (std::int64_t groupId)
    {
        // An empty list still commits the group row alone. If the third of five notes fails, the
        // group and the first two notes are rolled back with it.
        for (const auto& entry : record.notes)
        {
            note->restart();
            note->bindInt64 (1, groupId);
            note->bindInt (2, entry.note);
            note->bindDouble (3, entry.avg_offset);
            note->bindDouble (4, entry.avg_abs_offset);
            note->bindDouble (5, entry.duration);
            note->bindDouble (6, entry.stdev);
            note->bindDouble (7, entry.timestamp);
            note->bindDouble (8, entry.in_tune_ratio);
            note->bindDouble (9, entry.out_tune_ratio);
            note->bindDouble (10, entry.far_out_tune_ratio);

            if (! stepWrite (*note))
                return false;
        }

        // In the same transaction, so the daily sums never miss or repeat a group.
        if (! noteDaySums.addGroup (groupId))
        {
            // addGroup steps statements of its own, not through stepWrite, so the error text is
            // picked up here, ahead of the ROLLBACK.
            lastWriteError = db.errorMessage();
            return false;
        }

        return true;
    });

    // Counted only after COMMIT succeeded, so a group that was rolled back does not show up in the
    // count.
    if (ok)
        writtenGroupCount.fetch_add (1);

    return ok;
}

bool StatsManager::writeToneGenGroup (const ToneGenGroupRecord& record)
{
    auto* group = statement (insertToneGenGroup);
    auto* note = statement (insertToneGenNote);

    if (group == nullptr || note == nullptr)
        return false;

    group->restart();
    group->bindTime (1, record.timestamp);
    group->bindDouble (2, record.duration);
    group->bindDouble (3, record.gap_threshold);
    group->bindText (4, record.instrument);
    group->bindText (5, record.temperament);
    group->bindInt (6, record.root_key);
    group->bindInt (7, record.transpose);
    group->bindDouble (8, record.aref_hz);
    group->bindInt (9, record.mode);
    group->bindInt (10, record.output_type);
    group->bindInt (11, 1);

    // Tone notes have no daily sums to keep in step, so the callback only inserts rows.
    return writeGroupTransaction (*group, [&] (std::int64_t groupId)
    {
        for (const auto& entry : record.notes)
        {
            note->restart();
            note->bindInt64 (1, groupId);
            note->bindInt (2, entry.note);
            note->bindDouble (3, entry.duration);
            note->bindDouble (4, entry.timestamp);

            if (! stepWrite (*note))
                return false;
        }

        return true;
    });
}

// True means the statement ran to its end, not that a row changed: an UPDATE that matches no row
// also finishes with SQLITE_DONE.
bool StatsManager::stepWrite (SqliteStatement& s)
{
    const bool done = s.step() == SQLITE_DONE;

    if (! done)
        lastWriteError = db.errorMessage();   // before the reset and a rollback replace it

    s.restart();
    return done;
}

// Needs no BEGIN: outside a transaction SQLite commits a single statement by itself.
bool StatsManager::writeMetronomeUsage (const MetronomeUsageRecord& record)
{
    auto* s = statement (insertMet);

    if (s == nullptr)
        return false;

    s->restart();
    s->bindTime (1, record.timestamp);
    s->bindDouble (2, record.duration);
    s->bindDouble (3, record.tempo);
    s->bindText (4, record.meter);
    s->bindInt (5, record.metercode);
    s->bindInt (6, record.subdivcode);
    s->bindInt (7, record.auto_advance ? 1 : 0);
    s->bindInt (8, 1);
    return stepWrite (*s);
}

// Chooses between insert and update. An id of 17 updates row 17; -1 inserts; -1 with
// joinsStartedRow updates the row found for that timestamp, or inserts when the lookup finds none.
bool StatsManager::writeSession (const SessionRecord& queued)
{
    // A copy, since the lookup may fill in the id while the queued record stays const.
    auto record = queued;

    if (record.id < 0 && record.joinsStartedRow)
    {
        SessionTotals started;
        record.id = readStartedSessionRow (record.timestamp, started) ? started.id : -1;
    }

    if (record.id < 0)
    {
        auto* s = statement (insertSession);

        if (s == nullptr)
            return false;

        s->restart();
        s->bindTime (1, record.timestamp);
        s->bindDouble (2, record.duration);
        s->bindDouble (3, record.tuner_page_duration);
        s->bindDouble (4, record.sound_page_duration);
        s->bindDouble (5, record.analysis_page_duration);
        s->bindDouble (6, record.metro_page_duration);
        s->bindInt (7, record.recent_page);
        s->bindInt (8, record.offset_utc_hours);
        return stepWrite (*s);
    }

    auto* s = statement (updateSession);

    if (s == nullptr)
        return false;

    s->restart();
    // The start time and UTC offset are not bound here, so they are not passed on from the record
    // when a row is updated.
    s->bindDouble (1, record.duration);
    s->bindDouble (2, record.tuner_page_duration);
    s->bindDouble (3, record.sound_page_duration);
    s->bindDouble (4, record.analysis_page_duration);
    s->bindDouble (5, record.metro_page_duration);
    s->bindInt (6, record.recent_page);
    s->bindInt64 (7, record.id);
    return stepWrite (*s);
}

bool StatsManager::writeRecordingStats (const RecordingStatsRecord& record)
{
    auto* s = statement (insertRecording);

    if (s == nullptr)
        return false;

    s->restart();
    s->bindTime (1, record.timestamp);
    s->bindDouble (2, record.duration);
    s->bindInt (3, record.mode);
    return stepWrite (*s);
}
