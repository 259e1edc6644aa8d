#include "app/stats/StatsManager.h"

#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsDatabaseCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
    // A failed write is tried this often before its record is given up.
    constexpr int maxWriteAttempts = 3;
    // The pause before a failed write is tried again (a locked file, a full disk).
    constexpr int retryDelayMs = 500;
    // A write waits this long for the file (as the connection's 1 s busy time-out), in steps.
    constexpr int fileWaitStepMs = 10;
    constexpr int fileWaitSteps = 100;
}

//==============================================================================
class StatsManager::WorkThread final : public juce::Thread
{
public:
    explicit WorkThread (StatsManager& ownerToUse) : juce::Thread ("StatsWorkThread"), owner (ownerToUse) {}

    void run() override { owner.runWorkLoop(); }

private:
    StatsManager& owner;
};

//==============================================================================
StatsManager::StatsManager (Threading threadingToUse) : threading (threadingToUse)
{
    if (threading == Threading::workerThread)
    {
        worker = std::make_unique<WorkThread> (*this);
        worker->startThread();
    }
}

StatsManager::~StatsManager()
{
    if (worker != nullptr)
    {
        stopRequested = true;
        backgroundCheck.interrupt();
        worker->signalThreadShouldExit();
        wakeEvent.signal();
        worker->waitForThreadToExit (-1);   // never killed: it may hold the store lock
        worker.reset();
    }

    // The last session and tone groups are queued just before shutdown: write them.
    {
        const juce::ScopedLock sl (storeLock);
        drainRings (true);
    }

    auto waiting = takeFollowUps();
    runFollowUps (waiting);

    const juce::ScopedLock sl (storeLock);
    closeConnection();
}

//==============================================================================
bool StatsManager::setDatabaseFile (const std::string& path)
{
    {
        const juce::ScopedLock sl (storeLock);
        databasePath = path;
        ++pathGeneration;
        openPending = true;
    }

    if (threading == Threading::direct)
    {
        openIfPending();
        deliverProblems();
    }
    else
        wakeEvent.signal();   // never while holding the store lock

    return true;
}

void StatsManager::closeDatabase()
{
    const juce::ScopedLock sl (storeLock);
    closeConnection();
}

bool StatsManager::isDatabaseOpen() const
{
    const juce::ScopedLock sl (storeLock);
    return db.isOpen();
}

std::string StatsManager::getDatabasePath() const
{
    const juce::ScopedLock sl (storeLock);
    return databasePath;
}

void StatsManager::closeConnection()
{
    for (auto& s : statements)
        s.finalize();

    for (auto& s : own)
        s.finalize();

    noteDaySums.close();
    db.close();
    removeOpenMarker();
}

void StatsManager::removeOpenMarker()
{
    // A file found damaged keeps its marker: the next open runs the full check and moves it aside.
    if (openMarker != juce::File() && ! damageFound)
        openMarker.deleteFile();

    openMarker = juce::File();
    damageFound = false;
}

void StatsManager::openIfPending()
{
    std::string path;
    std::uint64_t generation = 0;

    {
        const juce::ScopedLock sl (storeLock);

        if (db.isOpen() || ! openPending || databasePath.empty())
            return;

        path = databasePath;
        generation = pathGeneration;
    }

    // Done outside the store lock so that queries meanwhile return at once (nothing is open
    // yet) instead of waiting.
    const auto depth = checkBeforeOpening (path);
    juce::String message;
    const auto verdict = StatsDatabaseCheck::checkAndMoveAside (path, message, depth);

    if (message.isNotEmpty())
        reportProblem (message);

    const juce::ScopedLock sl (storeLock);

    if (db.isOpen() || ! openPending || generation != pathGeneration)
        return;   // set again meanwhile (perhaps to a replaced file): the next pass checks it

    if (verdict != StatsDatabaseCheck::Verdict::unusable && ! openDatabase (path))
        reportProblem ("The practice statistics file " + juce::String (path)
                       + " could not be opened: " + juce::String (db.isOpen() ? db.errorMessage() : std::string ("cannot open file"))
                       + ". Statistics are kept in memory until it can be written.");

    if (db.isOpen())
        databaseOpened.sendChangeMessage();   // posted: no listener runs under the store lock

    backgroundCheckDue = depth == StatsDatabaseCheck::Depth::schema && verdict == StatsDatabaseCheck::Verdict::usable && db.isOpen();
    backgroundCheckYielded = false;
    backgroundCheckPath = path;
    backgroundCheckOpen = opens;
    openPending = false;
}

