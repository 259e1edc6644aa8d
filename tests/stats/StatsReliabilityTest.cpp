/*
 * Puts the statistics store through killed writers, unusable files, locks, failing records, a full
 * queue and changes of path, and checks that nothing is lost without a report. With its worker
 * running, the store is given a path, the test waits for it to open or to finish writing, and then
 * reads the file over a connection of its own. Problems arrive through a handler and are collected
 * in a log. Much of the later half turns on a marker file: it exists while the database is open,
 * goes away on a clean close, and if found at the next open calls for the full check before use.
 */
#include "StatsTestSupport.h"

#include "app/stats/StatsBackgroundCheck.h"
#include "app/stats/StatsDatabaseCheck.h"

#include <set>

namespace
{
    // Checks the condition every 5 ms. Only the sleeping is counted, so a slow condition stretches
    // the limit. The final check after the loop catches a condition that came true during the last
    // sleep.
    bool waitFor (const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        for (int waited = 0; waited < timeoutMs; waited += 5)
        {
            if (condition())
                return true;

            juce::Thread::sleep (5);
        }

        return condition();
    }

    /** A statistics file in a folder of its own, named after a table case, with the names the
        store derives from it. */
    struct CaseFile
    {
        // Makes only the folder and leaves the database file to the test. Spaces in the case name
        // become underscores, so "closed cleanly" gives the folder closed_cleanly.
        explicit CaseFile (const char* caseName)
            : dir (makeScratchFolder().getChildFile (juce::String (caseName).replaceCharacter (' ', '_'))),
              file (dir.getChildFile (".stats.db")),
              path (file.getFullPathName().toStdString()),
              marker (StatsDatabaseCheck::openMarkerFor (path))
        {
            dir.createDirectory();
        }

        // The part of the name after the dash is left open, so the search uses a wildcard and
        // counts every file moved aside in this folder.
        juce::Array<juce::File> filesMovedAside() const
        {
            return dir.findChildFiles (juce::File::findFiles, false, ".stats.db.unreadable-*");
        }

        // The order matters twice: each member is initialised from the ones before it, and the
        // tests unpack the struct by position as dir, file, path, marker.
        const juce::File dir, file;
        const std::string path;
        const juce::File marker;
    };

    // The handler may be called on the store's worker while the test polls the size, so each
    // access takes the lock. The mutex rules out copying, so the tests pass a lambda that refers
    // to the log. They declare the log before the store, so that it outlives the store and its
    // last report.
    struct ProblemLog
    {
        void operator() (const juce::String& text)
        {
            const std::lock_guard<std::mutex> lock (mutex);
            texts.add (text);
        }

        int size() { const std::lock_guard<std::mutex> lock (mutex); return texts.size(); }
        // JUCE returns an empty string for an index out of range, so this also works in failure
        // messages while nothing has been logged.
        juce::String first() { const std::lock_guard<std::mutex> lock (mutex); return texts[0]; }

        std::mutex mutex;
        juce::StringArray texts;
    };
}

