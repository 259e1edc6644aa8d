// The statistics overview's data model on real SQLite files: asynchronous answers, one job
// per pending range, the busy state, destruction with work on its way, today's live session
// time and local days of a daylight-saving change.

#include "StatsYearData.h"
#include "pages/stats/StatsOverviewPageDataModel.h"
#include "stats/StatsTestSupport.h"
#include "support/PumpUntil.h"

#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Model = StatsOverviewPageDataModel;
using Data = Model::Data;
using boost::gregorian::date;

constexpr int answerTimeoutMs = 60000;   // only ever waited for in full when a test fails

/** Writes what the model tells, in order: "busy", "idle" and the range of each answer. */
struct Recorder : Model::Listener
{
    void loadingStateChanged (bool isLoading) override  { events.push_back (isLoading ? "busy" : "idle"); }
    // Keeps a full copy of the answer, so a test can read it after the model is gone. Both lists
    // grow together, which flushJobs relies on when it takes its own entry off again.
    void dataReady (const Data& data) override            { events.push_back (data.range.toString()); answers.push_back (data); }

    std::vector<std::string> events;
    std::vector<Data> answers;
};

/** The running session's start as every job reads it, first thing on the worker: a closed
    gate holds the worker there, and it counts the jobs that have run. */
struct SessionGate
{
    // The event resets only by hand: once signalled it lets through every waiting and later job
    // until close is called. The gate therefore starts open.
    SessionGate()  { opened.signal(); }

    Model::SessionStartSource source()
    {
        // The returned function keeps a pointer to this gate, so the gate must outlive every model
        // that was given it.
        return [this]
        {
            // Counted before the wait, while passed is counted after it. One job with none passed
            // means the worker is held at the gate.
            ++jobs;
            // Waits without a limit. A gate that stays closed holds the worker for good, and with
            // it the model's destruction.
            opened.wait (-1);
            ++passed;
            // Read after the gate, so a start set while a job is held is the one that job sees.
            return start.load();
        };
    }

    void close()   { opened.reset(); }
    void open()    { opened.signal(); }

    std::atomic<double> start { 0.0 };
    std::atomic<int> jobs { 0 }, passed { 0 };
    juce::WaitableEvent opened { true };
};

SessionRecord session (double start, double duration)
{
    SessionRecord s;
    s.timestamp = start;
    s.duration = duration;
    // The whole session is booked on the tuner page, so the page's time adds up to the session's.
    s.tuner_page_duration = duration;
    return s;
}

/** A model on a real store in Europe/Berlin, its clock at 20 March 2024, 10:30 local. */
class StatsDataModelTest : public ::testing::Test
{
protected:
    StatsDataModelTest()
    {
        store.setDatabaseFile (folder.getChildFile (".stats.db").getFullPathName().toStdString());
        // A non-fatal check, because GoogleTest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE (store.isDatabaseOpen());
    }

    ~StatsDataModelTest() override
    {
        // Must come before the model is destroyed. A test that stops early may leave the gate
        // closed, and destruction waits for the running job, which would then never end.
        gate.open();
        destroyModel();
    }

    void makeModel()
    {
        // Not part of the constructor, so a test can first fill the store and set the gate and the
        // clock. The clock is read through the function on each call, so a later change of now
        // reaches the model.
        model = std::make_unique<Model> (store, gate.source(), [this] { return now.load(); });
        model->addListener (&recorder);
    }

    void destroyModel()  { model.reset(); }

    bool waitForAnswers (size_t count)
    {
        // The count is the total since the recorder was made, not the number of new answers.
        // Clearing only the events does not lower it.
        return zvtest::pumpUntil ([&] { return recorder.answers.size() >= count; }, answerTimeoutMs);
    }

    /** Requests a range nobody asked for and waits for it: the worker runs jobs in order, so
        every job queued before has run and been answered by then. */
    void flushJobs()
    {
        const auto before = recorder.answers.size();
        // Each flush takes another day, starting with 1 January 2001, because a cached range would
        // be answered without a job. Asking without busy keeps "busy" and "idle" out of the
        // events. Each flush adds one to the gate's job count.
        model->requestData (DateRange::day (date (2001, 1, 1) + boost::gregorian::days (flushes++)), false);
        ASSERT_TRUE (waitForAnswers (before + 1));
        // Removes the flush's own traces, which are the last entries, so that tests can compare
        // the events as if no flush had happened.
        recorder.events.pop_back();
        recorder.answers.pop_back();
    }

