/*
 * Pins the texts and default values that the statistics code hands out: count labels, SQL strings,
 * record defaults and the preferences file. The first three tests only compare constants, return
 * values and fresh records. The last one writes a file to a scratch folder with one StatsManager,
 * inspects its raw text, and reads it back with a second one that starts without those values.
 */
#include "StatsTestSupport.h"

#include "app/stats/StatsCountText.h"
#include "app/stats/StatsStatements.h"

// Only the count 1 takes the singular; 0 and negative counts take the plural. formatCountPlural
// appends an s to the unit, while formatCount gets both forms from its caller.
TEST (StatsCountText, CountsAndUnits)
{
    EXPECT_EQ (formatCountPlural (1, "Day"), "1 Day");
    EXPECT_EQ (formatCountPlural (0, "Day"), "0 Days");
    EXPECT_EQ (formatCountPlural (-1, "Day"), "-1 Days");
    EXPECT_EQ (formatCountPlural (2, "tuned passage"), "2 tuned passages");
    EXPECT_EQ (formatCountPlural (12345, "use"), "12345 uses");
    EXPECT_EQ (formatCount (1, "min", "mins"), "1 min");
    EXPECT_EQ (formatCount (0, "min", "mins"), "0 mins");
    EXPECT_EQ (formatCount (-3, "recording", "recordings"), "-3 recordings");
}

// EXPECT_STREQ compares the characters, not the pointers, so even a tidied double space fails
// here.
TEST (StatsStatementTexts, OddSpacingIsKeptAsOtherCopiesWriteIt)
{
    using namespace StatsStatements;
    // Seven placeholders: six columns to set, then the row's id as the seventh.
    EXPECT_STREQ (SQL_UPDATE_STREAK, "UPDATE streaks SET start_timestamp = ?, end_timestamp = ?, day_count = ?, total_value = ?, closed = ?, streak_type = ? WHERE   id = ? ;");
    EXPECT_STREQ (SQL_INSERT_MET, "INSERT INTO met_history ( timestamp, duration, tempo, meter, metercode, subdivcode, auto_advance , active ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ? );");
    // The strict < leaves out a session that starts exactly at the bound time. The id is the last
    // column, index 6.
    EXPECT_STREQ (SQL_SESSION_BEFORE, "SELECT timestamp, duration, tuner_page_duration, sound_page_duration, analysis_page_duration, metro_page_duration, id from sessions where timestamp < ? ORDER BY timestamp DESC LIMIT 1 ;");
    EXPECT_TRUE (juce::String (SQL_BEST_WEEKS).endsWith ("group by t1.startday; "));
    EXPECT_TRUE (juce::String (SQL_PREVIOUS_ACTIVE_DAY_TOTALS).endsWith ("= prev.activeday "));
    EXPECT_TRUE (juce::String (SQL_LATEST_STREAKS).endsWith ("IN (0,1)"));
    // The entries point to the statement constants, hence the dereference. Checking positions 0
    // and 29 catches an entry added or removed between them.
    EXPECT_STREQ (*preparedInOrder[0], SQL_INSERT_TUNEGROUP);
    EXPECT_STREQ (*preparedInOrder[29], SQL_PREVIOUS_ACTIVE_DAY_TOTALS);

    // Starts at 1 because each name is compared with the one before it. The strict comparison also
    // refuses duplicates, and the order is by character, so "10" would sort before "9".
    for (std::size_t i = 1; i < migrations.size(); ++i)
        EXPECT_LT (std::string (migrations[i - 1].name), std::string (migrations[i].name));
}