TEST (StatsReliability, KilledWhileWritingGroupsLeavesASoundFileWithEveryCommittedGroup)
{
    const auto file = makeScratchFolder().getChildFile (".stats.db");
    const auto path = file.getFullPathName().toStdString();
    // The child writes without end, so the kill can hit it at any point, in the middle of a
    // transaction too.
    KilledChild writer ([&path] (KilledChild& self)
    {
        StatsManager store (StatsManager::Threading::direct);
        store.setDatabaseFile (path);

        for (std::int32_t i = 0;; ++i)
        {
            auto group = makeTuneGroup (1.0e9 + i, 20);
            group.duration = (float) i;   // marks the group
            store.handlePitchStats (group);

            // Written means committed: only then is it announced.
            if (store.getWrittenGroupCount() == i + 1)
                self.report (i);
        }
    });
    ASSERT_TRUE (writer.isStarted());

    std::set<std::int32_t> committed;
    std::int32_t marker;

    // Sixty announced groups make sure that the kill comes after a good deal of writing and not
    // during the opening.
    while (committed.size() < 60 && writer.readReport (marker))
        committed.insert (marker);

    EXPECT_TRUE (writer.killAndWait());

    // Reports sent before the kill can still be waiting to be read. They stand for committed
    // groups, and without them the upper bound on the stored groups below would be too low.
    while (writer.readReport (marker))
        committed.insert (marker);

    ASSERT_GE (committed.size(), 60u);

    ProblemLog problems;
    StatsManager store (StatsManager::Threading::direct);
    store.setProblemHandler ([&] (const juce::String& text) { problems (text); });
    store.setDatabaseFile (path);
    ASSERT_TRUE (store.isDatabaseOpen());
    // SQLite undoes an unfinished transaction when the file is next opened. A problem here would
    // mean that the store took a normal crash for damage.
    EXPECT_EQ (problems.size(), 0) << problems.first();   // not moved aside

    DbReader db (file);
    EXPECT_EQ (db.text ("PRAGMA integrity_check;"), "ok");

    SqliteStatement s;
    ASSERT_EQ (s.prepare (db.connection.get(), "SELECT duration FROM tunegroup_history"), SQLITE_OK);
    std::set<std::int32_t> stored;

    while (s.step() == SQLITE_ROW)
        stored.insert ((std::int32_t) s.columnDouble (0));

    for (auto i : committed)
        EXPECT_EQ (stored.count (i), 1u) << "group " << i;

    EXPECT_LE (stored.size(), committed.size() + 1);   // at most the one not yet announced
    // No group is stored without all its notes.
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM (SELECT groupid, COUNT(*) AS c FROM note_history GROUP BY groupid HAVING c != 20)"), 0);
    // Together with the query above this rules out both halves of a torn write: a group with only
    // some of its 20 notes, and a group with none.
    EXPECT_EQ (db.integer ("SELECT COUNT(DISTINCT groupid) FROM note_history"), (std::int64_t) stored.size());
}

namespace
{
    // Files the store must refuse; both checks share them.
    struct UnusableFile
    {
        const char* name;
        std::function<void (const juce::File&)> make;
        bool foundByReadingPages = false;   // after a clean close the worker reads them once the file is open
    };

    const UnusableFile unusableFiles[] = {
        { "not a database", [] (const juce::File& f) { f.replaceWithText ("These are my practice notes, not a database."); } },
        { "a trigger in the schema", [] (const juce::File& f)
          {
              SqliteConnection c;
              c.open (f.getFullPathName().toStdString());
              c.exec ("CREATE TABLE sessions ( id integer PRIMARY KEY, timestamp integer, duration real );");
              // The trigger would delete every session as soon as the store adds it. The file is
              // sound as far as SQLite can tell, so only a look at the schema finds this.
              c.exec ("CREATE TRIGGER wipe AFTER INSERT ON sessions BEGIN DELETE FROM sessions; END;");
          } },
        { "one of our tables without a column the store reads", [] (const juce::File& f)
          {
              SqliteConnection c;
              c.open (f.getFullPathName().toStdString());
              c.exec ("CREATE TABLE note_history ( id integer PRIMARY KEY, groupid integer, note integer, avg_offset real, "
                      "avg_abs_offset real, duration real, stdev real, timestamp real, in_tune_ratio real, out_tune_ratio real );");
          } },
        { "a schema format newer than SQLite knows", [] (const juce::File& f)
          {
              {
                  // The inner block closes the connection before the bytes are read and replaced,
                  // so SQLite has finished with the file by then.
                  SqliteConnection c;
                  c.open (f.getFullPathName().toStdString());
                  c.exec ("CREATE TABLE sessions ( id integer PRIMARY KEY, timestamp integer, duration real );");
              }
              juce::MemoryBlock bytes;
              f.loadFileAsData (bytes);
              // The number takes four bytes from offset 44, highest byte first, so byte 47 alone
              // sets it to 20.
              static_cast<char*> (bytes.getData())[47] = 20;   // the header's schema format number
              f.replaceWithData (bytes.getData(), bytes.getSize());
          } },
        { "a write version newer than SQLite knows", [] (const juce::File& f)
          {
              {
                  SqliteConnection c;
                  c.open (f.getFullPathName().toStdString());
                  c.exec ("CREATE TABLE sessions ( id integer PRIMARY KEY, timestamp integer, duration real );");
              }
              juce::MemoryBlock bytes;
              f.loadFileAsData (bytes);
              static_cast<char*> (bytes.getData())[18] = 65;   // SQLite then reads it but never writes it
              f.replaceWithData (bytes.getData(), bytes.getSize());
          } },
        { "another program's tables", [] (const juce::File& f)
          {
              SqliteConnection c;
              c.open (f.getFullPathName().toStdString());
              // A sound database that belongs to something else: the store must neither add its
              // tables to it nor throw it away.
              c.exec ("CREATE TABLE contacts ( id integer PRIMARY KEY, name text );");
          } },
        { "damaged pages", [] (const juce::File& f)
          {
              {
                  SqliteConnection c;
                  c.open (f.getFullPathName().toStdString());
                  c.exec ("CREATE TABLE sessions ( id integer PRIMARY KEY, timestamp integer, duration real );");
                  // Three thousand rows spread the table over enough pages for the damage below to
                  // hit its data.
                  c.exec ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "INSERT INTO sessions (timestamp, duration) SELECT i, i FROM n;");
              }
              juce::MemoryBlock bytes;
              f.loadFileAsData (bytes);
              // With pages of 4096 bytes this overwrites the second page from its byte 100 on and
              // the whole third page. The first page, with the file header and the schema, stays
              // intact, so the file still opens and the damage shows only when pages are read.
              for (size_t i = 4096 + 100; i < 4096 * 3; ++i)
                  static_cast<char*> (bytes.getData())[i] = (char) (i * 7);
              f.replaceWithData (bytes.getData(), bytes.getSize());
          }, true },
    };
}

