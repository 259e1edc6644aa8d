// The stores the session page's pictures read: a small one of fixed figures written for the
// gallery, and the generated heavy year.

#include "SessionPageShots.h"

#include "StatsYearData.h"

#include <cmath>
#include <memory>
#include <unistd.h>

namespace
{
// Writes and opens the statistics stores that the page's pictures read. morningStore() builds its
// store on first call: a scratch folder named after the process, one session, four groups of notes
// and one timed event, all placed from a single start time. heavyYearStore() opens a copy of the
// generated year instead and writes nothing itself. Both hand out references to function-local
// statics, so later calls reuse the same store. Times are seconds since the epoch, taken from
// local wall-clock time; juce::Time counts months from 0, so June goes in as 5.
double localSeconds (int year, int month, int day, int hour, int minute)
{
    return (double) juce::Time (year, month - 1, day, hour, minute, 0, 0, true).toMilliseconds() / 1000.0;
}

/** Notes 45 to 76 in groups of eight, one group a minute from 10:01: each note's time,
    tuning and offset follow from its number, so the grid and the list show a spread. */
void writeMorning (StatsManager& store, double sessionStart)
{
    SessionRecord session;
    session.timestamp = sessionStart;
    session.duration = sessionpage::MorningStore::sessionLength;
    session.tuner_page_duration = sessionpage::MorningStore::sessionLength;
    store.addSession (session);

    constexpr int low = 45, high = 76, perGroup = 8;

    // Four groups result, starting at notes 45, 53, 61 and 69, and at 10:01, 10:05, 10:09 and
    // 10:13, since each starts 240 s after the last.
    for (int first = low, g = 0; first <= high; first += perGroup, ++g)
    {
        TuneGroupRecord group;
        group.duration = 50.0f;
        group.active_duration = 40.0f;
        // The three ratios add up to 1. The in-tune share climbs from 0.55 to 0.70, so the far-out
        // share falls from 0.15 to about 0; a fifth group would push it to -0.05.
        group.in_tune_ratio = 0.55f + 0.05f * (float) g;
        group.out_tune_ratio = 0.3f;
        group.far_out_tune_ratio = 1.0f - group.in_tune_ratio - group.out_tune_ratio;
        group.gap_threshold = 1.5f;
        const double groupStart = sessionStart + 60.0 + 240.0 * g;

        for (int note = first; note < first + perGroup && note <= high; ++note)
        {
            TuneNoteEntry entry;
            entry.note = note;
            // The remainder runs from 0 to 16, so durations lie between 0.6 and 6.2 s. Note 45
            // gives 225 % 17 = 4, which makes 2.0 s.
            entry.duration = 0.6f + 0.35f * (float) ((note * 5) % 17);
            // Even notes come out sharp and odd ones flat, scaled by 1 to 3: note 45 gets -0.09,
            // note 46 gets 0.12.
            entry.avg_offset = (note % 2 == 0 ? 0.06f : -0.09f) * (float) (1 + note % 3);
            entry.avg_abs_offset = std::abs (entry.avg_offset);
            entry.timestamp = groupStart + 4.0 * (note - first);
            entry.in_tune_ratio = 0.25f + 0.1f * (float) (note % 7);
            entry.out_tune_ratio = 0.6f * (1.0f - entry.in_tune_ratio);
            entry.far_out_tune_ratio = 1.0f - entry.in_tune_ratio - entry.out_tune_ratio;
            group.notes.push_back (entry);
        }

        store.handlePitchStats (group);
    }
}
} // namespace

const sessionpage::MorningStore& sessionpage::morningStore()
{
    // The store lives until the program ends; its scratch folder goes with it.
    struct Written
    {
        Written()
        {
            // A folder left by an earlier process with the same id would bring its old records
            // along, so it is emptied before the database is opened.
            folder.deleteRecursively();
            folder.createDirectory();
            store->setDatabaseFile (folder.getChildFile (".stats.db").getFullPathName().toStdString());

            const double start = localSeconds (2025, 6, 14, 10, 0);
            writeMorning (*store, start);

            TimedEventRecord event;
            event.start_timestamp = start + 300.0;
            event.end_timestamp = start + 1200.0;
            event.name = "Scales in thirds";
            event.description = "Slowly, over the drone on D. The F sharp in the upper octave still sits low.";
            // Equals the event's whole length, 1200 - 300 seconds, so the target is exactly met.
            event.target_duration = 900.0;
            event.event_type = "timer";
            const auto id = store->saveTimedEvent (event);
            // MorningStore holds a reference, which can be bound only at construction, so it is
            // built in one go once the event's id is known.
            morning = std::make_unique<MorningStore> (MorningStore { *store, start, id });
        }

        ~Written()
        {
            // Taken down in order of dependence: the view that refers to the store, the store
            // itself, then the folder its database file is in.
            morning.reset();
            store.reset();
            folder.deleteRecursively();
        }

        juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("zv-gallery-sessionpage-" + juce::String ((int) getpid())) };
        std::unique_ptr<StatsManager> store = std::make_unique<StatsManager> (StatsManager::Threading::direct);
        std::unique_ptr<MorningStore> morning;
    };

    static const Written written;
    return *written.morning;
}

StatsManager& sessionpage::heavyYearStore()
{
    // The static is a plain pointer, so no destructor runs for this store at exit and references
    // to it hold until the process ends.
    static StatsManager* store = []
    {
        auto* s = new StatsManager (StatsManager::Threading::direct);
        s->setDatabaseFile (StatsYearData::copyForDaySums().getFullPathName().toStdString());
        return s;
    }();

    return *store;
}