StatsDatabaseCheck::Depth StatsManager::checkBeforeOpening (const std::string& path) const
{
    // The quick check reads the whole file, and reading every index against its table as well
    // doubles that for a busy year: the full check runs only after the program was killed or
    // crashed with the file open. After a clean close the worker reads the pages once the file
    // is open; a direct store, without one, reads them first.
    if (StatsDatabaseCheck::openMarkerFor (path).existsAsFile())
        return StatsDatabaseCheck::Depth::full;

    return threading == Threading::workerThread ? StatsDatabaseCheck::Depth::schema : StatsDatabaseCheck::Depth::quick;
}

void StatsManager::runBackgroundCheckIfDue()
{
    if (! backgroundCheckDue)
        return;

    juce::String problem;
    const auto outcome = backgroundCheck.run (backgroundCheckPath, stopRequested, problem);

    // Given way to a write: tried again after a pause, when the worker has nothing else to do.
    backgroundCheckYielded = outcome == StatsBackgroundCheck::Outcome::interrupted;
    backgroundCheckDue = backgroundCheckYielded;

    if (outcome == StatsBackgroundCheck::Outcome::damaged)
        noteDamageFound (problem);
}

void StatsManager::noteDamageFound (const juce::String& problem)
{
    {
        const juce::ScopedLock sl (storeLock);

        if (! db.isOpen() || opens != backgroundCheckOpen)
            return;   // closed or replaced meanwhile: the file checked is no longer in use

        damageFound = true;
    }

    reportProblem (StatsDatabaseCheck::damageFoundWhileOpen (backgroundCheckPath, problem));
    deliverProblems();
}

int StatsManager::waitForTheFile (void* store, int attempts)
{
    // The background check's read lock would keep this write waiting for its whole length.
    static_cast<StatsManager*> (store)->backgroundCheck.interrupt();

    if (attempts >= fileWaitSteps)
        return 0;

    sqlite3_sleep (fileWaitStepMs);
    return 1;
}

bool StatsManager::openDatabase (const std::string& path)
{
    closeConnection();

    // Made before anything is written and removed only after a clean close: a kill or crash
    // in between leaves it for the next open to find.
    openMarker = StatsDatabaseCheck::openMarkerFor (path);

    if (openMarker != juce::File())
        openMarker.create();

    if (db.open (path) != SQLITE_OK)
    {
        removeOpenMarker();
        return false;
    }

    ++opens;

    if (threading == Threading::workerThread)
        sqlite3_busy_handler (db.get(), &StatsManager::waitForTheFile, this);

    bool ok = true;

    for (const char* create : StatsStatements::createTable)
        if (db.exec (create) != SQLITE_OK)
            ok = false;

    // An added column fails once it exists; that is expected and ignored.
    for (const auto& migration : StatsStatements::migrations)
        db.exec (migration.sql);

    for (std::size_t i = 0; i < statements.size(); ++i)
        if (statements[i].prepare (db.get(), *StatsStatements::preparedInOrder[i]) != SQLITE_OK)
            ok = false;

    // The store's own statements: narrower forms of the range queries, and the metronome
    // figures without joining every run with every earlier session (that join costs a second
    // for a month of a busy year and counts a session once per run in its share).
    for (std::size_t i = 0; i < own.size(); ++i)
        if (own[i].prepare (db.get(), *StatsStatements::ownInOrder[i]) != SQLITE_OK)
            ok = false;

    // Optional: without them (a read-only file, a full disk) note statistics read every note.
    // The worker builds them a chunk per pass; a direct store has no worker and builds them now.
    noteDaySums.open (db);

    if (threading == Threading::direct)
        finishNoteDaySums();

    if (! ok)
        juce::Logger::writeToLog ("Statistics: the database " + juce::String (path) + " opened incompletely: "
                                  + juce::String (db.errorMessage()));

    return ok;
}

