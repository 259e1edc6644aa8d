/*
 * Writes a few records with known times into a fresh statistics file and compares every summary
 * the store gives with sums worked out by hand. A fixture opens the file through a store in direct
 * mode, so that a test can query right after it adds a record, with no waiting in between. Records
 * go in through the store's own calls; where the stored row itself matters, a second reader looks
 * into the same file. The last test works the other way: it takes many random ranges and compares
 * the store's answers with those of fixed SQL texts.
 */
#include "StatsTestSupport.h"

#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsStatements.h"

namespace
{
    /** A direct store on a fresh file, in a fixed time zone. */
    struct QueryFixture : ::testing::Test
    {
        // A fatal failure in here makes GoogleTest skip the test body, so no test runs its queries
        // against a store that has no file.
        void SetUp() override
        {
            file = makeScratchFolder().getChildFile (".stats.db");
            store.setDatabaseFile (file.getFullPathName().toStdString());
            ASSERT_TRUE (store.isDatabaseOpen());
        }

        // The start reaches the group through its notes, since stamping takes the time from them.
        // The group's duration is independent of its notes: a group of 10 s may hold three notes
        // of 1 s each.
        void addGroup (double start, float duration, std::vector<std::pair<int, float>> notes = {})
        {
            auto record = makeTuneGroup (start, 0);
            record.duration = duration;

            for (auto [number, offset] : notes)
            {
                TuneNoteEntry note;
                note.note = number;
                note.avg_offset = offset;
                note.avg_abs_offset = std::abs (offset);
                // Each note lasts 1 s, so the merged duration of a note equals the number of its
                // entries, which keeps the expected sums easy to check.
                note.duration = 1.0f;
                note.stdev = 0.5f;
                note.timestamp = start;
                note.in_tune_ratio = 0.5f;
                record.notes.push_back (note);
            }

            // Stamping sets the time to the earliest note start, or now without notes.
            if (record.notes.empty())
            {
                // Without this entry a group lacking notes would be stamped with the current time
                // and fall outside the ranges the tests ask for. Its duration of 0 adds no playing
                // time.
                TuneNoteEntry marker;
                marker.note = 0;
                marker.timestamp = start;
                marker.duration = 0.0f;
                record.notes.push_back (marker);
            }

            store.handlePitchStats (record);
        }

        // Half of the time goes to the tuner page, so a session of 10 s must come back with 5 s
        // there. The id keeps its default, which makes each call add a row.
        void addSession (double start, double duration)
        {
            SessionRecord session;
            session.timestamp = start;
            session.duration = duration;
            session.tuner_page_duration = duration / 2;
            store.addSession (session);
        }

        void addRun (double start, float duration, double tempo = 100.0)
        {
            MetronomeUsageRecord run;
            run.timestamp = start;
            run.duration = duration;
            run.tempo = tempo;
            run.meter = "4/4";
            store.addMetronomeUsage (run);
        }

        // Members are built in this order and destroyed in reverse, so the zone is in force before
        // the store exists and until after it is gone.
        ScopedTimeZone zone { "Europe/Berlin" };
        juce::File file;
        StatsManager store { StatsManager::Threading::direct };
    };
}

