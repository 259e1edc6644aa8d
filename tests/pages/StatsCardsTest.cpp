// The cards of the statistics overview: the daily summary, the goal button and its chooser, the
// activity rows and the performance and timed-event bars, filled from a real statistics store
// and driven by mouse events in real windows.

#include "PageStateFixture.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/PracticeGoal.h"
#include "pages/stats/StatsAggregatedResultsRow.h"
#include "pages/stats/StatsDailyOverviewGridView.h"
#include "pages/stats/StatsGoalKind.h"
#include "pages/stats/StatsPerformanceProgressBar.h"
#include "pages/stats/StatsSetPracticeGoalButton.h"
#include "pages/stats/StatsTimedEventBar.h"
#include "stats/StatsTestSupport.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace
{

namespace bg = boost::gregorian;

// One recorded call of the session page handler, its fields in the order of the handler's
// arguments, so that tests can compare both the number of calls and what each one passed.
struct SessionCall
{
    double start, end;
    bool live;
    juce::int64 id;
};

// SetUp writes one fixed practice day to a fresh store, and the tests read it back through
// summaryOf and eventOf. The expected texts further down are sums of these records, so changing a
// duration or a time here changes what several tests must expect.
class StatsCards : public pagetest::PageStateFixture<juce::Component>
{
protected:
    // The two days are neighbours, so a test can ask for either one alone or for a range that
    // starts on the empty day and runs into the practice.
    const bg::date practiceDay { 2026, 3, 10 };
    const bg::date emptyDay { 2026, 3, 9 };
    ScopedTimeZone zone { "Europe/Berlin" };   // the practice below lies on local days of Berlin
    std::unique_ptr<StatsManager> store;
    // Both ids stay 0 until SetUp has saved the events, which is why SetUp insists on values above
    // 0 before a test uses them.
    juce::int64 unnamedEventId = 0, overMidnightEventId = 0;
    std::vector<SessionCall> sessionCalls;
    bool statsPageShowing = false;

    /** Local time of practiceDay, hours after midnight. */
    double at (double hours) const  { return StatsCalendar::midnightOf (practiceDay) + hours * 3600.0; }

    // The order matters: the base fixture first, then an empty folder, then the store on it, then
    // the records. The ASSERTs stop the set-up early, as nothing after them makes sense without a
    // folder or an open database.
    void SetUp() override
    {
        PageStateFixture::SetUp();
        const auto folder = zvtest::testScratch().getChildFile ("stats-cards");
        // A database left by an earlier test would add its records to the sums, so a second run
        // would find 2 sessions where 1 is expected.
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());

        // The tests query the totals straight after these writes, with no waiting in between.
        store = std::make_unique<StatsManager> (StatsManager::Threading::direct);
        store->setDatabaseFile (folder.getChildFile (".stats.db").getFullPathName().toStdString());
        ASSERT_TRUE (store->isDatabaseOpen());

        // One half-hour session with ten minutes on the analysis page.
        SessionRecord session;
        // The session runs from 10:00 to 10:30. Its 1800 s become the "30m" of the daily summary
        // and the 600 s on the analysis page the "10m" of the Analysis row.
        session.timestamp = at (10.0);
        session.duration = 1800.0;
        session.analysis_page_duration = 600.0;
        store->addSession (session);

        // Two metronome runs (2m 17s), one tone group (1m 5s), one recording (2m 5s).
        for (auto [start, length] : { std::pair { 10.1, 100.0f }, std::pair { 10.3, 37.0f } })
        {
            MetronomeUsageRecord run;
            run.timestamp = at (start);
            run.duration = length;
            run.tempo = 96.0;
            store->addMetronomeUsage (run);
        }

        ToneGenGroupRecord tones;
        tones.duration = 65.0f;
        // The group gets no time of its own here; the note carries it, 10:30 on the practice day.
        tones.notes.push_back ({ 60, 65.0f, at (10.5) });
        store->addToneGenGroup (tones);

        RecordingStatsRecord recording;
        recording.timestamp = at (10.6);
        recording.duration = 125.0;
        store->addRecordingStats (recording);

        // Two tuned passages, the second one during the late event.
        for (double start : { 10.2, 23.75 })
        {
            // The passages start at 10:12 and 23:45, so each timed event saved below contains
            // exactly one of them. The active time is deliberately different from the duration, 50
            // s against 60 s, so a card that summed the wrong one would show another text. The
            // three ratios add up to 1.
            TuneGroupRecord group;
            group.duration = 60.0f;
            group.active_duration = 50.0f;
            group.in_tune_ratio = 0.6f;
            group.out_tune_ratio = 0.3f;
            group.far_out_tune_ratio = 0.1f;
            TuneNoteEntry note;
            note.note = 57;
            note.duration = 50.0f;
            note.timestamp = at (start);
            group.notes.push_back (note);
            store->handlePitchStats (group);
        }

        // The name is left unset, so the bar has to supply a title of its own.
        TimedEventRecord unnamed;
        unnamed.start_timestamp = at (10.0);
        unnamed.end_timestamp = at (10.5);
        unnamed.event_type = "manual";
        unnamedEventId = store->saveTimedEvent (unnamed);

        TimedEventRecord late;
        late.name = "Scales";
        // From 23:30 to 00:30 of the next day, so the event crosses midnight and belongs to two
        // local days.
        late.start_timestamp = at (23.5);
        late.end_timestamp = at (24.5);
        late.event_type = "manual";
        overMidnightEventId = store->saveTimedEvent (late);
        ASSERT_GT (unnamedEventId, 0);
        ASSERT_GT (overMidnightEventId, 0);
    }

    // The reverse of SetUp: the base fixture is taken down while the store still exists, and the
    // store is closed last.
    void TearDown() override
    {
        PageStateFixture::TearDown();
        store.reset();
    }

    /** The figures of the days as the overview's model gathers them, through the store's queries. */
    StatsPeriodSummary summaryOf (DateRange days)
    {
        // Both dates of the range count: { practiceDay, practiceDay } is that one day. The
        // live_tuning of the result is left at its default, as no query here fills it.
        StatsPeriodSummary s;
        s.range = days;
        const auto span = days.toTimeSpan();
        s.range_start = span.first;
        s.range_end = span.second;
        // These are EXPECTs because an ASSERT returns without a value, which does not compile in a
        // function that returns one. A failed query is therefore reported and the rest of the
        // summary is still gathered.
        EXPECT_TRUE (store->getSessionTotalsForRange (s.range_start, s.range_end, s.sessions));
        EXPECT_TRUE (store->getTuneSummaryForRange (s.range_start, s.range_end, s.tuning));
        EXPECT_TRUE (store->getMetronomeTotalsForRange (s.range_start, s.range_end, s.metronome));
        EXPECT_TRUE (store->getToneSummaryForRange (s.range_start, s.range_end, s.tones));
        EXPECT_TRUE (store->getRecordingTotalsForRange (s.range_start, s.range_end, s.recordings));
        EXPECT_TRUE (store->getTimedEventsForRange (s.range_start, s.range_end, s.timed_events));

        // The loop needs the reference: the query writes into e.tuning, and with a copy the result
        // would be lost. Each event is asked for with its own start and end, not with those of the
        // range.
        for (auto& e : s.timed_events)
            EXPECT_TRUE (store->getTuneSummaryForRange (e.start_timestamp, e.end_timestamp, e.tuning));

        return s;
    }

    // Returns a copy of the event with its tuning filled in, so it stays valid after the summary
    // it was found in is gone.
    TimedEventRecord eventOf (juce::int64 id)
    {
        // The day after is included so that the range covers the late event up to its end at
        // 00:30.
        const auto days = summaryOf ({ practiceDay, practiceDay + bg::days (1) });

        for (const auto& e : days.timed_events)
            if (e.id == id)
                return e;

        // An unknown id fails the test but still returns an empty record, so the caller goes on
        // and may report further mismatches.
        ADD_FAILURE() << "no event " << id;
        return {};
    }

    /** A controller whose session-page and statistics-page handlers the test records and sets. */
    void makeRecordingController()
    {
        auto& bridge = makeController();
        bridge.sessionPageHandler = [this] (double start, double end, bool live, juce::int64 id)
        {
            sessionCalls.push_back ({ start, end, live, id });
        };
        // The flag is read at the time of each call, so a test can set statsPageShowing after the
        // bar exists and the next click sees the new value.
        bridge.statsPageShowingHandler = [this] { return statsPageShowing; };
    }

    /** The colour of the card's own background at a corner spot that no child covers. */
    static juce::Colour backgroundOf (juce::Component& card)
    {
        // Four pixels in from the right edge and four down from the top; on a card 400 wide that
        // is the pixel at (396, 4). The snapshot paints the children too, hence the need for a
        // bare spot.
        return card.createComponentSnapshot (card.getLocalBounds()).getPixelAt (card.getWidth() - 4, 4);
    }
};

