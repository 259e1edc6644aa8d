#pragma once

#include <array>
#include <cstddef>

/** The SQL of the statistics database ".stats.db": its nine tables, the migrations that run
    on every open, the drop statements and the thirty statements the store prepares.

    Every text is a constant that exists before the program starts (constant-initialised) and
    never changes. Values from outside are always bound as parameters; nothing is spliced in.
*/
namespace StatsStatements
{
    constexpr std::size_t tableCount = 9;
    constexpr std::size_t preparedCount = 30;

    /** The CREATE TABLE IF NOT EXISTS statements, in creation order. */
    extern const std::array<const char*, tableCount> createTable;

    /** The table names, in creation order (the same order as createTable). */
    extern const std::array<const char*, tableCount> tableName;

    /** One migration: run on every open in ascending name order, its failure ignored. */
    struct Migration
    {
        const char* name;
        const char* sql;
    };

    /** The migrations, already in ascending name order. The later ones add the indexes the
        range queries need; an index changes no stored data. */
    extern const std::array<Migration, 10> migrations;

    /** The indexes the migrations create (besides those SQLite makes itself). */
    extern const std::array<const char*, 8> indexName;

    /** "DROP TABLE IF EXISTS <table>;" for every table, in the order a reset drops them. */
    extern const std::array<const char*, tableCount> dropForReset;

    extern const char* const dropStreaks;     // "DROP TABLE IF EXISTS streaks;"
    extern const char* const createStreaks;   // the streaks CREATE statement

    extern const char* const SQL_INSERT_TUNEGROUP;
    extern const char* const SQL_INSERT_NOTE;
    extern const char* const SQL_INSERT_TONEGENGROUP;
    extern const char* const SQL_INSERT_TONEGEN_NOTE;
    extern const char* const SQL_INSERT_MET;
    extern const char* const SQL_INSERT_SESSION;
    extern const char* const SQL_UPDATE_SESSION;
    extern const char* const SQL_INSERT_RECORDING;
    extern const char* const SQL_INSERT_STREAK;
    extern const char* const SQL_UPDATE_STREAK;
    extern const char* const SQL_SELECT_STREAKS_IN_RANGE;
    extern const char* const SQL_SELECT_STREAK_AT;
    extern const char* const SQL_SELECT_LONGEST_STREAK;
    extern const char* const SQL_INSERT_TIMED_EVENT;
    extern const char* const SQL_UPDATE_TIMED_EVENT;
    extern const char* const SQL_SELECT_TIMED_EVENTS;
    extern const char* const SQL_SELECT_TIMED_EVENT_BY_ID;
    extern const char* const SQL_SUMMARY_TUNEGROUPS;
    extern const char* const SQL_NOTE_STATS;
    extern const char* const SQL_SUMMARY_TONEGENGROUPS;
    extern const char* const SQL_TONEGEN_NOTE_STATS;
    extern const char* const SQL_MET_TOTALS;
    extern const char* const SQL_SESSION_TOTALS;
    extern const char* const SQL_SESSION_BEFORE;
    extern const char* const SQL_RECORDING_TOTALS;
    extern const char* const SQL_SESSION_DAY_GAPS;
    extern const char* const SQL_SESSION_GAPS;
    extern const char* const SQL_LATEST_STREAKS;
    extern const char* const SQL_BEST_WEEKS;
    extern const char* const SQL_PREVIOUS_ACTIVE_DAY_TOTALS;

    /** Positions in preparedInOrder (the order in which the store prepares them). */
    enum Prepared
    {
        insertTuneGroup, insertNote, insertToneGenGroup, insertToneGenNote, insertMet,
        insertSession, updateSession, insertRecording, insertStreak, updateStreak,
        selectStreaksInRange, selectStreakAt, selectLongestStreak, insertTimedEvent,
        updateTimedEvent, selectTimedEvents, selectTimedEventById, summaryTuneGroups,
        noteStats, summaryToneGenGroups, toneGenNoteStats, metTotals, sessionTotals,
        sessionBefore, recordingTotals, sessionDayGaps, sessionGaps, latestStreaks,
        bestWeeks, previousActiveDayTotals
    };

    /** The thirty statement texts in preparation order. */
    extern const std::array<const char* const*, preparedCount> preparedInOrder;

    /** The store's own statements, prepared after the thirty. */
    constexpr std::size_t ownCount = 5;

    enum Own
    {
        tuneSummaryBounded,   // SQL_SUMMARY_TUNEGROUPS with ?3, a lower bound of the starts
        noteStatsBounded,     // SQL_NOTE_STATS with ?3, likewise
        longestTuneGroup,     // the longest group duration, which gives that bound
        metRunTotals,         // the metronome figures without joining sessions
        metSessionShare       // the time of the distinct sessions that hold a run
    };

    extern const std::array<const char* const*, ownCount> ownInOrder;
}