// Finding nothing is not a failure: the range queries return true with zero sums. Lists hold one
// default element instead of being empty, so a caller has to look at the count to tell "no data"
// from a real value of 0.
TEST_F (QueryFixture, AnEmptyDatabaseGivesZeroSumsAndOneDefaultElementPerList)
{
    TuneHistorySummary tune;
    ASSERT_TRUE (store.getTuneSummaryForRange (0, 0, tune));
    EXPECT_EQ (tune.group_count, 0);
    EXPECT_EQ (tune.duration, 0.0f);
    EXPECT_EQ (tune.first_time, 0.0);
    // The end is the latest start plus one. With no rows the latest start counts as 0, which gives
    // 0 + 1 = 1.
    EXPECT_EQ (tune.end_time, 1.0);
    EXPECT_EQ (tune.modes, std::vector<std::int32_t> { 0 });
    EXPECT_EQ (tune.ranges, std::vector<std::int32_t> { 0 });
    EXPECT_EQ (tune.output_types, std::vector<std::int32_t> { 0 });
    EXPECT_EQ (tune.gap_threshold, 1.5f);   // fields no query fills keep their defaults

    ToneHistorySummary tone;
    ASSERT_TRUE (store.getToneSummaryForRange (0, 0, tone));
    EXPECT_EQ (tone.group_count, 0);
    EXPECT_EQ (tone.instruments, std::vector<std::string> { "" });
    EXPECT_EQ (tone.aref_values, std::vector<double> { 0.0 });
    EXPECT_EQ (tone.aref_hz, 440.0);

    MetronomeTotals metronome;
    ASSERT_TRUE (store.getMetronomeTotalsForRange (0, 0, metronome));
    EXPECT_EQ (metronome.run_count, 0);
    // A share of -1 says that there is no session to divide by. A 0 would mean sessions in which
    // the metronome was not used.
    EXPECT_EQ (metronome.session_share, -1.0);

    SessionTotals sessions, before;
    ASSERT_TRUE (store.getSessionTotalsForRange (0, 0, sessions));
    EXPECT_EQ (sessions.session_count, 0);
    EXPECT_EQ (sessions.id, -1);
    // This lookup, unlike the range queries, reports an empty result through its return value.
    EXPECT_FALSE (store.getSessionBefore (2.0e9, before));

    SessionTotals lastDay;
    ASSERT_TRUE (store.getLastActiveDayTotals (lastDay));
    EXPECT_EQ (lastDay.session_count, 0);

    NoteStatsResult notes;
    ASSERT_TRUE (store.getNoteStatsForRange (0, 0, notes, 0.0f));
    EXPECT_TRUE (notes.entries.empty());
    EXPECT_EQ (notes.end_time, 0.0);
}

// Ranges include their start and exclude their end. A group counts as soon as part of it lies
// inside, while a run or a session counts only if it begins inside, however much of the range it
// covers.
TEST_F (QueryFixture, RangesCountOverlappingGroupsButOnlyRunsAndSessionsThatStartInside)
{
    const double t = 1.7e9;
    addGroup (t - 10, 20.0f);     // starts before, ends inside: counts
    addGroup (t + 50, 5.0f);      // inside
    addGroup (t + 100, 5.0f);     // at the end: the end is exclusive
    addRun (t - 10, 20.0f);       // starts before: does not count
    addRun (t + 50, 30.0f, 120.0);
    addSession (t - 10, 200.0);
    addSession (t + 99, 10.0);

    TuneHistorySummary tune;
    ASSERT_TRUE (store.getTuneSummaryForRange (t, t + 100, tune));
    EXPECT_EQ (tune.group_count, 2);
    // Durations are added whole, not cut at the edges of the range: 20 + 5 = 25, although 10 s of
    // the first group lie before t. For the same reason the first time below may precede the
    // range.
    EXPECT_FLOAT_EQ (tune.duration, 25.0f);
    EXPECT_EQ (tune.first_time, t - 10);
    // Latest start plus one, so 50 + 1 = 51, even though that group lasts 5 s.
    EXPECT_EQ (tune.end_time, t + 51);
    EXPECT_EQ (tune.output_types, std::vector<std::int32_t> { 1 });

    MetronomeTotals metronome;
    ASSERT_TRUE (store.getMetronomeTotalsForRange (t, t + 100, metronome));
    EXPECT_EQ (metronome.run_count, 1);
    // Only the run at a tempo of 120 began inside. If the earlier one at 100 were let in, the
    // average would drop below 120.
    EXPECT_EQ (metronome.average_tempo, 120.0);

    SessionTotals sessions;
    ASSERT_TRUE (store.getSessionTotalsForRange (t, t + 100, sessions));
    // The session from t - 10 lasts 200 s and covers the whole range, yet it is not counted
    // because it began earlier.
    EXPECT_EQ (sessions.session_count, 1);
    EXPECT_EQ (sessions.duration, 10.0);
    EXPECT_EQ (sessions.tuner_page_duration, 5.0);
    EXPECT_EQ (sessions.end_time, t + 100);

    // An end of 0 is open.
    TuneHistorySummary open;
    ASSERT_TRUE (store.getTuneSummaryForRange (t, 0, open));
    EXPECT_EQ (open.group_count, 3);

    SessionTotals before;
    // "Before" is strict: the session that starts exactly at t + 99 is passed over and the one at
    // t - 10 is found. It was added first, hence id 1.
    ASSERT_TRUE (store.getSessionBefore (t + 99, before));
    EXPECT_EQ (before.timestamp, t - 10);
    EXPECT_EQ (before.duration, 200.0);
    EXPECT_EQ (before.id, 1);
}