//==============================================================================
TEST_F (StatsCards, ActivityRowsShowTheFiguresOfTheirActivity)
{
    // The last two fields are the texts for a day without practice, where the units stay plural:
    // "0 uses", "0 recordings".
    struct Case { int kind; const char* title; const char* time; const char* count; const char* emptyTime; const char* emptyCount; };
    const Case cases[] = {
        { StatsGoalKind::Metronome, "Metronome", "2m 17s", "2 uses", "0s", "0 uses" },
        { StatsGoalKind::Sound, "Sound", "1m 5s", "1 use", "0s", "0 uses" },
        // Recordings are counted where the others show their time, the time goes below.
        { StatsGoalKind::Recording, "Record", "1 recording", "2m 5s", "0 recordings", "0s" },
        { StatsGoalKind::Analysis, "Analysis", "10m", "", "0s", "" },
    };

    const auto practice = summaryOf ({ practiceDay, practiceDay });
    const auto nothing = summaryOf ({ emptyDay, emptyDay });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        StatsAggregatedResultsRow row (ViewContext::program(), c.kind);
        row.setSize (400, 90);

        row.setData (practice);
        EXPECT_EQ (row.getTitleLabel().getText(), c.title);
        EXPECT_EQ (row.getTimeLabel().getText(), c.time);
        EXPECT_EQ (row.getCountLabel().getText(), c.count);
        EXPECT_EQ (row.getGoalButton().getKind(), c.kind);

        // The same row is filled a second time, so any text it kept from the practice day would
        // show up here.
        row.setData (nothing);
        EXPECT_EQ (row.getTimeLabel().getText(), c.emptyTime);
        EXPECT_EQ (row.getCountLabel().getText(), c.emptyCount);
    }
}

