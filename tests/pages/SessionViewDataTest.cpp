// The session views' snapshot: what a new one shows, what clearing keeps, the figures of the
// notes and a read from a real statistics database.

#include "SessionStoreFixture.h"
#include "SessionTestHost.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/SessionViewData.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

namespace
{

// Checks the snapshot behind the session views: its defaults, what clear() and
// copyViewSettingsFrom() carry over, the figures worked out from its entries, and reads through a
// real StatsManager. Entries from playedNote either go straight into noteStats or into a group
// that handlePitchStats writes to a database. Both reading tests delete their scratch folder
// first, because rows left by an earlier run would change the counts.
TuneNoteEntry playedNote (int note, float seconds, double start)
{
    TuneNoteEntry entry;
    entry.note = note;
    entry.duration = seconds;
    entry.timestamp = start;
    entry.in_tune_ratio = 0.7f;
    entry.out_tune_ratio = 0.2f;
    entry.far_out_tune_ratio = 0.1f;
    return entry;
}

// Each setting is first moved off its default, so a clear() that reset one of them would fail the
// second half of the checks.
TEST (SessionViewData, StartsSortedByNoteWithOctavesThreeToSixAndClearingKeepsTheViewSettings)
{
    SessionViewData data;
    EXPECT_EQ (data.sortColumn, 0);
    EXPECT_EQ (data.noteDirection, 1);
    EXPECT_EQ (data.tuningDirection, -1);
    EXPECT_EQ (data.durationDirection, -1);
    EXPECT_FALSE (data.groupByOctave);
    EXPECT_FALSE (data.hideVeryShortNotes);
    EXPECT_EQ (data.lowestOctave, 3);
    EXPECT_EQ (data.highestOctave, 6);

    data.sortColumn = 2;
    data.noteDirection = -1;
    data.tuningDirection = 1;
    data.durationDirection = 1;
    data.groupByOctave = data.hideVeryShortNotes = true;
    data.lowestOctave = 1;
    data.highestOctave = 5;
    // The average gets a value of its own because clear() leaves it alone, while total, shortest
    // and longest go back to zero.
    data.averageTime = 3.0f;
    data.totalTime = data.shortestTime = data.longestTime = 9.0f;
    data.noteStats.entries.push_back (playedNote (60, 1.0f, 0.0));
    data.noteStats.by_note[60] = data.noteStats.entries.back();
    data.timedEvent.id = 4;
    data.timedEvent.name = "scales";
    data.sessionTotals.session_count = 2;
    data.tuning.group_count = 3;

    data.clear();
    EXPECT_TRUE (data.noteStats.entries.empty());
    EXPECT_TRUE (data.noteStats.by_note.empty());
    EXPECT_EQ (data.timedEvent.id, -1);
    EXPECT_TRUE (data.timedEvent.name.empty());
    EXPECT_EQ (data.sessionTotals.session_count, 0);
    EXPECT_EQ (data.tuning.group_count, 0);
    EXPECT_EQ (data.totalTime, 0.0f);
    EXPECT_EQ (data.shortestTime, 0.0f);
    EXPECT_EQ (data.longestTime, 0.0f);

    EXPECT_EQ (data.averageTime, 3.0f);
    EXPECT_EQ (data.lowestOctave, 1);
    EXPECT_EQ (data.highestOctave, 5);
    EXPECT_EQ (data.sortColumn, 2);
    EXPECT_EQ (data.noteDirection, -1);
    EXPECT_EQ (data.tuningDirection, 1);
    EXPECT_EQ (data.durationDirection, 1);
    EXPECT_TRUE (data.groupByOctave);
    EXPECT_TRUE (data.hideVeryShortNotes);

    SessionViewData next;
    next.copyViewSettingsFrom (data);
    EXPECT_EQ (next.sortColumn, 2);
    EXPECT_EQ (next.noteDirection, -1);
    EXPECT_TRUE (next.groupByOctave && next.hideVeryShortNotes);
    // The octave range is not copied along: data holds 1 by now, next still has its default 3.
    EXPECT_EQ (next.lowestOctave, 3);
}

TEST (SessionViewData, NoteFiguresComeFromTheEntriesAndWithoutEntriesArePlaceholders)
{
    SessionViewData data;
    // Without entries the figures become fixed non-zero values, with the longest time above the
    // shortest, and both octaves collapse to 3.
    data.computeNoteFigures (0);
    EXPECT_EQ (data.lowestOctave, 3);
    EXPECT_EQ (data.highestOctave, 3);
    EXPECT_EQ (data.totalTime, 1.0f);
    EXPECT_EQ (data.shortestTime, 1.0f);
    EXPECT_EQ (data.longestTime, 2.0f);
    EXPECT_EQ (data.averageTime, 1.0f);

    for (auto [note, seconds] : { std::pair { 40, 0.5f }, { 61, 2.0f }, { 81, 6.5f } })
        data.noteStats.entries.push_back (playedNote (note, seconds, 0.0));

    // An octave is note / 12 - 1 in whole numbers: 40 / 12 = 3 gives 2, 81 / 12 = 6 gives 5. The
    // times add up to 0.5 + 2 + 6.5 = 9, a mean of 3 over three entries.
    data.computeNoteFigures (0);
    EXPECT_EQ (data.lowestOctave, 2);     // E2
    EXPECT_EQ (data.highestOctave, 5);    // A5
    EXPECT_FLOAT_EQ (data.totalTime, 9.0f);
    EXPECT_FLOAT_EQ (data.shortestTime, 0.5f);
    EXPECT_FLOAT_EQ (data.longestTime, 6.5f);
    EXPECT_FLOAT_EQ (data.averageTime, 3.0f);

    // A transposition of 2 names note 40 as D2 and note 81 as G5; a shift past the first
    // octave truncates toward zero, as the octave numbers always have.
    data.computeNoteFigures (2);
    // The shift is subtracted first: 38 and 79 still fall in octaves 2 and 5.
    EXPECT_EQ (data.lowestOctave, 2);
    EXPECT_EQ (data.highestOctave, 5);
    // 5 - 7 = -2, and -2 / 12 truncates to 0, so the octave is -1; rounding down would give -2.
    data.noteStats.entries.front().note = 5;
    data.computeNoteFigures (7);
    EXPECT_EQ (data.lowestOctave, -1);
}

TEST (SessionViewData, ReadsARangeFromARealDatabaseAndLeavesShortNotesOutWhenAsked)
{
    auto folder = zvtest::testScratch().getChildFile ("SessionViewDataRead");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());