// Three runs of 100 s lie in one session of 600 s, so the share is 300 / 600 = 0.5. A query that
// joined runs to sessions and added up the session again for each run would get 300 / 1800
// instead.
TEST_F (QueryFixture, MetronomeShareDividesByEachSessionOnce)
{
    const double t = 1.7e9;
    addSession (t, 600.0);
    addRun (t + 10, 100.0f);
    addRun (t + 200, 100.0f);
    addRun (t + 400, 100.0f);
    addRun (t + 1000, 50.0f);   // outside every session

    MetronomeTotals totals;
    ASSERT_TRUE (store.getMetronomeTotalsForRange (t, t + 700, totals));
    EXPECT_EQ (totals.run_count, 3);
    EXPECT_DOUBLE_EQ (totals.session_share, 0.5);

    MetronomeTotals alone;
    // The run at t + 1000 is inside this range, but the only session began at t, so there is
    // nothing to divide by.
    ASSERT_TRUE (store.getMetronomeTotalsForRange (t + 900, t + 2000, alone));
    EXPECT_EQ (alone.run_count, 1);
    EXPECT_EQ (alone.session_share, -1.0);
}

TEST_F (QueryFixture, NoteStatisticsMergeEachNoteAndSkipShortOnes)
{
    const double t = 1.7e9;
    // Note 60 appears twice in this group and once in the next, so the merge has to work within a
    // group as well as across groups.
    addGroup (t, 10.0f, { { 60, 0.2f }, { 60, -0.4f }, { 62, 0.0f } });
    addGroup (t + 30, 10.0f, { { 60, 0.6f } });

    NoteStatsResult all;
    ASSERT_TRUE (store.getNoteStatsForRange (t, t + 100, all, 0.0f));
    ASSERT_EQ (all.entries.size(), 2u);
    const auto& c = all.by_note.at (60);
    EXPECT_EQ (c.count, 3);
    EXPECT_FLOAT_EQ (c.duration, 3.0f);
    EXPECT_EQ (c.sharp_count, 2);
    EXPECT_EQ (c.flat_count, 1);
    // Sharp and flat entries are averaged apart: (0.2 + 0.6) / 2 = 0.4 on the sharp side, and the
    // single -0.4 on the flat side. One common mean would hide both.
    EXPECT_FLOAT_EQ (c.sharp_offset, 0.4f);
    EXPECT_FLOAT_EQ (c.flat_offset, -0.4f);
    EXPECT_FLOAT_EQ (c.stdev, 0.5f);
    // A merged entry covers several moments, so it carries no time of its own.
    EXPECT_EQ (c.timestamp, 0.0);
    // A note with an offset of exactly 0 counts as sharp but has no sharp mean.
    EXPECT_EQ (all.by_note.at (62).sharp_count, 1);
    EXPECT_EQ (all.by_note.at (62).sharp_offset, 0.0f);
    EXPECT_EQ (all.entries[0].note, 60);
    EXPECT_EQ (all.first_time, t);
    EXPECT_EQ (all.end_time, t + 31);

    NoteStatsResult longOnly;
    // The minimum applies to the merged duration, not to single entries. Note 60 passes with 3 x 1
    // s = 3 s, although none of its entries reaches 2 s; note 62 has 1 s in total and drops out.
    ASSERT_TRUE (store.getNoteStatsForRange (t, t + 100, longOnly, 2.0f));
    ASSERT_EQ (longOnly.entries.size(), 1u);
    EXPECT_EQ (longOnly.entries[0].note, 60);

    NoteStatsResult none;
    ASSERT_TRUE (store.getNoteStatsForRange (t, t + 100, none, 100.0f));
    EXPECT_TRUE (none.entries.empty());
    EXPECT_EQ (none.first_time, 0.0);
}

