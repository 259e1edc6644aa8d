/*
 * Checks how sessions are grouped into streaks and how the calendar helpers find local days. The
 * fixture gives each test a fresh database in Berlin time; tests add sessions through the store,
 * call updateStreaks to derive the streak rows, then read those rows back through a connection of
 * their own. Where a test needs a particular stored streak, it writes the row straight into the
 * table. The last two tests need no database and cover the month grid and the day offset for SQL.
 */
#include "StatsTestSupport.h"

#include "app/stats/StatsCalendar.h"

namespace
{
    struct StreakFixture : ::testing::Test
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // store without a database.
        void SetUp() override
        {
            file = makeScratchFolder().getChildFile (".stats.db");
            store.setDatabaseFile (file.getFullPathName().toStdString());
            ASSERT_TRUE (store.isDatabaseOpen());
        }

        // The length of 600 seconds does not affect the grouping: pauses are measured from start
        // to start, and a finished streak ends at the start of its last session.
        void addSession (double start)
        {
            SessionRecord session;
            session.timestamp = start;
            session.duration = 600.0;
            store.addSession (session);
        }

        // Holds just the columns that differ between streaks; the other three are checked while
        // reading.
        struct Row { std::int64_t start, end; int days; };

        // Rows come in id order, so in these tests the earlier streak is first. The checks inside
        // are EXPECT because ASSERT cannot be used in a function that returns a value.
        std::vector<Row> storedStreaks()
        {
            DbReader db (file);
            SqliteStatement s;
            s.prepare (db.connection.get(), "SELECT start_timestamp, end_timestamp, day_count, total_value, closed, streak_type FROM streaks ORDER BY id");
            std::vector<Row> rows;

            while (s.step() == SQLITE_ROW)
            {
                EXPECT_EQ (s.columnDouble (3), 0.0);
                // The row of a streak still running has closed set to 1 as well, so this column
                // does not tell which streak is open.
                EXPECT_EQ (s.columnInt (4), 1);
                EXPECT_EQ (s.columnInt (5), 1);
                rows.push_back ({ s.columnInt64 (0), s.columnInt64 (1), s.columnInt (2) });
            }

            return rows;
        }

        // Members are built in this order and destroyed in reverse, so the time zone is in place
        // for the store's whole life.
        ScopedTimeZone zone { "Europe/Berlin" };
        juce::File file;
        StatsManager store { StatsManager::Threading::direct };
    };
}

TEST_F (StreakFixture, APauseOfMoreThan42HoursEndsAStreak)
{
    const double day1 = localTime (2026, 6, 1, 10);
    addSession (day1);
    addSession (day1 + 34 * 3600);          // day 2, 20:00
    addSession (day1 + (34 + 48) * 3600);   // day 4, 20:00

    StreakSpan span;
    ASSERT_TRUE (store.updateStreaks (span));
    // The second pause is 82 - 34 = 48 hours, over the limit, so the latest streak starts with the
    // third session.
    EXPECT_EQ (span.start, day1 + 82 * 3600);
    EXPECT_NEAR (span.end, StatsCalendar::now(), 5.0);   // the open streak ends now

    const auto rows = storedStreaks();
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_EQ (rows[0].start, (std::int64_t) day1);
    EXPECT_EQ (rows[0].end, (std::int64_t) (day1 + 34 * 3600));
    // Days are calendar dates touched, not elapsed time: 34 hours from 1 June 10:00 reach 2 June
    // and count as 2.
    EXPECT_EQ (rows[0].days, 2);
    EXPECT_EQ (rows[1].start, (std::int64_t) (day1 + 82 * 3600));

    // Calling again updates the open streak instead of adding a row.
    ASSERT_TRUE (store.updateStreaks (span));
    EXPECT_EQ (storedStreaks().size(), 2u);

    StreakSpan longest;
    ASSERT_TRUE (store.getLongestStreak (longest));
    EXPECT_GT (longest.day_count, 2);   // the open one runs from 2026 to today
}