bool StatsManager::exportDatabase (const juce::File& target)
{
    const juce::ScopedLock sl (storeLock);

    if (! db.isOpen())
        return false;

    const auto temporary = target.getSiblingFile (target.getFileName() + ".partial").getNonexistentSibling();
    bool ok = false;

    {
        SqliteConnection copy;

        if (copy.open (temporary.getFullPathName().toStdString()) == SQLITE_OK)
        {
            if (auto* backup = sqlite3_backup_init (copy.get(), "main", db.get(), "main"))
            {
                const int rc = sqlite3_backup_step (backup, -1);
                ok = rc == SQLITE_DONE;
                ok = sqlite3_backup_finish (backup) == SQLITE_OK && ok;
            }
        }
    }

    // rename() replaces the old copy in one step, so a crash leaves the old or the new one.
    ok = ok && std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;

    if (! ok)
        temporary.deleteFile();

    return ok;
}

bool StatsManager::waitUntilWritten (int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (juce::jmax (0, timeoutMs));
    std::unique_lock<std::mutex> lock (drainedMutex);

    if (! anyRecordQueued())
        return true;

    wakeWorkThread();
    return drained.wait_until (lock, deadline, [this] { return ! anyRecordQueued(); });
}

void StatsManager::signalDrained()
{
    // Taken after the pops, so a waiter that saw records queued is already waiting.
    {
        const std::lock_guard<std::mutex> lock (drainedMutex);
    }

    drained.notify_all();
}

void StatsManager::whenWritten (std::function<void()> followUp)
{
    if (followUp == nullptr)
        return;

    if (threading == Threading::direct)
    {
        followUp();
        return;
    }

    {
        const std::lock_guard<std::mutex> lock (followUpMutex);
        followUps.push_back (std::move (followUp));
    }

    wakeEvent.signal();
}

std::vector<std::function<void()>> StatsManager::takeFollowUps()
{
    const std::lock_guard<std::mutex> lock (followUpMutex);
    std::vector<std::function<void()>> taken;
    taken.swap (followUps);
    return taken;
}

void StatsManager::runFollowUps (std::vector<std::function<void()>>& waiting)
{
    for (auto& followUp : waiting)
        followUp();

    waiting.clear();
}

bool StatsManager::anyRecordQueued() const
{
    return tuneRing.pending() + toneRing.pending() + metronomeRing.pending() + sessionRing.pending()
           + recordingRing.pending() > 0;
}

//==============================================================================
void StatsManager::runWorkLoop()
{
    bool workLeft = true;

    while (! stopRequested)
    {
        if (! workLeft)
            wakeEvent.wait ((retryPending || backgroundCheckYielded) ? retryDelayMs : -1);

        if (stopRequested)
            break;

        openIfPending();

        // Taken before the pass: everything queued before they were asked for is drained in it.
        auto waiting = takeFollowUps();

        {
            const juce::ScopedLock sl (storeLock);
            retryPending = false;
            drainRings (false);
            workLeft = db.isOpen() && ! retryPending && anyRecordQueued();
        }

        // Under a lock of its own, so that queries and writes get in between chunks; the phase
        // is read without it, so a pass with no sums to build does not take it again.
        if (noteDaySums.isBuilding())
        {
            const juce::ScopedLock sl (storeLock);
            noteDaySums.buildChunk (db);
            workLeft = workLeft || noteDaySums.isBuilding();
        }

        if (! anyRecordQueued())
            signalDrained();

        reportRefusals();
        deliverProblems();

        if (retryPending && ! waiting.empty())
        {
            // A record they wait for is to be tried again: they go first at the next pass.
            const std::lock_guard<std::mutex> lock (followUpMutex);
            followUps.insert (followUps.begin(), std::make_move_iterator (waiting.begin()),
                              std::make_move_iterator (waiting.end()));
            waiting.clear();
        }

        runFollowUps (waiting);

        // Last, and only when the pass left nothing to do: what is queued meanwhile waits for it.
        if (! workLeft)
            runBackgroundCheckIfDue();
    }
}

