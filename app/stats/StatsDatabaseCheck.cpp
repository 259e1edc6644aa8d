#include "app/stats/StatsDatabaseCheck.h"

#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsStatements.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace
{
    bool isOurTable (const std::string& name)
    {
        const auto& names = StatsStatements::tableName;
        return std::find (names.begin(), names.end(), name) != names.end();
    }

    /** True when the header's write version is one SQLite does not know: SQLite then
        reads the file but never writes it, which the store could not tell from a lock. */
    bool hasUnknownWriteVersion (const juce::File& file)
    {
        juce::FileInputStream in (file);
        char header[20] = {};
        if (! in.openedOk() || in.read (header, (int) sizeof header) != (int) sizeof header
            || std::memcmp (header, "SQLite format 3", 16) != 0)
            return false;
        return (unsigned char) header[18] > 2;
    }

    bool isBusy (int rc)
    {
        rc &= 0xff;
        return rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_READONLY;
    }

    /** Empty when every statement the store prepares compiles once the store's tables and
        migrations are in place (inside a transaction that is rolled back, which leaves the
        file as it was), else SQLite's complaint. One of our tables that lacks a column would
        otherwise be taken, and then leave the store unable to write anything. */
    std::string findUnpreparableStatement (SqliteConnection& connection)
    {
        if (isBusy (connection.exec ("BEGIN;")))
            return {};

        std::string problem;
        bool judged = true;

        for (const char* create : StatsStatements::createTable)
            if (isBusy (connection.exec (create)))
                judged = false;

        // As at every open: an added column fails once it exists, which is expected.
        for (const auto& migration : StatsStatements::migrations)
            connection.exec (migration.sql);

        auto tryPrepare = [&] (const char* sql)
        {
            SqliteStatement statement;
            if (problem.empty() && statement.prepare (connection.get(), sql) != SQLITE_OK)
                problem = connection.errorMessage();
        };

        for (const auto* sql : StatsStatements::preparedInOrder)
            tryPrepare (*sql);
        for (const auto* sql : StatsStatements::ownInOrder)
            tryPrepare (*sql);

        connection.exec ("ROLLBACK;");
        return judged ? problem : std::string();
    }
}

juce::String StatsDatabaseCheck::findProblem (const std::string& path, Depth depth)
{
    const juce::File file (path);

    if (! file.existsAsFile() || file.getSize() == 0)
        return {};

    if (hasUnknownWriteVersion (file))
        return "it was written in a form this version can read but not write";

    // Opened for writing, so that a transaction cut off by a crash is rolled back from its
    // journal before anything is judged; nothing else is written.
    SqliteConnection connection;
    int rc = connection.open (path);

    if (rc != SQLITE_OK)
        return isDamage (rc) ? juce::String ("it is not an SQLite database") : juce::String();

    // Past the open, only a lock held by another running copy leaves the file usable: any
    // other refusal (a schema format SQLite does not know, say) would refuse the store too.
    auto refusal = [&connection] (int code, const char* damaged)
    {
        if (isBusy (code))
            return juce::String();
        return isDamage (code) ? juce::String (damaged)
                               : "it cannot be read (" + juce::String (connection.errorMessage()) + ")";
    };

    if (depth != Depth::schema)
    {
        SqliteStatement check;
        rc = check.prepare (connection.get(), depth == Depth::full ? "PRAGMA integrity_check;" : "PRAGMA quick_check;");

        if (rc != SQLITE_OK)
            return refusal (rc, "it is not an SQLite database");

        rc = check.step();

        if (rc != SQLITE_ROW)
            return refusal (rc, "it is damaged");

        if (check.columnText (0) != "ok")
            return "it is damaged (" + juce::String (check.columnText (0)) + ")";
    }

    // Triggers and views would run inside our writes and reads; another program's tables
    // mean another program's file. Extra tables and indexes of a newer version are fine.
    SqliteStatement schema;
    rc = schema.prepare (connection.get(), "SELECT type, name FROM sqlite_master;");

    if (rc != SQLITE_OK)
        return refusal (rc, "it is not an SQLite database");

    int tables = 0, ourTables = 0;

    while ((rc = schema.step()) == SQLITE_ROW)
    {
        const auto type = schema.columnText (0);
        const auto name = schema.columnText (1);

        if (type == "trigger" || type == "view")
            return "it holds the " + juce::String (type) + " \"" + juce::String (name) + "\", which is not part of the statistics";

        if (type == "table" && name.rfind ("sqlite_", 0) != 0)
        {
            ++tables;
            ourTables += isOurTable (name) ? 1 : 0;
        }
    }

    if (rc != SQLITE_DONE)
        return refusal (rc, "it is damaged");

    if (tables > 0 && ourTables == 0)
        return "it holds no practice statistics";

    schema.finalize();

    if (const auto unpreparable = findUnpreparableStatement (connection); ! unpreparable.empty())
        return "its tables lack what the statistics need (" + juce::String (unpreparable) + ")";

    return {};
}

