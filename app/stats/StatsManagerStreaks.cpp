/*
 * Derives practice streaks from the pauses between stored sessions, keeps them in a table of their
 * own and answers which is the latest and which the longest. updateStreaks continues from the
 * latest stored streak; recalculateStreaks empties the table first, so the same code then rebuilds
 * everything. The two getters read only the table, so they are as current as the last update.
 * resetAllStatistics drops the stored data and opens the database again.
 */
#include "app/stats/StatsManager.h"

#include "app/stats/StatsCalendar.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

using namespace StatsStatements;

namespace
{
    // A pause between two session starts longer than this ends a streak.
    constexpr std::int64_t streakGapSeconds = 151200;   // 42 hours

    // An id of -1 means that no streak is stored; updateStreaks tests it before it overwrites a
    // row.
    struct StreakRow
    {
        std::int64_t id = -1;
        double start = 0.0;
        double end = 0.0;
        int dayCount = 0;
    };

    // The streak of type 0 or 1 with the latest start.
    bool readLatestStreak (SqliteStatement& s, StreakRow& row)
    {
        s.restart();
        bool found = false;

        // Goes through all the rows and keeps the greatest start, so the order of the rows does
        // not matter.
        while (s.step() == SQLITE_ROW)
        {
            const auto start = (double) s.columnInt64 (1);

            if (! found || start > row.start)
            {
                row.id = s.columnInt64 (0);
                row.start = start;
                row.end = (double) s.columnInt64 (2);
                row.dayCount = s.columnInt (3);
                found = true;
            }
        }

        s.restart();
        return found;
    }

    // The insert and the update share these six parameters; the update needs the row id as a
    // seventh, which the caller binds afterwards.
    void bindStreak (SqliteStatement& s, const StreakSpan& span)
    {
        s.restart();
        s.bindTime (1, span.start);
        s.bindTime (2, span.end);
        s.bindInt (3, span.day_count);
        s.bindDouble (4, 0.0);
        s.bindInt (5, 1);
        s.bindInt (6, 1);
    }
}

bool StatsManager::updateStreaks (StreakSpan& span)
{
    const juce::ScopedLock sl (storeLock);
    auto* gaps = statement (sessionGaps);
    auto* latest = statement (latestStreaks);
    auto* insert = statement (insertStreak);
    auto* update = statement (updateStreak);

    if (gaps == nullptr || latest == nullptr || insert == nullptr || update == nullptr)
        return false;

    StreakRow stored;
    // The result can be ignored: with nothing stored, the row keeps id -1 and start 0, and the
    // search begins at time 0.
    readLatestStreak (*latest, stored);

    const double now = StatsCalendar::now();

    gaps->restart();
    gaps->bindInt64 (1, streakGapSeconds);
    gaps->bindTime (2, stored.start);

    // Sessions that begin a streak: their start and the pause before them (0 for the first).
    std::vector<std::pair<double, double>> starts;
    int rc;

    while ((rc = gaps->step()) == SQLITE_ROW)
        starts.emplace_back ((double) gaps->columnInt64 (0), gaps->isNull (1) ? 0.0 : (double) gaps->columnInt64 (1));

    gaps->restart();

    if (rc != SQLITE_DONE)
        return false;

    // Nothing in the statement orders its rows.
    std::sort (starts.begin(), starts.end());

    std::vector<StreakSpan> streaks;
    double pending = 0.0;

    // Each start closes the streak before it. Starts of 1000 with no pause and 500000 after a
    // pause of 200000 give a streak from 1000 to 300000, and the one from 500000 stays pending.
    for (const auto& [start, gap] : starts)
    {
        if (pending > 0.0 && gap > 0.0)
        {
            const double end = start - gap;   // the last session before the pause
            streaks.push_back ({ pending, end, StatsCalendar::dayCount (pending, end) });
        }

        pending = start;
    }

    if (pending > 0.0)
    {
        // The last streak has no pause after it yet, so it runs up to now, and it is the one
        // handed back. Without any start the caller's span is unchanged.
        streaks.push_back ({ pending, now, StatsCalendar::dayCount (pending, now) });
        span = streaks.back();
    }

    bool ok = true;

    for (std::size_t i = 0; i < streaks.size(); ++i)
    {
        // Only the first streak can be the stored one continued. With a stored start of 1000, a
        // start of 1015 updates that row, while 1020 is already too far and inserts a new one.
        const bool reuse = i == 0 && stored.id >= 0 && std::abs (streaks[i].start - stored.start) < 20.0;
        auto& s = reuse ? *update : *insert;
        bindStreak (s, streaks[i]);

        if (reuse)
            s.bindInt64 (7, stored.id);

        // The step stands before the && so that the remaining streaks are still written after one
        // has failed.
        ok = s.step() == SQLITE_DONE && ok;
        s.restart();
    }

    if (! ok)
        juce::Logger::writeToLog ("Statistics: storing streaks failed: " + juce::String (db.errorMessage()));

    return true;
}

void StatsManager::recalculateStreaks()
{
    {
        const juce::ScopedLock sl (storeLock);

        if (! db.isOpen())
            return;

        db.exec (dropStreaks);
        db.exec (createStreaks);
    }

    // The lock is released by now and updateStreaks takes it again. Its span is not needed here,
    // only the rows it stores.
    StreakSpan scratch;
    updateStreaks (scratch);
}

bool StatsManager::getLatestStreak (StreakSpan& span)
{
    const juce::ScopedLock sl (storeLock);
    auto* latest = statement (latestStreaks);

    if (latest == nullptr)
        return false;

    StreakRow row;

    if (! readLatestStreak (*latest, row))
        return false;

    const double now = StatsCalendar::now();

    // A streak that ended before the previous local midnight is over, so an empty one of 0 days
    // starting today is reported in its place. The stored row is not changed.
    if (row.end < StatsCalendar::previousLocalMidnight (now))
    {
        const double today = StatsCalendar::localMidnight (now);
        span = { today, today, 0 };
    }
    else
    {
        span = { row.start, row.end, row.dayCount };
    }

    return true;
}

bool StatsManager::getLongestStreak (StreakSpan& span)
{
    const juce::ScopedLock sl (storeLock);
    auto* longest = statement (selectLongestStreak);

    if (longest == nullptr)
        return false;

    longest->restart();
    longest->bindInt (1, 1);
    const int rc = longest->step();

    if (rc == SQLITE_ROW)
        span = { (double) longest->columnInt64 (1), (double) longest->columnInt64 (2), longest->columnInt (3) };

    longest->restart();
    // An empty table also counts as success and leaves the span as the caller set it.
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

void StatsManager::resetAllStatistics()
{
    {
        const juce::ScopedLock sl (storeLock);

        if (! db.isOpen())
            return;

        // Prepared statements hold the tables: finalize them before dropping.
        for (auto& s : statements)
            s.finalize();

        for (auto& s : own)
            s.finalize();

        // Closed along with the statements above, before the drops: SQLite will not drop a table
        // while a statement is still reading.
        noteDaySums.close();

        for (const char* drop : dropForReset)
            db.exec (drop);

        StatsNoteDaySums::drop (db);

        // A copy, so the path stays valid whatever openDatabase does with the member.
        const auto path = databasePath;

        if (! openDatabase (path))
            reportProblem ("The practice statistics could not be started afresh: " + juce::String (db.errorMessage()) + ".");
    }

    // Runs after the block has released storeLock. If the database was not open, the method has
    // already returned, and streakValues is not cleared either.
    deliverProblems();
    streakValues = {};
}
