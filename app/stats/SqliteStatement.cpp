/*
 * Takes one prepared statement through its life: prepare, bind, step while rows come, read the
 * columns of the current row, then restart for another run. The methods share the stmt pointer,
 * which is null until prepare succeeds and again after finalize.
 */
#include "app/stats/SqliteStatement.h"

#include <cmath>
#include <limits>

#include <sqlite3.h>

SqliteStatement::~SqliteStatement()
{
    finalize();
}

int SqliteStatement::prepare (sqlite3* db, const char* sql)
{
    // Releases the previous statement, which the prepare call would otherwise overwrite and leak.
    finalize();
    const int rc = sqlite3_prepare_v2 (db, sql, -1, &stmt, nullptr);

    if (rc != SQLITE_OK)
        finalize();

    return rc;
}

void SqliteStatement::finalize()
{
    if (stmt != nullptr)
    {
        sqlite3_finalize (stmt);
        // Keeps a later finalize, such as the destructor's, from releasing it twice.
        stmt = nullptr;
    }
}

void SqliteStatement::restart()
{
    sqlite3_reset (stmt);
    // A reset keeps the old bindings; clearing makes a parameter left unbound NULL instead of the
    // previous run's value.
    sqlite3_clear_bindings (stmt);
}

void SqliteStatement::bindInt64 (int index, std::int64_t value) { sqlite3_bind_int64 (stmt, index, (sqlite3_int64) value); }
void SqliteStatement::bindInt (int index, int value)            { sqlite3_bind_int (stmt, index, value); }
void SqliteStatement::bindDouble (int index, double value)      { sqlite3_bind_double (stmt, index, value); }

void SqliteStatement::bindText (int index, const std::string& value)
{
    // SQLite copies the bytes here, so value may go before step runs.
    sqlite3_bind_text (stmt, index, value.data(), (int) value.size(), SQLITE_TRANSIENT);
}

void SqliteStatement::bindTextAsBlob (int index, const std::string& value)
{
    sqlite3_bind_blob (stmt, index, value.data(), (int) value.size(), SQLITE_TRANSIENT);
}

int SqliteStatement::step()
{
    return sqlite3_step (stmt);
}

bool SqliteStatement::isNull (int column) const             { return sqlite3_column_type (stmt, column) == SQLITE_NULL; }
std::int64_t SqliteStatement::columnInt64 (int column) const { return (std::int64_t) sqlite3_column_int64 (stmt, column); }
int SqliteStatement::columnInt (int column) const           { return sqlite3_column_int (stmt, column); }
double SqliteStatement::columnDouble (int column) const     { return sqlite3_column_double (stmt, column); }

std::string SqliteStatement::columnText (int column) const
{
    const auto* text = sqlite3_column_text (stmt, column);
    // Asked after the text, since fetching that may convert the value and change its length.
    const int size = sqlite3_column_bytes (stmt, column);
    return text != nullptr ? std::string (reinterpret_cast<const char*> (text), (std::size_t) size) : std::string();
}

std::int64_t SqliteStatement::timeToInt64 (double seconds)
{
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;

    if (std::isnan (seconds))
        return 0;

    // Casting a double outside the 64-bit range is undefined, so both ends are caught first.
    if (seconds >= limit)
        return std::numeric_limits<std::int64_t>::max();

    if (seconds <= -limit)
        return std::numeric_limits<std::int64_t>::min();

    return (std::int64_t) seconds;
}