    // The order of these members matters. The time zone has to be set before now is computed from
    // local time, and the store, the gate, the clock and the recorder all come before the model
    // that uses them, so they outlive it.
    ScopedTimeZone zone { "Europe/Berlin" };
    juce::ScopedJuceInitialiser_GUI gui;
    juce::File folder = makeScratchFolder();
    // In direct mode the file is open as soon as setDatabaseFile returns, which the constructor
    // checks at once.
    StatsManager store { StatsManager::Threading::direct };
    SessionGate gate;
    // Atomic, as is the gate's start, because the test changes it while the model may read it on
    // its worker.
    std::atomic<double> now { localTime (2024, 3, 20, 10, 30) };
    Recorder recorder;
    std::unique_ptr<Model> model;
    int flushes = 0;

    // Fixed dates that match the clock's first value. They do not follow when a test moves now.
    const DateRange today = DateRange::day (date (2024, 3, 20));
    const DateRange yesterday = DateRange::day (date (2024, 3, 19));
};

TEST_F (StatsDataModelTest, EmptyStoreAnswersTheRangeWithZeroFigures)
{
    makeModel();
    model->requestData (today, true);
    // Nothing has been pumped yet, so "busy" is told within requestData itself, while the answer
    // has to wait for the message loop.
    EXPECT_EQ (recorder.events, std::vector<std::string> { "busy" });
    ASSERT_TRUE (waitForAnswers (1));

    // "idle" comes before the answer that ends the busy state, not after it.
    EXPECT_EQ (recorder.events, (std::vector<std::string> { "busy", "idle", "20 Mar 2024" }));
    const auto& d = recorder.answers[0];
    EXPECT_EQ (d.range, today);
    EXPECT_EQ (d.range_start, localTime (2024, 3, 20));
    // The end is the midnight after the last day, so the range covers its start and stops short of
    // its end.
    EXPECT_EQ (d.range_end, localTime (2024, 3, 21));
    EXPECT_EQ (d.current_streak.day_count, 0);
    EXPECT_EQ (d.sessions.session_count, 0);
    EXPECT_EQ (d.sessions.duration, 0.0);
    EXPECT_EQ (d.live_session_seconds, 0.0);
    EXPECT_EQ (d.tuning.group_count, 0);
    EXPECT_EQ (d.live_tuning.group_count, 0);
    EXPECT_TRUE (d.timed_events.empty());
    EXPECT_EQ (d.metronome.run_count, 0);
    EXPECT_EQ (d.tones.group_count, 0);
    EXPECT_EQ (d.recordings.recording_count, 0);
}

TEST_F (StatsDataModelTest, CachedAnswerArrivesAfterTheRequestReturnsAndLeavesBusyAlone)
{
    store.addSession (session (localTime (2024, 3, 20, 8), 600.0));
    makeModel();
    model->requestData (today, true);
    ASSERT_TRUE (waitForAnswers (1));

    model->requestData (today, true);
    // Even a cached answer is delivered by a message, so a caller is never called back in the
    // middle of its own request.
    EXPECT_EQ (recorder.answers.size(), 1u) << "answered inside requestData";
    ASSERT_TRUE (waitForAnswers (2));
    // Runs whatever is still queued, so that a stray "idle" or a second answer would show up in
    // the events.
    ASSERT_TRUE (zvtest::pumpPostedMessages());

    EXPECT_EQ (recorder.events, (std::vector<std::string> { "busy", "idle", "20 Mar 2024", "20 Mar 2024" }));
    // The second request came from the cache and started no job; although it asked for busy, it
    // caused no "busy" either.
    EXPECT_EQ (gate.jobs.load(), 1);
    EXPECT_EQ (recorder.answers[1].sessions.session_count, 1);
    EXPECT_EQ (recorder.answers[1].sessions.duration, 600.0);

    Data out;
    ASSERT_TRUE (model->getCachedData (today, out));
    EXPECT_EQ (out.range, today);
    EXPECT_EQ (out.sessions.duration, 600.0);

    Data untouched;
    // A marker value: on a miss the caller's data must be left as it was, not cleared.
    untouched.sessions.session_count = 77;
    EXPECT_FALSE (model->getCachedData (yesterday, untouched));
    EXPECT_EQ (untouched.sessions.session_count, 77);
}

