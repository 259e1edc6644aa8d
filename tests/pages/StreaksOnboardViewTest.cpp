// The practice-streaks panel's figures and texts over real statistics stores, with "now" and the
// running session's start injected: the greeting, the streaks, the last day and how long ago it
// was, today's practice (the running session counted once, from midnight), the praise, the date
// and time texts, and the two choosers driven by mouse clicks in a real window.

#include "PageStateFixture.h"
#include "PoolGate.h"
#include "app/StartupTestSupport.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/StreaksOnboardView.h"
#include "resources/EmbeddedResources.h"
#include "stats/StatsTestSupport.h"
#include "support/PumpUntil.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

namespace bg = boost::gregorian;
using Item = StreaksOnboardView::Item;
using pagetest::PoolGate;

// ARGB values expected on the lastTime and todayTime labels: the first when that day's practice
// reached the goal, the second when it did not or when the share picture hides the fact.
constexpr juce::uint32 goalMet = 0xff00ff33, goalNotMet = 0xffd1d1d1;

// Puts a store of the test's own into the program's record, because the panel made here reads its
// figures through ViewContext::program(). The store starts without a file. A test opens one with
// openStore(), writes rows, sets the clock and then makes a panel, or refreshes the one it has.
// Rows written after that stay unseen until the next query.
class StreaksPanel : public pagetest::PageStateFixture<StreaksOnboardView>
{
protected:
    // Declared ahead of today: members are initialised in declaration order, and today's midnight
    // has to be worked out in this zone.
    ScopedTimeZone zone { "Europe/Berlin" };
    std::unique_ptr<StatsManager> store;
    // The pointer found in the program's record, put back by TearDown.
    StatsManager* savedStore = nullptr;
    // Both are seconds since the epoch and are read through callbacks at the moment the panel
    // asks, so a test can move them after the panel is made. A session start of 0 stands for no
    // running session.
    double clockNow = 0.0, sessionStart = 0.0;

    /** The real local midnight of today: the store finds "the last earlier day" and the
        streaks by the wall clock, so the stored days lie around the real today. */
    const double today = StatsCalendar::localMidnight (StatsCalendar::now());

    // The record's pointer is saved before it is overwritten. No database is opened here, so that
    // tests can also look at a panel whose store has no file yet.
    void SetUp() override
    {
        PageStateFixture::SetUp();
        savedStore = AppState::getInstance()->statsManager;
        store = std::make_unique<StatsManager> (StatsManager::Threading::direct);
        AppState::getInstance()->statsManager = store.get();
    }

    // The base class finishes first, while the record still points at a living store. Then the old
    // pointer goes back, and the test's store is destroyed last, so the record never holds a
    // pointer to a deleted store.
    void TearDown() override
    {
        PageStateFixture::TearDown();
        AppState::getInstance()->statsManager = savedStore;
        store.reset();
    }

    juce::File databaseFile() const  { return makeScratchFolder().getChildFile (".stats.db"); }

    // A failed ASSERT in a helper leaves just the helper, not the test that called it. The test
    // would then run on with a closed store, and its later expectations would fail too.
    void openStore()
    {
        store->setDatabaseFile (databaseFile().getFullPathName().toStdString());
        ASSERT_TRUE (store->isDatabaseOpen());
    }

    // Writes one stored session and brings the streaks up to date at once, since the streak labels
    // are checked right after the next refresh. Start and duration are in seconds, and the whole
    // duration is booked on the tuner page.
    void addSession (double start, double duration)
    {
        SessionRecord session;
        session.timestamp = start;
        session.duration = duration;
        session.tuner_page_duration = duration;
        store->addSession (session);
        store->recalculateStreaks();
    }

    // Adds metronome time without touching the streaks or the sessions. The tests look for these
    // durations in the circle's data; the tempo is a filler that no expectation reads.
    void addMetronomeRun (double start, float duration)
    {
        MetronomeUsageRecord run;
        run.timestamp = start;
        run.duration = duration;
        run.tempo = 100.0;
        store->addMetronomeUsage (run);
    }

    /** A panel over the program's record, on the test's clock and session start, with the
        first query delivered. */
    std::unique_ptr<StreaksOnboardView> makePanel()
    {
        // The session start source is set before the first refresh, because the query has to know
        // which stored row belongs to the running session. Were it set afterwards, the first
        // figures could count that session twice.
        auto panel = std::make_unique<StreaksOnboardView> (ViewContext::program(), nullptr, [this] { return clockNow; });
        panel->setSessionStartSource ([this] { return sessionStart; });
        panel->setAnimate (false);
        refresh (*panel);
        return panel;
    }

    // Reads the store again and then fills the labels. Callers look at the labels straight
    // afterwards without pumping messages, so the query has to be finished when this returns.
    // Calling refreshFromData() alone updates the texts from the clock and settings but does not
    // bring in new rows.
    static void refresh (StreaksOnboardView& panel)
    {
        panel.startQuery (false);
        panel.refreshFromData();
    }

    static juce::String text (StreaksOnboardView& panel, Item item)  { return panel.getLabel (item).getText(); }
    static juce::uint32 colour (StreaksOnboardView& panel, Item item)
    {
        return panel.getLabel (item).findColour (juce::Label::textColourId).getARGB();
    }
};

