// Work asked of the store for after its queued records are written: it runs on the worker
// (never on the caller's thread), after those records, and in the order asked for; a session
// record finds its own row when it is written.

#include "StatsTestSupport.h"

#include <thread>
#include <vector>

namespace
{
StatsManager& openedStore (StatsManager& store, const juce::File& file)
{
    store.setDatabaseFile (file.getFullPathName().toStdString());
    for (int waited = 0; ! store.isDatabaseOpen() && waited < 20000; waited += 5)
        juce::Thread::sleep (5);
    EXPECT_TRUE (store.isDatabaseOpen());
    return store;
}
} // namespace

TEST (StatsFollowUp, RunsOnTheWorkerAfterEveryRecordQueuedBeforeIt)
{
    StatsManager store;
    openedStore (store, makeScratchFolder().getChildFile (".stats.db"));

    juce::WaitableEvent ran;
    std::thread::id where;
    std::int64_t groupsSeen = -1;
    std::int32_t sessionsSeen = -1;

    for (int i = 0; i < 30; ++i)
    {
        auto group = makeTuneGroup (1.0e9 + i * 60, 5);
        store.handlePitchStats (group);
    }

    SessionRecord session;
    session.timestamp = 1.0e9;
    session.duration = 60.0;
    store.addSession (session);

    store.whenWritten ([&]
    {
        where = std::this_thread::get_id();
        groupsSeen = store.getWrittenGroupCount();
        SessionTotals totals;
        if (store.getSessionTotalsForRange (0.0, 0.0, totals))
            sessionsSeen = totals.session_count;
        ran.signal();
    });

    ASSERT_TRUE (ran.wait (20000));
    EXPECT_NE (where, std::this_thread::get_id());
    EXPECT_EQ (groupsSeen, 30);
    EXPECT_EQ (sessionsSeen, 1);
}

TEST (StatsFollowUp, WaitingOnesRunInOrderWhenTheStoreGoes)
{
    // No file opens: the follow-ups have run, in order, at the latest when the store has gone.
    // The list is read only after that, once the worker has been joined.
    std::vector<int> order;
    {
        StatsManager store;
        SessionRecord session;
        session.timestamp = 1.0e9;
        store.addSession (session);

        for (int i = 1; i <= 3; ++i)
            store.whenWritten ([&order, i] { order.push_back (i); });
    }
    EXPECT_EQ (order, std::vector<int> ({ 1, 2, 3 }));
}

TEST (StatsFollowUp, ASessionRecordJoinsTheRowOfItsSessionWhenWritten)
{
    // Written while no file was open: no caller could have looked the row up before.
    const auto file = makeScratchFolder().getChildFile (".stats.db");
    {
        StatsManager store;

        struct Write { double start, duration; bool joins; };
        const Write writes[] = {
            { 1.0e9,          10.0, true },    // a new session: no row yet, one is written
            { 1.0e9,          20.0, true },    // the same session: its row is updated
            { 1.0e9,          35.0, true },
            { 1.0e9 + 3600.0, 5.0,  true },    // an hour later: a session of its own
            { 1.0e9 + 3600.0, 7.0,  false },   // not joining: a row of its own
        };

        for (auto& w : writes)
        {
            SessionRecord record;
            record.timestamp = w.start;
            record.duration = w.duration;
            record.joinsStartedRow = w.joins;
            store.addSession (record);
        }

        openedStore (store, file);
        ASSERT_TRUE (store.waitUntilWritten (20000));
    }

    DbReader db (file);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM sessions"), 3);
    EXPECT_EQ (db.integer ("SELECT CAST(duration AS INTEGER) FROM sessions WHERE timestamp = 1000000000"), 35);
    EXPECT_EQ (db.integer ("SELECT SUM(CAST(duration AS INTEGER)) FROM sessions WHERE timestamp = 1000003600"), 12);
}

TEST (StatsFollowUp, TheStartedRowQueryFindsTheRowThatAJoiningWriteUpdates)
{
    // A new session's figures leave out its own row: the query must find the very row the
    // session's writes go to, whatever rows lie around its start.
    struct Case { const char* name; std::vector<double> rowsAt; bool found; };
    const Case cases[] = {
        { "no row near the start",         { -12.0 },      false },
        { "a row a few seconds before",    { -3.0 },       true },
        { "a row in the same second",      { 0.4 },        true },
        { "rows before and after",         { -3.0, 5.0 },  true },
        { "a row just outside the window", { 10.0 },       false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const double start = 1.0e9 + 0.25;
        StatsManager store;
        openedStore (store, makeScratchFolder().getChildFile (".stats.db"));

        for (double offset : c.rowsAt)
        {
            SessionRecord other;
            other.timestamp = start + offset;
            other.duration = 1.0;
            store.addSession (other);
        }
        ASSERT_TRUE (store.waitUntilWritten (20000));

        SessionTotals before;
        const bool foundBefore = store.getStartedSessionRow (start, before);
        EXPECT_EQ (foundBefore, c.found);

        SessionRecord own;
        own.timestamp = start;
        own.duration = 77.0;
        own.joinsStartedRow = true;
        store.addSession (own);
        ASSERT_TRUE (store.waitUntilWritten (20000));

        SessionTotals after;
        ASSERT_TRUE (store.getStartedSessionRow (start, after));
        EXPECT_DOUBLE_EQ (after.duration, 77.0);

        if (foundBefore)
        {
            EXPECT_EQ (after.id, before.id);
        }
    }
}