// Each file has to survive byte for byte under another name, be reported exactly once and leave
// its place to a working new file.
TEST (StatsReliability, AnUnusableFileIsMovedAsideUntouchedAndAFreshOneStarted)
{
    for (const auto& c : unusableFiles)
    {
        SCOPED_TRACE (c.name);
        const CaseFile caseFile (c.name);
        const auto& file = caseFile.file;
        c.make (file);
        // The copy is taken before the store sees the file, so the comparison below also notices a
        // change made while it was being checked.
        juce::MemoryBlock original;
        file.loadFileAsData (original);

        // Left open by a killed program, so that it is checked before use.
        if (c.foundByReadingPages)
            caseFile.marker.create();

        ProblemLog problems;
        StatsManager store;
        store.setProblemHandler ([&] (const juce::String& text) { problems (text); });
        store.setDatabaseFile (file.getFullPathName().toStdString());
        // The new file being open and the report having arrived are separate events on another
        // thread, so the wait covers both.
        ASSERT_TRUE (waitFor ([&] { return store.isDatabaseOpen() && problems.size() > 0; }));
        ASSERT_EQ (problems.size(), 1);
        EXPECT_TRUE (problems.first().contains ("was kept as")) << problems.first();

        const auto aside = caseFile.filesMovedAside();
        ASSERT_EQ (aside.size(), 1);
        juce::MemoryBlock kept;
        aside[0].loadFileAsData (kept);
        EXPECT_TRUE (kept == original);

        // The fresh file takes records.
        SessionRecord session;
        session.timestamp = 1.0e9;
        store.addSession (session);
        ASSERT_TRUE (store.waitUntilWritten (5000));
        store.closeDatabase();

        DbReader db (file);
        EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM sessions"), 1);
        // The new file starts from the store's own schema and takes over nothing from the refused
        // one, the trigger included.
        EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"), 0);
    }
}

