/*
 * Maps seconds since 1970 to local dates and back. Times are clamped and broken down by localTm,
 * dates return to seconds through midnightOf, and the other midnight functions combine the two, so
 * day steps happen on dates.
 */
#include "app/stats/StatsCalendar.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace
{
    std::tm localTm (double seconds)
    {
        // Floor keeps times before 1970 in their own second: -0.5 becomes -1, where a plain cast
        // gives 0.
        const auto t = (std::time_t) std::floor (StatsCalendar::clampToCalendar (seconds));
        std::tm result {};
        localtime_r (&t, &result);
        return result;
    }
}

namespace StatsCalendar
{

double clampToCalendar (double seconds)
{
    if (std::isnan (seconds))
        return 0.0;

    return std::clamp (seconds, earliestTime, latestTime);
}

boost::gregorian::date localDate (double seconds)
{
    const auto tm = localTm (seconds);
    return boost::gregorian::date ((unsigned short) (tm.tm_year + 1900), (unsigned short) (tm.tm_mon + 1),
                                   (unsigned short) tm.tm_mday);
}

double midnightOf (const boost::gregorian::date& day)
{
    std::tm tm {};
    tm.tm_year = (int) day.year() - 1900;
    tm.tm_mon = (int) day.month() - 1;
    tm.tm_mday = (int) day.day();
    // Lets mktime work out whether daylight saving applies on that day.
    tm.tm_isdst = -1;
    return (double) std::mktime (&tm);
}

double localMidnight (double seconds)
{
    return midnightOf (localDate (seconds));
}

double previousLocalMidnight (double seconds)
{
    return midnightOf (localDate (seconds) - boost::gregorian::days (1));
}

int dayCount (double a, double b)
{
    // Counts dates, not elapsed time: 23:59 to 00:01 the next day gives 2.
    return (int) (localDate (b) - localDate (a)).days() + 1;
}

long utcOffsetSeconds (double seconds)
{
    return localTm (seconds).tm_gmtoff;
}

int utcOffsetHours (double seconds)
{
    return (int) (utcOffsetSeconds (seconds) / 3600);
}

double sqlDayOffset (double seconds)
{
    // At UTC+2 this is 0.5 - 7200 / 86400, about 0.4167.
    return 0.5 - (double) utcOffsetSeconds (seconds) / 86400.0;
}

double now()
{
    return (double) juce::Time::currentTimeMillis() * 0.001;
}

} // namespace StatsCalendar

int weeksInMonth (const boost::gregorian::date& day)
{
    using namespace boost::gregorian;
    const date first (day.year(), day.month(), 1);
    const date last = first.end_of_month();
    // Widens the month to whole weeks: March 2024 runs from Friday to Sunday, so it becomes 25
    // February to 6 April, 42 days or 6 rows.
    const date sunday = first - days (first.day_of_week().as_number());        // Sunday is 0
    const date saturday = last + days (6 - last.day_of_week().as_number());
    return (int) (((saturday - sunday).days() + 1) / 7);
}