//==============================================================================
TEST_F (StreaksPanel, TextsOfGreetingsStreaksDaysAndDurations)
{
    // The hours lie on both sides of each change: 1 and 2, 11 and 12, 16 and 17, 21 and 22. Hours
    // 22, 23, 0 and 1 share one greeting, so the night's range wraps around midnight.
    struct Greeting { int hour; const char* text; };
    for (const auto& g : { Greeting { 0, "Hello, Night Owl!" }, Greeting { 1, "Hello, Night Owl!" },
                           Greeting { 2, "Good Morning!" }, Greeting { 11, "Good Morning!" },
                           Greeting { 12, "Good Afternoon!" }, Greeting { 16, "Good Afternoon!" },
                           Greeting { 17, "Good Evening!" }, Greeting { 21, "Good Evening!" },
                           Greeting { 22, "Hello, Night Owl!" }, Greeting { 23, "Hello, Night Owl!" } })
        EXPECT_EQ (StreaksOnboardView::greetingForHour (g.hour), g.text) << g.hour;

    // The singular belongs to 1 alone; zero takes the plural.
    EXPECT_EQ (StreaksOnboardView::streakDaysText (1), "1 Day");
    EXPECT_EQ (StreaksOnboardView::streakDaysText (0), "0 Days");
    EXPECT_EQ (StreaksOnboardView::streakDaysText (12), "12 Days");

    // Zero days reads as "Yesterday" as well, so the text never says "0 Days Ago".
    EXPECT_EQ (StreaksOnboardView::daysAgoText (1), "Yesterday");
    EXPECT_EQ (StreaksOnboardView::daysAgoText (0), "Yesterday");
    EXPECT_EQ (StreaksOnboardView::daysAgoText (2), "2 Days Ago");
    EXPECT_EQ (StreaksOnboardView::daysAgoText (31), "31 Days Ago");

    // Seconds are cut, not rounded: 59.9 gives "59s", not "1m0s". Very short times keep one
    // decimal, as 3.0 and 0.0 show. 3725 is 3600 + 2 * 60 + 5, hence "1h2m5s".
    struct Duration { double seconds; const char* text; };
    for (const auto& d : { Duration { 3725.0, "1h2m5s" }, Duration { 65.0, "1m5s" }, Duration { 59.9, "59s" },
                           Duration { 3.0, "3.0s" }, Duration { 0.0, "0.0s" } })
        EXPECT_EQ (StreaksOnboardView::formatPracticeTime (d.seconds), d.text) << d.seconds;

    for (int mode : { 0, 1, 2, 3 })
        EXPECT_FALSE (StreaksOnboardView::showModeName (mode).isEmpty()) << mode;
    EXPECT_EQ (StreaksOnboardView::showModeName (1), "Every Launch");
}

TEST_F (StreaksPanel, TranslatedTextsTakeTheNumberAsText)
{
    // The current translation is global to the process. The destructor drops it even when an
    // ASSERT leaves the test early; otherwise the tests that follow would compare English texts
    // with German ones.
    struct English { ~English() { juce::LocalisedStrings::setCurrentMappings (nullptr); } } english;

    int size = 0;
    const auto* german = EmbeddedResources::getNamedResource ("localized_de_strings", size);
    ASSERT_NE (german, nullptr);
    // The size is passed along because an embedded resource is a block of bytes with a length.
    // JUCE takes ownership of the mapping object and deletes it when another one is set, so
    // nothing is freed here.
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (juce::String::fromUTF8 (german, size), true));
    EXPECT_EQ (StreaksOnboardView::daysAgoText (3), "Vor 3 Tagen");
    EXPECT_EQ (StreaksOnboardView::streakDaysText (1), "1 Tag");
    EXPECT_EQ (StreaksOnboardView::streakDaysText (2), "2 Tage");
    EXPECT_EQ (StreaksOnboardView::greetingForHour (20), "Guten Abend!");

    // A table line with other conversions, or none, is never read as a format.
    struct Case { const char* line; const char* text; };
    // The number replaces the %d and nothing else: with 4, "%s: %d%% %n" becomes "%s: 4%% %n", the
    // double percent sign included. Given to a printf-style function, the %s and %n would read
    // arguments that were never passed.
    for (const auto& c : { Case { "\"%d Days Ago\" = \"%s: %d%% %n\"", "%s: 4%% %n" },
                           Case { "\"%d Days Ago\" = \"Tage\"", "Tage" } })
    {
        juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (c.line, true));
        EXPECT_EQ (StreaksOnboardView::daysAgoText (4), c.text) << c.line;
    }
}

TEST_F (StreaksPanel, GreetsByTheLocalHourOfItsClock)
{
    auto panel = makePanel();
    // A fixed day without a clock change, so seconds after midnight equal the time on the clock: 1
    // * 3600 + 59 * 60 + 59 is 01:59:59, the last second before the morning greeting.
    const double day = StatsCalendar::midnightOf (bg::date (2026, 3, 10));

    struct Case { double seconds; const char* text; };
    for (const auto& c : { Case { 1 * 3600 + 59 * 60 + 59, "Hello, Night Owl!" }, Case { 2 * 3600, "Good Morning!" },
                           Case { 12 * 3600, "Good Afternoon!" }, Case { 17 * 3600, "Good Evening!" },
                           Case { 22 * 3600, "Hello, Night Owl!" } })
    {
        // The panel stays the same and just the clock moves; refreshFromData() has to ask the
        // clock again without a new query.
        clockNow = day + c.seconds;
        panel->refreshFromData();
        EXPECT_EQ (text (*panel, Item::greeting), c.text) << c.seconds;
    }
}