TEST_F (StatsDataModelTest, RequestsForAPendingRangeShareItsOneJob)
{
    makeModel();
    // Holds the first job, so the range is still pending when the next two requests arrive.
    gate.close();
    model->requestData (today, true);
    model->requestData (today, false);
    model->requestData (today, true);
    EXPECT_EQ (recorder.events, std::vector<std::string> { "busy" });

    gate.open();
    ASSERT_TRUE (waitForAnswers (1));
    // The first answer alone would not reveal a second job still waiting behind it. The flush runs
    // after all queued jobs and brings any extra one into the counts.
    flushJobs();

    EXPECT_EQ (recorder.events, (std::vector<std::string> { "busy", "idle", "20 Mar 2024" }));
    EXPECT_EQ (gate.jobs.load(), 2) << "one for the range, one for the flush";
}

TEST_F (StatsDataModelTest, BusyStateCountsOnlyBusyRequests)
{
    makeModel();
    // Ends today but is a range of its own, with its own job and answer.
    const auto month = DateRange (date (2024, 3, 1), date (2024, 3, 20));

    model->requestData (yesterday, false);
    ASSERT_TRUE (waitForAnswers (1));
    EXPECT_EQ (recorder.events, std::vector<std::string> { "19 Mar 2024" }) << "a request without busy never shows busy";

    recorder.events.clear();
    gate.close();
    model->requestData (today, true);
    model->requestData (DateRange::day (date (2024, 3, 18)), false);
    model->requestData (month, true);
    EXPECT_EQ (recorder.events, std::vector<std::string> { "busy" });

    gate.open();
    // One answer from before the events were cleared plus the three new ones.
    ASSERT_TRUE (waitForAnswers (4));
    // Two busy requests are pending, today and the month. Today's answer leaves one, the 18 March
    // never counted, and "idle" comes just before the month's answer, when the last busy request
    // is done.
    EXPECT_EQ (recorder.events, (std::vector<std::string> { "busy", "20 Mar 2024", "18 Mar 2024", "idle",
                                                             "1 Mar 2024 → 20 Mar 2024" }));
}

TEST_F (StatsDataModelTest, NothingArrivesAfterDestructionWithACachedAnswerOnItsWay)
{
    makeModel();
    model->requestData (today, true);
    ASSERT_TRUE (waitForAnswers (1));

    model->requestData (today, true);
    // No message has been pumped since the request, so the cached answer is still queued when the
    // model goes. Pumping afterwards must not reach the recorder.
    destroyModel();
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (recorder.answers.size(), 1u);
}

TEST_F (StatsDataModelTest, DestructionWaitsForARunningJobPastThePoolsTimeOutAndDeliversNothing)
{
    makeModel();
    gate.close();
    model->requestData (today, true);
    model->requestData (yesterday, true);   // queued behind, dropped
    // Waits until the first job has started and stands at the gate. Before that it might still be
    // queued, and destruction would simply drop it.
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return gate.jobs.load() == 1; }, answerTimeoutMs));

    // Held longer than the pool's own 5 s wait, after which it would kill the worker with the
    // job (and a query's store lock) inside.
    std::atomic<bool> destroying { false };
    // A second thread has to open the gate, because this one is blocked inside destroyModel until
    // the job ends.
    std::thread opener ([&]
    {
        // The 6 seconds must be counted from the start of the destruction, not from the start of
        // the thread.
        while (! destroying.load())
            std::this_thread::yield();

        std::this_thread::sleep_for (std::chrono::milliseconds (6000));
        gate.open();
    });

    destroying = true;
    destroyModel();
    opener.join();

    // The held job got past the gate, so the destructor waited for it to run on.
    EXPECT_EQ (gate.passed.load(), 1) << "the job was ended before it ran on";
    EXPECT_EQ (gate.jobs.load(), 1) << "a queued job ran after destruction";
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    // Not even an "idle" follows: a listener cannot rely on being told the end of a busy state
    // when the model is destroyed.
    EXPECT_EQ (recorder.events, std::vector<std::string> { "busy" });

    // The store's lock is free again.
    SessionTotals totals;
    EXPECT_TRUE (store.getSessionTotalsForRange (0.0, 0.0, totals));
}