// A file with only foreign tables is refused, but extra tables and indexes beside the store's own
// are no reason to refuse it. Otherwise going back to an older program would cost the user the
// history.
TEST (StatsReliability, ANewerVersionsExtraTablesAndIndexesAreAccepted)
{
    const auto file = makeScratchFolder().getChildFile (".stats.db");

    {
        StatsManager store (StatsManager::Threading::direct);
        store.setDatabaseFile (file.getFullPathName().toStdString());
        store.addSession ({});
        DbReader newer (file);
        ASSERT_EQ (newer.connection.exec ("CREATE TABLE practice_goals ( id integer PRIMARY KEY, kind integer );"), SQLITE_OK);
        ASSERT_EQ (newer.connection.exec ("CREATE INDEX idx_sessions_duration ON sessions (duration);"), SQLITE_OK);
    }

    ProblemLog problems;
    StatsManager store (StatsManager::Threading::direct);
    store.setProblemHandler ([&] (const juce::String& text) { problems (text); });
    store.setDatabaseFile (file.getFullPathName().toStdString());
    EXPECT_EQ (problems.size(), 0);
    SessionTotals totals;
    ASSERT_TRUE (store.getSessionTotalsForRange (0, 0, totals));
    // The session from before is still there, so the file was used and not replaced by a fresh
    // one.
    EXPECT_EQ (totals.session_count, 1);
}

TEST (StatsReliability, AWriteBlockedByALockIsReportedAndWrittenOnceTheLockGoes)
{
    const auto file = makeScratchFolder().getChildFile (".stats.db");
    ProblemLog problems;
    StatsManager store;
    store.setProblemHandler ([&] (const juce::String& text) { problems (text); });
    store.setDatabaseFile (file.getFullPathName().toStdString());
    ASSERT_TRUE (waitFor ([&] { return store.isDatabaseOpen(); }));

    // Another running copy of the program holds the file.
    DbReader other (file);
    // An exclusive transaction keeps other connections from writing until it ends.
    ASSERT_EQ (other.connection.exec ("BEGIN EXCLUSIVE;"), SQLITE_OK);

    auto group = makeTuneGroup (1.0e9, 20);
    store.handlePitchStats (group);

    ASSERT_TRUE (waitFor ([&] { return problems.size() > 0; }));
    EXPECT_TRUE (problems.first().contains ("could not be saved")) << problems.first();
    EXPECT_EQ (store.getWrittenGroupCount(), 0);

    ASSERT_EQ (other.connection.exec ("COMMIT;"), SQLITE_OK);
    ASSERT_TRUE (store.waitUntilWritten (5000));
    EXPECT_EQ (store.getWrittenGroupCount(), 1);
    // A lock is a passing obstacle: the group stays queued and is tried again, and it is not
    // counted as dropped. The next test shows the other outcome, for a record that cannot succeed.
    EXPECT_EQ (store.getDroppedRecordCount(), 0u);
}

TEST (StatsReliability, ARecordThatKeepsFailingIsDroppedAndCountedWhileOthersAreWritten)
{
    const auto file = makeScratchFolder().getChildFile (".stats.db");
    StatsManager store;
    store.setDatabaseFile (file.getFullPathName().toStdString());
    ASSERT_TRUE (waitFor ([&] { return store.isDatabaseOpen(); }));

    {
        DbReader other (file);
        // Every later insert into this table must fail, however often it is tried. The block ends
        // the second connection first, so that no lock plays a part.
        ASSERT_EQ (other.connection.exec ("DROP TABLE recording_stats;"), SQLITE_OK);
    }

    store.addRecordingStats ({ 1.0e9, 30.0, 0 });
    SessionRecord session;
    session.timestamp = 1.0e9;
    store.addSession (session);

    // The wait also ends when a record is given up, so a hopeless one cannot hold it until the
    // timeout. The session queued behind it still gets written.
    ASSERT_TRUE (store.waitUntilWritten (5000));
    EXPECT_EQ (store.getDroppedRecordCount(), 1u);

    SessionTotals totals;
    ASSERT_TRUE (store.getSessionTotalsForRange (0, 0, totals));
    EXPECT_EQ (totals.session_count, 1);
}

