#pragma once

#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsBackgroundCheck.h"
#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsNoteDaySums.h"
#include "app/stats/StatsRecordRing.h"
#include "app/stats/StatsRecords.h"
#include "app/stats/StatsStampSettings.h"
#include "app/stats/StatsStatements.h"
#include "app/stats/StatsWakeEvent.h"
#include "audio/pitch/tuner/PitchStatsHandler.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/** The practice statistics store: the SQLite database ".stats.db", fed by a worker thread.

    Producers (the tuner's analysis thread for tuning groups, the message thread for tone,
    metronome, session and recording records) copy a record into one of five 32-slot rings
    and wake the worker, "StatsWorkThread"; they never wait for SQLite. The worker opens the
    database when a path is set and writes what the rings hold, each group with its notes in
    one transaction. A record that cannot be written stays queued and is tried again; after
    repeated failures it is dropped, counted and logged, and the failure is reported through
    the problem handler. While no database is open nothing is drained, so nothing queued
    before the first open or during an import is lost.

    Queries and streak operations run on the caller's thread under the store lock, which
    serialises them with the worker's writes.

    Before a file is opened it is checked (SQLite format, a schema that holds our tables and
    no triggers or views, and PRAGMA quick_check); the full PRAGMA integrity_check runs
    instead when the file's open marker shows the program was killed or crashed while it
    was open. A file that fails is
    moved aside beside itself, never deleted, a fresh database is started and the user is
    told through the problem handler.

    With the worker, a file closed cleanly opens without the quick check, which reads the
    whole file: the worker runs it once the file is open and nothing else is to be done, on a
    read-only connection of its own, and gives it up (to try again) whenever a write waits
    for the file. Damage it finds is told to the user, and the open marker is then left at
    the close, so that the next open runs the full check and moves the file aside.
*/
class StatsManager : public QuorAudio::PitchStatsHandler
{
public:
    enum class Threading
    {
        workerThread,   ///< the normal store: writes happen on "StatsWorkThread"
        direct          ///< no worker: records are written at once on the caller's thread
                        ///< (tools and tests; producers then wait for SQLite)
    };

    /** Starts the worker thread (unless direct). Nothing is opened until setDatabaseFile. */
    explicit StatsManager (Threading threading = Threading::workerThread);

    /** Stops the worker, writes what is still queued, then closes the database. */
    ~StatsManager() override;

    //==============================================================================
    // The database file

    /** Stores the path and asks for it to be opened (by the worker, or at once when direct).
        The path takes effect only while no database is open: to replace the file, call
        closeDatabase first. Always returns true. */
    bool setDatabaseFile (const std::string& path);

    /** Finalizes every statement and closes the database; queued records wait in their
        rings until a following setDatabaseFile opens a file again. A second call does
        nothing. */
    void closeDatabase();

    bool isDatabaseOpen() const;

    /** Sends a change message each time a database file has been opened (by the worker, or
        at once when direct); listeners hear it later on the message thread. The views that
        asked while no file was open ask again then. */
    juce::ChangeBroadcaster& getOpenedBroadcaster() noexcept  { return databaseOpened; }

    /** The path last handed to setDatabaseFile. */
    std::string getDatabasePath() const;

    /** Writes a consistent copy of the open database to target (SQLite's backup API, into a
        temporary file that then replaces target). False, with target untouched, when no
        database is open or the copy fails. Records still queued are not in the copy: call
        waitUntilWritten first. */
    bool exportDatabase (const juce::File& target);

    /** Waits until every ring is empty or timeoutMs have passed; true when empty. The caller
        sleeps until the worker signals a pass that left the rings empty. Records can only
        drain while a database is open. Blocks the caller: never on the message thread (use
        whenWritten). */
    bool waitUntilWritten (int timeoutMs);

    /** Runs followUp once the records queued before the call are written (or given up; while
        no database is open they stay queued and it runs without them). It runs on the worker
        thread outside the store lock (at once on the caller's, when direct), so a query made
        there sees those records; post to the message thread from it. Follow-ups still waiting
        when the store goes run in its destructor, after the last records are written. */
    void whenWritten (std::function<void()> followUp);

    //==============================================================================
    // Producers

    /** The settings stamped into tuning and tone records; call on every change. */
    void setStampSettings (const StatsStampSettings& settings);
    /** The settings stamped now (a copy: the tuner's thread reads them too). */
    StatsStampSettings copyStampSettings() const;

    /** From the tuner's analysis thread: stamps the group (time, mode, range, transpose,
        root key, temperament, output type 1) and queues it. */
    void handlePitchStats (TuneGroupRecord& record) override;

    /** From the message thread: stamps the tone group (time, transpose, root key,
        instrument, temperament, output type 1) and queues it. */
    void addToneGenGroup (ToneGenGroupRecord& record);

