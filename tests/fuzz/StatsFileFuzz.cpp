// A ".stats.db" brought in from elsewhere: the import check, then the store opening it and the
// statistics page reading it. A file the import check accepts is one the store opens as it is.
#include "FuzzSupport.h"
#include "StatsReading.h"

#include "app/stats/StatsDatabaseCheck.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto folder = zvfuzz::scratchFolder().getChildFile ("statsfile");
    folder.deleteRecursively();
    folder.createDirectory();
    const auto file = folder.getChildFile (".stats.db");
    file.replaceWithData (data, size);
    const auto path = file.getFullPathName().toStdString();

    const bool accepted = size > 0 && StatsDatabaseCheck::findProblem (path).isEmpty()
                          && StatsDatabaseCheck::findTimeOutsideCalendar (path).isEmpty();

    StatsManager store (StatsManager::Threading::direct);
    juce::String problem;
    store.setProblemHandler ([&problem] (const juce::String& text) { problem = text; });
    store.setDatabaseFile (path);

    if (accepted && (! store.isDatabaseOpen() || problem.isNotEmpty()))
        std::abort();

    if (store.isDatabaseOpen())
    {
        zvfuzz::readEveryStatistic (store);
        zvfuzz::checkTimedEventRoundTrip (store);
    }

    return 0;
}
