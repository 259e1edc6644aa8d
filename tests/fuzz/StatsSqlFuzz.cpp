// The statistics store over a database whose rows (and schema) anything may have written: the
// input is SQL run on a fresh ".stats.db" the store made, which the store then opens again
// and reads as the statistics page does.
#include "FuzzSupport.h"
#include "StatsReading.h"

#include <sqlite3.h>

namespace
{
    int refuseOtherFiles (void*, int action, const char*, const char*, const char*, const char*)
    {
        return action == SQLITE_ATTACH || action == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
    }

    int stopLongRuns (void* steps)
    {
        return ++*static_cast<int*> (steps) > 2000;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto folder = zvfuzz::scratchFolder().getChildFile ("statssql");
    folder.deleteRecursively();
    folder.createDirectory();
    const auto file = folder.getChildFile (".stats.db");
    const auto path = file.getFullPathName().toStdString();

    // The store's fresh file is made once and copied for each input.
    static const juce::MemoryBlock freshFile = [&]
    {
        {
            StatsManager fresh (StatsManager::Threading::direct);
            fresh.setDatabaseFile (path);
        }
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }();
    file.replaceWithData (freshFile.getData(), freshFile.getSize());

    const std::string sql (reinterpret_cast<const char*> (data), size);
    sqlite3* db = nullptr;
    if (sqlite3_open (path.c_str(), &db) == SQLITE_OK)
    {
        int steps = 0;
        sqlite3_limit (db, SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_limit (db, SQLITE_LIMIT_ATTACHED, 0);   // no other files (ATTACH, VACUUM INTO)
        sqlite3_set_authorizer (db, refuseOtherFiles, nullptr);
        sqlite3_progress_handler (db, 1000, stopLongRuns, &steps);
        sqlite3_exec (db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close (db);

    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (path);

    if (store.isDatabaseOpen())
    {
        zvfuzz::readEveryStatistic (store);
        zvfuzz::checkTimedEventRoundTrip (store);
    }

    return 0;
}