bool StatsManager::drainRings (bool finalPass)
{
    // Records wait while nothing is open (before the first open, during an import).
    if (! db.isOpen())
    {
        if (finalPass && anyRecordQueued())
            juce::Logger::writeToLog ("Statistics: records queued at shutdown were not written: no database is open");

        return false;
    }

    bool ok = drainRing (tuneRing, tuneState, "tuning group", finalPass, [this] (const auto& r) { return writeTuneGroup (r); });
    ok = drainRing (toneRing, toneState, "tone group", finalPass, [this] (const auto& r) { return writeToneGenGroup (r); }) && ok;
    ok = drainRing (metronomeRing, metronomeState, "metronome run", finalPass, [this] (const auto& r) { return writeMetronomeUsage (r); }) && ok;
    ok = drainRing (sessionRing, sessionState, "session", finalPass, [this] (const auto& r) { return writeSession (r); }) && ok;
    ok = drainRing (recordingRing, recordingState, "recording", finalPass, [this] (const auto& r) { return writeRecordingStats (r); }) && ok;

    if (ok && failing)
    {
        failing = false;
        juce::Logger::writeToLog ("Statistics: writing works again");
    }

    return ok;
}

template <typename Record, typename Write>
bool StatsManager::drainRing (StatsRecordRing<Record>& ring, RingState& state, const char* kind, bool finalPass, Write write)
{
    // A failed record is not tried again at once, however often the worker is woken.
    if (state.headFailures > 0 && ! finalPass
        && (juce::int32) (juce::Time::getMillisecondCounter() - state.retryAtMs) < 0)
    {
        retryPending = true;
        return false;
    }

    // Only what is queued now: records pushed meanwhile wait for the next pass.
    for (auto n = ring.size(); n > 0; --n)
    {
        if (write (ring.front()))
        {
            state.headFailures = 0;
            ring.pop();
            continue;
        }

        noteWriteFailure (kind);

        if (! finalPass && ++state.headFailures < maxWriteAttempts)
        {
            state.retryAtMs = juce::Time::getMillisecondCounter() + (juce::uint32) retryDelayMs;
            retryPending = true;   // keep it, in order, for the next try
            return false;
        }

        state.headFailures = 0;
        ring.pop();
        droppedAfterFailure.fetch_add (1);
        juce::Logger::writeToLog ("Statistics: a " + juce::String (kind) + " record was dropped after "
                                  + juce::String (finalPass ? 1 : maxWriteAttempts) + " failed writes");
        return false;
    }

    return true;
}

void StatsManager::noteWriteFailure (const char* kind)
{
    const auto error = juce::String (lastWriteError.empty() ? db.errorMessage() : lastWriteError);
    lastWriteError.clear();
    juce::Logger::writeToLog ("Statistics: writing a " + juce::String (kind) + " failed: " + error);

    if (! failing)
    {
        failing = true;
        reportProblem ("Practice statistics could not be saved: " + error + ".");
    }
}

void StatsManager::reportRefusals()
{
    const auto refused = tuneRing.refusedCount() + toneRing.refusedCount() + metronomeRing.refusedCount()
                         + sessionRing.refusedCount() + recordingRing.refusedCount();

    if (refused != reportedRefusals)
    {
        juce::Logger::writeToLog ("Statistics: " + juce::String ((juce::int64) (refused - reportedRefusals))
                                  + " records were dropped: their queue was full");
        reportedRefusals = refused;
    }
}

void StatsManager::reportProblem (const juce::String& text)
{
    juce::Logger::writeToLog ("Statistics: " + text);
    const std::lock_guard<std::mutex> lock (problemMutex);
    undeliveredProblems.add (text);
}

void StatsManager::deliverProblems()
{
    std::function<void (const juce::String&)> handler;
    juce::StringArray texts;

    {
        const std::lock_guard<std::mutex> lock (problemMutex);
        handler = problemHandler;
        texts.swapWith (undeliveredProblems);
    }

    if (handler)
        for (const auto& text : texts)
            handler (text);
}

void StatsManager::setProblemHandler (std::function<void (const juce::String&)> handler)
{
    const std::lock_guard<std::mutex> lock (problemMutex);
    problemHandler = std::move (handler);
}

