#pragma once

#include "app/stats/DateRange.h"
#include "audio/pitch/tuner/TuneGroupRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/** The plain value records in which practice statistics travel to and from the store.

    Times are seconds since 1970-01-01 UTC held as doubles, durations are seconds and ratios
    fractions from 0 to 1. Texts hold UTF-8. Every record copies deeply and moves its texts
    and lists.
*/

using QuorAudio::NoteStatsEntry;
using QuorAudio::TuneGroupRecord;
using QuorAudio::TuneNoteEntry;

//==============================================================================
// Records handed to the store

/** One played tone-generator note: a "tonegen_note_history" row. */
struct ToneNoteEntry
{
    std::int32_t note = 0;      // MIDI note number
    float duration = 0.0f;      // seconds the note sounded
    double timestamp = 0.0;     // start of the note
};

/** One stretch of tone-generator use: a "tonegengroup_history" row with its notes. */
struct ToneGenGroupRecord
{
    double timestamp = 0.0;          // group start (stamped by the store)
    float duration = 0.0f;           // earliest note start to latest note end
    float gap_threshold = 1.5f;      // pause that ends a tone group
    std::string instrument;          // (stamped by the store)
    std::string temperament;         // (stamped by the store)
    std::int32_t root_key = 0;       // (stamped by the store)
    std::int32_t transpose = 0;      // (stamped by the store)
    double aref_hz = 440.0;
    std::int32_t mode = 0;           // 0 the first played-note list, 2 the second
    std::int32_t output_type = 0;    // the store sets 1
    std::vector<ToneNoteEntry> notes;
};

/** One metronome run: a "met_history" row. */
struct MetronomeUsageRecord
{
    double timestamp = 0.0;          // wall-clock start of the run
    float duration = 0.0f;           // seconds from start to stop
    double tempo = 0.0;              // beats per minute when the run stopped
    std::string meter;               // display text of the meter code
    std::int32_t metercode = 0;
    std::int32_t subdivcode = 0;
    bool auto_advance = false;
};

/** One practice session: a "sessions" row, inserted when id is negative, else updated. */
struct SessionRecord
{
    double timestamp = 0.0;
    double duration = 0.0;
    double tuner_page_duration = 0.0;
    double sound_page_duration = 0.0;
    double analysis_page_duration = 0.0;
    double metro_page_duration = 0.0;
    std::int32_t recent_page = 0;
    std::int32_t offset_utc_hours = 0;   // local UTC offset in whole hours
    std::int64_t id = -1;
    /** With id < 0: the row of the same session (one that starts within 10 s of timestamp)
        is updated when the store has one, else a new row is written. Looked up when the
        record is written, so a row still queued before it counts. */
    bool joinsStartedRow = false;
};

/** One recording: a "recording_stats" row. */
struct RecordingStatsRecord
{
    double timestamp = 0.0;
    double duration = 0.0;
    std::int32_t mode = 0;           // 0 microphone, 1 the program's own sound
};

//==============================================================================
// Records filled by the store's queries

/** The tuning over a time range: the group fields, of which the sums and mean ratios are
    filled, then its own. */
struct TuneHistorySummary : TuneGroupRecord
{
    std::int32_t group_count = 0;
    std::vector<std::int32_t> modes;
    std::vector<std::int32_t> ranges;
    std::vector<std::int32_t> output_types;
    double first_time = 0.0;
    double end_time = 0.0;           // latest start plus one second
};

/** The tone-generator use over a time range. */
struct ToneHistorySummary : ToneGenGroupRecord
{
    std::int32_t group_count = 0;
    std::vector<std::string> instruments;
    std::vector<std::string> temperaments;
    std::vector<std::int32_t> root_keys;
    std::vector<std::int32_t> transposes;
    std::vector<std::int32_t> modes;
    std::vector<double> aref_values;
    std::vector<std::int32_t> output_types;
    double first_time = 0.0;
    double end_time = 0.0;
};

/** Sums over sessions: duration and the four page durations are filled. */
struct SessionTotals : SessionRecord
{
    std::int32_t session_count = 0;
    double first_time = 0.0;
    double end_time = 0.0;
};

struct MetronomeTotals
{
    double total_duration = 0.0;
    double average_duration = 0.0;
    double average_tempo = 0.0;
    std::int32_t run_count = 0;
    double session_share = 0.0;      // -1 when no run fell inside a stored session
    double first_time = 0.0;
    double end_time = 0.0;
};

struct RecordingTotals
{
    double total_duration = 0.0;
    double average_duration = 0.0;
    std::int32_t recording_count = 0;
    double first_time = 0.0;
    double end_time = 0.0;
};

/** A practice streak: a run of sessions without a pause of more than 42 hours. */
struct StreakSpan
{
    double start = 0.0;
    double end = 0.0;
    std::int32_t day_count = 0;
};

/** A timed practice event: a "timed_events" row, with its tuning filled for display. */
struct TimedEventRecord
{
    std::int64_t id = -1;            // -1 while not stored
    double start_timestamp = 0.0;
    double end_timestamp = 0.0;
    std::string name;                // "manual" for the practice timer
    std::string description;
    double target_duration = 0.0;
    std::string event_type;
    std::int32_t template_groupid = -1;
    std::int32_t template_itemid = -1;
    TuneHistorySummary tuning;
};

/** Per-note tuning statistics of a time range. */
struct NoteStatsResult
{
    std::map<std::int32_t, NoteStatsEntry> by_note;
    std::vector<NoteStatsEntry> entries;     // ascending note order
    double first_time = 0.0;
    double end_time = 0.0;
};

/** Everything the statistics pages show for one range of calendar days. */
struct StatsPeriodSummary
{
    DateRange range;                 // the days; no range by default
    double range_start = 0.0;        // local midnight starting the first day
    double range_end = 0.0;          // local midnight after the last day
    StreakSpan current_streak;
    SessionTotals sessions;
    TuneHistorySummary tuning;
    TuneHistorySummary live_tuning;
    std::vector<TimedEventRecord> timed_events;
    MetronomeTotals metronome;
    ToneHistorySummary tones;
    RecordingTotals recordings;
    /** Of sessions.duration, the seconds that are the running session's time since today's
        midnight, not stored yet: set (with a session_count of 1) only for a range starting
        today that holds no stored session. Already counted: a view never adds live time
        to such a total again. 0 when the total is stored time only. */
    double live_session_seconds = 0.0;
};

/** The figures of the practice-streaks panel. */
struct StreaksPanelSummary
{
    MetronomeTotals metronome;
    SessionTotals today;
    SessionTotals previous_day;
    RecordingTotals recordings;
    ToneHistorySummary tones;
    StreakSpan current_streak;
    StreakSpan longest_streak;
    double range_start = 0.0;
    double range_end = 0.0;
};
