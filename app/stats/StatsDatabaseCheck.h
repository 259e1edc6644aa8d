#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** The check a statistics file passes before the store opens it.

    A file is usable when it is missing or empty (a new database), or when it is an SQLite
    database SQLite can write (its header names a write version SQLite knows) that passes
    PRAGMA quick_check (or the full PRAGMA integrity_check, which also reads every index
    against its table), holds at least one of our tables (or none
    at all), has no triggers or views (those would run inside our writes) and lets every
    statement of the store compile once the store's tables and migrations are added (one of
    our tables without a column the store uses would leave it unable to write). Tables and
    indexes a newer version may add are accepted. A file that is merely locked by another
    running copy counts as usable.
*/
struct StatsDatabaseCheck
{
    enum class Verdict
    {
        usable,
        movedAside,   ///< unusable, renamed beside itself; a new file can be started
        unusable      ///< unusable and could not be moved: leave it alone
    };

    enum class Depth
    {
        schema,  ///< the header, the schema and the store's statements, no page read: for a file
                 ///< closed cleanly, whose quick check then runs while it is open (StatsBackgroundCheck)
        quick,   ///< PRAGMA quick_check: the pages and rows, not the indexes against their tables
        full     ///< PRAGMA integrity_check: seconds for a busy year
    };

    /** Checks the file; an unusable one is renamed to a free name beside it (with its
        journal), never deleted. message receives a text for the user when it was not
        usable. */
    static Verdict checkAndMoveAside (const std::string& path, juce::String& message, Depth depth = Depth::full);

    /** Empty when the file is usable, else why not. */
    static juce::String findProblem (const std::string& path, Depth depth = Depth::full);

    /** The file beside the database that the store keeps while the database is open; one
        found before opening means the program was killed or crashed with the file open.
        An invalid File for a path that names no file on disk. */
    static juce::File openMarkerFor (const std::string& path);

    /** Empty when every time the file stores lies in the span the calendar names
        (StatsCalendar::earliestTime to latestTime), else which table holds one outside it.
        The store reads such times safely, but a file brought in from elsewhere that holds
        them is not ours to take. Opens the file read-only. */
    static juce::String findTimeOutsideCalendar (const std::string& path);

    /** The text for the user when the check of a file already open finds it damaged: the
        file stays in use until the next start, whose full check moves it aside. */
    static juce::String damageFoundWhileOpen (const std::string& path, const juce::String& problem);

    /** True for SQLite's answers that mean the file is damaged or not a database. */
    static bool isDamage (int resultCode) noexcept;
};