// Stamping copies the current settings into each group when it is added and writes them back into
// the caller's record, which is why the record can be checked right after the call.
TEST_F (QueryFixture, ToneGroupsAreStampedAndSummarised)
{
    StatsStampSettings settings;
    settings.transpose_note = 3;
    // The key comes back as 2 in the summary: the fraction is cut off, not rounded to 3.
    settings.key_note = 2.9f;
    settings.patchname = "Warm Strings";
    settings.has_temperament_store = true;
    settings.use_custom_temperament = false;
    settings.temperament_name = "Meantone";
    store.setStampSettings (settings);

    const double t = 1.7e9;

    // The two groups share every setting but the mode, so each list in the summary must shrink to
    // one distinct value while the modes keep two.
    for (int mode : { 0, 2 })
    {
        ToneGenGroupRecord record;
        record.duration = 8.0f;
        record.gap_threshold = 5.0f;
        record.mode = mode;
        record.notes.push_back ({ 57, 2.0f, t + mode });
        record.notes.push_back ({ 64, 3.0f, t + mode + 5 });
        store.addToneGenGroup (record);
        EXPECT_EQ (record.timestamp, t + mode);
        EXPECT_EQ (record.temperament, "Equal");   // custom temperaments off
    }

    ToneHistorySummary summary;
    ASSERT_TRUE (store.getToneSummaryForRange (t, t + 100, summary));
    EXPECT_EQ (summary.group_count, 2);
    EXPECT_FLOAT_EQ (summary.duration, 16.0f);
    EXPECT_EQ (summary.instruments, std::vector<std::string> { "Warm Strings" });
    EXPECT_EQ (summary.temperaments, std::vector<std::string> { "Equal" });
    EXPECT_EQ (summary.root_keys, std::vector<std::int32_t> { 2 });
    EXPECT_EQ (summary.transposes, std::vector<std::int32_t> { 3 });
    EXPECT_EQ (summary.modes, (std::vector<std::int32_t> { 0, 2 }));
    EXPECT_EQ (summary.aref_values, std::vector<double> { 440.0 });
    EXPECT_EQ (summary.output_types, std::vector<std::int32_t> { 1 });

    DbReader db (file);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM tonegen_note_history WHERE groupid = 2"), 2);
}

TEST_F (QueryFixture, ASessionClosedTwiceStaysOneRow)
{
    const double start = 1.7e9 + 0.9;   // stored as whole seconds
    SessionRecord session;
    session.timestamp = start;
    session.duration = 60.0;
    session.offset_utc_hours = StatsCalendar::utcOffsetHours (start);
    store.addSession (session);

    // The controller looks the row up and updates it on the second close.
    SessionTotals before;
    ASSERT_TRUE (store.getSessionBefore (start + 120, before));
    // The stored time has lost its fraction and lies 0.9 s before the start in memory, so a row is
    // recognised by closeness; a test for equality would fail.
    ASSERT_LT (std::abs (before.timestamp - start), 10.0);
    // With the id of an existing row the store updates that row. Without it the second close would
    // add another one.
    session.id = before.id;
    session.duration = 120.0;
    store.addSession (session);

    DbReader db (file);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM sessions"), 1);
    EXPECT_EQ (db.integer ("SELECT duration FROM sessions"), 120);
    EXPECT_EQ (db.integer ("SELECT timestamp FROM sessions"), 1700000000);
    EXPECT_EQ (db.integer ("SELECT offset_utc_hours FROM sessions"), 1);   // Berlin in November
}

// The query takes no time argument and uses the real clock, so the test builds its days around the
// present moment.
TEST_F (QueryFixture, LastActiveDayIsTheLatestLocalDayBeforeToday)
{
    const double now = StatsCalendar::now();
    const double today = StatsCalendar::localMidnight (now);
    const double yesterday = StatsCalendar::previousLocalMidnight (now);
    // One second past midnight is surely inside yesterday, so the step back from there lands on
    // the day before it.
    const double dayBefore = StatsCalendar::previousLocalMidnight (yesterday + 1);

    addSession (dayBefore + 3600, 100.0);
    addSession (yesterday + 7200, 30.0);            // early (the grouping takes the offset of today)
    addSession (yesterday + 22 * 3600, 40.0);      // late, on a day of 23 hours too
    addSession (today + 1, 500.0);                  // today does not count

    SessionTotals totals;
    ASSERT_TRUE (store.getLastActiveDayTotals (totals));
    // Only the two sessions of yesterday are added, 30 + 40 = 70. Neither the older day nor today
    // may leak in.
    EXPECT_EQ (totals.session_count, 2);
    EXPECT_EQ (totals.duration, 70.0);
    EXPECT_EQ (totals.first_time, std::floor (yesterday + 7200));
}