    /** From the message thread: queue the record unchanged. A session record with id < 0
        becomes a new row, otherwise it updates row id. */
    void addMetronomeUsage (const MetronomeUsageRecord& record);
    void addSession (const SessionRecord& record);
    void addRecordingStats (const RecordingStatsRecord& record);

    void wakeWorkThread();

    //==============================================================================
    // Health

    /** Tuning groups written since start-up (read without a lock, to skip reloads). */
    std::int64_t getWrittenGroupCount() const noexcept { return writtenGroupCount.load(); }

    /** Records lost since start-up: refused by a full ring, or dropped after their write
        failed repeatedly. */
    std::uint64_t getDroppedRecordCount() const;

    /** Receives texts for the user (a write failure, a file moved aside or found damaged).
        Called on the worker thread (or the caller's, when direct), never while the store is
        locked: post to the message thread to show them. Set it before setDatabaseFile. */
    void setProblemHandler (std::function<void (const juce::String&)> handler);

    //==============================================================================
    // Queries. Each returns false (touching nothing) when no database is open; an end of
    // 0 means an open range. Results are added to what the caller passes in.

    /** Per-note statistics of the tuning groups overlapping [start, end); notes whose
        summed duration is below minDuration are skipped. */
    bool getNoteStatsForRange (double start, double end, NoteStatsResult& result, float minDuration);

    /** Tuning groups overlapping the range. */
    bool getTuneSummaryForRange (double start, double end, TuneHistorySummary& summary);

    /** Tone-generator groups overlapping the range. */
    bool getToneSummaryForRange (double start, double end, ToneHistorySummary& summary);

    /** Sessions that start inside the range. */
    bool getSessionTotalsForRange (double start, double end, SessionTotals& totals);

    /** Sessions of the latest local day before today that has any. */
    bool getLastActiveDayTotals (SessionTotals& totals);

    /** Metronome runs that start inside the range, with their share of session time. */
    bool getMetronomeTotalsForRange (double start, double end, MetronomeTotals& totals);

    /** Recordings that start inside the range. */
    bool getRecordingTotalsForRange (double start, double end, RecordingTotals& totals);

    /** The session with the latest start before time (start, durations, id); false when
        there is none. */
    bool getSessionBefore (double time, SessionTotals& session);

    /** The row a session that started at start writes into (the row a record with
        joinsStartedRow updates): rows hold whole seconds, so the latest row starting before
        start + 10 s, when it starts within 10 s of start. False when there is none. */
    bool getStartedSessionRow (double start, SessionTotals& row);

    /** Appends every timed event lying wholly inside the range, of any type. */
    bool getTimedEventsForRange (double start, double end, std::vector<TimedEventRecord>& events);

    /** Fills the event with row id; true and unchanged when there is no such row. */
    bool getTimedEvent (std::int64_t id, TimedEventRecord& event);

    /** Inserts (id < 0) or updates the event; returns its row id, -1 when the write fails,
        0 when no database is open. */
    std::int64_t saveTimedEvent (const TimedEventRecord& event);

    //==============================================================================
    // Streaks

    /** Brings the streaks table up to date from the sessions (a pause of more than 42 hours
        between session starts ends a streak) and puts the newest streak into span. */
    bool updateStreaks (StreakSpan& span);

    /** Rebuilds every streak from the first session. */
    void recalculateStreaks();

    /** The latest streak; one that ended before yesterday's local midnight comes back as 0
        days starting and ending at today's local midnight. False without a streak. */
    bool getLatestStreak (StreakSpan& span);

    /** The longest streak; true and unchanged when there is none. */
    bool getLongestStreak (StreakSpan& span);

    /** Drops every table, opens the database afresh and clears the streak values. */
    void resetAllStatistics();

    //==============================================================================
    // The streak settings file ".stats_prefs.xml" (message thread)

    struct StreakValues
    {
        double longest_streak_start = 0.0;
        double longest_streak_end = 0.0;
        int longest_streak_days = 0;
        double last_checked_streakstart = 0.0;
        double current_streakstart = 0.0;
        double last_checked_bestweekstart = 0.0;
        double bestweek_start = 0.0;
        double bestweek_duration = 0.0;
    };

    const StreakValues& getStreakValues() const noexcept { return streakValues; }
    void setStreakValues (const StreakValues& values) { streakValues = values; }

    /** A new "StatsManager" element with the eight values; the caller owns it. */
    std::unique_ptr<juce::XmlElement> createStatsPrefsXml() const;

    /** Writes the element to path through a temporary file; true without writing for an
        empty path. */
    bool saveStatsPrefs (const std::string& path) const;

    /** Reads the values from a "StatsManager" file (a missing attribute keeps its value);
        false, changing nothing, for a missing, unreadable or foreign file. */
    bool loadStatsPrefs (const std::string& path);
    bool readStatsPrefsXml (const juce::XmlElement& element);

private:
    class WorkThread;
    friend class WorkThread;

