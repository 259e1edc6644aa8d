#pragma once

#include <juce_core/juce_core.h>

/** A generated year of heavy practice for the read benchmarks: 365 days of 10 sessions, each
    with 50 tuning groups of 20 notes, 2 metronome runs, 2 tone groups of 5 notes and a
    recording, and a timed event a day. Built once into the system's temporary folder and
    reused while its layout version matches. */
struct StatsYearData
{
    static constexpr int days = 365;
    static constexpr int sessionsPerDay = 10;
    static constexpr int groupsPerSession = 50;
    static constexpr int notesPerGroup = 20;

    /** The first local midnight of the year (the benchmarks run with TZ=UTC). */
    static double yearStart();

    /** The database file, generated when missing. */
    static juce::File file();

    /** A copy of file() for a store to open and add its daily note sums to, made again when
        the year is newer. */
    static juce::File copyForDaySums();
};