TEST_F (StreakFixture, ExactlyFortyTwoHoursStillContinues)
{
    // 151200 seconds is 42 * 3600, the longest pause that still continues a streak; one second
    // more starts a second one.
    struct Case { double gap; std::size_t streaks; };

    for (const auto& c : { Case { 151200.0, 1 }, Case { 151201.0, 2 } })
    {
        // Empties the tables, so the sessions of the first case cannot join those of the second.
        store.resetAllStatistics();
        const double start = localTime (2026, 6, 1, 8);
        addSession (start);
        addSession (start + c.gap);
        addSession (start + c.gap + 3600);

        StreakSpan span;
        ASSERT_TRUE (store.updateStreaks (span));
        EXPECT_EQ (storedStreaks().size(), c.streaks) << c.gap;
    }
}

TEST_F (StreakFixture, DayCountsFollowTheCalendarAcrossADaylightSavingChange)
{
    // Berlin moves its clocks forward on 29 March 2026: that day has 23 hours.
    addSession (localTime (2026, 3, 28, 22));
    // The first three sessions span 34 real hours but touch three dates, 28 to 30 March, so the
    // count must be 3. Dividing the seconds by 86400 would give less than 2.
    addSession (localTime (2026, 3, 29, 20));
    addSession (localTime (2026, 3, 30, 9));
    addSession (localTime (2026, 4, 5, 10));   // after a break

    StreakSpan span;
    ASSERT_TRUE (store.updateStreaks (span));
    const auto rows = storedStreaks();
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_EQ (rows[0].days, 3);
    EXPECT_EQ (rows[0].end, (std::int64_t) localTime (2026, 3, 30, 9));

    EXPECT_EQ (StatsCalendar::localMidnight (localTime (2026, 3, 29, 12)), localTime (2026, 3, 29));
    // Going back 24 hours from 00:30 on 30 March would land at 23:30 on 28 March, because the day
    // between has 23 hours. The previous midnight therefore has to come from the date, not from
    // subtracting 86400.
    EXPECT_EQ (StatsCalendar::previousLocalMidnight (localTime (2026, 3, 30, 0, 30)), localTime (2026, 3, 29));
    EXPECT_EQ (localTime (2026, 3, 30) - localTime (2026, 3, 29), 23 * 3600.0);
    EXPECT_EQ (StatsCalendar::utcOffsetHours (localTime (2026, 3, 28, 12)), 1);
    EXPECT_EQ (StatsCalendar::utcOffsetHours (localTime (2026, 3, 30, 12)), 2);
}

TEST_F (StreakFixture, NoSessionsLeaveStreaksEmptyAndTheSpanUnchanged)
{
    // The odd starting values show whether a call wrote to the span.
    StreakSpan span { 5.0, 6.0, 7 };
    ASSERT_TRUE (store.updateStreaks (span));
    EXPECT_EQ (span.day_count, 7);
    EXPECT_TRUE (storedStreaks().empty());

    StreakSpan latest;
    EXPECT_FALSE (store.getLatestStreak (latest));

    StreakSpan longest { 1.0, 2.0, 3 };
    // True here does not mean that a streak was found: with no rows the span keeps what the caller
    // put in, unlike getLatestStreak, which returns false.
    EXPECT_TRUE (store.getLongestStreak (longest));
    EXPECT_EQ (longest.day_count, 3);
}

TEST_F (StreakFixture, ALatestStreakEndingYesterdayIsCurrentButOneEndingEarlierIsBroken)
{
    const double now = StatsCalendar::now();
    const double today = StatsCalendar::localMidnight (now);
    const double yesterday = StatsCalendar::previousLocalMidnight (now);
    // One second past midnight is clearly inside yesterday, so the midnight before it belongs to
    // the day before.
    const double dayBefore = StatsCalendar::previousLocalMidnight (yesterday + 1);

    struct Case { double end; bool current; };

    // 22:00 rather than 23:00, so that a day of 23 hours (a daylight-saving change) still holds it.
    for (const auto& c : { Case { yesterday + 22 * 3600, true }, Case { dayBefore + 22 * 3600, false } })
    {
        {
            DbReader db (file);
            // With one row in the table at a time, there is no doubt which streak is the latest.
            db.connection.exec ("DELETE FROM streaks;");
            // The start lies five days before the end, which makes six dates counting both ends,
            // and the times are written as whole seconds.
            const auto sql = "INSERT INTO streaks (start_timestamp, end_timestamp, day_count, total_value, closed, streak_type) VALUES ("
                             + std::to_string ((std::int64_t) (c.end - 5 * 86400)) + ", " + std::to_string ((std::int64_t) c.end) + ", 6, 0.0, 1, 1);";
            ASSERT_EQ (db.connection.exec (sql.c_str()), SQLITE_OK);
        }

        StreakSpan span;
        ASSERT_TRUE (store.getLatestStreak (span));

        if (c.current)
        {
            EXPECT_EQ (span.day_count, 6);
            EXPECT_EQ (span.end, std::floor (c.end));
        }
        else
        {
            // A broken streak still returns true, but as an empty span of 0 days at today's
            // midnight; false is kept for a table without streaks.
            EXPECT_EQ (span.day_count, 0);
            EXPECT_EQ (span.start, today);
            EXPECT_EQ (span.end, today);
        }
    }
}