    struct RingState
    {
        int headFailures = 0;         // failed attempts at the oldest record
        juce::uint32 retryAtMs = 0;   // not tried again before this millisecond count
    };

    void runWorkLoop();
    void openIfPending();
    StatsDatabaseCheck::Depth checkBeforeOpening (const std::string& path) const;
    void runBackgroundCheckIfDue();
    void noteDamageFound (const juce::String& problem);
    static int waitForTheFile (void* store, int attempts);
    bool openDatabase (const std::string& path);
    void closeConnection();
    void removeOpenMarker();
    bool drainRings (bool finalPass);
    template <typename Record, typename Write>
    bool drainRing (StatsRecordRing<Record>& ring, RingState& state, const char* kind, bool finalPass, Write write);
    bool anyRecordQueued() const;
    void signalDrained();
    void reportProblem (const juce::String& text);
    void deliverProblems();
    void reportRefusals();
    void noteWriteFailure (const char* kind);
    std::vector<std::function<void()>> takeFollowUps();
    void runFollowUps (std::vector<std::function<void()>>& followUps);
    bool readSessionBefore (double time, SessionTotals& session);
    bool readStartedSessionRow (double start, SessionTotals& row);

    bool writeTuneGroup (const TuneGroupRecord& record);
    bool writeToneGenGroup (const ToneGenGroupRecord& record);
    bool writeMetronomeUsage (const MetronomeUsageRecord& record);
    bool writeSession (const SessionRecord& record);
    bool writeRecordingStats (const RecordingStatsRecord& record);
    bool writeGroupTransaction (SqliteStatement& group, const std::function<bool (std::int64_t)>& writeNotes);
    bool stepWrite (SqliteStatement& s);

    SqliteStatement* statement (StatsStatements::Prepared which);
    SqliteStatement* statement (StatsStatements::Own which);
    double tuneGroupStartBound (double start);
    SqliteStatement* bindNoteStats (double start, double end, bool& sumsFellBehind);
    bool readNoteStats (double start, double end, NoteStatsResult& result, float minDuration, bool& sumsFellBehind);
    void finishNoteDaySums();

    const Threading threading;
    juce::CriticalSection storeLock;

    SqliteConnection db;
    juce::File openMarker;   // under the store lock: beside the open database until its clean close
    bool damageFound = false;   // under the store lock: the open file failed its check; its marker stays
    std::uint64_t opens = 0;    // under the store lock: counts the files opened
    std::array<SqliteStatement, StatsStatements::preparedCount> statements;
    std::array<SqliteStatement, StatsStatements::ownCount> own;
    StatsNoteDaySums noteDaySums;   // under the store lock

    StatsWakeEvent wakeEvent;
    std::atomic<bool> stopRequested { false };
    std::unique_ptr<WorkThread> worker;

    StatsRecordRing<TuneGroupRecord> tuneRing;
    StatsRecordRing<ToneGenGroupRecord> toneRing;
    StatsRecordRing<MetronomeUsageRecord> metronomeRing;
    StatsRecordRing<SessionRecord> sessionRing;
    StatsRecordRing<RecordingStatsRecord> recordingRing;
    RingState tuneState, toneState, metronomeState, sessionState, recordingState;
    std::string lastWriteError;         // under the store lock: why the latest write failed
    bool retryPending = false;          // worker only: a failed write waits for another try
    bool failing = false;               // worker only: the last write failed (reported once)
    std::uint64_t reportedRefusals = 0; // worker only

    StatsBackgroundCheck backgroundCheck;
    bool backgroundCheckDue = false;            // worker only: the open file awaits its quick check
    bool backgroundCheckYielded = false;        // worker only: it gave way to a write, tried again later
    std::string backgroundCheckPath;            // worker only
    std::uint64_t backgroundCheckOpen = 0;      // worker only: the value of opens it belongs to

    std::string databasePath;
    std::uint64_t pathGeneration = 0;   // counts setDatabaseFile calls, so a check is never stale
    std::atomic<bool> openPending { true };
    std::atomic<std::int64_t> writtenGroupCount { 0 };
    std::atomic<std::uint64_t> droppedAfterFailure { 0 };

    juce::SpinLock tunePushLock;   // two tuners may report groups: one pusher at a time
    mutable juce::SpinLock stampLock;
    StatsStampSettings stampSettings;

    juce::ChangeBroadcaster databaseOpened;

    std::mutex problemMutex;
    std::function<void (const juce::String&)> problemHandler;
    juce::StringArray undeliveredProblems;   // handed to the handler outside the store lock

    std::mutex drainedMutex;
    std::condition_variable drained;   // notified by the worker after a pass that emptied the rings

    std::mutex followUpMutex;
    std::vector<std::function<void()>> followUps;   // under followUpMutex, in the order asked for

    StreakValues streakValues;

    JUCE_DECLARE_NON_COPYABLE (StatsManager)
};
