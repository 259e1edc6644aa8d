// Times and durations come back from a file as they were stored, which may be anything a file
// can hold: none of them may abort the program or convert without a defined result, and the
// import check refuses a file holding times the calendar cannot name.

#include "StatsTestSupport.h"

#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsStatements.h"

#include <cmath>
#include <limits>

namespace
{
    /** A file with the store's tables holding the rows the statements insert. */
    void writeDatabase (const juce::File& file, std::initializer_list<const char*> inserts)
    {
        // A failed ASSERT returns from this helper alone, so the calling test carries on with
        // whatever the file holds by then.
        SqliteConnection connection;
        ASSERT_EQ (connection.open (file.getFullPathName().toStdString()), SQLITE_OK);

        // All the tables exist before the first row goes in, so an insert may name whichever one
        // it needs.
        for (const char* sql : StatsStatements::createTable)
            ASSERT_EQ (connection.exec (sql), SQLITE_OK) << sql;

        for (const char* sql : inserts)
            ASSERT_EQ (connection.exec (sql), SQLITE_OK) << sql;
    }
}

TEST (StatsStoredRange, TimesOutsideTheCalendarAndHugeDurationsStillAnswerEveryQuery)
{
    const auto file = makeScratchFolder().getChildFile (".stats.db");
    // 320000000000 falls near the year 12110 and -90000000000 some nine centuries BC, both outside
    // the calendar, while 1.0e9 is in September 2001. The durations of 1e300 are far beyond a
    // 64-bit integer.
    writeDatabase (file, {
        "INSERT INTO sessions (timestamp, duration) VALUES (320000000000, 60), (-90000000000, 1e300), (1.0e9, 60);",
        "INSERT INTO streaks (start_timestamp, end_timestamp, day_count, total_value, closed, streak_type) "
        "VALUES (1.0e9, 320000000000, 3, 1.0, 0, 0);",
        "INSERT INTO tunegroup_history (timestamp, duration, active_duration) VALUES (1.0e9, 1e300, 1.0);",
        "INSERT INTO note_history (groupid, note, duration, timestamp) VALUES (1, 69, 1e300, 1.0e9);",
    });

    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (file.getFullPathName().toStdString());
    ASSERT_TRUE (store.isDatabaseOpen());

    // One day after the ordinary rows, so a range of one day ending here begins exactly at 1.0e9.
    const double now = 1.0e9 + 86400.0;
    SessionTotals totals;
    // Both bounds lie far outside a 64-bit integer, yet the range must still take in all three
    // sessions, including the two whose times no calendar date can name.
    EXPECT_TRUE (store.getSessionTotalsForRange (-1.0e300, 1.0e300, totals));
    EXPECT_EQ (totals.session_count, 3);
    EXPECT_TRUE (store.getLastActiveDayTotals (totals));

    // The endless group overlaps any range, so its note counts in one of a day.
    NoteStatsResult notes;
    EXPECT_TRUE (store.getNoteStatsForRange (now - 86400.0, now, notes, 0.0f));
    ASSERT_EQ (notes.entries.size(), 1u);
    EXPECT_EQ (notes.entries[0].note, 69);

    TuneHistorySummary tune;
    EXPECT_TRUE (store.getTuneSummaryForRange (now - 86400.0 * 30, now, tune));

    StreakSpan span;
    // Whether these two calls find a streak is left open; what counts is that a stored end near
    // the year 12110 does not stop them.
    store.getLatestStreak (span);
    store.getLongestStreak (span);
    EXPECT_TRUE (store.updateStreaks (span));
    store.recalculateStreaks();
    EXPECT_TRUE (store.getLongestStreak (span));
}