TEST_F (StreaksPanel, DateAndTimeFollowTheInterfaceLanguage)
{
    // juce::Time counts milliseconds while the calendar gives seconds. 21 * 3600 + 5 * 60 puts
    // this at 21:05. The cast applies to the sum in seconds, so the multiplication by 1000 is done
    // in 64-bit integers.
    const auto evening = juce::Time ((juce::int64) (StatsCalendar::midnightOf (bg::date (2024, 3, 5)) + 21 * 3600 + 5 * 60) * 1000);
    const auto morning = juce::Time ((juce::int64) (StatsCalendar::midnightOf (bg::date (2024, 3, 15)) + 9 * 3600 + 5 * 60) * 1000);

    // True selects the English form, with a padded day and a 12-hour clock; false selects the
    // other, with an unpadded day and a 24-hour clock. The 5th shows the padding, and 9:05 in the
    // morning shows that the hour is padded in the 24-hour form alone.
    EXPECT_EQ (StreaksOnboardView::formatRefreshDate (evening, true), "Mar 05, 2024");
    EXPECT_EQ (StreaksOnboardView::formatRefreshTime (evening, true), "9:05 PM");
    EXPECT_EQ (StreaksOnboardView::formatRefreshTime (morning, true), "9:05 AM");
    EXPECT_EQ (StreaksOnboardView::formatRefreshDate (evening, false), "5 Mar 2024");
    EXPECT_EQ (StreaksOnboardView::formatRefreshDate (morning, false), "15 Mar 2024");
    EXPECT_EQ (StreaksOnboardView::formatRefreshTime (evening, false), "21:05");
    EXPECT_EQ (StreaksOnboardView::formatRefreshTime (morning, false), "09:05");

    auto panel = makePanel();
    // Back from milliseconds to the seconds that the panel's clock delivers.
    clockNow = (double) evening.toMilliseconds() * 0.001;

    struct Case { const char* language; const char* date; const char* time; };
    for (const auto& c : { Case { "en-GB", "Mar 05, 2024", "9:05 PM" }, Case { "", "Mar 05, 2024", "9:05 PM" },
                           Case { "de", "5 Mar 2024", "21:05" } })
    {
        config().activeLanguage = c.language;
        panel->refreshFromData();
        EXPECT_EQ (text (*panel, Item::date), c.date) << c.language;
        EXPECT_EQ (text (*panel, Item::time), c.time) << c.language;
    }
}

TEST_F (StreaksPanel, ShowsStreakDaysAndZeroWithoutAFile)
{
    {
        // No file open: every figure as in a new record.
        auto panel = makePanel();
        EXPECT_EQ (text (*panel, Item::currentValue), "0 Days");
        EXPECT_EQ (text (*panel, Item::bestValue), "0 Days");
        EXPECT_EQ (text (*panel, Item::lastTime), "");
    }

    // The store's open streak runs up to the wall clock's today.
    openStore();
    clockNow = today + 12 * 3600;
    auto panel = makePanel();
    EXPECT_EQ (text (*panel, Item::currentValue), "0 Days");

    // One second after midnight, so the session already lies behind the wall clock even when the
    // test runs early in the day.
    addSession (today + 1, 600);
    refresh (*panel);
    EXPECT_EQ (text (*panel, Item::currentValue), "1 Day");
    EXPECT_EQ (text (*panel, Item::bestValue), "1 Day");

    // Two days ago and yesterday are stored after today's session, so the order of writing differs
    // from the order of the days. The streak has to be worked out from the dates: today and the
    // two days before it make 3.
    addSession (today - 2 * 86400 + 10 * 3600, 600);
    addSession (today - 86400 + 10 * 3600, 600);
    refresh (*panel);
    EXPECT_EQ (text (*panel, Item::currentValue), "3 Days");
    EXPECT_EQ (text (*panel, Item::bestValue), "3 Days");
}

TEST_F (StreaksPanel, TellsHowLongAgoTheLastDayWas)
{
    // Start times close to the day borders: one second before today's midnight is still yesterday,
    // and one second before yesterday's midnight is two days ago. The second case starts 60
    // seconds into its day because the loop stores another session 30 seconds earlier, which must
    // fall on the same day.
    struct Case { double lastStart; const char* text; };
    for (const auto& c : { Case { today - 1, "Yesterday" }, Case { today - 86400 + 60, "Yesterday" },
                           Case { today - 86400 - 1, "2 Days Ago" }, Case { today - 5 * 86400 + 3600, "5 Days Ago" } })
    {
        SCOPED_TRACE (c.text);
        // Each round gets a new store and database, so the sessions of the round before cannot add
        // to this round's last day.
        store = std::make_unique<StatsManager> (StatsManager::Threading::direct);
        AppState::getInstance()->statsManager = store.get();
        openStore();
        addSession (c.lastStart - 30, 300);   // the day's sessions add up
        addSession (c.lastStart, 1234);
        clockNow = today + 15 * 3600;

        auto panel = makePanel();
        EXPECT_EQ (text (*panel, Item::daysAgo), c.text);
        // 300 + 1234 = 1534 seconds, which is 25 minutes and 34 seconds.
        EXPECT_EQ (text (*panel, Item::lastTime), "25m34s");   // the whole day
        EXPECT_EQ (panel->getLabel (Item::daysAgo).getAlpha(), 1.0f);
        EXPECT_EQ (panel->getLabel (Item::lastTime).getAlpha(), 1.0f);
        // The panel goes before the store it reads, and the record's pointer is cleared because
        // the next round, or TearDown, destroys that store.
        panel.reset();
        AppState::getInstance()->statsManager = nullptr;
    }
}