std::uint64_t StatsManager::getDroppedRecordCount() const
{
    return droppedAfterFailure.load() + tuneRing.refusedCount() + toneRing.refusedCount()
           + metronomeRing.refusedCount() + sessionRing.refusedCount() + recordingRing.refusedCount();
}

//==============================================================================
void StatsManager::setStampSettings (const StatsStampSettings& settings)
{
    const juce::SpinLock::ScopedLockType sl (stampLock);
    stampSettings = settings;
}

StatsStampSettings StatsManager::copyStampSettings() const
{
    const juce::SpinLock::ScopedLockType sl (stampLock);
    return stampSettings;
}

void StatsManager::handlePitchStats (TuneGroupRecord& record)
{
    const auto settings = copyStampSettings();

    record.timestamp = StatsCalendar::now();
    for (const auto& note : record.notes)
        record.timestamp = std::min (record.timestamp, note.timestamp);

    record.mode = settings.damp_mode;
    record.range = settings.rangeForMode();
    record.transpose = settings.transpose_note;
    record.output_type = 1;

    if (settings.has_temperament_store)
    {
        record.root_key = (std::int32_t) settings.key_note;
        record.temperament = settings.temperamentText();
    }

    if (threading == Threading::direct)
    {
        {
            const juce::ScopedLock sl (storeLock);
            if (! writeTuneGroup (record))
                noteWriteFailure ("tuning group");
        }

        deliverProblems();
        return;
    }

    {
        const juce::SpinLock::ScopedLockType sl (tunePushLock);
        tuneRing.push (record);
    }

    wakeEvent.signal();
}

void StatsManager::addToneGenGroup (ToneGenGroupRecord& record)
{
    const auto settings = copyStampSettings();

    record.timestamp = StatsCalendar::now();
    for (const auto& note : record.notes)
        record.timestamp = std::min (record.timestamp, note.timestamp);

    record.transpose = settings.transpose_note;
    record.root_key = (std::int32_t) settings.key_note;
    record.instrument = settings.patchname;
    record.output_type = 1;

    if (settings.has_temperament_store)
        record.temperament = settings.temperamentText();

    if (threading == Threading::direct)
    {
        {
            const juce::ScopedLock sl (storeLock);
            if (! writeToneGenGroup (record))
                noteWriteFailure ("tone group");
        }

        deliverProblems();
        return;
    }

    toneRing.push (record);
    wakeEvent.signal();
}

void StatsManager::addMetronomeUsage (const MetronomeUsageRecord& record)
{
    if (threading == Threading::direct)
    {
        {
            const juce::ScopedLock sl (storeLock);
            if (! writeMetronomeUsage (record))
                noteWriteFailure ("metronome run");
        }

        deliverProblems();
        return;
    }

    metronomeRing.push (record);
    wakeEvent.signal();
}

void StatsManager::addSession (const SessionRecord& record)
{
    if (threading == Threading::direct)
    {
        {
            const juce::ScopedLock sl (storeLock);
            if (! writeSession (record))
                noteWriteFailure ("session");
        }

        deliverProblems();
        return;
    }

    sessionRing.push (record);
    wakeEvent.signal();
}

void StatsManager::addRecordingStats (const RecordingStatsRecord& record)
{
    if (threading == Threading::direct)
    {
        {
            const juce::ScopedLock sl (storeLock);
            if (! writeRecordingStats (record))
                noteWriteFailure ("recording");
        }

        deliverProblems();
        return;
    }

    recordingRing.push (record);
    wakeEvent.signal();
}

void StatsManager::wakeWorkThread()
{
    wakeEvent.signal();
}

void StatsManager::finishNoteDaySums()
{
    while (noteDaySums.isBuilding())
        noteDaySums.buildChunk (db);
}

SqliteStatement* StatsManager::statement (StatsStatements::Prepared which)
{
    auto& s = statements[(std::size_t) which];
    return (db.isOpen() && s) ? &s : nullptr;
}

SqliteStatement* StatsManager::statement (StatsStatements::Own which)
{
    auto& s = own[(std::size_t) which];
    return (db.isOpen() && s) ? &s : nullptr;
}