TEST_F (StreakFixture, RecalculatingAndResettingRebuildFromTheSessions)
{
    const double start = localTime (2026, 6, 1, 8);
    addSession (start);
    addSession (start + 86400);

    StreakSpan span;
    ASSERT_TRUE (store.updateStreaks (span));
    {
        DbReader db (file);
        // Plants a wrong count in the table, so that a recalculation which kept the old rows would
        // show.
        db.connection.exec ("UPDATE streaks SET day_count = 99;");
    }

    store.recalculateStreaks();
    ASSERT_EQ (storedStreaks().size(), 1u);
    EXPECT_NE (storedStreaks()[0].days, 99);

    StatsManager::StreakValues values;
    // Must not be 0, or the check after the reset could not tell a cleared value from an untouched
    // one.
    values.longest_streak_days = 12;
    store.setStreakValues (values);
    store.resetAllStatistics();
    EXPECT_EQ (store.getStreakValues().longest_streak_days, 0);
    EXPECT_TRUE (store.isDatabaseOpen());

    DbReader db (file);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM sessions"), 0);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM streaks"), 0);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), 9 + 2);   // and the daily note sums' two

    // Writing works on the fresh schema.
    addSession (start);
    SessionTotals totals;
    // A range of 0 to 0 takes in the session of 2026, so these bounds do not limit the totals.
    ASSERT_TRUE (store.getSessionTotalsForRange (0, 0, totals));
    EXPECT_EQ (totals.session_count, 1);
}

// The rows needed are the blank cells before the 1st plus the days, divided by 7 and rounded up.
// August 2020 starts on a Saturday: 6 + 31 = 37 cells, so 6 rows. The day within the month makes
// no difference.
TEST (StatsCalendar, WeeksInMonthCountsSundayFirstRows)
{
    using boost::gregorian::date;
    struct Case { date day; int weeks; };

    for (const auto& c : { Case { date (2015, 2, 14), 4 },    // 28 days from a Sunday
                           Case { date (2020, 8, 31), 6 },    // 31 days from a Saturday
                           Case { date (2026, 1, 1), 5 },
                           Case { date (2026, 2, 1), 4 },     // February 2026 starts on a Sunday
                           Case { date (2024, 2, 29), 5 } })
        EXPECT_EQ (weeksInMonth (c.day), c.weeks) << c.day.year() << "-" << c.day.month().as_number();

    EXPECT_THROW (date (2026, 2, 30), std::out_of_range);
}

TEST (StatsCalendar, DayOffsetPutsTheDayBoundaryAtLocalMidnight)
{
    for (const char* zone : { "UTC", "America/New_York", "Asia/Kolkata" })
    {
        ScopedTimeZone tz (zone);
        const double t = localTime (2026, 7, 15, 12);
        // Julian days begin at noon UTC, hence the 0.5, and the zone shifts that further. Kolkata
        // is 19800 seconds ahead, giving 0.5 - 0.229 = 0.271; New York in July is 14400 behind,
        // giving 0.667. Kolkata's half hour shows that whole hours would not do.
        const double offset = StatsCalendar::sqlDayOffset (t);
        EXPECT_DOUBLE_EQ (offset, 0.5 - StatsCalendar::utcOffsetSeconds (t) / 86400.0) << zone;

        // JULIANDAY of local midnight minus the offset is a whole day number.
        const double julian = StatsCalendar::localMidnight (t) / 86400.0 + 2440587.5;
        // The tolerance of 1e-6 days is under a tenth of a second, enough for rounding in numbers
        // near 2.46 million.
        EXPECT_NEAR (julian - offset, std::round (julian - offset), 1e-6) << zone;
    }
}