// The ring takes 32 records and, once full, turns the new one away instead of overwriting the
// oldest.
TEST (StatsReliability, AFullRingRefusesTheThirtyThirdRecordAndKeepsTheFirstInOrder)
{
    const auto file = makeScratchFolder().getChildFile (".stats.db");
    StatsManager store;

    // Nothing is open yet, so nothing drains.
    for (int i = 0; i < 33; ++i)
    {
        auto group = makeTuneGroup (1.0e9 + i, 2);
        // Durations count from 0 and row ids from 1, so in the right order each row has duration =
        // id - 1. The largest stored value, 31, shows that the refused record was the last one,
        // marked 32.
        group.duration = (float) i;
        store.handlePitchStats (group);
    }

    EXPECT_EQ (store.getDroppedRecordCount(), 1u);
    store.setDatabaseFile (file.getFullPathName().toStdString());
    ASSERT_TRUE (store.waitUntilWritten (5000));
    EXPECT_EQ (store.getWrittenGroupCount(), 32);

    DbReader db (file);
    EXPECT_EQ (db.integer ("SELECT COUNT(*) FROM tunegroup_history WHERE duration != id - 1"), 0);
    EXPECT_EQ (db.integer ("SELECT MAX(duration) FROM tunegroup_history"), 31);
}

// Records belong to whichever file is open when they are written, not to the one that was open or
// named when they were queued.
TEST (StatsReliability, RecordsQueuedWhileClosedGoToTheNextFileAndShutdownWritesTheRest)
{
    const auto dir = makeScratchFolder();
    const auto first = dir.getChildFile ("first.db");
    const auto second = dir.getChildFile ("second.db");

    {
        StatsManager store;
        store.setDatabaseFile (first.getFullPathName().toStdString());
        ASSERT_TRUE (waitFor ([&] { return store.isDatabaseOpen(); }));

        // A new path while a file is open changes nothing yet.
        store.setDatabaseFile (second.getFullPathName().toStdString());
        store.addRecordingStats ({ 1.0e9, 10.0, 0 });
        ASSERT_TRUE (store.waitUntilWritten (5000));
        EXPECT_FALSE (second.exists());

        // An import: close, replace, point at the new file.
        store.closeDatabase();
        SessionRecord session;
        session.timestamp = 1.0e9;
        // No file is open at this point. The session waits in the queue and is written once the
        // second file opens.
        store.addSession (session);
        store.setDatabaseFile (second.getFullPathName().toStdString());
        ASSERT_TRUE (store.waitUntilWritten (5000));

        // Queued right before the store goes: still written.
        for (int i = 0; i < 5; ++i)
            store.addRecordingStats ({ 1.0e9 + i, 10.0, 1 });
    }

    DbReader a (first), b (second);
    EXPECT_EQ (a.integer ("SELECT COUNT(*) FROM recording_stats"), 1);
    EXPECT_EQ (a.integer ("SELECT COUNT(*) FROM sessions"), 0);
    EXPECT_EQ (b.integer ("SELECT COUNT(*) FROM sessions"), 1);
    EXPECT_EQ (b.integer ("SELECT COUNT(*) FROM recording_stats"), 5);
}

TEST (StatsReliability, ExportWritesAConsistentCopy)
{
    const auto dir = makeScratchFolder();
    const auto file = dir.getChildFile (".stats.db");
    const auto target = dir.getChildFile ("export.db");
    // An earlier export at the target must be replaced, not reported as an obstacle.
    target.replaceWithText ("an older export");

    StatsManager store;
    store.setDatabaseFile (file.getFullPathName().toStdString());

    for (int i = 0; i < 10; ++i)
    {
        auto group = makeTuneGroup (1.0e9 + i, 20);
        store.handlePitchStats (group);
    }

    ASSERT_TRUE (store.waitUntilWritten (5000));
    ASSERT_TRUE (store.exportDatabase (target));
    // A target in a folder that does not exist gives false, and the store goes on working.
    EXPECT_FALSE (store.exportDatabase (dir.getChildFile ("missing/folder/export.db")));

    DbReader copy (target);
    EXPECT_EQ (copy.text ("PRAGMA integrity_check;"), "ok");
    EXPECT_EQ (copy.integer ("SELECT COUNT(*) FROM tunegroup_history"), 10);
    EXPECT_EQ (copy.integer ("SELECT COUNT(*) FROM note_history"), 200);
    // No temporary file may stay beside the target once the export is done.
    EXPECT_EQ (dir.findChildFiles (juce::File::findFiles, false, "*.partial*").size(), 0);
}

