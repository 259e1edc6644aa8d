// The session content view over a real statistics database, its loads taken in through the
// message loop: what a session, a day, a month and the year fill in, the placeholders, reloads
// asked for during a load, the poll of the written groups, the live end, a timed event, the
// session-start button, the titles, a re-opened store, the layout at any size and the switch
// between the grid and the list by mouse clicks in a real window.

#include "PageStateFixture.h"
#include "SessionStoreFixture.h"
#include "app/stats/StatsCountText.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/stats/SessionScrollableView.h"
#include "stats/StatsTestSupport.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

namespace
{
using pagetest::SessionStore;
using pagetest::pump;
using pagetest::pumpUntil;

// This is only the limit after which a wait counts as failed; a wait ends as soon as its condition
// holds.
constexpr int waitMs = 60000;

// Notes under a second (40 and 41) are left out, as the list hides very short notes unless
// told otherwise: the session shows 40 notes, its first two groups 12.
constexpr size_t sessionNotes = 40, firstTwoGroups = 12;

// Tests put a store in place with openStore(), make a view over a range, wait for its load and
// then read what it displays. The view reaches its data through the program-wide AppState, so the
// store has to be set before the view is made. Loads are counted through the view's clock and
// redraws through its content callback, which shows whether a reload ran, was dropped or only
// showed the old data again.
class SessionScrollableViewTest : public pagetest::PageStateFixture<SessionScrollableView>
{
protected:
    void SetUp() override
    {
        PageStateFixture::SetUp();
        // The naming system is shared by the whole program, so it is set to a known value in case
        // an earlier test left another one.
        QuorAudio::setCurrentNamingSystem (0);
        folder = zvtest::testScratch().getChildFile ("session-view");
        folder.deleteRecursively();
    }

    void TearDown() override
    {
        // The base class tears down while the statistics store still exists. Then the program's
        // pointer to the store is cleared, and only after that is the store deleted.
        PageStateFixture::TearDown();
        AppState::getInstance()->statsManager = nullptr;
        session.reset();
    }

    SessionStore& openStore (bool withHeavyYear)
    {
        session = std::make_unique<SessionStore> (folder, withHeavyYear);
        // The program state gets a plain pointer and the fixture keeps the ownership, so
        // TearDown() has to clear it before the session goes.
        AppState::getInstance()->statsManager = session->store.get();
        return *session;
    }

    /** A view of the range (of the event when eventId is above 0), its clock counted: every
        load asks for "now" once. */
    SessionScrollableView& makeView (SessionTimeRange range, bool inWindow = false, int width = 600)
    {
        // The clock reads clockNow at each call, so a test moves time on by assigning to it. The
        // event number is passed by address and has to be set before the view is made.
        auto view = std::make_unique<SessionScrollableView> (ViewContext::program(), range, &eventId, false,
                                                             [this] { ++clockCalls; return clockNow; });
        auto& shown = holdPage (std::move (view), width, 1200, inWindow);
        // The callback is attached after construction, so contentChanges counts only what the view
        // reports from then on. The first load is already running by now, but its result arrives
        // through the message loop and is still counted.
        shown.onContentChanged = [this] { ++contentChanges; };
        return shown;
    }

    // Results are delivered through the message loop, so the loop has to be run while waiting;
    // sleeping would never finish a load. False means that the time ran out.
    static bool waitForLoads (SessionScrollableView& view)
    {
        return pumpUntil ([&] { return ! view.isLoading(); }, waitMs);
    }

    // Counts the notes after the list's filter, so very short notes are missing while it hides
    // them.
    static size_t entryCount (SessionScrollableView& view)  { return view.getDisplayedData().noteStats.entries.size(); }