TEST (StatsStoredRange, CalendarTimesAndBoundTimesAreHeldInRange)
{
    // The values go from just outside the calendar, through ones too large for any integer type,
    // to the infinities and NaN. NaN fails every ordered comparison, so a plain pair of range
    // checks would let it through.
    for (const double seconds : { 3.2e11, -9.0e10, 1.0e12, 1.0e300, -1.0e300, std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() })
    {
        // boost::gregorian dates cover the years 1400 to 9999 and throw for others, so the time
        // has to be brought into that span before a date is made from it.
        const auto day = StatsCalendar::localDate (seconds);
        EXPECT_GE ((int) day.year(), 1400) << seconds;
        EXPECT_LE ((int) day.year(), 9999) << seconds;
        EXPECT_TRUE (std::isfinite (StatsCalendar::localMidnight (seconds))) << seconds;
        EXPECT_TRUE (std::isfinite (StatsCalendar::previousLocalMidnight (seconds))) << seconds;
        // From 1970 the year 1400 is about 208,000 days away and the end of 9999 about 2.93
        // million, so a count between held dates stays above this bound, while a wrapped
        // conversion could fall far below it.
        EXPECT_GE (StatsCalendar::dayCount (0.0, seconds), -3000000) << seconds;

        // Callers move a stored day by up to a year (the weekly streaks page, the day before).
        const auto aYearOn = StatsCalendar::localDate (seconds) + boost::gregorian::days (366);
        // 366 days is the longest year, so even a day held at either end of the span must leave
        // room for such a step.
        const auto aYearBack = StatsCalendar::localDate (seconds) - boost::gregorian::days (366);
        EXPECT_TRUE (std::isfinite (StatsCalendar::midnightOf (aYearOn))) << seconds;
        EXPECT_TRUE (std::isfinite (StatsCalendar::midnightOf (aYearBack))) << seconds;
    }

    // Times inside the span are untouched.
    EXPECT_EQ (StatsCalendar::clampToCalendar (1.7e9 + 0.25), 1.7e9 + 0.25);
    // A negative time is an ordinary date before 1970, here in 1938, and must not be taken for an
    // invalid one.
    EXPECT_EQ (StatsCalendar::clampToCalendar (-1.0e9), -1.0e9);

    struct Case { double seconds; std::int64_t stored; };
    // Casting a double that does not fit to an integer is undefined in C++, so such values end at
    // the nearest limit and NaN becomes 0. 9223372036854775808.0 is 2^63, one more than the
    // largest int64, which itself rounds to 2^63 as a double. Fractions are cut towards zero: -2.9
    // gives -2, not -3.
    const Case conversions[] {
        { 1.0e300, std::numeric_limits<std::int64_t>::max() },
        { 9223372036854775808.0, std::numeric_limits<std::int64_t>::max() },
        { -1.0e300, std::numeric_limits<std::int64_t>::min() },
        { std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max() },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { -2.9, -2 },
        { 1.7e9 + 0.5, 1700000000 },
    };

    for (const auto& c : conversions)
        EXPECT_EQ (SqliteStatement::timeToInt64 (c.seconds), c.stored) << c.seconds;
}

TEST (StatsStoredRange, TheImportCheckRefusesTimesOutsideTheCalendar)
{
    const auto folder = makeScratchFolder();

    struct Case { const char* name; const char* insert; bool refused; };
    // Either end of a span is enough to refuse the file, and a time written as text counts like a
    // number. A duration is not a time, so 1e300 passes, as does -1.0e9, which is in 1938.
    const Case cases[] {
        { "sessions of our years", "INSERT INTO sessions (timestamp, duration) VALUES (1.0e9, 60), (-1.0e9, 60);", false },
        { "a huge duration (no time)", "INSERT INTO sessions (timestamp, duration) VALUES (1.0e9, 1e300);", false },
        { "a session after 9999", "INSERT INTO sessions (timestamp, duration) VALUES (320000000000, 60);", true },
        { "a session before 1400", "INSERT INTO sessions (timestamp, duration) VALUES (-90000000000, 60);", true },
        { "a note's time as text", "INSERT INTO note_history (groupid, note, timestamp) VALUES (1, 60, '1e15');", true },
        { "a streak ending after 9999", "INSERT INTO streaks (start_timestamp, end_timestamp) VALUES (1.0e9, 1e12);", true },
        { "a timed event starting before 1400", "INSERT INTO timed_events (start_timestamp, end_timestamp) VALUES (-1e11, 1.0e9);", true },
    };

    for (const auto& c : cases)
    {
        // The case names differ, so each case gets a database of its own and no row from an
        // earlier case can decide the result.
        const auto file = folder.getChildFile (juce::String (c.name).replaceCharacter (' ', '_') + ".db");
        writeDatabase (file, { c.insert });
        const auto problem = StatsDatabaseCheck::findTimeOutsideCalendar (file.getFullPathName().toStdString());
        EXPECT_EQ (problem.isNotEmpty(), c.refused) << c.name << ": " << problem;
        // The general check finds nothing wrong even in the refused files, so it cannot stand in
        // for the check of times.
        EXPECT_TRUE (StatsDatabaseCheck::findProblem (file.getFullPathName().toStdString()).isEmpty()) << c.name;
    }

    // An older file without some of the tables holds no times in them.
    const auto older = folder.getChildFile ("older.db");
    {
        // The inner scope ends the connection's life before the check reads the file.
        SqliteConnection connection;
        ASSERT_EQ (connection.open (older.getFullPathName().toStdString()), SQLITE_OK);
        ASSERT_EQ (connection.exec ("CREATE TABLE sessions ( id integer PRIMARY KEY, timestamp integer, duration real );"), SQLITE_OK);
        ASSERT_EQ (connection.exec ("INSERT INTO sessions (timestamp, duration) VALUES (1.0e9, 60);"), SQLITE_OK);
    }
    EXPECT_TRUE (StatsDatabaseCheck::findTimeOutsideCalendar (older.getFullPathName().toStdString()).isEmpty());
}
