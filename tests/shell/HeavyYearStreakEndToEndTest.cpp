// The real program started on a home whose statistics hold a busy year of practice ending
// today: the store opens and checks the big file on its worker while the practice session
// starts, and the session's streak still counts the whole year, stored before the program quits.

#include "ApplicationOnJackFixture.h"
#include "StatsYearData.h"
#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsManager.h"
#include "support/PumpUntil.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace
{
class HeavyYearOnJack : public shelltest::ApplicationOnJack
{
};
} // namespace

TEST_F (HeavyYearOnJack, TheFirstRunStoresTheStreakOfTheWholeYear)
{
    constexpr const char* homeName = "heavy-year";

    // Generated (or found) before the program starts: it takes a while the first time.
    const auto year = StatsYearData::file();
    ASSERT_TRUE (year.existsAsFile());

    home = shelltest::useScratchHome (zvtest::testScratch(), homeName);
    const auto data = home.getChildFile (".config/Zorventa");
    ASSERT_TRUE (data.createDirectory());
    const auto database = data.getChildFile (".stats.db");
    ASSERT_TRUE (year.copyFileTo (database));
    keepHome = true;

    startApplication (instrumentLaunch (homeName));
    ASSERT_FALSE (HasFatalFailure());
    auto* bridge = state->actionBridge;

    // The year ends today, and today's session belongs to it: one streak of every day.
    const bool counted = zvtest::pumpUntil ([bridge] { return bridge->getStreakDays() >= StatsYearData::days; }, 120000);
    EXPECT_TRUE (counted) << "streak " << bridge->getStreakDays() << " days";
    EXPECT_LE (bridge->getStreakDays(), StatsYearData::days + 1);
    EXPECT_GT (bridge->getSessionStart(), StatsYearData::dayStart (StatsYearData::days - 1));
    EXPECT_GE (bridge->getSessionSavedTime(), bridge->getSessionStart());

    app->shutdown();
    app = nullptr;

    // What the program left in its file after it quit.
    SqliteConnection c;
    ASSERT_EQ (c.open (database.getFullPathName().toStdString(), true), SQLITE_OK);
    SqliteStatement longest;
    ASSERT_EQ (longest.prepare (c.get(), "SELECT MAX(day_count), COUNT(*) FROM streaks;"), SQLITE_OK);
    ASSERT_EQ (longest.step(), SQLITE_ROW);
    EXPECT_GE (longest.columnInt64 (0), StatsYearData::days);
    EXPECT_LE (longest.columnInt64 (0), StatsYearData::days + 1);
    EXPECT_EQ (longest.columnInt64 (1), 1) << "the year is one streak";
    longest.finalize();

    SqliteStatement sessions;
    ASSERT_EQ (sessions.prepare (c.get(), "SELECT COUNT(*) FROM sessions;"), SQLITE_OK);
    ASSERT_EQ (sessions.step(), SQLITE_ROW);
    EXPECT_EQ (sessions.columnInt64 (0), StatsYearData::days * StatsYearData::sessionsPerDay + 1) << "the program's own session";
}
