#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <juce_core/juce_core.h>

/** A generated year of heavy practice, the one database of the statistics views' tests,
    gallery and benchmarks: 365 local days ending on a chosen day (by default today), each of
    10 sessions every 1.6 h from 07:00 local wall-clock time, each session with 50 tuning
    groups of 20 notes, 2 metronome runs, 2 tone groups of 5 notes and a recording, and a
    timed event from 09:00 to 10:00 every day.

    Days come from the calendar's local midnights in the time zone in force, so days of a
    daylight-saving change are 23 or 25 hours long and their sessions still start at the same
    wall-clock times. One file is generated per last day, time zone and layout, into a fixed
    folder (ZV_STATS_YEAR_DIR when set; else the build tree's for the tests, the temporary
    folder for the benchmarks), and reused by every later test process; processes asking at
    the same time each generate into a name of their own and rename it into place.
*/
struct StatsYearData
{
    static constexpr int days = 365;
    static constexpr int sessionsPerDay = 10;
    static constexpr int groupsPerSession = 50;
    static constexpr int notesPerGroup = 20;

    /** The last day of the default year: today's local date, taken at the first call, so
        that a process running over midnight keeps one year. */
    static boost::gregorian::date lastDay();

    /** The local midnight that starts day index (0 first, days - 1 last) of the year ending
        on last; index days is the midnight after the year. */
    static double dayStart (int index, boost::gregorian::date last = lastDay());

    /** The time secondsIntoDay of wall-clock time after 00:00 local of day index (23:00 is
        23 * 3600 also on a day of a daylight-saving change). */
    static double localTime (int index, int secondsIntoDay, boost::gregorian::date last = lastDay());

    /** Start of session s (0 to sessionsPerDay - 1) of day index: 07:00 local plus s × 1.6 h
        of wall-clock time. */
    static double sessionStart (int index, int s, boost::gregorian::date last = lastDay());

    /** The first local midnight of the default year (dayStart (0)). */
    static double yearStart();

    /** The database file of the year ending on last (default: lastDay()), generated when
        missing. Treat it as read-only: copy it to write to it. */
    static juce::File file();
    static juce::File file (boost::gregorian::date last);

    /** A copy of file() for a store to open and add its daily note sums to, made once per
        generated year. */
    static juce::File copyForDaySums();
};