TEST (StatsRecords, DefaultsOfTheRecords)
{
    EXPECT_EQ (TuneGroupRecord().gap_threshold, 1.5f);
    EXPECT_TRUE (TuneHistorySummary().temperament.empty());
    // A default entry already counts as 1, so adding up untouched entries does not give 0.
    EXPECT_EQ (NoteStatsEntry().count, 1);
    EXPECT_EQ (ToneGenGroupRecord().aref_hz, 440.0);
    EXPECT_EQ (TimedEventRecord().id, -1);
    EXPECT_EQ (TimedEventRecord().template_itemid, -1);
    EXPECT_EQ (SessionTotals().id, -1);
    EXPECT_FALSE (StatsPeriodSummary().range.isValid());

    // The copy must own its nested vectors. It is taken before the move, after which period is not
    // read again.
    StatsPeriodSummary period;
    period.timed_events.resize (3);
    period.timed_events[1].tuning.modes = { 1, 2 };
    StatsPeriodSummary copy = period;
    EXPECT_EQ (copy.timed_events[1].tuning.modes, (std::vector<std::int32_t> { 1, 2 }));
    StatsPeriodSummary moved = std::move (period);
    EXPECT_EQ (moved.timed_events.size(), 3u);
}

TEST (StatsPrefsFile, ValuesRoundTripInTheirOrderAndForeignFilesAreRefused)
{
    const auto dir = makeScratchFolder();
    const auto path = dir.getChildFile (".stats_prefs.xml").getFullPathName().toStdString();

    StatsManager::StreakValues values;
    // The halves and quarters used here are exact in binary, so the checks can use plain equality.
    // 1.7e9 + 86400.5 is 1700086400.5, which a writer limited to six or ten digits would not bring
    // back.
    values.longest_streak_start = 1.7e9;
    values.longest_streak_end = 1.7e9 + 86400.5;
    values.longest_streak_days = 12;
    values.current_streakstart = 1.6e9;
    values.bestweek_duration = 3600.25;

    {
        StatsManager store (StatsManager::Threading::direct);
        store.setStreakValues (values);
        EXPECT_TRUE (store.saveStatsPrefs (path));
        EXPECT_TRUE (store.saveStatsPrefs (""));
    }

    const auto text = juce::File (path).loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    const char* order[] = { "longest_streak_start", "longest_streak_end", "longest_streak_days", "last_checked_streakstart",
                            "current_streakstart", "last_checked_bestweekstart", "bestweek_start", "bestweek_duration" };
    // Starting at -1 allows a match at index 0. A name that is absent also gives -1, which is
    // never greater than previous, so it fails the same check as a wrong order.
    int previous = -1;

    for (const char* name : order)
    {
        const int at = text.indexOf (juce::String (name) + "=");
        EXPECT_GT (at, previous) << name;
        previous = at;
    }

    EXPECT_TRUE (text.contains ("longest_streak_days=\"12\""));

    // A second manager, so the values checked below can only have come from the file.
    StatsManager reader (StatsManager::Threading::direct);
    ASSERT_TRUE (reader.loadStatsPrefs (path));
    EXPECT_EQ (reader.getStreakValues().longest_streak_end, values.longest_streak_end);
    EXPECT_EQ (reader.getStreakValues().longest_streak_days, 12);
    EXPECT_EQ (reader.getStreakValues().bestweek_duration, 3600.25);

    // A missing attribute keeps its value; a foreign root or a missing file changes nothing.
    juce::XmlElement partial ("StatsManager");
    partial.setAttribute ("longest_streak_days", 3);
    ASSERT_TRUE (reader.readStatsPrefsXml (partial));
    EXPECT_EQ (reader.getStreakValues().longest_streak_days, 3);
    EXPECT_EQ (reader.getStreakValues().current_streakstart, 1.6e9);

    // The foreign root carries a known attribute with the value 77. The final check for 3
    // therefore shows that neither this file nor the missing one was applied.
    const auto foreign = dir.getChildFile ("foreign.xml");
    foreign.replaceWithText ("<Other longest_streak_days=\"77\"/>");
    EXPECT_FALSE (reader.loadStatsPrefs (foreign.getFullPathName().toStdString()));
    EXPECT_FALSE (reader.loadStatsPrefs (dir.getChildFile ("missing.xml").getFullPathName().toStdString()));
    EXPECT_EQ (reader.getStreakValues().longest_streak_days, 3);
}