TEST_F (StatsCards, DailySummaryShowsThePracticeAndFadesTheCircleOfADayWithout)
{
    StatsDailyOverviewGridView grid (ViewContext::program());
    grid.setSize (400, 260);

    grid.setData (summaryOf ({ practiceDay, practiceDay }));
    EXPECT_EQ (grid.getDateLabel().getText(), "10 Mar 2026");
    EXPECT_EQ (grid.getSessionsLabel().getText(), "1 Session");
    EXPECT_EQ (grid.getTotalTimeLabel().getValue().getText(), "30m");
    EXPECT_EQ (grid.getCircle().getAlpha(), 1.0f);

    grid.setData (summaryOf ({ emptyDay, emptyDay }));
    EXPECT_EQ (grid.getDateLabel().getText(), "9 Mar 2026");
    EXPECT_EQ (grid.getSessionsLabel().getText(), "0 Sessions");
    EXPECT_EQ (grid.getTotalTimeLabel().getValue().getText(), "0s");
    // One half has no exact 8-bit value: 127 / 255 is about 0.498 and 128 / 255 about 0.502. Both
    // lie within the tolerance.
    EXPECT_NEAR (grid.getCircle().getAlpha(), 0.5f, 0.01f);   // alpha is held in 8 bits

    // A week with the practice day in it: the range and the sums of its days.
    grid.setData (summaryOf ({ emptyDay, practiceDay + bg::days (5) }));
    // The expected text holds bytes beyond ASCII, which juce::String accepts from a char pointer
    // only when told they are UTF-8. Five days after the practice day is 15 March, and the last
    // day of the range is shown as well.
    EXPECT_EQ (grid.getDateLabel().getText(), juce::String (juce::CharPointer_UTF8 ("9 Mar 2026 \xe2\x86\x92 15 Mar 2026")));
    EXPECT_EQ (grid.getCircle().getAlpha(), 1.0f);

    // The circle lies inside its grid cell, 12 px in from each side.
    EXPECT_EQ (grid.getCircle().getX(), 20 + 12);
    EXPECT_EQ (grid.getCircle().getY(), 35 + 8 + 12);
}

