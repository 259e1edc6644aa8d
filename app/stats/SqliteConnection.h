#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

/** An owned SQLite connection: opened read-write (created when missing), closed by the
    destructor. Errors are returned as SQLite result codes. */
class SqliteConnection
{
public:
    SqliteConnection() = default;
    ~SqliteConnection();

    SqliteConnection (const SqliteConnection&) = delete;
    SqliteConnection& operator= (const SqliteConnection&) = delete;

    /** Opens the file (closing any connection first). With readOnly the file must exist and
        is never written. The connection refuses schema tricks of foreign files: defensive
        mode on, untrusted schema objects off. */
    int open (const std::string& path, bool readOnly = false);

    /** Closes the connection; statements must be finalized first. Does nothing when closed. */
    void close();

    bool isOpen() const noexcept { return db != nullptr; }
    sqlite3* get() const noexcept { return db; }

    /** Runs SQL text without results; the error text, if any, goes to errorMessage(). */
    int exec (const char* sql);

    /** The connection's latest error text ("not open" when closed). */
    std::string errorMessage() const;

    std::int64_t lastInsertRowId() const;

private:
    sqlite3* db = nullptr;
};