TEST_F (StreaksPanel, PraisesTheLastDayWhenItsGoalWasMet)
{
    openStore();
    addSession (today - 86400 + 10 * 3600, 20 * 60);
    clockNow = today + 15 * 3600;

    struct Case { int goal; bool met; const char* goalText; };
    // Yesterday holds exactly 20 minutes. A goal of 20 is met, so reaching it is enough; 25 is
    // missed. A goal of 0 means none is set, and the practised day counts as met.
    for (const auto& c : { Case { 0, true, "None" }, Case { 20, true, "20 min" }, Case { 25, false, "25 min" } })
    {
        SCOPED_TRACE (c.goal);
        config().daily_goal_minutes_new = c.goal;

        // The praise is drawn at random: a few refreshes see more than one draw.
        auto panel = makePanel();
        for (int i = 0; i < 5; ++i)
        {
            panel->refreshFromData();
            EXPECT_EQ (text (*panel, Item::encouragement).isNotEmpty(), c.met);
        }

        EXPECT_EQ (colour (*panel, Item::lastTime), c.met ? goalMet : goalNotMet);
        EXPECT_EQ (dynamic_cast<juce::Button&> (panel->getItem (Item::goalButton)).getButtonText(), c.goalText);
    }
}

TEST_F (StreaksPanel, EveryPraiseOfTheRightListComesUp)
{
    const juce::StringArray lastDayTexts { "Keep it up!", "Great work last time!", "Nice work last time!", "Super!",
                                           "Sensational!", "Excellent!", "Keep up the good work!",
                                           "You must have been practicing!", "Way to go!", "Terrific!",
                                           "Good for you!", "Good going!", "Wow!" };
    // The same list without the three texts that make sense for an earlier day alone: "Keep it
    // up!" and the two with "last time".
    const juce::StringArray todayTexts { "Super!", "Sensational!", "Excellent!", "Keep up the good work!",
                                         "You must have been practicing!", "Way to go!", "Terrific!",
                                         "Good for you!", "Good going!", "Wow!" };
    openStore();
    config().daily_goal_minutes_new = 0;
    addSession (today - 86400 + 10 * 3600, 600);
    clockNow = today + 15 * 3600;

    // 13 texts drawn 600 times: each is missed with a chance below 1e-19.
    const auto drawn = [&] (StreaksOnboardView& panel)
    {
        juce::StringArray seen;
        for (int i = 0; i < 600; ++i)
        {
            panel.refreshFromData();
            seen.addIfNotAlreadyThere (text (panel, Item::encouragement));
        }
        // Both lists are sorted the same way, so the order of the draws does not matter. Comparing
        // whole lists also catches a text that belongs to neither list, and an empty one.
        seen.sort (false);
        return seen;
    };

    auto expected = lastDayTexts;
    expected.sort (false);
    auto panel = makePanel();
    EXPECT_EQ (drawn (*panel), expected);

    // With practice today (goal 0: met) the praise is today's.
    addSession (today + 8 * 3600, 60);
    refresh (*panel);
    expected = todayTexts;
    expected.sort (false);
    EXPECT_EQ (drawn (*panel), expected);
}

TEST_F (StreaksPanel, WithoutAnEarlierDayAndNoGoalMetThereIsNoPraise)
{
    openStore();
    // A goal above zero, so that a day without any practice cannot count as met.
    config().daily_goal_minutes_new = 30;
    clockNow = today + 15 * 3600;
    auto panel = makePanel();
    EXPECT_EQ (text (*panel, Item::encouragement), "");
    EXPECT_EQ (text (*panel, Item::daysAgo), "");
}