TEST_F (StatsCards, PerformanceBarShowsTheTuningOfTheRange)
{
    // With the day after included, both passages are in the range.
    const auto days = summaryOf ({ practiceDay, practiceDay + bg::days (1) });
    StatsPerformanceProgressBar bar (ViewContext::program(), false);
    bar.setSize (400, 80);
    bar.setSummary (days.tuning, days.range_start, days.range_end);

    EXPECT_EQ (bar.getTitleLabel().getText(), "All Active Performance");
    EXPECT_EQ (bar.getCountLabel().getText(), "2 tuned passages");
    // Two passages of 50 active seconds make 100 s. Summing their durations of 60 s would give 2
    // minutes instead.
    EXPECT_EQ (bar.getDurationLabel().getText(), "1m 40s");
    // Both passages have the same ratios, so their average is the same however they are weighted;
    // the tolerance allows for float rounding.
    EXPECT_NEAR (bar.getPitchBar().inTuneRatio, 0.6f, 1e-4f);
    EXPECT_NEAR (bar.getPitchBar().farOutRatio, 0.1f, 1e-4f);
    EXPECT_TRUE (bar.getHintLabel().isVisible());

    // The title depends on the constructor's flag alone; this bar has been given no summary.
    StatsPerformanceProgressBar live (ViewContext::program(), true);
    EXPECT_EQ (live.getTitleLabel().getText(), "This Session Active Performance");
}

