#include "app/stats/StatsDatabaseCheck.h"

#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsStatements.h"

#include <sqlite3.h>

#include <algorithm>

namespace
{
    bool isOurTable (const std::string& name)
    {
        const auto& names = StatsStatements::tableName;
        return std::find (names.begin(), names.end(), name) != names.end();
    }

    bool isDamage (int rc)
    {
        rc &= 0xff;
        return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
    }
}

juce::String StatsDatabaseCheck::findProblem (const std::string& path)
{
    const juce::File file (path);

    if (! file.existsAsFile() || file.getSize() == 0)
        return {};

    // Opened for writing, so that a transaction cut off by a crash is rolled back from its
    // journal before anything is judged; nothing else is written.
    SqliteConnection connection;
    int rc = connection.open (path);

    if (rc != SQLITE_OK)
        return isDamage (rc) ? juce::String ("it is not an SQLite database") : juce::String();

    SqliteStatement check;
    rc = check.prepare (connection.get(), "PRAGMA integrity_check;");

    if (rc != SQLITE_OK)
        return isDamage (rc) ? juce::String ("it is not an SQLite database") : juce::String();

    rc = check.step();

    if (rc != SQLITE_ROW)
        return isDamage (rc) ? juce::String ("it is damaged") : juce::String();

    if (check.columnText (0) != "ok")
        return "it is damaged (" + juce::String (check.columnText (0)) + ")";

    check.finalize();

    // Triggers and views would run inside our writes and reads; another program's tables
    // mean another program's file. Extra tables and indexes of a newer version are fine.
    SqliteStatement schema;

    if (schema.prepare (connection.get(), "SELECT type, name FROM sqlite_master;") != SQLITE_OK)
        return {};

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

    if (isDamage (rc))
        return "it is damaged";

    if (tables > 0 && ourTables == 0)
        return "it holds no practice statistics";

    return {};
}

StatsDatabaseCheck::Verdict StatsDatabaseCheck::checkAndMoveAside (const std::string& path, juce::String& message)
{
    const auto problem = findProblem (path);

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
