#include "StatsYearData.h"

#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsManager.h"
#include "app/stats/StatsStatements.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace
{
    constexpr const char* layoutVersion = "v4";

    /** The local time that a clock on the wall shows secondsIntoDay (below 86400) after 00:00
        of day. The fields are given in range: mktime adds an overflowing tm_sec as elapsed
        seconds, which is an hour off after a daylight-saving change. */
    double wallClockTime (const boost::gregorian::date& day, int secondsIntoDay)
    {
        std::tm t {};
        t.tm_year = (int) day.year() - 1900;
        t.tm_mon = (int) day.month() - 1;
        t.tm_mday = (int) day.day();
        t.tm_hour = secondsIntoDay / 3600;
        t.tm_min = (secondsIntoDay / 60) % 60;
        t.tm_sec = secondsIntoDay % 60;
        t.tm_isdst = -1;
        return (double) std::mktime (&t);
    }

    /** The folder the years are kept in: one for every process of a test run or build. */
    juce::File yearFolder()
    {
        if (const char* chosen = std::getenv ("ZV_STATS_YEAR_DIR"); chosen != nullptr && *chosen != 0)
            return juce::File (chosen);

        // The tests each run with a temporary folder of their own: the build tree holding the
        // program is shared by all of them.
        for (auto dir = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
             ! dir.isRoot(); dir = dir.getParentDirectory())
            if (dir.getChildFile ("CMakeCache.txt").existsAsFile())
                return dir.getChildFile ("stats-year");

        return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zv_stats_bench");
    }

    /** Names the year by its last day and the times its days and sessions start in the zone
        in force, so another zone (or another daylight-saving rule) gets a file of its own. */
    juce::String yearName (const boost::gregorian::date& last)
    {
        std::uint64_t hash = 1469598103934665603ull;
        auto add = [&hash] (double t)
        {
            auto v = (std::uint64_t) (std::int64_t) t;
            for (int i = 0; i < 8; ++i, v >>= 8)
                hash = (hash ^ (v & 0xff)) * 1099511628211ull;
        };

        for (int d = 0; d <= StatsYearData::days; ++d)
        {
            add (StatsYearData::dayStart (d, last));
            if (d < StatsYearData::days)
                for (int s = 0; s < StatsYearData::sessionsPerDay; ++s)
                    add (StatsYearData::sessionStart (d, s, last));
        }

        return "year-" + juce::String::formatted ("%04d-%02d-%02d", (int) last.year(), (int) last.month(), (int) last.day()) + "-"
               + juce::String::toHexString ((juce::int64) hash) + "-" + layoutVersion;
    }

    /** Removes what earlier days and layouts left (files untouched for two days) and the
        temporary files of runs that died while generating. */
    void removeStaleYears (const juce::File& folder, const juce::String& keep)
    {
        const auto now = juce::Time::getCurrentTime();

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "year-*", juce::File::findFiles))
        {
            const auto& f = entry.getFile();
            const auto age = now - f.getLastModificationTime();

            if (! f.getFileName().startsWith (keep) && age > juce::RelativeTime::days (2))
                f.deleteFile();
        }
    }

    /** Renames a finished temporary file into place, replacing in one step what another
        process may have put there meanwhile (the same year). */
    bool moveIntoPlace (const juce::File& temporary, const juce::File& target)
    {
        return std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    }

    juce::File temporaryBeside (const juce::File& target)
    {
        return target.getSiblingFile (target.getFileName() + ".tmp-" + juce::String (juce::Random::getSystemRandom().nextInt64() & 0x7fffffffffffll));
    }

    void generate (const juce::File& db, const boost::gregorian::date& last);
}

boost::gregorian::date StatsYearData::lastDay()
{
    static const auto today = StatsCalendar::localDate (StatsCalendar::now());
    return today;
}

double StatsYearData::dayStart (int index, boost::gregorian::date last)
{
    return StatsCalendar::midnightOf (last - boost::gregorian::days (days - 1 - index));
}

double StatsYearData::localTime (int index, int secondsIntoDay, boost::gregorian::date last)
{
    return wallClockTime (last - boost::gregorian::days (days - 1 - index), secondsIntoDay);
}

double StatsYearData::sessionStart (int index, int s, boost::gregorian::date last)
{
    return localTime (index, 7 * 3600 + s * 5760, last);
}

double StatsYearData::yearStart()
{
    return dayStart (0);
}

juce::File StatsYearData::copyForDaySums()
{
    // The store adds its daily note sums to the file it opens: a copy of its own keeps the
    // generated year as every other user expects it.
    const auto year = file();
    const auto copy = year.getSiblingFile (year.getFileNameWithoutExtension() + "-daysums.db");

    if (! copy.existsAsFile())
    {
        const auto temporary = temporaryBeside (copy);

        if (year.copyFileTo (temporary) && ! moveIntoPlace (temporary, copy))
            temporary.deleteFile();
    }

    return copy;
}

juce::File StatsYearData::file()
{
    return file (lastDay());
}

