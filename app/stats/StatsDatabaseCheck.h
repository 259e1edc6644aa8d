#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** The check a statistics file passes before the store opens it.

    A file is usable when it is missing or empty (a new database), or when it is an SQLite
    database that passes PRAGMA integrity_check, holds at least one of our tables (or none
    at all) and has no triggers or views (those would run inside our writes). Tables and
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

    /** Checks the file; an unusable one is renamed to a free name beside it (with its
        journal), never deleted. message receives a text for the user when it was not
        usable. */
    static Verdict checkAndMoveAside (const std::string& path, juce::String& message);

    /** Empty when the file is usable, else why not. */
    static juce::String findProblem (const std::string& path);
};