juce::File StatsDatabaseCheck::openMarkerFor (const std::string& path)
{
    if (! juce::File::isAbsolutePath (path))
        return {};

    const juce::File file (path);
    return file.getSiblingFile (file.getFileName() + ".open");
}

juce::String StatsDatabaseCheck::findTimeOutsideCalendar (const std::string& path)
{
    // Every time column of every table; the names are ours, only the bounds are bound.
    static constexpr const char* timeColumns[][2] = {
        { "tunegroup_history", "timestamp" }, { "note_history", "timestamp" }, { "met_history", "timestamp" },
        { "sessions", "timestamp" }, { "recording_stats", "timestamp" }, { "tonegengroup_history", "timestamp" },
        { "tonegen_note_history", "timestamp" }, { "streaks", "start_timestamp" }, { "streaks", "end_timestamp" },
        { "timed_events", "start_timestamp" }, { "timed_events", "end_timestamp" },
    };

    sqlite3* db = nullptr;

    if (sqlite3_open_v2 (path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        sqlite3_close (db);
        return "it cannot be opened";
    }

    juce::String problem;

    for (const auto& column : timeColumns)
    {
        const auto sql = std::string ("SELECT count(*) FROM ") + column[0] + " WHERE " + column[1]
                         + " IS NOT NULL AND CAST(" + column[1] + " AS REAL) NOT BETWEEN ?1 AND ?2;";
        SqliteStatement count;

        // A table or column an older file lacks holds no times.
        if (count.prepare (db, sql.c_str()) == SQLITE_OK)
        {
            count.bindDouble (1, StatsCalendar::earliestTime);
            count.bindDouble (2, StatsCalendar::latestTime);

            if (count.step() == SQLITE_ROW && count.columnInt64 (0) > 0)
                problem = "its table " + juce::String (column[0]) + " holds a time outside the years 1401 to 9998";
        }

        count.finalize();

        if (problem.isNotEmpty())
            break;
    }

    sqlite3_close (db);
    return problem;
}

juce::String StatsDatabaseCheck::damageFoundWhileOpen (const std::string& path, const juce::String& problem)
{
    return "The practice statistics file " + juce::String (path) + " cannot be used (" + problem
           + "). It is kept aside and a new statistics file is started at the next start.";
}

StatsDatabaseCheck::Verdict StatsDatabaseCheck::checkAndMoveAside (const std::string& path, juce::String& message, Depth depth)
{
    const auto problem = findProblem (path, depth);

    if (problem.isEmpty())
        return Verdict::usable;

    const juce::File file (path);
    const auto stamp = juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S");
    const auto aside = file.getSiblingFile (file.getFileName() + ".unreadable-" + stamp).getNonexistentSibling();

    if (! file.moveFileTo (aside))
    {
        message = "The practice statistics file " + file.getFullPathName() + " cannot be used (" + problem
                  + ") and could not be moved aside; statistics are not being saved.";
        return Verdict::unusable;
    }

    // A journal belongs to its database: keep the pair together.
    for (const char* suffix : { "-journal", "-wal", "-shm" })
    {
        const auto companion = file.getSiblingFile (file.getFileName() + suffix);

        if (companion.exists())
            companion.moveFileTo (aside.getSiblingFile (aside.getFileName() + suffix));
    }

    message = "The practice statistics file could not be used (" + problem + "). It was kept as "
              + aside.getFullPathName() + " and a new statistics file was started.";
    return Verdict::movedAside;
}

bool StatsDatabaseCheck::isDamage (int resultCode) noexcept
{
    resultCode &= 0xff;
    return resultCode == SQLITE_NOTADB || resultCode == SQLITE_CORRUPT;
}
