#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>

/** Local-day reckoning of the statistics: local dates, local midnights, day counts and the
    SQL day offset. The local time zone is the one in force when a function runs (TZ).

    Midnights are found through the calendar (mktime with daylight saving left to the
    system), never by subtracting multiples of 86400 s, so days of a daylight-saving change
    (23 or 25 hours long) come out right.
*/
namespace StatsCalendar
{
    /** The span of times the calendar can name: its dates run from 1400 to 9999, and these
        stay a year clear of either end (1400-01-01 and 9999-12-31 UTC), so that a local date
        in any zone, moved by up to a year, still exists. */
    inline constexpr double earliestTime = -17987443200.0 + 366 * 86400.0;
    inline constexpr double latestTime = 253402214400.0 - 366 * 86400.0;

    /** A time held inside [earliestTime, latestTime]; not-a-number reads as 0. Every function
        here takes its times through this, so a stored time of any value names some date
        instead of throwing (boost's dates refuse years past 9999). */
    double clampToCalendar (double seconds);

    /** The local calendar date of a time (seconds since 1970). */
    boost::gregorian::date localDate (double seconds);

    /** 00:00:00 local time on the given date, as seconds since 1970. */
    double midnightOf (const boost::gregorian::date& day);

    /** The local midnight at the start of the day that holds the time. */
    double localMidnight (double seconds);

    /** The local midnight that starts the day before the one holding the time. */
    double previousLocalMidnight (double seconds);

    /** The number of local calendar days a span from a to b touches (1 when both lie on
        the same day). */
    int dayCount (double a, double b);

    /** The local time's offset from UTC, in seconds, at the given time. */
    long utcOffsetSeconds (double seconds);

    /** The local offset in whole hours, truncated, as sessions store it. */
    int utcOffsetHours (double seconds);

    /** The day offset the day-grouping statements take: 0.5 minus the local UTC offset in
        days, at the given time. */
    double sqlDayOffset (double seconds);

    /** The wall clock in seconds since 1970, with millisecond resolution. */
    double now();
}

/** The number of Sunday-first week rows the month of the date occupies in a calendar. */
int weeksInMonth (const boost::gregorian::date& day);
