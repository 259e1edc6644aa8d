#pragma once

// A real statistics database for the session views: one practice session in a scratch folder
// whose tuning groups played every note from 40 to 81, each for its own known time and with
// its own tuning, optionally on top of the generated heavy year (whose sessions all lie between
// 07:00 and 22:15 local time; the session starts at 23:00 the day before the year's last day,
// so its range holds the session alone).

#include "StatsYearData.h"
#include "app/stats/StatsManager.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <memory>

namespace pagetest
{

struct SessionStore
{
    static constexpr double sessionLength = 1800.0;
    static constexpr int lowNote = 40, highNote = 81;
    static constexpr int notesPerGroup = 7;

    /** Seconds note was played in the session: 0.5 s for note 40, a quarter second more for
        each note above, so note 42 has 1 s, 44 has 1.5 s, 48 has 2.5 s. */
    static float secondsFor (int note)           { return 0.5f + 0.25f * (float) (note - lowNote); }

    /** Its share in tune: pitch classes repeat every seven notes, so some notes tie. */
    static float inTuneFor (int note)            { return 0.2f + 0.1f * (float) (note % 7); }
    static float outOfTuneFor (int note)         { return 0.5f * (1.0f - inTuneFor (note)); }
    static float farOutFor (int note)            { return 1.0f - inTuneFor (note) - outOfTuneFor (note); }
    /** Mean deviation in semitones: notes alternate sharp and flat. */
    static float offsetFor (int note)            { return (note % 2 == 0 ? 0.05f : -0.08f); }

    /** Opens (creating) folder/.stats.db on a store that writes at once, after copying the
        generated year into it when withHeavyYear, and writes the session into it. */
    SessionStore (const juce::File& scratchFolder, bool withHeavyYear)
        : folder (scratchFolder), file (scratchFolder.getChildFile (".stats.db")),
          sessionStart (StatsYearData::localTime (StatsYearData::days - 2, 23 * 3600))
    {
        folder.createDirectory();

        if (withHeavyYear)
        {
            EXPECT_TRUE (StatsYearData::file().copyFileTo (file));
        }

        store = std::make_unique<StatsManager> (StatsManager::Threading::direct);
        store->setDatabaseFile (file.getFullPathName().toStdString());
        EXPECT_TRUE (store->isDatabaseOpen());

        SessionRecord session;
        session.timestamp = sessionStart;
        session.duration = sessionLength;
        session.tuner_page_duration = sessionLength;
        store->addSession (session);

        for (int first = lowNote; first <= highNote; first += notesPerGroup)
        {
            TuneGroupRecord group;
            group.duration = 60.0f;
            group.active_duration = 50.0f;
            group.in_tune_ratio = 0.6f;
            group.out_tune_ratio = 0.3f;
            group.far_out_tune_ratio = 0.1f;
            group.gap_threshold = 1.5f;
            const double groupStart = sessionStart + 60.0 + 90.0 * (first - lowNote) / notesPerGroup;

            for (int note = first; note < first + notesPerGroup && note <= highNote; ++note)
            {
                TuneNoteEntry entry;
                entry.note = note;
                entry.duration = secondsFor (note);
                entry.avg_offset = offsetFor (note);
                entry.avg_abs_offset = std::abs (offsetFor (note));
                entry.timestamp = groupStart + 5.0 * (note - first);
                entry.in_tune_ratio = inTuneFor (note);
                entry.out_tune_ratio = outOfTuneFor (note);
                entry.far_out_tune_ratio = farOutFor (note);
                group.notes.push_back (entry);
            }

            store->handlePitchStats (group);
        }
    }

    double start() const noexcept  { return sessionStart; }
    double end() const noexcept    { return sessionStart + sessionLength; }

    juce::File folder, file;
    double sessionStart;
    std::unique_ptr<StatsManager> store;
};

} // namespace pagetest