TEST_F (StatsDataModelTest, InvalidateTodayGathersOnlyTodayAfresh)
{
    makeModel();
    model->requestData (today, false);
    model->requestData (yesterday, false);
    ASSERT_TRUE (waitForAnswers (2));

    // Both days change in the store behind the cache. Only today's entry is dropped, so yesterday
    // must keep showing its old figures.
    store.addSession (session (localTime (2024, 3, 20, 8), 600.0));
    store.addSession (session (localTime (2024, 3, 19, 8), 900.0));
    model->invalidateToday();

    Data out;
    EXPECT_FALSE (model->getCachedData (today, out));
    EXPECT_TRUE (model->getCachedData (yesterday, out));

    model->requestData (today, false);
    model->requestData (yesterday, false);
    ASSERT_TRUE (waitForAnswers (4));
    // Two jobs for the first requests and one for today's second; yesterday needed none.
    EXPECT_EQ (gate.jobs.load(), 3);

    // The cached yesterday overtakes today's job.
    ASSERT_EQ (recorder.answers[2].range, yesterday);
    EXPECT_EQ (recorder.answers[2].sessions.session_count, 0) << "answered from the cache";
    ASSERT_EQ (recorder.answers[3].range, today);
    EXPECT_EQ (recorder.answers[3].sessions.session_count, 1) << "gathered afresh";
}

TEST_F (StatsDataModelTest, InvalidateTodayFollowsTheClock)
{
    makeModel();
    model->requestData (today, false);
    ASSERT_TRUE (waitForAnswers (1));

    now = localTime (2024, 3, 21, 0, 5);   // past midnight: today is another day
    // Drops the entry of 21 March, the day the clock now shows. The answer for the 20th was stored
    // as today's but stays cached.
    model->invalidateToday();
    Data out;
    EXPECT_TRUE (model->getCachedData (today, out));
}

//==============================================================================
// Live time of the running session

struct LiveCase
{
    const char* name;
    std::vector<std::pair<double, double>> stored;   // sessions (start, duration)
    // 0.0 means that no session is running.
    double sessionStart;
    double now;
    DateRange range;
    int count;
    double duration;
    // The share of the duration above that comes from the running session; 0 where stored time
    // alone counts.
    double live;
    int liveGroups;   // tuning groups since the running session's start
};

TEST_F (StatsDataModelTest, LiveSessionTimeCountsOnlyWhileASessionRunsFromTodaysMidnight)
{
    const auto t = [] (int day, int hour, int minute = 0) { return localTime (2024, 3, day, hour, minute); };
    const auto march20 = DateRange::day (date (2024, 3, 20));

    // Live time runs from the session's start or today's midnight, whichever is later: begun at
    // 23:00 and read at 00:30 it gives 1800 s, not 5400. It is added only for the range that is
    // exactly today and only if today has no stored session, so the month gets none. The tuning
    // groups follow another rule: they are counted where the range contains the session's start.
    const std::vector<LiveCase> cases {
        { "no session runs",            {},                 0.0,        t (20, 10, 30), march20, 0, 0.0, 0.0, 0 },
        { "runs since 10:00",           {},                 t (20, 10), t (20, 10, 30), march20, 1, 1800.0, 1800.0, 1 },
        { "began yesterday at 23:00",   {},                 t (19, 23), t (20, 0, 30),  march20, 1, 1800.0, 1800.0, 0 },
        { "today has stored time",      { { t (20, 8), 600.0 } }, t (20, 10), t (20, 10, 30), march20, 1, 600.0, 0.0, 1 },
        { "yesterday's range",          {},                 t (20, 10), t (20, 10, 30), DateRange::day (date (2024, 3, 19)), 0, 0.0, 0.0, 0 },
        { "month to today",             {},                 t (20, 10), t (20, 10, 30), DateRange (date (2024, 3, 1), date (2024, 3, 20)), 0, 0.0, 0.0, 1 },
    };

    int index = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StatsManager caseStore (StatsManager::Threading::direct);
        // A file of its own for each case, so that no stored session or tuning group carries over
        // to the next.
        caseStore.setDatabaseFile (folder.getChildFile ("case" + juce::String (index++) + ".db").getFullPathName().toStdString());

        for (const auto& [start, duration] : c.stored)
            caseStore.addSession (session (start, duration));

        // The same group, at 10:05 on the 20th, is stored in every case; only the running session
        // and the range decide whether it counts as live.
        auto group = makeTuneGroup (t (20, 10, 5), 3);
        caseStore.handlePitchStats (group);

        Recorder caseRecorder;
        {
            Model caseModel (caseStore, [&c] { return c.sessionStart; }, [&c] { return c.now; });
            caseModel.addListener (&caseRecorder);
            caseModel.requestData (c.range, true);
            ASSERT_TRUE (zvtest::pumpUntil ([&] { return caseRecorder.answers.size() == 1; }, answerTimeoutMs));
            caseModel.removeListener (&caseRecorder);
        }

        // The model is already destroyed here; the recorder's copy is what gets checked.
        const auto& d = caseRecorder.answers[0];
        EXPECT_EQ (d.sessions.session_count, c.count);
        EXPECT_DOUBLE_EQ (d.sessions.duration, c.duration);
        EXPECT_DOUBLE_EQ (d.live_session_seconds, c.live);
        EXPECT_EQ (d.live_tuning.group_count, c.liveGroups);
    }
}

