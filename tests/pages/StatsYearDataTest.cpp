// The generated heavy year that the statistics views are tested on, in a zone with daylight
// saving: its days are local calendar days ending on the chosen day, each with its sessions at
// the same wall-clock times, also on the days of 23 and 25 hours.

#include "StatsYearData.h"
#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsCalendar.h"
#include "stats/StatsTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>

namespace
{
/** The local wall-clock hour and minute of a time. */
int localMinuteOfDay (double t)
{
    const auto seconds = (std::time_t) t;
    std::tm local {};
    localtime_r (&seconds, &local);
    return local.tm_hour * 60 + local.tm_min;
}
} // namespace

TEST (StatsYearDataInBerlin, TheYearEndsTodayInLocalDaysWithTheSessionsAtTheirWallClockTimes)
{
    ScopedTimeZone zone ("Europe/Berlin");
    // Today, or yesterday when the process has run past midnight since it first asked.
    const auto last = StatsYearData::lastDay();
    const auto sinceLast = (StatsCalendar::localDate (StatsCalendar::now()) - last).days();
    EXPECT_TRUE (sinceLast == 0 || sinceLast == 1) << sinceLast;

    // The year's days, by their lengths: every one of 24 hours but the two changes.
    std::multiset<double> hours;
    for (int d = 0; d < StatsYearData::days; ++d)
        hours.insert ((StatsYearData::dayStart (d + 1) - StatsYearData::dayStart (d)) / 3600.0);
    EXPECT_EQ (hours.count (23.0), 1u);
    EXPECT_EQ (hours.count (25.0), 1u);
    EXPECT_EQ (hours.count (24.0), (size_t) StatsYearData::days - 2);
    EXPECT_EQ (StatsCalendar::localDate (StatsYearData::dayStart (StatsYearData::days - 1)), last);
    EXPECT_EQ (StatsCalendar::localDate (StatsYearData::yearStart()), last - boost::gregorian::days (StatsYearData::days - 1));

    const auto file = StatsYearData::file();
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (StatsYearData::file(), file) << "asked again, the same file";

    SqliteConnection c;
    ASSERT_EQ (c.open (file.getFullPathName().toStdString(), true), SQLITE_OK);
    SqliteStatement sessions;
    ASSERT_EQ (sessions.prepare (c.get(), "SELECT timestamp FROM sessions WHERE timestamp >= ? AND timestamp < ? "
                                          "ORDER BY timestamp;"), SQLITE_OK);

    // Each day, the short and the long one too, holds its ten sessions from 07:00 every 96 minutes.
    for (int d = 0; d < StatsYearData::days; ++d)
    {
        sessions.restart();
        sessions.bindTime (1, StatsYearData::dayStart (d));
        sessions.bindTime (2, StatsYearData::dayStart (d + 1));
        int s = 0;

        for (; sessions.step() == SQLITE_ROW; ++s)
        {
            if (s < StatsYearData::sessionsPerDay)
            {
                ASSERT_EQ (localMinuteOfDay ((double) sessions.columnInt64 (0)), 7 * 60 + 96 * s) << "day " << d << " session " << s;
            }
        }

        ASSERT_EQ (s, StatsYearData::sessionsPerDay) << "day " << d;
    }

    SqliteStatement before;
    ASSERT_EQ (before.prepare (c.get(), "SELECT COUNT(*) FROM sessions WHERE timestamp < ?;"), SQLITE_OK);
    before.bindTime (1, StatsYearData::yearStart());
    ASSERT_EQ (before.step(), SQLITE_ROW);
    EXPECT_EQ (before.columnInt64 (0), 0);
}