TEST_F (StreaksPanel, TheCircleShowsTheLastDayUntilTodayHoldsMoreThanTheRunningSession)
{
    openStore();
    const double lastDay = today - 86400;
    addSession (lastDay + 9 * 3600, 900);
    addMetronomeRun (lastDay + 9 * 3600 + 60, 100.0f);
    addSession (lastDay + 11 * 3600, 600);

    // The running session, as the clerk has written it so far.
    sessionStart = today + 9 * 3600;
    // The row carries the same timestamp as sessionStart, as the running session's own row does.
    // It holds 300 seconds although 600 have passed by the test's clock, which lets the
    // expectations tell the stored value from the running one.
    addSession (sessionStart, 300);
    addMetronomeRun (sessionStart + 10, 37.0f);
    clockNow = sessionStart + 600;

    auto panel = makePanel();
    auto circleData = panel->getCircle().getData();
    // 100 seconds is the last day's metronome time. Today's 37 seconds are left out, because the
    // running session alone does not yet switch the circle to today.
    EXPECT_FLOAT_EQ ((float) circleData.metronome.total_duration, 100.0f);
    EXPECT_DOUBLE_EQ (circleData.range_start, lastDay + 9 * 3600);
    // The range ends one second after the start of the day's last session, at 11:00:01, and not at
    // that session's end at 11:10.
    EXPECT_DOUBLE_EQ (circleData.range_end, lastDay + 11 * 3600 + 1);
    EXPECT_EQ (panel->getData().today.session_count, 1);
    EXPECT_EQ (text (*panel, Item::todayTime), "10m0s");   // the running session alone, counted once
    EXPECT_EQ (panel->getTodayStoredSeconds(), 0.0);

    // An earlier session today: the circle covers today, the label adds the stored time.
    addSession (today + 8 * 3600, 1200);
    addMetronomeRun (today + 8 * 3600 + 5, 50.0f);
    refresh (*panel);
    circleData = panel->getCircle().getData();
    // The circle now covers today, with the running session's run included: 37 + 50 = 87 seconds.
    EXPECT_FLOAT_EQ ((float) circleData.metronome.total_duration, 87.0f);
    EXPECT_DOUBLE_EQ (circleData.range_start, today + 0.001);
    EXPECT_DOUBLE_EQ (circleData.range_end, clockNow);
    EXPECT_EQ (circleData.sessions.session_count, 2);
    EXPECT_EQ (panel->getTodayStoredSeconds(), 1200.0);
    // 1200 stored seconds plus the 600 since sessionStart make 1800. Had the running session's row
    // been counted too, the label would read 35 minutes.
    EXPECT_EQ (text (*panel, Item::todayTime), "30m0s");

    // Between refreshes the label grows with the running session.
    clockNow += 60;
    // No query runs here: the label is worked out again from the stored 1200 seconds and the
    // clock, so 1200 + 660 gives 31 minutes.
    panel->updateTodayTimeLabel();
    EXPECT_EQ (text (*panel, Item::todayTime), "31m0s");

    // Once it has ended its stored row counts instead.
    sessionStart = 0.0;
    refresh (*panel);
    // With no running session its row is no longer left out: 1200 + 300 = 1500 seconds. The label
    // drops from 31 to 25 minutes because the row was written with 300 seconds and never updated.
    EXPECT_EQ (panel->getTodayStoredSeconds(), 1500.0);
    EXPECT_EQ (text (*panel, Item::todayTime), "25m0s");
}

TEST_F (StreaksPanel, TheRunningSessionCountsFromTodaysMidnight)
{
    // Across an ordinary midnight, and into the 23-hour day when summer time starts: there
    // 10:00 is nine hours after midnight.
    struct Case { bg::date day; double startBefore, sinceMidnight, storedToday; const char* text; };
    // In the first case the session began 30 minutes before midnight and now is an hour after it:
    // 3600 running plus 600 stored is 4200 seconds, or 1h10m. In the second it began at 23:00, and
    // the nine hours counted are real elapsed time, although the clock shows 10:00.
    const Case cases[] = {
        { bg::date (2026, 3, 10), 1800, 3600, 600, "1h10m0s" },
        { bg::date (2026, 3, 29), 3600, 9 * 3600, 0, "9h0m0s" },
    };

    openStore();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const double midnight = StatsCalendar::midnightOf (c.day);
        sessionStart = midnight - c.startBefore;
        addSession (sessionStart, c.startBefore);   // its row lies in the day before: not today's
        if (c.storedToday > 0)
            addSession (midnight + 60, c.storedToday);
        clockNow = midnight + c.sinceMidnight;

        auto panel = makePanel();
        EXPECT_EQ (panel->getTodayStoredSeconds(), c.storedToday);
        EXPECT_EQ (text (*panel, Item::todayTime), c.text);
    }

    // A session that started after "now" (a clock set back) adds nothing.
    sessionStart = clockNow + 100;
    auto panel = makePanel();
    EXPECT_EQ (text (*panel, Item::todayTime), "0.0s");
}

TEST_F (StreaksPanel, TheRefreshTickReadsAgainOnANewSessionOrANewDay)
{
    openStore();
    const double day = StatsCalendar::midnightOf (bg::date (2026, 3, 10));
    addSession (day + 20 * 3600, 600);
    addSession (day + 21 * 3600, 600);
    clockNow = day + 23 * 3600;

    auto panel = makePanel();
    // The panel has already read the store for this day and session, so this tick finds nothing
    // new. The figure stays at 600 + 600.
    panel->timerCallback (0);
    EXPECT_EQ (panel->getTodayStoredSeconds(), 1200.0);

    // A session stored meanwhile is not read while nothing new started.
    addSession (day + 22 * 3600, 600);
    clockNow += 1;
    panel->timerCallback (0);
    // Pumping gives a query started by the tick the chance to deliver. Without it the unchanged
    // figure would prove nothing.
    EXPECT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (panel->getTodayStoredSeconds(), 1200.0);

    // A new running session brings it in, its own row left out.
    sessionStart = clockNow + 0.5;
    addSession (sessionStart, 5);
    clockNow += 1.5;
    panel->timerCallback (0);
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return panel->getTodayStoredSeconds() == 1800.0; }));
    EXPECT_EQ (text (*panel, Item::todayTime), "30m1s");

    // After midnight the day's figures start again; the running session counts from midnight.
    clockNow = day + 86400 + 30;
    // The clock is now 30 seconds into the next day while the session began the evening before.
    // The new date makes the tick read again; no row lies in the new day, so what remains is the
    // 30 seconds since midnight.
    panel->timerCallback (0);
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return panel->getTodayStoredSeconds() == 0.0; }));
    EXPECT_EQ (text (*panel, Item::todayTime), "30s");
}