    juce::File folder;
    std::unique_ptr<SessionStore> session;
    std::int64_t eventId = 0;
    double clockNow = 0.0;
    int clockCalls = 0, contentChanges = 0;
};

//==============================================================================
TEST_F (SessionScrollableViewTest, ASessionADayAMonthAndTheYearFillTheViewAndTheGrid)
{
    const auto& store = openStore (true);
    const auto last = StatsYearData::lastDay();
    struct Case { const char* what; SessionTimeRange range; int sessions; };
    // The session lies on the last day but one of the year's data, which adds one to every count
    // of generated sessions. The month runs from day - 31 to day - 1 counted from the end, which
    // is 30 whole days, so it holds 30 days' sessions and this one.
    const Case cases[] = {
        { "the session", { store.start(), store.end() }, 1 },
        { "its day", { StatsYearData::dayStart (StatsYearData::days - 2, last), StatsYearData::dayStart (StatsYearData::days - 1, last) },
          StatsYearData::sessionsPerDay + 1 },
        { "a month", { StatsYearData::dayStart (StatsYearData::days - 31, last), StatsYearData::dayStart (StatsYearData::days - 1, last) },
          30 * StatsYearData::sessionsPerDay + 1 },
        { "the year", { StatsYearData::yearStart(), StatsYearData::dayStart (StatsYearData::days, last) },
          StatsYearData::days * StatsYearData::sessionsPerDay + 1 },
    };

    // Each range contains the one before it, so the total practice time has to grow strictly from
    // case to case.
    double previousTotal = 0.0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        contentChanges = 0;
        auto& view = makeView (c.range);
        // A load is under way as soon as the view has been made; the constructor does not wait for
        // the data.
        EXPECT_TRUE (view.isLoading());
        ASSERT_TRUE (waitForLoads (view));

        const auto& data = view.getDisplayedData();
        EXPECT_EQ (data.sessionTotals.session_count, c.sessions);
        ASSERT_FALSE (data.noteStats.entries.empty());
        EXPECT_GT (data.totalTime, previousTotal);
        previousTotal = data.totalTime;

        // The performance card opens the sessions' own span; the grid runs from the C of the
        // lowest octave to the B of the highest.
        EXPECT_DOUBLE_EQ (view.getPerformanceBar().getStart(), data.sessionTotals.first_time);
        EXPECT_DOUBLE_EQ (view.getPerformanceBar().getEnd(), data.sessionTotals.end_time);
        auto& grid = view.getGridView().getToneGrid();
        // Octave numbers follow the convention in which note 60 is C4. The lowest octave 2 gives
        // (2 + 1) * 12 = 36, and the highest octave 5 gives 5 * 12 + 23 = 83.
        EXPECT_EQ (grid.getLowNote(), (data.lowestOctave + 1) * 12);
        EXPECT_EQ (grid.getHighNote(), data.highestOctave * 12 + 23);
        EXPECT_FALSE (view.getGridView().getCircle (data.noteStats.entries.front().note).hidden);
        EXPECT_GE (contentChanges, 1);
    }

    // The session alone: notes 40 to 81, octaves 2 to 5.
    auto& view = makeView ({ store.start(), store.end() });
    ASSERT_TRUE (waitForLoads (view));
    EXPECT_EQ (entryCount (view), sessionNotes);
    EXPECT_EQ (view.getGridView().getToneGrid().getLowNote(), 36);
    EXPECT_EQ (view.getGridView().getToneGrid().getHighNote(), 83);
    // Note 39 is inside the grid, which starts at 36, but was not played, so its place is there
    // and its circle is hidden.
    EXPECT_TRUE (view.getGridView().getCircle (39).hidden);
}