namespace
{
    /** A statistics file with an index that no longer matches its table: its pages and rows
        are sound, so only the full check, which reads every index against its table, finds
        it. Closed cleanly by the store that made it. */
    void writeIndexOutOfStep (const juce::File& file)
    {
        {
            StatsManager store (StatsManager::Threading::direct);
            store.setDatabaseFile (file.getFullPathName().toStdString());

            for (int i = 0; i < 3; ++i)
            {
                SessionRecord session;
                session.timestamp = 1.0e9 + 86400.0 * i;
                session.duration = 60.0 + i;
                store.addSession (session);
            }
        }

        DbReader db (file);
        ASSERT_EQ (db.connection.exec ("CREATE INDEX idx_sessions_duration ON sessions (duration);"), SQLITE_OK);
        // SQLite's defensive mode forbids direct edits of the schema table, so it is switched off
        // for this connection before writable_schema is turned on.
        sqlite3_db_config (db.connection.get(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        ASSERT_EQ (db.connection.exec ("PRAGMA writable_schema = ON;"), SQLITE_OK);
        // The index was filled with durations (60, 61, 62), but its definition now names the
        // timestamp. Whoever opens the file next reads the new definition and finds entries that
        // match no row.
        ASSERT_EQ (db.connection.exec ("UPDATE sqlite_master SET sql = 'CREATE INDEX idx_sessions_duration ON sessions (timestamp)' "
                                       "WHERE name = 'idx_sessions_duration';"), SQLITE_OK) << db.connection.errorMessage();
    }

    void openAndCloseCleanly (const juce::File& file)
    {
        StatsManager store (StatsManager::Threading::direct);
        store.setDatabaseFile (file.getFullPathName().toStdString());
    }

    /** Opens the file in a child process that is killed while it holds the file open. */
    void openAndGetKilled (const juce::File& file)
    {
        KilledChild holder ([&file] (KilledChild& self)
        {
            StatsManager store (StatsManager::Threading::direct);
            store.setDatabaseFile (file.getFullPathName().toStdString());
            const char opened = store.isDatabaseOpen() ? 1 : 0;
            // Reporting only after the open makes sure that the kill comes while the file is held.
            // Both ends use a char, so that they agree on the size of the message.
            self.report (opened);

            // The child stays here until it is killed, so the store's destructor does not run and
            // the marker stays behind.
            for (;;)
                pause();
        });
        ASSERT_TRUE (holder.isStarted());

        char opened = 0;
        EXPECT_TRUE (holder.readReport (opened));
        EXPECT_EQ (opened, 1);
        EXPECT_TRUE (holder.killAndWait());
    }
}

// Shows that the two depths really differ, which the next test relies on to tell from the outcome
// which one the store chose.
TEST (StatsReliability, OnlyTheFullCheckReadsTheIndexesAgainstTheirTables)
{
    const auto file = makeScratchFolder().getChildFile (".stats.db");
    writeIndexOutOfStep (file);
    const auto path = file.getFullPathName().toStdString();

    EXPECT_TRUE (StatsDatabaseCheck::findProblem (path, StatsDatabaseCheck::Depth::quick).isEmpty());
    EXPECT_TRUE (StatsDatabaseCheck::findProblem (path, StatsDatabaseCheck::Depth::full).startsWith ("it is damaged ("))
        << StatsDatabaseCheck::findProblem (path, StatsDatabaseCheck::Depth::full);
}

// The store has no call that tells which check it ran. The index out of step gives it away: the
// full check moves the file aside, the quick one leaves it in place.
TEST (StatsReliability, AFileLeftOpenByAKilledProgramGetsTheFullCheckAndACleanlyClosedOneTheQuickOne)
{
    struct Case
    {
        const char* name;
        void (*lastRun) (const juce::File&);
        bool markerLeft;
        bool movedAside;   // the full check finds the index out of step; the quick one lets it through
    };

    const Case cases[] = {
        { "closed cleanly", openAndCloseCleanly, false, false },
        { "killed while open", openAndGetKilled, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const CaseFile caseFile (c.name);
        const auto& [dir, file, path, marker] = caseFile;
        writeIndexOutOfStep (file);
        // This run follows a clean close, so it gets the quick check and opens the file in both
        // cases. Only the way it ends differs.
        c.lastRun (file);
        EXPECT_EQ (marker.existsAsFile(), c.markerLeft);

        // Read after the last run, since that run may itself have written to the file.
        juce::MemoryBlock original;
        file.loadFileAsData (original);

        {
            ProblemLog problems;
            StatsManager store (StatsManager::Threading::direct);
            store.setProblemHandler ([&] (const juce::String& text) { problems (text); });
            store.setDatabaseFile (path);
            ASSERT_TRUE (store.isDatabaseOpen());
            EXPECT_TRUE (marker.existsAsFile());
            EXPECT_EQ (problems.size(), c.movedAside ? 1 : 0) << problems.first();

            if (c.movedAside)
            {
                EXPECT_TRUE (problems.first().contains ("could not be used (it is damaged (")) << problems.first();
            }
        }

        // Whatever the last run left behind, a clean close removes the marker, so one crash leads
        // to one full check and not to one at every start.
        EXPECT_FALSE (marker.exists());   // closed cleanly this time
        const auto aside = caseFile.filesMovedAside();
        ASSERT_EQ (aside.size(), c.movedAside ? 1 : 0);

        if (c.movedAside)
        {
            juce::MemoryBlock kept;
            aside[0].loadFileAsData (kept);
            EXPECT_TRUE (kept == original);
        }
    }
}

// The reason must not depend on how the last run ended, so both depths have to give the same
// words. Damaged pages are among these files: the quick depth does find them, unlike an index out
// of step with its table.
TEST (StatsReliability, TheQuickCheckRefusesEveryUnusableFileWithTheFullChecksReason)
{
    for (const auto& c : unusableFiles)
    {
        SCOPED_TRACE (c.name);
        const CaseFile caseFile (c.name);
        c.make (caseFile.file);
        const auto& path = caseFile.path;

        const auto quick = StatsDatabaseCheck::findProblem (path, StatsDatabaseCheck::Depth::quick);
        EXPECT_TRUE (quick.isNotEmpty());
        EXPECT_EQ (quick, StatsDatabaseCheck::findProblem (path, StatsDatabaseCheck::Depth::full));
    }
}

namespace
{
    /** A small statistics file the store wrote and closed cleanly, with pages damaged
        afterwards: only a check that reads the pages finds it. */
    void writeDamagedPages (const juce::File& file)
    {
        {
            StatsManager store (StatsManager::Threading::direct);
            store.setDatabaseFile (file.getFullPathName().toStdString());
            // One group, so that a test can tell by the count whether it is looking at this file
            // (1) or at a fresh one (0).
            auto group = makeTuneGroup (1.0e9, 20);
            store.handlePitchStats (group);
        }

        {
            DbReader db (file);
            ASSERT_EQ (db.connection.exec ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                           "INSERT INTO sessions (timestamp, duration) SELECT 1000000000 + i, i FROM n;"), SQLITE_OK);
        }

        // The rows added last fill the last pages of the file.
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        // The damage reaches back three pages from the end. More than eight pages in total keep it
        // well away from the schema and the group at the front.
        ASSERT_GT (bytes.getSize(), (size_t) 4096 * 8);

        // Overwrites the third page from the end, except for its first 100 bytes, and the whole
        // second-last page. The last page is left as it is.
        for (size_t i = bytes.getSize() - 4096 * 3 + 100; i < bytes.getSize() - 4096; ++i)
            static_cast<char*> (bytes.getData())[i] = (char) (i * 7);

        file.replaceWithData (bytes.getData(), bytes.getSize());
    }

}

// Reading all pages takes time, so after a clean close the file is used first and read later.
// Damage found then cannot move a file that is in use: it is reported, and the marker is kept for
// the next open to act on.
TEST (StatsReliability, ACleanlyClosedFileIsUsedAtOnceAndDamageFoundLaterMovesItAsideAtTheNextOpen)
{
    struct Case
    {
        const char* name;
        bool markerLeft;
    };

    const Case cases[] = {
        { "closed cleanly", false },
        { "killed while open", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const CaseFile caseFile (c.name);
        const auto& [dir, file, path, marker] = caseFile;
        writeDamagedPages (file);

        if (c.markerLeft)
            marker.create();

        {
            ProblemLog problems;
            StatsManager store;
            store.setProblemHandler ([&] (const juce::String& text) { problems (text); });
            store.setDatabaseFile (path);
            ASSERT_TRUE (waitFor ([&] { return store.isDatabaseOpen(); }));

            // Left open: checked in full before use, as ever. Closed cleanly: in use before any
            // check read its pages.
            EXPECT_EQ (caseFile.filesMovedAside().size(), c.markerLeft ? 1 : 0);
            TuneHistorySummary summary;
            ASSERT_TRUE (store.getTuneSummaryForRange (0, 0, summary));
            // The fresh file has no groups. The damaged one still gives its single group, because
            // the damage lies in other pages.
            EXPECT_EQ (summary.group_count, c.markerLeft ? 0 : 1);

            ASSERT_TRUE (waitFor ([&] { return problems.size() > 0; }));
            EXPECT_EQ (problems.size(), 1);
            // The wording differs with the outcome: "could not be used" for a file already moved
            // aside, "cannot be used" for one that is still open and will be moved later.
            EXPECT_TRUE (problems.first().contains (c.markerLeft ? "could not be used (it is damaged" : "cannot be used (it is damaged")) << problems.first();
            EXPECT_EQ (problems.first().contains ("at the next start"), ! c.markerLeft) << problems.first();
        }

        // The damaged file keeps its marker, so that the next open checks it in full.
        EXPECT_EQ (marker.existsAsFile(), ! c.markerLeft);
        EXPECT_EQ (caseFile.filesMovedAside().size(), c.markerLeft ? 1 : 0);

        // With the marker left, the file has already been replaced, so there is no second step to
        // follow.
        if (c.markerLeft)
            continue;

        // The store has had the file open in the meantime and may have written to it, so the bytes
        // to compare with are those just before the next open.
        juce::MemoryBlock beforeNextOpen;
        file.loadFileAsData (beforeNextOpen);

        {
            ProblemLog problems;
            StatsManager store;
            store.setProblemHandler ([&] (const juce::String& text) { problems (text); });
            store.setDatabaseFile (path);
            // Now the kept marker leads to the full check before use, and the file is moved aside
            // with its own report.
            ASSERT_TRUE (waitFor ([&] { return store.isDatabaseOpen() && problems.size() > 0; }));
            EXPECT_TRUE (problems.first().contains ("could not be used (it is damaged")) << problems.first();
            EXPECT_TRUE (problems.first().contains ("was kept as")) << problems.first();
        }

        EXPECT_FALSE (marker.exists());
        const auto aside = caseFile.filesMovedAside();
        ASSERT_EQ (aside.size(), 1);
        juce::MemoryBlock kept;
        aside[0].loadFileAsData (kept);
        EXPECT_TRUE (kept == beforeNextOpen);
    }
}

TEST (StatsReliability, TheBackgroundCheckFindsDamagedPagesAndGivesUpWhenTheStoreStops)
{
    struct Case
    {
        const char* name;
        bool damaged, stopped;
        StatsBackgroundCheck::Outcome expected;
    };

    const Case cases[] = {
        { "sound", false, false, StatsBackgroundCheck::Outcome::nothingFound },
        { "damaged pages", true, false, StatsBackgroundCheck::Outcome::damaged },
        { "the store stops", true, true, StatsBackgroundCheck::Outcome::interrupted },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const CaseFile caseFile (c.name);
        const auto& file = caseFile.file;

        if (c.damaged)
            writeDamagedPages (file);
        else
            openAndCloseCleanly (file);

        juce::MemoryBlock original;
        file.loadFileAsData (original);

        StatsBackgroundCheck check;
        // The flag is set before the run begins, so the result does not depend on timing.
        const std::atomic<bool> stop { c.stopped };
        juce::String problem;
        EXPECT_EQ (check.run (file.getFullPathName().toStdString(), stop, problem), c.expected);
        // The reason is filled in only for the damaged outcome. An interrupted run must not leave
        // text that could be shown as a finding.
        EXPECT_EQ (problem.startsWith ("it is damaged"), c.expected == StatsBackgroundCheck::Outcome::damaged) << problem;

        juce::MemoryBlock after;
        file.loadFileAsData (after);
        EXPECT_TRUE (after == original);   // read only
    }
}