TEST_F (StreaksPanel, ShareModeNeverShowsTheGoalAsMetToday)
{
    openStore();
    config().daily_goal_minutes_new = 0;
    addSession (today + 8 * 3600, 1200);
    addSession (today + 9 * 3600, 1200);
    clockNow = today + 10 * 3600;

    auto panel = makePanel();
    // First shown in panel mode, to prove that the goal does count as met. The differences that
    // follow then come from the share mode alone.
    EXPECT_EQ (colour (*panel, Item::todayTime), goalMet);
    EXPECT_NE (text (*panel, Item::encouragement), "");

    panel->setShareMode (true);
    for (int i = 0; i < 5; ++i)
    {
        panel->refreshFromData();
        EXPECT_EQ (colour (*panel, Item::todayTime), goalNotMet);
        EXPECT_EQ (text (*panel, Item::encouragement), "");   // no earlier day: nothing else to praise
    }
}

TEST_F (StreaksPanel, FiguresArriveOnceTheStoreOpensAfterThePanelAsked)
{
    // Written on a store of its own, then opened by the panel's store.
    const auto file = databaseFile();
    {
        // The writer lives in a block of its own, so it is gone before the panel's store opens the
        // same file.
        StatsManager writer (StatsManager::Threading::direct);
        writer.setDatabaseFile (file.getFullPathName().toStdString());
        ASSERT_TRUE (writer.isDatabaseOpen());
        SessionRecord session;
        session.timestamp = today - 86400 + 10 * 3600;
        session.duration = 600;
        writer.addSession (session);
        writer.recalculateStreaks();
    }

    for (bool share : { false, true })
    {
        SCOPED_TRACE (share ? "share picture" : "panel");
        store = std::make_unique<StatsManager> (StatsManager::Threading::direct);
        AppState::getInstance()->statsManager = store.get();

        auto panel = makePanel();
        panel->setShareMode (share);
        EXPECT_EQ (text (*panel, Item::bestValue), "0 Days");

        // The test does not call refresh() here. The panel has to notice by itself that the store
        // has opened, and its figures are waited for by pumping messages.
        store->setDatabaseFile (file.getFullPathName().toStdString());
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return text (*panel, Item::bestValue) == "2 Days"; }));   // yesterday and today
        EXPECT_EQ (text (*panel, Item::lastTime), "10m0s");

        panel.reset();
        AppState::getInstance()->statsManager = nullptr;
    }
}

//==============================================================================
class StreaksPanelChoosers : public StreaksPanel
{
protected:
    // Gives the two buttons fixed places inside the 600 by 800 page, clear of each other, so that
    // the clicks do not depend on the panel's layout. This comes after holdPage(), since a change
    // of size lays the children out again.
    StreaksOnboardView& showPanel()
    {
        auto& panel = holdPage (makePanel(), 600, 800);
        panel.getItem (Item::goalButton).setBounds (200, 600, 200, 40);
        panel.getItem (Item::showModeButton).setBounds (200, 700, 200, 40);
        return panel;
    }

    // Clicks the button and waits until its chooser is on screen. JUCE's asynchronously launched
    // call-out boxes dismiss themselves while the process is in the background, hence the wait for
    // the foreground first. The expectations do not stop the helper, and an ASSERT cannot be used
    // in a function that returns a value, so callers check the result for null.
    GenericItemChooser* open (StreaksOnboardView& panel, Item button)
    {
        EXPECT_TRUE (zvtest::pumpUntil ([] { return juce::Process::isForegroundProcess(); }));
        pageWindow->click (panel.getItem (button));
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return panel.getOpenChooser() != nullptr && panel.getOpenChooser()->isShowing(); }));
        return panel.getOpenChooser();
    }

    // Dismisses the call-out box around the chooser. The box goes away through the message loop,
    // so the pointer is waited for; a test that went on at once could still find the old chooser.
    // With no chooser open this passes straight away.
    void close (StreaksOnboardView& panel)
    {
        if (auto* chooser = panel.getOpenChooser())
            if (auto* box = chooser->findParentComponentOfClass<juce::CallOutBox>())
                box->dismiss();
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return panel.getOpenChooser() == nullptr; }));
    }

    static juce::String buttonText (StreaksOnboardView& panel, Item item)
    {
        return dynamic_cast<juce::Button&> (panel.getItem (item)).getButtonText();
    }
};