TEST_F (SessionScrollableViewTest, WithoutTuningOrWithoutAReadableStoreThePlaceholdersShow)
{
    struct Case { const char* what; int store; };   // 0 none, 1 the session's, 2 one that does not open
    const Case cases[] = { { "a range without tuning", 1 }, { "no store", 0 }, { "a store that does not open", 2 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The page of the previous case goes before the store it might still read is exchanged.
        shownPage.reset();
        // This store lives for one pass of the loop only. At the end of the pass the page and the
        // program's pointer are therefore dropped before it is deleted.
        std::unique_ptr<StatsManager> broken;

        if (c.store == 1)
        {
            openStore (false);
        }
        else if (c.store == 2)
        {
            // A folder where the file should be.
            const auto path = folder.getChildFile ("a-folder.db");
            // The database path is taken by a directory, which cannot be opened as a database
            // file, so the store exists but has nothing to read.
            ASSERT_TRUE (path.createDirectory().wasOk());
            broken = std::make_unique<StatsManager> (StatsManager::Threading::direct);
            broken->setDatabaseFile (path.getFullPathName().toStdString());
            AppState::getInstance()->statsManager = broken.get();
        }
        else
        {
            AppState::getInstance()->statsManager = nullptr;
        }

        // The range lies in 2001, well away from the session's tuning, so even the readable store
        // finds nothing in it.
        auto& view = makeView ({ localTime (2001, 3, 4, 10), localTime (2001, 3, 4, 11) });
        ASSERT_TRUE (waitForLoads (view));

        const auto& data = view.getDisplayedData();
        EXPECT_TRUE (data.noteStats.entries.empty());
        // All three cases have to end in the same placeholder figures. Octave 3 alone gives a grid
        // of one octave, from (3 + 1) * 12 = 48 to 3 * 12 + 23 = 59.
        EXPECT_EQ (data.lowestOctave, 3);
        EXPECT_EQ (data.highestOctave, 3);
        EXPECT_FLOAT_EQ (data.totalTime, 1.0f);
        EXPECT_FLOAT_EQ (data.shortestTime, 1.0f);
        EXPECT_FLOAT_EQ (data.longestTime, 2.0f);
        EXPECT_FLOAT_EQ (data.averageTime, 1.0f);
        EXPECT_EQ (view.getGridView().getToneGrid().getLowNote(), 48);
        EXPECT_EQ (view.getGridView().getToneGrid().getHighNote(), 59);

        // The list shows no row either.
        view.buttonClicked (&view.getListViewButton());
        EXPECT_EQ (view.getListView().getRows().getNumShownRows(), 0);

        shownPage.reset();
        AppState::getInstance()->statsManager = nullptr;
    }
}

TEST_F (SessionScrollableViewTest, DuringALoadAForcedReloadIsKeptAndUnforcedOnesAreDropped)
{
    const auto& store = openStore (false);
    auto& view = makeView ({ store.start(), store.end() });
    ASSERT_TRUE (view.isLoading());

    // The first load is still running and already covers the range, so neither of these may lead
    // to another one: the clock is asked once in all.
    view.reloadData (false);
    view.reloadData (false);
    ASSERT_TRUE (waitForLoads (view));
    // Running the loop a little longer gives a wrongly kept reload the chance to start and be
    // counted.
    pump (30);
    EXPECT_EQ (clockCalls, 1);
    EXPECT_EQ (entryCount (view), sessionNotes);

    // A range changed while the load runs is loaded after it.
    view.reloadData (true);
    ASSERT_TRUE (view.isLoading());
    // The load in progress was started with the old range. Two forced reloads are asked for after
    // the change, but they are kept as a single one: the clock goes from 1 to 2 for the running
    // load and to 3 for the one that follows it.
    view.setTimeRange ({ store.start(), store.start() + 200.0 });
    view.reloadData (true);
    view.reloadData (true);
    ASSERT_TRUE (pumpUntil ([&] { return clockCalls == 3 && ! view.isLoading(); }, waitMs));
    pump (30);
    EXPECT_EQ (clockCalls, 3);
    // Groups at 60 s and 150 s into the session.
    EXPECT_EQ (entryCount (view), firstTwoGroups);

    // Short notes shown again during a load: the list's setting reaches the load after it.
    view.reloadData (true);
    ASSERT_TRUE (view.isLoading());
    // The running load is the fourth and still hides short notes; the fifth takes the new setting.
    // The count then rises from 12 to the full size of both groups, as the notes under a second
    // are included.
    view.getListView().getHeader().setHideShortNotes (false);
    view.reloadData (true);
    ASSERT_TRUE (pumpUntil ([&] { return clockCalls == 5 && ! view.isLoading(); }, waitMs));
    EXPECT_EQ (entryCount (view), (size_t) (2 * SessionStore::notesPerGroup));
    EXPECT_FALSE (view.getDisplayedData().hideVeryShortNotes);

    // With nothing new written and no load running, an unforced reload only shows again.
    const int changes = contentChanges;
    view.reloadData (false);
    EXPECT_FALSE (view.isLoading());
    EXPECT_EQ (contentChanges, changes + 1);
    EXPECT_EQ (clockCalls, 5);
}

TEST_F (SessionScrollableViewTest, LiveThePollLoadsOnlyAfterNewGroupsAndTheEndFollowsNow)
{
    auto& store = openStore (false);
    // The clock stands 200 s into the session while the range given below ends after 10 s. Once
    // the view is live its end has to move on to the clock, which brings in the groups at 60 s and
    // 150 s.
    clockNow = store.start() + 200.0;
    auto& view = makeView ({ store.start(), store.start() + 10.0 }, true);
    int ticks = 0;
    view.onTick = [&] { ++ticks; };
    view.setLive (true);
    // The view began a load with the old end when it was made. A forced reload is not dropped
    // during that load, so the live end is certain to be read.
    view.reloadData (true);   // as the page does after making the view live
    ASSERT_TRUE (waitForLoads (view));

    // The end moved to "now": the two groups before it.
    EXPECT_DOUBLE_EQ (view.getQueryRange().end, clockNow);
    EXPECT_DOUBLE_EQ (view.getShownRange().end, clockNow);
    EXPECT_EQ (entryCount (view), firstTwoGroups);
    const int loads = clockCalls;

    // Ticks without new groups load nothing.
    ASSERT_TRUE (pumpUntil ([&] { return ticks >= 3; }, waitMs));
    EXPECT_EQ (clockCalls, loads);

    // A group written later (and the clock gone on) is loaded by the next tick.
    clockNow = store.end() + 60.0;
    // The three new notes begin 10 s after the old end, and the clock now stands 60 s after it, so
    // they fall inside the live range.
    auto group = makeTuneGroup (store.end() + 10.0, 3, 90);
    // The notes are made 2 s long because those under a second are hidden and would not show up in
    // the count.
    for (auto& note : group.notes)
        note.duration = 2.0f;
    // Writing the group is all the test does: it asks for no reload, so the load that follows has
    // to come from the poll.
    store.store->handlePitchStats (group);
    ASSERT_TRUE (pumpUntil ([&] { return clockCalls > loads && ! view.isLoading(); }, waitMs));
    EXPECT_EQ (entryCount (view), sessionNotes + 3);
    EXPECT_DOUBLE_EQ (view.getQueryRange().end, clockNow);

    // Not live, the timers stop.
    view.setLive (false);
    EXPECT_FALSE (view.isTimerRunning (SessionScrollableView::pollTimer));
    EXPECT_FALSE (view.isTimerRunning (SessionScrollableView::liveReadoutTimer));
}

TEST_F (SessionScrollableViewTest, ATimedEventReplacesTheRangeAndItsStartTitlesThePage)
{
    auto& store = openStore (false);
    TimedEventRecord event;
    // The event begins 250 s into the session, in the middle of the group that runs from 240 s to
    // 300 s. A group that only overlaps the event still counts with all its notes. The event's
    // length is 850 - 250 = 600 s, shown as 10m.
    event.start_timestamp = store.start() + 250.0;
    event.end_timestamp = store.start() + 850.0;
    event.name = "Scales in thirds";
    event.description = "slow, with drone";
    event.event_type = "manual";
    eventId = store.store->saveTimedEvent (event);
    ASSERT_GT (eventId, 0);

    // The range is left empty on purpose: with an event number above 0 the view takes its start
    // and end from the stored event.
    auto& view = makeView ({});
    ASSERT_TRUE (waitForLoads (view));

    EXPECT_DOUBLE_EQ (view.getQueryRange().start, event.start_timestamp);
    EXPECT_DOUBLE_EQ (view.getShownRange().end, event.end_timestamp);
    // Timestamps are kept in seconds, while juce::Time takes milliseconds.
    EXPECT_EQ (view.getTitleLabel().getText(), juce::Time ((juce::int64) (event.start_timestamp * 1000.0)).formatted ("%x %X"));
    EXPECT_EQ (view.getPracticeTimeLabel().getText(), "10m");
    EXPECT_EQ (view.getTextBox().getNameEditor().getText(), "Scales in thirds");
    EXPECT_EQ (view.getTextBox().getNotesEditor().getText(), "slow, with drone");
    // The groups (a minute long) from 240 s into the session on; those at 60 s and 150 s end before.
    EXPECT_EQ (entryCount (view), (size_t) (4 * SessionStore::notesPerGroup));
    EXPECT_TRUE (view.getTextBox().isVisible());
}

TEST_F (SessionScrollableViewTest, UseSessionStartTimeIsOffWhileTheRangeStartsThere)
{
    openStore (false);
    {
        // No controller exists yet, so there is no session start to go back to. The page is
        // dropped before the controller is made, so that the next view finds it from the
        // beginning.
        auto& view = makeView ({ 1000.0, 2000.0 });
        EXPECT_FALSE (view.getUseSessionStartButton().isEnabled()) << "no session runs";
        shownPage.reset();
    }

    auto& bridge = makeController();
    bridge.startPracticeSession();
    const double start = bridge.getSessionStart();
    ASSERT_GT (start, 0.0);
    clockNow = start + 300.0;

    // The range starts exactly at the session's start, so there is nothing for the button to
    // change.
    auto& view = makeView ({ start, start + 60.0 });
    view.setLive (true);
    EXPECT_FALSE (view.getUseSessionStartButton().isEnabled());

    view.setStartTimeToNow();
    // The ranges are read before the load is waited for, as they have to change within the call.
    // The old end was 60 s into the session and the new start is at 300 s, so the end has to move
    // too or it would lie before the start.
    EXPECT_DOUBLE_EQ (view.getQueryRange().start, clockNow);
    EXPECT_DOUBLE_EQ (view.getShownRange().end, clockNow);
    EXPECT_TRUE (view.getUseSessionStartButton().isEnabled());
    ASSERT_TRUE (waitForLoads (view));

    // Going back restores the session's start in both the queried and the shown range, and the
    // button switches itself off again.
    view.useSessionStartTime();
    EXPECT_DOUBLE_EQ (view.getQueryRange().start, start);
    EXPECT_DOUBLE_EQ (view.getShownRange().start, start);
    EXPECT_FALSE (view.getUseSessionStartButton().isEnabled());
    ASSERT_TRUE (waitForLoads (view));
}

TEST_F (SessionScrollableViewTest, TitlesShowOneDateOrTwoByWholeLocalDates)
{
    // Titles are made from local dates, so the time zone is fixed for this test. Berlin has clock
    // changes, which the 23-hour and 25-hour cases need.
    const ScopedTimeZone zone ("Europe/Berlin");
    const auto date = [] (double t) { return juce::Time ((juce::int64) (t * 1000.0)).formatted ("%x"); };
    const auto dateAndTime = [] (double t) { return juce::Time ((juce::int64) (t * 1000.0)).formatted ("%x %X"); };
    const juce::String arrow (juce::CharPointer_UTF8 (" \xe2\x86\x92 "));

    struct Case { const char* what; double start, end; juce::String expected; };
    const double morning = localTime (2026, 5, 4, 10), midnight = localTime (2026, 5, 4), nextMidnight = localTime (2026, 5, 5);
    // The end of a range is exclusive: midnight on 4 May to midnight on 6 May is titled 4 to 5
    // May. Days have to be told apart by the calendar, as the two clock-change days last 82800 s
    // and 90000 s instead of 86400 s. The case a year later has the same day and month at both
    // ends, so the year has to be compared as well.
    const Case cases[] = {
        { "an hour", morning, morning + 3600.0, dateAndTime (morning) },
        { "one whole day", midnight, nextMidnight, date (midnight) },
        { "over midnight", localTime (2026, 5, 4, 23), localTime (2026, 5, 5, 1), date (localTime (2026, 5, 4, 23)) + arrow + date (nextMidnight) },
        { "a year later", midnight, localTime (2027, 5, 4, 12), date (midnight) + arrow + date (localTime (2027, 5, 4)) },
        { "the 23-hour day", localTime (2026, 3, 29), localTime (2026, 3, 30), date (localTime (2026, 3, 29)) },
        { "the 25-hour day", localTime (2026, 10, 25), localTime (2026, 10, 26), date (localTime (2026, 10, 25)) },
        { "two days", midnight, localTime (2026, 5, 6), date (midnight) + arrow + date (nextMidnight) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SessionScrollableView::formatTitle (c.start, c.end, false), c.expected) << c.what;

    // With the last argument set the end plays no part: a range of two days is titled by its start
    // alone.
    EXPECT_EQ (SessionScrollableView::formatTitle (midnight, localTime (2026, 5, 6), true), dateAndTime (midnight));

    // The live view and a timed event title with the start's date and time.
    auto& view = makeView ({ morning, morning + 200000.0 });
    // 200000 s is a little over two days and seven hours, so the range ends on 6 May and needs two
    // dates. Once the view is live the same range is titled by its start only.
    EXPECT_EQ (view.getTitleLabel().getText(), date (morning) + arrow + date (morning + 200000.0));
    view.setLive (true);
    view.updateHeaderText();
    EXPECT_EQ (view.getTitleLabel().getText(), dateAndTime (morning));
}

TEST_F (SessionScrollableViewTest, AStoreOpenedAgainIsLoadedAgain)
{
    auto& store = openStore (false);
    auto& view = makeView ({ store.start(), store.end() });
    ASSERT_TRUE (waitForLoads (view));
    ASSERT_EQ (entryCount (view), sessionNotes);
    const int loads = clockCalls;

    // An import puts another file in place: here an empty one.
    store.store->closeDatabase();
    // The same StatsManager object is opened on another file, so the program's pointer to it does
    // not change. The view has to notice the new opening itself, as no reload is asked for here.
    store.store->setDatabaseFile (folder.getChildFile ("imported.db").getFullPathName().toStdString());
    ASSERT_TRUE (store.store->isDatabaseOpen());
    ASSERT_TRUE (pumpUntil ([&] { return clockCalls > loads && ! view.isLoading(); }, waitMs));
    EXPECT_TRUE (view.getDisplayedData().noteStats.entries.empty());
}

//==============================================================================
TEST_F (SessionScrollableViewTest, AnySizeGivesNoNegativeBoundsAndShowsOnlyWhatApplies)
{
    openStore (false);
    struct Mode { const char* what; bool live; std::int64_t event; };
    const Mode modes[] = { { "a range", false, 0 }, { "live", true, 0 }, { "an event", false, 1 }, { "live event", true, 1 } };
    // The layout width below is 8 less than these, so 0, 1 and 7 give negative widths, 8 gives
    // exactly zero and 43 and 44 give 35 and 36.
    const int widths[] = { 0, 1, 7, 8, 43, 44, 120, 600 };
    const int heights[] = { 0, 5, 43, 44, 800 };

    for (const auto& m : modes)
    {
        SCOPED_TRACE (m.what);
        // The event number is set before the view is made, since it decides whether the view
        // treats its range as an event.
        eventId = m.event;
        auto& view = makeView ({ session->start(), session->end() });
        view.setLive (m.live);
        ASSERT_TRUE (waitForLoads (view));

        for (bool grid : { true, false })
        {
            view.buttonClicked (grid ? &view.getGridViewButton() : &view.getListViewButton());

            for (int w : widths)
                for (int h : heights)
                {
                    view.setSize (w, h);
                    view.updateLayout (w - 8);   // the page's width less its margin, negative for the narrowest
                    // All direct children are checked, hidden ones included, so an item that does
                    // not apply in this mode may not be given a negative size either.
                    for (auto* child : view.getChildren())
                    {
                        EXPECT_GE (child->getWidth(), 0) << w << " x " << h << " " << child->getName();
                        EXPECT_GE (child->getHeight(), 0) << w << " x " << h << " " << child->getName();
                    }
                    EXPECT_GT (view.getContentHeight(), 0);
                }

            EXPECT_EQ (view.getGridView().isVisible(), grid);
            EXPECT_EQ (view.getListView().isVisible(), ! grid);
        }

        EXPECT_EQ (view.getTextBox().isVisible(), m.event > 0);
        // The casts give the different widget types one common pointer type, which the braced list
        // needs.
        for (juce::Component* c : { (juce::Component*) &view.getUseSessionStartButton(), (juce::Component*) &view.getSetStartToNowButton(),
                                    (juce::Component*) &view.getLivePitchBar(), (juce::Component*) &view.getLiveCentsLabel(),
                                    (juce::Component*) &view.getLiveStatsBar(), (juce::Component*) &view.getLiveSecondsLabel(),
                                    (juce::Component*) &view.getLivePanel() })
            EXPECT_EQ (c->isVisible(), m.live) << c->getName();

        // Laid out at a real width, the items stack in order and the content ends below the notes.
        view.setSize (600, 1200);
        view.updateLayout (600);
        EXPECT_LT (view.getTitleLabel().getBottom(), view.getPerformanceBar().getY());
        EXPECT_LT (view.getPerformanceBar().getBottom(), view.getSectionTitle().getBottom());
        // The loop above ended with the list in view, so the content ends 4 pixels below the
        // list's bottom edge.
        EXPECT_EQ (view.getContentHeight(), view.getListView().getBottom() + 4);
        if (m.event > 0)
        {
            EXPECT_LT (view.getTextBox().getBottom(), view.getPerformanceBar().getY());
        }
        if (m.live && m.event == 0)
        {
            EXPECT_LT (view.getPerformanceBar().getBottom(), view.getLivePitchBar().getY());
        }

        // The page goes before the next pass changes the event number, which the view holds by
        // address.
        shownPage.reset();
    }
}

TEST_F (SessionScrollableViewTest, ClicksOnTheViewButtonsSwitchBetweenGridAndList)
{
    const auto& store = openStore (false);
    auto& view = makeView ({ store.start(), store.end() });
    ASSERT_TRUE (waitForLoads (view));
    view.updateLayout (600);
    // The view is made as tall as its whole content before the window opens, so that both buttons
    // are inside it and can be reached by the mouse. The content height is valid only after
    // updateLayout().
    view.setSize (600, view.getContentHeight());
    pageWindow = std::make_unique<pagetest::TestWindow> (view);
    pump (30);

    ASSERT_TRUE (view.isShowingGrid());
    EXPECT_TRUE (view.getGridView().isShowing());

    const int changes = contentChanges;
    pageWindow->click (view.getListViewButton());
    EXPECT_FALSE (view.isShowingGrid());
    EXPECT_TRUE (view.getListViewButton().getToggleState());
    EXPECT_FALSE (view.getGridViewButton().getToggleState());
    EXPECT_FALSE (view.getGridView().isVisible());
    EXPECT_TRUE (view.getListView().isVisible());
    EXPECT_EQ (view.getListView().getRows().getNumShownRows(), (int) sessionNotes);
    // The list and the grid differ in height, so whoever holds the view has to be told of the
    // switch to adjust its scrolling area.
    EXPECT_GT (contentChanges, changes);
    // The list is as tall as its rows need.
    EXPECT_EQ (view.getListView().getHeight(), view.getListView().getHeightNeeded());

    // The way back is tested with a real click as well, and both toggle states are checked, since
    // exactly one button may be on at a time.
    pageWindow->click (view.getGridViewButton());
    EXPECT_TRUE (view.isShowingGrid());
    EXPECT_TRUE (view.getGridViewButton().getToggleState());
    EXPECT_FALSE (view.getListViewButton().getToggleState());
    EXPECT_TRUE (view.getGridView().isVisible());
    EXPECT_FALSE (view.getListView().isVisible());
}

} // namespace