    StatsManager store (StatsManager::Threading::direct);
    ASSERT_TRUE (store.setDatabaseFile (folder.getChildFile (".stats.db").getFullPathName().toStdString()));
    ASSERT_TRUE (store.isDatabaseOpen());

    const double start = 1767000000.0;
    TuneGroupRecord group;
    group.duration = 10.0f;
    group.active_duration = 8.0f;
    group.in_tune_ratio = 0.5f;
    group.out_tune_ratio = 0.3f;
    group.far_out_tune_ratio = 0.2f;
    // The first note is also the shortest, so dropping it later changes both the count and the
    // front entry. The notes start 0, 1 and 5 s after start, inside the range read below.
    group.notes = { playedNote (45, 0.4f, start), playedNote (57, 3.0f, start + 1.0), playedNote (69, 1.5f, start + 5.0) };
    store.handlePitchStats (group);

    SessionViewData data;
    ASSERT_TRUE (data.readFromStore (store, start - 60.0, start + 600.0, 0));
    ASSERT_EQ (data.noteStats.entries.size(), 3u);
    EXPECT_EQ (data.noteStats.entries.front().note, 45);
    EXPECT_EQ (data.lowestOctave, 2);
    EXPECT_EQ (data.highestOctave, 4);
    EXPECT_NEAR (data.shortestTime, 0.4f, 1e-5f);
    EXPECT_NEAR (data.longestTime, 3.0f, 1e-5f);
    EXPECT_EQ (data.tuning.group_count, 1);

    data.clear();
    // The flag takes effect while reading, so the range has to be read again. The 0.4 s note goes,
    // from the entries and from by_note; those of 1.5 s and 3 s stay.
    data.hideVeryShortNotes = true;
    ASSERT_TRUE (data.readFromStore (store, start - 60.0, start + 600.0, 0));
    ASSERT_EQ (data.noteStats.entries.size(), 2u);
    EXPECT_EQ (data.noteStats.entries.front().note, 57);
    EXPECT_EQ (data.noteStats.by_note.count (45), 0u);

    // A closed store reads nothing and leaves the placeholders.
    store.closeDatabase();
    data.clear();
    EXPECT_FALSE (data.readFromStore (store, start - 60.0, start + 600.0, 0));
    EXPECT_TRUE (data.noteStats.entries.empty());
    // clear() alone would leave 0 here, so the failed read still sets the placeholders.
    EXPECT_EQ (data.longestTime, 2.0f);
}

TEST (SessionViewData, TheSessionStoreHoldsEveryNoteFromFortyToEightyOneWithItsTime)
{
    auto folder = zvtest::testScratch().getChildFile ("SessionStoreFixture");
    folder.deleteRecursively();
    pagetest::SessionStore session (folder, false);

    SessionViewData data;
    ASSERT_TRUE (data.readFromStore (*session.store, session.start(), session.end(), 0));
    // Notes 40 to 81 inclusive are 42, written seven to a group, hence the six groups expected
    // below.
    ASSERT_EQ (data.noteStats.entries.size(), 42u);

    for (const auto& entry : data.noteStats.entries)
    {
        EXPECT_NEAR (entry.duration, pagetest::SessionStore::secondsFor (entry.note), 1e-4f) << entry.note;
        EXPECT_NEAR (entry.in_tune_ratio, pagetest::SessionStore::inTuneFor (entry.note), 1e-4f) << entry.note;
    }

    EXPECT_EQ (data.lowestOctave, 2);
    EXPECT_EQ (data.highestOctave, 5);
    EXPECT_EQ (data.tuning.group_count, 6);
}

} // namespace
