#include "StatsYearData.h"

#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsManager.h"
#include "app/stats/StatsStatements.h"

#include <sqlite3.h>

#include <cstdio>

namespace
{
    constexpr const char* layoutVersion = "year-data-3";
}

double StatsYearData::yearStart()
{
    return 1735689600.0;   // 2025-01-01 00:00 UTC
}

juce::File StatsYearData::copyForDaySums()
{
    // The store adds its daily note sums to the file it opens: a copy of its own keeps the
    // generated year as every other benchmark and older build expects it.
    const auto year = file();
    const auto copy = year.getSiblingFile ("year-daysums.db");

    if (! copy.existsAsFile() || copy.getLastModificationTime() < year.getLastModificationTime())
    {
        copy.deleteFile();
        year.copyFileTo (copy);
    }

    return copy;
}

juce::File StatsYearData::file()
{
    auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zv_stats_bench");
    dir.createDirectory();
    const auto db = dir.getChildFile ("year.db");
    const auto marker = dir.getChildFile ("year.db.version");

    if (db.existsAsFile() && marker.loadFileAsString() == layoutVersion)
        return db;

    db.deleteFile();
    marker.deleteFile();
    std::fprintf (stderr, "Generating a year of practice statistics in %s ...\n", db.getFullPathName().toRawUTF8());

    {
        // The store makes the schema and its indexes; the rows go in in one transaction.
        StatsManager store (StatsManager::Threading::direct);
        store.setDatabaseFile (db.getFullPathName().toStdString());
    }

    SqliteConnection c;
    c.open (db.getFullPathName().toStdString());
    c.exec ("PRAGMA synchronous = OFF;");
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

    for (int d = 0; d < days; ++d)
    {
        const double day = yearStart() + 86400.0 * d;

        event.bindTime (1, day + 9 * 3600);
        event.bindTime (2, day + 10 * 3600);
        event.bindTextAsBlob (3, "manual");
        event.bindTextAsBlob (4, "");
        event.bindInt (5, -1);
        event.bindInt (6, -1);
        event.bindDouble (7, 3600.0);
        event.bindText (8, "timer");
        run (event);

        for (int s = 0; s < sessionsPerDay; ++s)
        {
            const double start = day + 7 * 3600 + s * 5760.0;   // every 1.6 h from 07:00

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

            for (int g = 0; g < groupsPerSession; ++g)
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

                for (int n = 0; n < notesPerGroup; ++n)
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

    marker.replaceWithText (layoutVersion);
    return db;
}