TEST_F (StatsDataModelTest, WeekAcrossTheSpringChangeUsesEachDaysOwnMidnights)
{
    // Europe/Berlin moves to summer time at 02:00 on 31 March 2024: that day has 23 hours.
    for (int day = 25; day <= 30; ++day)
        store.addSession (session (localTime (2024, 3, day, 23, 30), 1000.0));

    // A week taken as 7 · 86400 s from its first midnight would end at 01:00 on 1 April and
    // wrongly take in this session at 00:10.
    store.addSession (session (localTime (2024, 4, 1, 0, 10), 500.0));   // just after the week
    auto group = makeTuneGroup (localTime (2024, 3, 31, 1, 0), 2);
    store.handlePitchStats (group);

    // Begun ten minutes before midnight, so live time has to be cut at the midnight of the 31st.
    gate.start = localTime (2024, 3, 30, 23, 50);   // running, not stored yet
    // Only 3 hours have passed since midnight, which is the 10800 s expected below; subtracting
    // clock readings would give 14400.
    now = localTime (2024, 3, 31, 4, 0);            // 3 hours after midnight, the clocks read 4
    makeModel();

    const auto week = DateRange (date (2024, 3, 25), date (2024, 3, 31));
    const auto march30 = DateRange::day (date (2024, 3, 30));
    const auto march31 = DateRange::day (date (2024, 3, 31));
    const auto april1 = DateRange::day (date (2024, 4, 1));

    for (const auto& r : { week, march30, march31, april1 })
        model->requestData (r, true);

    ASSERT_TRUE (waitForAnswers (4));

    struct Expected { DateRange range; double length; int count; double duration; double live; int liveGroups; };
    // The six late sessions end at 23:46:40, each within its own day, and make up the week's 6000
    // s. The 31st has nothing stored, so its count of 1 is the running session. Live groups go to
    // the ranges that hold the session's start on the 30th, and the group of 01:00 on the 31st
    // counts there even for the 30th alone.
    const Expected expected[] {
        { week,    7 * 86400.0 - 3600.0, 6, 6000.0, 0.0, 1 },
        { march30, 86400.0,              1, 1000.0, 0.0, 1 },
        { march31, 82800.0,              1, 10800.0, 10800.0, 0 },
        { april1,  86400.0,              1, 500.0, 0.0, 0 },
    };

    for (size_t i = 0; i < 4; ++i)
    {
        const auto& d = recorder.answers[i];
        const auto& e = expected[i];
        SCOPED_TRACE (e.range.toString());
        // Jobs run in the order of the requests, so answers and expectations can be matched by
        // index.
        ASSERT_EQ (d.range, e.range);
        EXPECT_EQ (d.range_start, StatsCalendar::midnightOf (e.range.first));
        EXPECT_EQ (d.range_end - d.range_start, e.length);
        EXPECT_EQ (d.sessions.session_count, e.count);
        EXPECT_DOUBLE_EQ (d.sessions.duration, e.duration);
        EXPECT_DOUBLE_EQ (d.live_session_seconds, e.live);
        EXPECT_EQ (d.live_tuning.group_count, e.liveGroups);
        // The range's own tuning keeps to the range's days: the 30th has no group here, although
        // its live tuning has one.
        EXPECT_EQ (d.tuning.group_count, e.range == march31 || e.range == week ? 1 : 0);
    }
}