TEST_F (StatsCards, TimedEventBarNamesTheEventAndShowsTheDateOnlyWhenItSpansDays)
{
    StatsTimedEventBar bar (ViewContext::program());
    bar.setSize (400, 70);

    const auto unnamed = eventOf (unnamedEventId);
    bar.setEvent (unnamed);
    EXPECT_EQ (bar.getTitleLabel().getText(), "Timed Event");
    // This is the active tuning time within the event, from the passage at 10:12, and not the half
    // hour the event lasted.
    EXPECT_EQ (bar.getDurationLabel().getText(), "50s");
    // The expected text goes through the same locale-dependent format as the card's, so the test
    // does not depend on the machine's locale. Timestamps are in seconds and juce::Time takes
    // milliseconds, hence the factor 1000.
    EXPECT_EQ (bar.getTimeLabel().getText(), juce::Time ((juce::int64) (unnamed.start_timestamp * 1000.0)).formatted ("%X"));
    EXPECT_EQ (bar.getEventId(), unnamedEventId);

    const auto late = eventOf (overMidnightEventId);
    bar.setEvent (late);
    EXPECT_EQ (bar.getTitleLabel().getText(), "Scales");
    EXPECT_EQ (bar.getDurationLabel().getText(), "50s");
    EXPECT_EQ (bar.getTimeLabel().getText(), juce::Time ((juce::int64) (late.start_timestamp * 1000.0)).formatted ("%x %X"));

    // The date shows for any other day, also the same day of another year; an event that ends
    // exactly at midnight is still of its day.
    struct Case { const char* name; double start, end; bool withDate; };
    // The first case ends on the next calendar date, at its very first instant, and still shows no
    // date. The second has equal day and month, so a comparison without the year would miss it. In
    // the third, 29 March 2026 has its clocks put forward in Berlin at 02:00, so four elapsed
    // hours after midnight are 05:00 local time.
    const Case cases[] = {
        { "ends at midnight", at (23.0), at (24.0), false },
        { "a year later", at (10.0), StatsCalendar::midnightOf (bg::date (2027, 3, 10)) + 11.0 * 3600.0, true },
        { "over the change to summer time", StatsCalendar::midnightOf (bg::date (2026, 3, 28)) + 23.5 * 3600.0,
          StatsCalendar::midnightOf (bg::date (2026, 3, 29)) + 4.0 * 3600.0, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Name and tuning stay at their defaults, since the time label needs just the start and
        // the end.
        TimedEventRecord e;
        e.start_timestamp = c.start;
        e.end_timestamp = c.end;
        bar.setEvent (e);
        EXPECT_EQ (bar.getTimeLabel().getText(), juce::Time ((juce::int64) (c.start * 1000.0)).formatted (c.withDate ? "%x %X" : "%X"));
    }

    // If both formats gave the same text in the current locale, the checks above could not tell a
    // shown date from a missing one.
    EXPECT_NE (juce::Time (0).formatted ("%x %X"), juce::Time (0).formatted ("%X"));
}

//==============================================================================
TEST_F (StatsCards, ATapOnATimedEventOpensItsSessionPageAndAReleaseOutsideOpensNothing)
{
    makeRecordingController();
    // holdPage takes ownership and hands back the base type. A cast to a reference throws if the
    // type is wrong, so no null check is needed.
    auto& bar = dynamic_cast<StatsTimedEventBar&> (holdPage (std::make_unique<StatsTimedEventBar> (ViewContext::program()), 400, 70));
    const auto event = eventOf (overMidnightEventId);
    bar.setEvent (event);
    const auto normal = backgroundOf (bar);
    EXPECT_EQ (normal, juce::Colour (0xff1a1a1a));

    // Pressed, the card lights up; released outside, it opens nothing and goes dark again.
    pageWindow->press (bar);
    pagetest::pump (20);
    EXPECT_TRUE (bar.isPressed());
    EXPECT_EQ (backgroundOf (bar), juce::Colour (0xff2a2a4a));
    // The card is 70 high, so y = 150 lies well below it.
    pageWindow->dragTo ({ 200.0f, 150.0f });
    pageWindow->releaseAt ({ 200.0f, 150.0f });
    pagetest::pump (20);
    EXPECT_FALSE (bar.isPressed());
    EXPECT_EQ (backgroundOf (bar), normal);
    EXPECT_TRUE (sessionCalls.empty());

    // A tap on the chevron is the card's like a tap anywhere else on it.
    pageWindow->click (bar.getChevron());
    // An ASSERT, because the next lines index the first element and must not run on an empty
    // vector.
    ASSERT_EQ (sessionCalls.size(), 1u);
    EXPECT_EQ (sessionCalls[0].start, event.start_timestamp);
    EXPECT_EQ (sessionCalls[0].end, event.end_timestamp);
    EXPECT_FALSE (sessionCalls[0].live);
    EXPECT_EQ (sessionCalls[0].id, overMidnightEventId);

    // A second tap adds a second call, which shows that the card is ready again after it has
    // opened the page once.
    pageWindow->click (bar);
    EXPECT_EQ (sessionCalls.size(), 2u);
    EXPECT_FALSE (bar.isPressed());
}

TEST_F (StatsCards, APerformanceBarOpensTheSessionPageOnlyFromTheStatisticsPage)
{
    makeRecordingController();
    auto& bar = dynamic_cast<StatsPerformanceProgressBar&> (holdPage (std::make_unique<StatsPerformanceProgressBar> (ViewContext::program(), true), 400, 80));
    const auto days = summaryOf ({ practiceDay, practiceDay });
    // summaryOf leaves live_tuning at its defaults, so the bar has no tuning to show here. The
    // test is about the range it passes on.
    bar.setSummary (days.live_tuning, days.range_start, days.range_end);

    pageWindow->click (bar);
    EXPECT_TRUE (sessionCalls.empty()) << "opened without the statistics page";

    statsPageShowing = true;
    pageWindow->press (bar);
    // A negative y is above the card, the other side from the release in the timed event test.
    pageWindow->releaseAt ({ 200.0f, -40.0f });
    pagetest::pump (20);
    EXPECT_TRUE (sessionCalls.empty()) << "opened by a release outside";

    pageWindow->click (bar.getChevron());
    ASSERT_EQ (sessionCalls.size(), 1u);
    EXPECT_EQ (sessionCalls[0].start, days.range_start);
    EXPECT_EQ (sessionCalls[0].end, days.range_end);
    EXPECT_TRUE (sessionCalls[0].live);
    // This bar stands for a range and not for a saved event, so it passes 0 where a timed event
    // bar passes its event's id.
    EXPECT_EQ (sessionCalls[0].id, 0);

    // On the session page the card has no hint, no chevron and no highlight, yet still opens.
    bar.hideTapHint();
    EXPECT_FALSE (bar.getHintLabel().isVisible());
    EXPECT_FALSE (bar.getChevron().isVisible());
    pageWindow->press (bar);
    pagetest::pump (20);
    EXPECT_TRUE (bar.isPressed());
    // The press is registered, as the line before shows, but the background keeps its normal
    // colour.
    EXPECT_EQ (backgroundOf (bar), juce::Colour (0xff1a1a1a));
    pageWindow->release (bar);
    pagetest::pump (20);
    EXPECT_EQ (sessionCalls.size(), 2u);
}

TEST_F (StatsCards, BarsWithoutAControllerOpenNothing)
{
    auto& bar = dynamic_cast<StatsTimedEventBar&> (holdPage (std::make_unique<StatsTimedEventBar> (ViewContext::program()), 400, 70));
    bar.setEvent (eventOf (unnamedEventId));
    // No controller has been made in this test, so the click has nowhere to go. The bar must
    // survive it and come out of the pressed state as usual.
    pageWindow->click (bar);
    EXPECT_FALSE (bar.isPressed());
}

//==============================================================================
class StatsGoalButton : public StatsCards
{
protected:
    /** The button, 110 x 60, at the top of a window tall enough for the chooser. */
    StatsSetPracticeGoalButton& showButton (int style, int kind)
    {
        auto host = std::make_unique<juce::Component>();
        auto owned = std::make_unique<StatsSetPracticeGoalButton> (ViewContext::program(), style, kind);
        // The button is centred in the page: (600 - 110) / 2 = 245.
        owned->setBounds (245, 20, 110, 60);
        host->addAndMakeVisible (*owned);
        // The fixture owns the button and the host merely shows it, so a test can delete the
        // button while the page stays. On a repeated call the previous button is destroyed here,
        // and JUCE takes it off its old parent by itself.
        button = std::move (owned);
        auto& shown = holdPage (std::move (host), 600, 800);
        (void) shown;
        return *button;
    }

    /** Opens the chooser with a mouse click on the button and waits until it shows. */
    GenericItemChooser* openChooser()
    {
        // JUCE dismisses a call-out box launched asynchronously when the process is not in the
        // foreground, so clicking too early could lose the chooser.
        EXPECT_TRUE (pagetest::pumpUntil ([] { return juce::Process::isForegroundProcess(); }));
        pageWindow->click (*button);
        GenericItemChooser* chooser = nullptr;
        EXPECT_TRUE (pagetest::pumpUntil ([&]
        {
            // Polled until the box exists, has a chooser among its direct children and that
            // chooser is on screen. The assignment inside the condition carries the pointer out of
            // the lambda.
            if (auto* box = button->getChooserBox())
                for (auto* child : box->getChildren())
                    if ((chooser = dynamic_cast<GenericItemChooser*> (child)) != nullptr)
                        return chooser->isShowing();
            return false;
        }));
        // On a timeout the failure is already reported and the pointer may be null, so callers
        // check it before use.
        return chooser;
    }

    void choose (GenericItemChooser& chooser, int row)
    {
        // The choice closes the box, so callers read what they need from the chooser before they
        // call this.
        pageWindow->clickRow (chooser.getListBox(), row);
        EXPECT_TRUE (pagetest::pumpUntil ([&] { return button->getChooserBox() == nullptr; })) << "the chooser stayed open";
    }

    void TearDown() override
    {
        // The window goes before the page it shows, and the page before the button, which it does
        // not own. The base fixture and the store follow.
        pageWindow.reset();
        shownPage.reset();
        button.reset();
        StatsCards::TearDown();
    }

    // Replaced by each showButton, and empty once a test has deleted the button.
    std::unique_ptr<StatsSetPracticeGoalButton> button;
};

TEST_F (StatsGoalButton, ShowsTheStoredGoalWithItsShortUnit)
{
    struct Case { int kind; int stored; const char* shown; };
    const Case cases[] = {
        { StatsGoalKind::Daily, 0, "None" },
        { StatsGoalKind::Metronome, 15, "15 mins" },
        { StatsGoalKind::Sound, 1, "1 min" },
        { StatsGoalKind::Recording, 1, "1 recording" },
        { StatsGoalKind::Recording, 3, "3 recordings" },
        { StatsGoalKind::Analysis, 17, "17 mins" },
    };

    for (const auto& c : cases)
    {
        // goalSetting returns a reference, so this writes into the configuration. It comes before
        // the button is made, as the label is checked without any further update. The stored 17 is
        // no multiple of the 5-minute step and is still shown unrounded.
        StatsGoalKind::goalSetting (c.kind, config()) = c.stored;
        StatsSetPracticeGoalButton b (ViewContext::program(), 1, c.kind);
        EXPECT_EQ (b.getValueLabel().getText(), c.shown) << c.kind << " " << c.stored;
    }

    // The first number selects the style: 0 has the long caption on two lines, 1 the short one and
    // 2 none.
    EXPECT_EQ (StatsSetPracticeGoalButton (ViewContext::program(), 0, StatsGoalKind::Daily).getCaption().getText(), "Daily Practice\nGoal");
    EXPECT_EQ (StatsSetPracticeGoalButton (ViewContext::program(), 1, StatsGoalKind::Sound).getCaption().getText(), "Daily Goal");
    EXPECT_EQ (StatsSetPracticeGoalButton (ViewContext::program(), 2, StatsGoalKind::Sound).getCaption().getText(), "");
}

TEST_F (StatsGoalButton, ChoosingARowByMouseStoresItsGoal)
{
    // The stored goal is the row times the step of the kind: row 3 at 5 minutes stores 15, row 30
    // at one recording stores 30. The chooser writes the unit out where the button shortens it.
    struct Case { int kind; int row; int stored; const char* rowText; const char* shown; };
    const Case cases[] = {
        { StatsGoalKind::Metronome, 3, 15, "15 minutes", "15 mins" },
        { StatsGoalKind::Daily, 1, 5, "5 minutes", "5 mins" },
        { StatsGoalKind::Recording, 1, 1, "1 recording", "1 recording" },
        { StatsGoalKind::Recording, 30, 30, "30 recordings", "30 recordings" },
        { StatsGoalKind::Sound, 0, 0, "No Goal", "None" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rowText);
        // None of the cases chooses 10, so every choice is a real change and must be announced
        // exactly once.
        StatsGoalKind::goalSetting (c.kind, config()) = 10;
        auto& b = showButton (1, c.kind);
        int changes = 0;
        b.onGoalChanged = [&] { ++changes; };

        auto* chooser = openChooser();
        ASSERT_NE (chooser, nullptr);
        // Row 0 for no goal and 30 steps above it, so the minute kinds reach 150 and recordings
        // 30.
        ASSERT_EQ (chooser->getItems().size(), 31);
        EXPECT_EQ (chooser->getItem (c.row).name, c.rowText);
        EXPECT_LE (chooser->getHeight(), 800 * 3 / 4);

        choose (*chooser, c.row);
        EXPECT_EQ (StatsGoalKind::goalSetting (c.kind, config()), c.stored);
        EXPECT_EQ (b.getValueLabel().getText(), c.shown);
        EXPECT_EQ (changes, 1);
    }
}

TEST_F (StatsGoalButton, TheChooserMarksTheRowOfTheStoredGoalWhenItHasOne)
{
    // The row is the stored goal divided by the step, rounded down: 17 / 5 gives 3, and 150 / 5
    // gives 30, the last row. 31 recordings would need row 31, one past the end, so nothing is
    // marked.
    struct Case { int kind; int stored; int row; };
    const Case cases[] = {
        { StatsGoalKind::Metronome, 17, 3 },    // between two steps: the step below
        { StatsGoalKind::Metronome, 150, 30 },
        { StatsGoalKind::Metronome, 999, -1 },  // beyond the last row: none
        { StatsGoalKind::Recording, 31, -1 },
        { StatsGoalKind::Daily, 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        StatsGoalKind::goalSetting (c.kind, config()) = c.stored;
        showButton (1, c.kind);
        auto* chooser = openChooser();
        ASSERT_NE (chooser, nullptr);
        EXPECT_EQ (chooser->getCurrentIndex(), c.row);
        button->getChooserBox()->dismiss();
        // The box closes some time after dismiss, and the next round must not start while the old
        // one is still open.
        EXPECT_TRUE (pagetest::pumpUntil ([&] { return button->getChooserBox() == nullptr; }));
    }
}

TEST_F (StatsGoalButton, AButtonGoneBeforeItsChooserIsNotCalled)
{
    StatsGoalKind::goalSetting (StatsGoalKind::Sound, config()) = 10;
    showButton (1, StatsGoalKind::Sound);
    auto* chooser = openChooser();
    ASSERT_NE (chooser, nullptr);
    // Taken while the button exists, since the button is the way to reach the box. The SafePointer
    // turns null when the box is deleted, which the last line waits for.
    juce::Component::SafePointer<juce::CallOutBox> box (button->getChooserBox());

    button.reset();
    pageWindow->clickRow (chooser->getListBox(), 2);
    EXPECT_EQ (StatsGoalKind::goalSetting (StatsGoalKind::Sound, config()), 10);
    EXPECT_TRUE (pagetest::pumpUntil ([&] { return box == nullptr; }));
}

TEST (StatsGoalKinds, MapEachKindAndRefuseOthers)
{
    ZVConfig config;
    struct Case { int kind; int step; int* setting; const char* one; const char* many; const char* manyShort; };
    // The setting is a pointer into this very config, so the comparison of addresses below proves
    // that the kind maps to that field and not just to one of equal value.
    const Case cases[] = {
        { StatsGoalKind::Daily, 5, &config.daily_goal_minutes_new, "1 minute", "2 minutes", "0 mins" },
        { StatsGoalKind::Metronome, 5, &config.daily_met_goal_minutes, "1 minute", "2 minutes", "0 mins" },
        { StatsGoalKind::Sound, 5, &config.daily_sound_goal_minutes, "1 minute", "2 minutes", "0 mins" },
        { StatsGoalKind::Recording, 1, &config.daily_record_goal_count, "1 recording", "2 recordings", "0 recordings" },
        { StatsGoalKind::Analysis, 5, &config.daily_analysis_goal_minutes, "1 minute", "2 minutes", "0 mins" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (StatsGoalKind::goalStep (c.kind), c.step);
        EXPECT_EQ (&StatsGoalKind::goalSetting (c.kind, config), c.setting);
        EXPECT_EQ (StatsGoalKind::formatGoal (c.kind, 1, false), c.one);
        EXPECT_EQ (StatsGoalKind::formatGoal (c.kind, 2, false), c.many);
        // Zero is formatted like any other number here; the "None" on the button and the "No Goal"
        // in the chooser do not come from this call.
        EXPECT_EQ (StatsGoalKind::formatGoal (c.kind, 0, true), c.manyShort);
    }

    // The earlier goal code names the same kinds.
    static_assert (PracticeGoal::Total == StatsGoalKind::Daily && PracticeGoal::Analysis == StatsGoalKind::Analysis);

    for (int bad : { -1, 5, 99 })
    {
        SCOPED_TRACE (bad);
        // std::function gives the three lambdas, each of its own type, one common type to be
        // listed in a vector.
        for (auto call : std::vector<std::function<void()>> { [&] { (void) StatsGoalKind::goalStep (bad); },
                                                               [&] { (void) StatsGoalKind::formatGoal (bad, 1, true); },
                                                               [&] { (void) StatsGoalKind::goalSetting (bad, config); } })
        {
            // Caught by hand rather than with EXPECT_THROW, which checks the type of the exception
            // but not its message.
            try
            {
                call();
                ADD_FAILURE() << "no error";
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ (e.what(), "unknown goal enum value");
            }
        }
    }
}

} // namespace
