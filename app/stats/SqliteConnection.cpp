#include "app/stats/SqliteConnection.h"

#include <sqlite3.h>

SqliteConnection::~SqliteConnection()
{
    close();
}

int SqliteConnection::open (const std::string& path, bool readOnly)
{
    close();

    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const int rc = sqlite3_open_v2 (path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);

    if (rc != SQLITE_OK)
    {
        close();   // a failed open still hands back a handle that must be closed
        return rc;
    }

    // The file may come from outside (an import): keep its schema from changing what our
    // statements do, and let a second running copy of the program finish its write first.
    sqlite3_db_config (db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config (db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout (db, 1000);
    return SQLITE_OK;
}

void SqliteConnection::close()
{
    if (db != nullptr)
    {
        sqlite3_close_v2 (db);
        db = nullptr;
    }
}

int SqliteConnection::exec (const char* sql)
{
    if (db == nullptr)
        return SQLITE_MISUSE;

    return sqlite3_exec (db, sql, nullptr, nullptr, nullptr);
}

std::string SqliteConnection::errorMessage() const
{
    return db != nullptr ? std::string (sqlite3_errmsg (db)) : std::string ("not open");
}

std::int64_t SqliteConnection::lastInsertRowId() const
{
    return db != nullptr ? (std::int64_t) sqlite3_last_insert_rowid (db) : 0;
}