TEST_F (StatsDataModelTest, TimedEventsComeWithTheirOwnTuning)
{
    TimedEventRecord event;
    event.start_timestamp = localTime (2024, 3, 20, 9);
    event.end_timestamp = localTime (2024, 3, 20, 9, 30);
    event.name = "manual";
    event.event_type = "timer";
    ASSERT_GT (store.saveTimedEvent (event), 0);

    // 09:10 lies within the event from 09:00 to 09:30, while the group at 11:00 does not. The
    // day's total counts both and the event only the first.
    auto inside = makeTuneGroup (localTime (2024, 3, 20, 9, 10), 2);
    auto outside = makeTuneGroup (localTime (2024, 3, 20, 11), 2);
    store.handlePitchStats (inside);
    store.handlePitchStats (outside);

    makeModel();
    model->requestData (today, false);
    ASSERT_TRUE (waitForAnswers (1));

    const auto& d = recorder.answers[0];
    EXPECT_EQ (d.tuning.group_count, 2);
    ASSERT_EQ (d.timed_events.size(), 1u);
    EXPECT_EQ (d.timed_events[0].tuning.group_count, 1);
}

//==============================================================================
// A store that opens its file later

TEST (StatsDataModelOpening, RequestsWaitForTheStoreToOpenItsFile)
{
    ScopedTimeZone zone ("Europe/Berlin");
    juce::ScopedJuceInitialiser_GUI gui;
    const auto file = makeScratchFolder().getChildFile (".stats.db");

    {
        // Closed at the end of this block, so the file is complete on disk and released before the
        // second store opens it.
        StatsManager writer (StatsManager::Threading::direct);
        writer.setDatabaseFile (file.getFullPathName().toStdString());
        writer.addSession (session (localTime (2024, 3, 20, 8), 600.0));
    }

    const auto today = DateRange::day (date (2024, 3, 20));
    const auto yesterday = DateRange::day (date (2024, 3, 19));
    // Has no file yet, so the first jobs find nothing to read.
    StatsManager store;   // with its worker, which opens the file once it is set
    SessionGate gate;
    Recorder recorder;
    const double now = localTime (2024, 3, 20, 10, 30);

    {
        Model model (store, gate.source(), [now] { return now; });
        model.addListener (&recorder);
        model.requestData (today, true);
        model.requestData (yesterday, false);

        // Once the second job runs, the first one's empty answer is on the message queue.
        ASSERT_TRUE (zvtest::pumpUntil ([&] { return gate.jobs.load() == 2; }, answerTimeoutMs));
        ASSERT_TRUE (zvtest::pumpPostedMessages());
        // Both jobs have run, yet the listener has heard nothing but "busy": a job that finds the
        // store without a file gives no zero figures, and the range stays pending.
        EXPECT_EQ (recorder.events, std::vector<std::string> { "busy" }) << "answered without a file";

        Data out;
        // The empty result was not cached either, or it would later hide the real figures.
        EXPECT_FALSE (model.getCachedData (today, out));

        // No new request follows. Both pending ranges must be answered because the store now has
        // its file.
        store.setDatabaseFile (file.getFullPathName().toStdString());
        ASSERT_TRUE (zvtest::pumpUntil ([&] { return recorder.answers.size() == 2; }, answerTimeoutMs));
        // Lets any surplus answer or second "idle" arrive before they are counted.
        ASSERT_TRUE (zvtest::pumpPostedMessages());

        EXPECT_EQ (recorder.events.front(), "busy");
        EXPECT_EQ (std::count (recorder.events.begin(), recorder.events.end(), "idle"), 1);
        EXPECT_EQ (recorder.answers.size(), 2u);

        // The order of the two answers is not assumed here; each is judged by its own range.
        for (const auto& d : recorder.answers)
            EXPECT_EQ (d.sessions.session_count, d.range == today ? 1 : 0) << d.range;

        ASSERT_TRUE (model.getCachedData (today, out));
        EXPECT_EQ (out.sessions.duration, 600.0);
        model.removeListener (&recorder);
    }
}

