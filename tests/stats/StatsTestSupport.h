#pragma once

#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsManager.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include "support/TestScratch.h"

/** A fresh folder per test below the program's scratch folder. */
inline juce::File makeScratchFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = zvtest::testScratch()
                   .getChildFile (juce::String (info->test_suite_name()).replaceCharacter ('/', '_'))
                   .getChildFile (juce::String (info->name()).replaceCharacter ('/', '_'));
    dir.deleteRecursively();
    dir.createDirectory();
    return dir;
}

/** Reads a database file on a connection of its own. */
struct DbReader
{
    explicit DbReader (const juce::File& file) { EXPECT_EQ (connection.open (file.getFullPathName().toStdString()), SQLITE_OK); }

    std::int64_t integer (const char* sql)
    {
        SqliteStatement s;
        EXPECT_EQ (s.prepare (connection.get(), sql), SQLITE_OK) << sql << ": " << connection.errorMessage();
        return s.step() == SQLITE_ROW ? s.columnInt64 (0) : -999;
    }

    std::string text (const char* sql)
    {
        SqliteStatement s;
        EXPECT_EQ (s.prepare (connection.get(), sql), SQLITE_OK) << sql << ": " << connection.errorMessage();
        return s.step() == SQLITE_ROW ? s.columnText (0) : std::string ("<no row>");
    }

    SqliteConnection connection;
};

/** Sets TZ for the test's life and restores the previous zone. */
struct ScopedTimeZone
{
    explicit ScopedTimeZone (const char* zone)
    {
        if (const char* old = std::getenv ("TZ"))
            previous = old, hadPrevious = true;

        setenv ("TZ", zone, 1);
        tzset();
    }

    ~ScopedTimeZone()
    {
        if (hadPrevious)
            setenv ("TZ", previous.c_str(), 1);
        else
            unsetenv ("TZ");

        tzset();
    }

    std::string previous;
    bool hadPrevious = false;
};

/** A tuning group as the tuner hands it over, with notes starting at start. */
inline TuneGroupRecord makeTuneGroup (double start, int noteCount, int firstNote = 60)
{
    TuneGroupRecord record;
    record.duration = 4.0f;
    record.active_duration = 3.5f;
    record.in_tune_ratio = 0.5f;
    record.out_tune_ratio = 0.3f;
    record.far_out_tune_ratio = 0.2f;
    record.gap_threshold = 1.5f;

    for (int i = 0; i < noteCount; ++i)
    {
        TuneNoteEntry note;
        note.note = firstNote + i;
        note.avg_offset = (i % 2 == 0) ? 0.1f : -0.2f;
        note.avg_abs_offset = 0.15f;
        note.duration = 0.5f;
        note.stdev = 0.01f;
        note.timestamp = start + 0.25 * i;
        note.in_tune_ratio = 0.6f;
        note.out_tune_ratio = 0.3f;
        note.far_out_tune_ratio = 0.1f;
        record.notes.push_back (note);
    }

    return record;
}

/** Seconds since 1970 of a local wall-clock time in the current TZ. */
inline double localTime (int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return (double) std::mktime (&tm);
}

/** A child process that works until the parent kills it: the child tells the parent through
    a pipe when it has reached the point the test waits for (report), the parent reads that
    (readReport) and kills it (killAndWait). The child is killed in any case, also when the
    pipe fails or the test gives up early. */
class KilledChild
{
public:
    /** Forks; the child runs work (KilledChild&), which is meant to go on until it is killed. */
    template <typename Work>
    explicit KilledChild (Work&& work)
    {
        if (pipe (fds) != 0)
            return;

        child = fork();

        if (child == 0)
        {
            close (fds[0]);
            work (*this);
            _exit (0);
        }

        close (fds[1]);

        if (child < 0)
            closeReadEnd();
    }

    ~KilledChild()
    {
        killAndWait();
        closeReadEnd();
    }

    bool isStarted() const noexcept { return child > 0 || waited; }

    /** In the child: hands value to the parent; a parent that stopped reading ends the child. */
    template <typename T>
    void report (const T& value)
    {
        if (write (fds[1], &value, sizeof value) != (ssize_t) sizeof value)
            _exit (1);
    }

    /** In the parent: the next report, also after the kill; false once the pipe has ended. */
    template <typename T>
    bool readReport (T& value)
    {
        return fds[0] >= 0 && read (fds[0], &value, sizeof value) == (ssize_t) sizeof value;
    }

    /** Kills the child with SIGKILL and waits for it; true when the kill ended it (a second
        call gives the first one's answer). */
    bool killAndWait()
    {
        if (child > 0)
        {
            kill (child, SIGKILL);
            int status = 0;
            waitpid (child, &status, 0);
            endedBySignal = WIFSIGNALED (status);
            child = 0;
            waited = true;
        }

        return endedBySignal;
    }

private:
    void closeReadEnd()
    {
        if (fds[0] >= 0)
            close (fds[0]);

        fds[0] = -1;
    }

    int fds[2] = { -1, -1 };
    pid_t child = -1;
    bool waited = false, endedBySignal = false;
};