juce::File StatsYearData::file (boost::gregorian::date last)
{
    const auto dir = yearFolder();
    (void) dir.createDirectory();
    const auto name = yearName (last);
    const auto db = dir.getChildFile (name + ".db");

    if (db.existsAsFile())
        return db;

    removeStaleYears (dir, name);
    std::fprintf (stderr, "Generating a year of practice statistics in %s ...\n", db.getFullPathName().toRawUTF8());
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto temporary = temporaryBeside (db);
    generate (temporary, last);

    if (! moveIntoPlace (temporary, db))
        temporary.deleteFile();

    std::fprintf (stderr, "... generated in %.1f s\n", (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0);
    return db;
}

namespace
{
void generate (const juce::File& db, const boost::gregorian::date& last)
{
    {
        // The store makes the schema and its indexes; the rows go in in one transaction.
        StatsManager store (StatsManager::Threading::direct);
        store.setDatabaseFile (db.getFullPathName().toStdString());
    }

    SqliteConnection c;
    c.open (db.getFullPathName().toStdString());
    c.exec ("PRAGMA synchronous = OFF;");
    c.exec ("PRAGMA journal_mode = OFF;");
    c.exec ("PRAGMA cache_size = -262144;");   // the indexes of a year stay in memory while it is written
    c.exec ("BEGIN");

    using namespace StatsStatements;
    SqliteStatement group, note, met, tone, toneNote, session, recording, event;
    group.prepare (c.get(), SQL_INSERT_TUNEGROUP);
    note.prepare (c.get(), SQL_INSERT_NOTE);
    met.prepare (c.get(), SQL_INSERT_MET);
    tone.prepare (c.get(), SQL_INSERT_TONEGENGROUP);
    toneNote.prepare (c.get(), SQL_INSERT_TONEGEN_NOTE);
    session.prepare (c.get(), SQL_INSERT_SESSION);
    recording.prepare (c.get(), SQL_INSERT_RECORDING);
    event.prepare (c.get(), SQL_INSERT_TIMED_EVENT);

    auto run = [] (SqliteStatement& s) { s.step(); s.restart(); };

    for (int d = 0; d < StatsYearData::days; ++d)
    {
        const auto day = last - boost::gregorian::days (StatsYearData::days - 1 - d);

        event.bindTime (1, wallClockTime (day, 9 * 3600));
        event.bindTime (2, wallClockTime (day, 10 * 3600));
        event.bindTextAsBlob (3, "manual");
        event.bindTextAsBlob (4, "");
        event.bindInt (5, -1);
        event.bindInt (6, -1);
        event.bindDouble (7, 3600.0);
        event.bindText (8, "timer");
        run (event);

        for (int s = 0; s < StatsYearData::sessionsPerDay; ++s)
        {
            const double start = StatsYearData::sessionStart (d, s, last);

            session.bindTime (1, start);
            session.bindDouble (2, 3000.0);
            session.bindDouble (3, 1500.0);
            session.bindDouble (4, 600.0);
            session.bindDouble (5, 300.0);
            session.bindDouble (6, 600.0);
            session.bindInt (7, 1);
            session.bindInt (8, 0);
            run (session);

            for (int m = 0; m < 2; ++m)
            {
                met.bindTime (1, start + 100 + m * 1200);
                met.bindDouble (2, 600.0);
                met.bindDouble (3, 90.0 + m * 10);
                met.bindText (4, "4/4");
                met.bindInt (5, 4);
                met.bindInt (6, 1);
                met.bindInt (7, 0);
                met.bindInt (8, 1);
                run (met);

                tone.bindTime (1, start + 200 + m * 1200);
                tone.bindDouble (2, 60.0);
                tone.bindDouble (3, 5.0);
                tone.bindText (4, "Piano");
                tone.bindText (5, "Equal");
                tone.bindInt (6, 0);
                tone.bindInt (7, 0);
                tone.bindDouble (8, 440.0);
                tone.bindInt (9, m * 2);
                tone.bindInt (10, 1);
                tone.bindInt (11, 1);
                run (tone);
                const auto toneId = c.lastInsertRowId();

                for (int n = 0; n < 5; ++n)
                {
                    toneNote.bindInt64 (1, toneId);
                    toneNote.bindInt (2, 57 + n);
                    toneNote.bindDouble (3, 10.0);
                    toneNote.bindDouble (4, start + 200 + m * 1200 + n * 10);
                    run (toneNote);
                }
            }

            recording.bindTime (1, start + 2000);
            recording.bindDouble (2, 120.0);
            recording.bindInt (3, s % 2);
            run (recording);

            for (int g = 0; g < StatsYearData::groupsPerSession; ++g)
            {
                const double groupStart = start + g * 60.0;
                group.bindTime (1, groupStart);
                group.bindDouble (2, 40.0);
                group.bindDouble (3, 32.0);
                group.bindDouble (4, 0.6);
                group.bindDouble (5, 0.3);
                group.bindDouble (6, 0.1);
                group.bindInt (7, g % 3);
                group.bindInt (8, 1);
                group.bindDouble (9, 1.5);
                group.bindText (10, "Equal");
                group.bindInt (11, 0);
                group.bindInt (12, 0);
                group.bindInt (13, 1);
                group.bindInt (14, 1);
                run (group);
                const auto groupId = c.lastInsertRowId();

                for (int n = 0; n < StatsYearData::notesPerGroup; ++n)
                {
                    note.bindInt64 (1, groupId);
                    note.bindInt (2, 48 + (g + n * 7) % 36);
                    note.bindDouble (3, ((n % 5) - 2) * 0.05);
                    note.bindDouble (4, 0.08);
                    note.bindDouble (5, 1.5);
                    note.bindDouble (6, 0.01);
                    note.bindDouble (7, groupStart + 2.0 * n);
                    note.bindDouble (8, 0.6);
                    note.bindDouble (9, 0.3);
                    note.bindDouble (10, 0.1);
                    run (note);
                }
            }
        }
    }

    c.exec ("COMMIT");
    group.finalize(); note.finalize(); met.finalize(); tone.finalize(); toneNote.finalize();
    session.finalize(); recording.finalize(); event.finalize();
    c.close();
}
} // namespace
