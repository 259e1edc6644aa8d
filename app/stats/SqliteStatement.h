#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

/** An owned prepared statement: finalized by the destructor or by finalize(). Parameters
    are numbered from 1, result columns from 0. */
class SqliteStatement
{
public:
    SqliteStatement() = default;
    ~SqliteStatement();

    SqliteStatement (const SqliteStatement&) = delete;
    SqliteStatement& operator= (const SqliteStatement&) = delete;

    /** Prepares the whole text; on failure the statement stays empty. */
    int prepare (sqlite3* db, const char* sql);
    void finalize();

    explicit operator bool() const noexcept { return stmt != nullptr; }

    /** Resets and clears every binding, ready for new parameters. */
    void restart();

    void bindInt64 (int index, std::int64_t value);
    void bindInt (int index, int value);
    void bindDouble (int index, double value);
    void bindText (int index, const std::string& value);

    /** Binds text as a blob, so that a column of numeric affinity keeps it exactly as typed
        ("007" stays "007"); read back with columnText. */
    void bindTextAsBlob (int index, const std::string& value);

    /** A time in seconds as the integer columns keep it: truncated toward zero. Times worked
        out from stored values can lie beyond 64 bits (a stored duration of 1e300): those
        saturate, and not-a-number binds 0. */
    void bindTime (int index, double seconds) { bindInt64 (index, timeToInt64 (seconds)); }

    /** The truncating, saturating conversion bindTime uses. */
    static std::int64_t timeToInt64 (double seconds);

    /** Steps once: SQLITE_ROW, SQLITE_DONE or an error code. */
    int step();

    bool isNull (int column) const;
    std::int64_t columnInt64 (int column) const;
    int columnInt (int column) const;
    double columnDouble (int column) const;
    std::string columnText (int column) const;   // empty for NULL

private:
    sqlite3_stmt* stmt = nullptr;
};