//==============================================================================
// The generated heavy year

TEST (StatsDataModelHeavyYear, FiguresMatchTheStoresOwnQueries)
{
    // Every day in UTC has 86400 s, which the day arithmetic for the year below depends on.
    ScopedTimeZone zone ("UTC");
    juce::ScopedJuceInitialiser_GUI gui;
    const auto file = makeScratchFolder().getChildFile (".stats.db");
    // Works on a copy, so the generated file stays as it is for others.
    ASSERT_TRUE (StatsYearData::file().copyFileTo (file));

    StatsManager store (StatsManager::Threading::direct);
    store.setDatabaseFile (file.getFullPathName().toStdString());
    ASSERT_TRUE (store.isDatabaseOpen());

    const auto todayDate = StatsCalendar::localDate (StatsCalendar::now());
    // The second time is the start of the last day, days − 1 after the first, because the range
    // includes the day its end falls on.
    const auto year = DateRange::fromTimeSpan (StatsYearData::yearStart(),
                                               StatsYearData::yearStart() + (StatsYearData::days - 1) * 86400.0);
    std::vector<DateRange> ranges;

    // Equal ranges must go in once. Requests for a pending range share one answer, so a duplicate
    // would leave fewer answers than ranges and the wait below would run out.
    for (const auto& r : { DateRange::day (todayDate), DateRange (firstDayOfMonth (todayDate), todayDate), year })
        if (std::find (ranges.begin(), ranges.end(), r) == ranges.end())
            ranges.push_back (r);   // on the first of a month, today is the month so far

    Recorder recorder;
    {
        // No session is running, so the model's figures hold stored data only and can be compared
        // with the store's own. The clock is left to the model's default.
        Model model (store, [] { return 0.0; });
        model.addListener (&recorder);

        for (const auto& r : ranges)
            model.requestData (r, true);

        ASSERT_TRUE (zvtest::pumpUntil ([&] { return recorder.answers.size() == ranges.size(); }, 4 * answerTimeoutMs));
        model.removeListener (&recorder);
    }

    EXPECT_EQ (recorder.events.front(), "busy");
    // All requests asked for busy, so "idle" stands just before the very last answer.
    EXPECT_EQ (recorder.events[recorder.events.size() - 2], "idle");

    for (size_t i = 0; i < ranges.size(); ++i)
    {
        const auto& d = recorder.answers[i];
        SCOPED_TRACE (ranges[i].toString());
        ASSERT_EQ (d.range, ranges[i]);

        SessionTotals sessions;
        MetronomeTotals metronome;
        std::vector<TimedEventRecord> events;
        // Asks the store with the bounds the model reported, so both sides cover the same seconds.
        store.getSessionTotalsForRange (d.range_start, d.range_end, sessions);
        store.getMetronomeTotalsForRange (d.range_start, d.range_end, metronome);
        store.getTimedEventsForRange (d.range_start, d.range_end, events);
        EXPECT_EQ (d.sessions.session_count, sessions.session_count);
        EXPECT_EQ (d.sessions.duration, sessions.duration);
        EXPECT_EQ (d.metronome.run_count, metronome.run_count);
        ASSERT_EQ (d.timed_events.size(), events.size());

        for (size_t e = 0; e < events.size(); ++e)
        {
            TuneHistorySummary tuning;
            // Each event's tuning is checked against a query over that event's own time, one by
            // one.
            store.getTuneSummaryForRange (events[e].start_timestamp, events[e].end_timestamp, tuning);
            ASSERT_EQ (d.timed_events[e].tuning.group_count, tuning.group_count) << "event at " << events[e].start_timestamp;
            ASSERT_EQ (d.timed_events[e].tuning.duration, tuning.duration);
        }
    }

    // The year was added last and is answered last. Its figures follow from how the data is
    // generated: a fixed number of sessions and one timed event for each day.
    const auto& whole = recorder.answers.back();
    EXPECT_EQ (whole.sessions.session_count, StatsYearData::days * StatsYearData::sessionsPerDay);
    EXPECT_EQ ((int) whole.timed_events.size(), StatsYearData::days);
    EXPECT_GT (whole.tuning.group_count, 0);
}
} // namespace