TEST_F (StreaksPanelChoosers, TheGoalChooserMarksTheGoalsRowAndStoresTheChoice)
{
    struct Case { int goal; int row; };
    // Row n stands for n * 5 minutes: 30 is row 6 and 150 is row 30. A stored goal between two
    // rows marks the lower one, so 7 marks the row for 5. 999 lies beyond the last row and marks
    // none.
    for (const auto& c : { Case { 30, 6 }, Case { 7, 1 }, Case { 0, 0 }, Case { 150, 30 }, Case { 999, -1 } })
    {
        SCOPED_TRACE (c.goal);
        config().daily_goal_minutes_new = c.goal;
        auto& panel = showPanel();
        auto* chooser = open (panel, Item::goalButton);
        ASSERT_NE (chooser, nullptr);
        EXPECT_EQ (chooser->getIdent(), StreaksOnboardView::goalChooserIdent);
        EXPECT_EQ (chooser->getCurrentIndex(), c.row);
        close (panel);
    }

    struct Choice { int row; int stored; const char* shown; };
    for (const auto& c : { Choice { 0, 0, "None" }, Choice { 6, 30, "30 min" }, Choice { 30, 150, "150 min" } })
    {
        SCOPED_TRACE (c.row);
        // None of the three choices equals 10, so a click that stored nothing would be noticed.
        config().daily_goal_minutes_new = 10;
        auto& panel = showPanel();
        auto* chooser = open (panel, Item::goalButton);
        ASSERT_NE (chooser, nullptr);
        // One row for no goal and thirty from 5 to 150 minutes in steps of 5.
        ASSERT_EQ (chooser->getItems().size(), 31);
        EXPECT_EQ (chooser->getItem (0).name, "No Goal");
        EXPECT_EQ (chooser->getItem (1).name, "5 minutes");
        EXPECT_EQ (chooser->getItem (30).name, "150 minutes");
        EXPECT_LE (chooser->getHeight(), 600);   // three quarters of the panel

        pageWindow->clickRow (chooser->getListBox(), c.row);
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return panel.getOpenChooser() == nullptr; })) << "the chooser stayed open";
        EXPECT_EQ (config().daily_goal_minutes_new, c.stored);
        EXPECT_EQ (buttonText (panel, Item::goalButton), c.shown);
    }
}

TEST_F (StreaksPanelChoosers, TheShowModeChooserMapsRowsToModes)
{
    struct Case { int mode; int row; };
    // Modes 1 to 3 sit in rows 0 to 2, and mode 0, "Never", comes last in row 3. A stored mode the
    // list does not know, such as 5, falls back to the first row.
    for (const auto& c : { Case { 1, 0 }, Case { 2, 1 }, Case { 3, 2 }, Case { 0, 3 }, Case { 5, 0 } })
    {
        SCOPED_TRACE (c.mode);
        config().show_streaks_mode = c.mode;
        auto& panel = showPanel();
        auto* chooser = open (panel, Item::showModeButton);
        ASSERT_NE (chooser, nullptr);
        EXPECT_EQ (chooser->getIdent(), StreaksOnboardView::showModeChooserIdent);
        ASSERT_EQ (chooser->getItems().size(), 4);
        EXPECT_EQ (chooser->getItem (c.row).name, c.mode == 5 ? "Every Launch" : StreaksOnboardView::showModeName (c.mode));
        EXPECT_EQ (chooser->getCurrentIndex(), c.row);
        close (panel);
    }

    struct Choice { int row; int stored; const char* shown; };
    for (const auto& c : { Choice { 3, 0, "Never" }, Choice { 0, 1, "Every Launch" }, Choice { 2, 3, "Once a Week" } })
    {
        SCOPED_TRACE (c.row);
        // Mode 2 is the one no choice below stores, so each click has to change both the setting
        // and the button's text.
        config().show_streaks_mode = 2;
        auto& panel = showPanel();
        EXPECT_EQ (buttonText (panel, Item::showModeButton), "Once a Day");
        auto* chooser = open (panel, Item::showModeButton);
        ASSERT_NE (chooser, nullptr);
        pageWindow->clickRow (chooser->getListBox(), c.row);
        EXPECT_TRUE (zvtest::pumpUntil ([&] { return panel.getOpenChooser() == nullptr; })) << "the chooser stayed open";
        EXPECT_EQ (config().show_streaks_mode, c.stored);
        EXPECT_EQ (buttonText (panel, Item::showModeButton), c.shown);
    }
}

TEST_F (StreaksPanelChoosers, TheTapAreaClosesOnlyOnAReleaseInsideIt)
{
    int closes = 0;
    // Made directly instead of through makePanel(), which passes no close callback; here the
    // callback counts the closes.
    auto& panel = holdPage (std::make_unique<StreaksOnboardView> (ViewContext::program(), [&] { ++closes; },
                                                                  [this] { return clockNow; }), 600, 800);
    auto& tap = panel.getItem (Item::tapArea);
    // The area spans 100 to 500 across and 100 to 400 down, so the release point used below, 550
    // by 600, lies outside it in both directions.
    tap.setBounds (100, 100, 400, 300);
    ASSERT_TRUE (zvtest::pumpUntil ([] { return juce::Process::isForegroundProcess(); }));

    // Pressed: the shape lights up; released outside: it goes dark again, nothing closes.
    pageWindow->press (tap);
    EXPECT_EQ (panel.getTapShapeFill().getARGB(), 0xff262626u);
    pageWindow->dragTo ({ 550.0f, 600.0f });
    pageWindow->releaseAt ({ 550.0f, 600.0f });
    EXPECT_EQ (panel.getTapShapeFill().getARGB(), 0xff141414u);
    EXPECT_EQ (closes, 0);

    pageWindow->click (tap);
    EXPECT_EQ (panel.getTapShapeFill().getARGB(), 0xff141414u);
    EXPECT_EQ (closes, 1);

    // Presses on other children do nothing to the shape.
    panel.getItem (Item::goalButton).setBounds (200, 600, 200, 40);
    // Press and release are separate steps, so that the shape's colour can be read while the
    // button is held down.
    pageWindow->press (panel.getItem (Item::goalButton));
    EXPECT_EQ (panel.getTapShapeFill().getARGB(), 0xff141414u);
    pageWindow->release (panel.getItem (Item::goalButton));
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return panel.getOpenChooser() != nullptr; }));
    close (panel);
    EXPECT_EQ (closes, 1);
}