TEST_F (QueryFixture, TimedEventsInsertUpdateAndKeepTypedTextExactly)
{
    TimedEventRecord event;
    event.start_timestamp = 1000.0;
    event.end_timestamp = 2000.0;
    // Texts that look like numbers show whether SQLite converts them on the way. As numbers, "007"
    // would come back as 7, "1.50" as 1.5 and "1e3" as 1000.
    event.name = "007";
    event.description = "1.50";
    event.event_type = "manual";
    event.target_duration = 900.0;

    const auto id = store.saveTimedEvent (event);
    ASSERT_GT (id, 0);
    EXPECT_GT (store.saveTimedEvent (event), id);   // id -1 again: a second row

    event.id = id;
    event.name = "1e3";
    EXPECT_EQ (store.saveTimedEvent (event), id);

    TimedEventRecord back;
    ASSERT_TRUE (store.getTimedEvent (id, back));
    EXPECT_EQ (back.id, id);
    EXPECT_EQ (back.name, "1e3");
    EXPECT_EQ (back.description, "1.50");
    EXPECT_EQ (back.template_groupid, -1);
    EXPECT_EQ (back.target_duration, 900.0);

    TimedEventRecord missing;
    // An unknown id is not an error: the call succeeds and leaves the id at -1, so callers have to
    // check the id and not only the result.
    ASSERT_TRUE (store.getTimedEvent (9999, missing));
    EXPECT_EQ (missing.id, -1);

    TimedEventRecord crossing;
    crossing.start_timestamp = 1500.0;
    crossing.end_timestamp = 3500.0;
    store.saveTimedEvent (crossing);

    std::vector<TimedEventRecord> events;
    // Events are picked by a third rule: they must end inside the range too. Two run from 1000 to
    // 2000 and fit, while the third ends at 3500, after 3000.
    ASSERT_TRUE (store.getTimedEventsForRange (0, 3000, events));
    EXPECT_EQ (events.size(), 2u);   // the event crossing the end is left out
    std::vector<TimedEventRecord> open;
    ASSERT_TRUE (store.getTimedEventsForRange (0, 0, open));
    EXPECT_EQ (open.size(), 3u);
}

TEST_F (QueryFixture, RangeQueriesAgreeWithTheSharedStatementTextsOnEveryRange)
{
    // Groups of very different lengths, some reaching far into later ranges.
    juce::Random random (7);
    const double t = 1.7e9;

    for (int i = 0; i < 60; ++i)
        addGroup (t + random.nextInt (20000), (float) (i % 10 == 0 ? 5000 + random.nextInt (5000) : random.nextInt (120)),
                  { { 50 + random.nextInt (30), random.nextFloat() - 0.5f } });

    DbReader db (file);
    SqliteStatement summary, notes;
    ASSERT_EQ (summary.prepare (db.connection.get(), StatsStatements::SQL_SUMMARY_TUNEGROUPS), SQLITE_OK);
    ASSERT_EQ (notes.prepare (db.connection.get(), StatsStatements::SQL_NOTE_STATS), SQLITE_OK);

    for (int i = 0; i < 200; ++i)
    {
        // Starts run from before the first group to well past the last start, and lengths from 0
        // to 7999 s, so empty ranges come up as well. About one range in ten is open.
        const double start = t - 1000 + random.nextInt (30000);
        const double end = random.nextInt (10) == 0 ? 0.0 : start + random.nextInt (8000);

        TuneHistorySummary ours;
        ASSERT_TRUE (store.getTuneSummaryForRange (start, end, ours));
        summary.restart();
        summary.bindTime (1, start);
        // The shared text does not treat an end of 0 as open, so a far time stands for it. 9e18
        // still fits a signed 64-bit integer, whose limit is about 9.22e18.
        summary.bindTime (2, end == 0.0 ? 9e18 : end);
        ASSERT_EQ (summary.step(), SQLITE_ROW);
        EXPECT_EQ (ours.group_count, summary.columnInt (5)) << start << " " << end;
        EXPECT_FLOAT_EQ (ours.duration, (float) summary.columnDouble (3));
        EXPECT_EQ (ours.first_time, (double) summary.columnInt64 (6));

        NoteStatsResult ourNotes;
        ASSERT_TRUE (store.getNoteStatsForRange (start, end, ourNotes, 0.0f));
        notes.restart();
        notes.bindTime (1, start);
        notes.bindTime (2, end == 0.0 ? 9e18 : end);
        std::size_t rows = 0;

        while (notes.step() == SQLITE_ROW)
        {
            // Guards the index below. Rows are compared pair by pair, so the order of the notes
            // has to agree too; the check after the loop catches entries the store has in excess.
            ASSERT_LT (rows, ourNotes.entries.size());
            EXPECT_EQ (ourNotes.entries[rows].note, notes.columnInt (11));
            EXPECT_EQ (ourNotes.entries[rows].count, notes.columnInt (6));
            ++rows;
        }

        EXPECT_EQ (rows, ourNotes.entries.size());
    }
}