//==============================================================================
/** The panel on the controller's real job pool, over a store with yesterday's practice. */
class StreaksPanelPool : public ::testing::Test
{
protected:
    // The record is linked to the bridge so that a panel made over it finds the job pool. The
    // session is stored before the record points at the store, and the program's own store is kept
    // so that TearDown can put it back.
    void SetUp() override
    {
        run = std::make_unique<apptest::ProgramRun> (home.bases);
        ASSERT_TRUE (run->startAndWaitForEngine());
        ASSERT_NE (run->bridge.getThreadPool(), nullptr);
        run->state.actionBridge = &run->bridge;

        store = std::make_unique<StatsManager> (StatsManager::Threading::direct);
        store->setDatabaseFile (makeScratchFolder().getChildFile (".stats.db").getFullPathName().toStdString());
        ASSERT_TRUE (store->isDatabaseOpen());
        SessionRecord session;
        session.timestamp = today - 86400 + 10 * 3600;
        session.duration = 600;
        store->addSession (session);
        store->recalculateStreaks();

        ownStore = run->state.statsManager;
        run->state.statsManager = store.get();
    }

    // The order matters: first the panel, then the pool's jobs, which are waited for without a
    // time limit, then the messages they posted. After that the record gets its old pointers back,
    // so that the run ends with its own store in place, and the test's store goes last.
    void TearDown() override
    {
        panel.reset();

        if (run != nullptr)
        {
            // The pool's jobs end before the store they read goes.
            (void) pool().removeAllJobs (true, -1);
            EXPECT_TRUE (zvtest::pumpPostedMessages());
            run->state.statsManager = ownStore;
            run->state.actionBridge = nullptr;
        }

        run.reset();
        store.reset();
    }

    juce::ThreadPool& pool()  { return *run->bridge.getThreadPool(); }

    // Unlike the other fixture's makePanel(), this starts no query itself: the one the panel
    // starts on its own is what these tests examine. The clock stands at 15:00 today and no
    // session is running.
    StreaksOnboardView& makePanel()
    {
        panel = std::make_unique<StreaksOnboardView> (ViewContext (run->state), nullptr, [this] { return today + 15 * 3600; });
        panel->setSessionStartSource ([] { return 0.0; });
        return *panel;
    }

    // Declared first and so destroyed last, after the members that need JUCE.
    juce::ScopedJuceInitialiser_GUI gui;
    ScopedTimeZone zone { "Europe/Berlin" };
    const double today = StatsCalendar::localMidnight (StatsCalendar::now());
    // Emptied before use, so that files left by an earlier run cannot affect this one. It has to
    // stand before home, which is built from it.
    juce::File root = [] { auto f = zvtest::testScratch().getChildFile ("streaks-panel-pool-home"); f.deleteRecursively(); return f; }();
    apptest::ScratchHome home { root, root.getChildFile ("bin") };
    std::unique_ptr<apptest::ProgramRun> run;
    std::unique_ptr<StatsManager> store;
    StatsManager* ownStore = nullptr;
    std::unique_ptr<StreaksOnboardView> panel;
};

TEST_F (StreaksPanelPool, TheFirstQueryRunsOnThePoolAndItsFiguresFollow)
{
    // The gate is in place before the panel is made, so the panel's query has to queue behind it.
    PoolGate gate (pool());
    auto& shown = makePanel();

    // The query waits behind the gate: the panel shows nothing yet, however long it waits.
    EXPECT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (shown.getLabel (Item::daysAgo).getText(), "");
    EXPECT_EQ (shown.getData().previous_day.session_count, 0);

    gate.release();
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return shown.getLabel (Item::daysAgo).getText() == "Yesterday"; }, 60000));
    EXPECT_EQ (shown.getLabel (Item::lastTime).getText(), "10m0s");
    EXPECT_EQ (shown.getData().previous_day.session_count, 1);
}

TEST_F (StreaksPanelPool, AQueryFinishingAfterThePanelWentDeliversNothing)
{
    PoolGate gate (pool());
    makePanel();
    // Proves that the query is really waiting when the panel goes. Had it already run, or never
    // been queued, the rest of the test would pass without testing anything.
    ASSERT_EQ (pool().getNumJobs(), 2);   // the gate and the panel's query

    panel.reset();
    gate.release();
    // Once the pool is empty the query has ended, and whatever it posted is in the message queue
    // for the next pump to deliver.
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return pool().getNumJobs() == 0; }, 60000));

    // The posted refresh finds no panel; a sanitizer build catches any touch of it.
    EXPECT_TRUE (zvtest::pumpPostedMessages());

    // A panel made afterwards still gets its figures.
    auto& next = makePanel();
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return next.getLabel (Item::daysAgo).getText() == "Yesterday"; }, 60000));
}

} // namespace
