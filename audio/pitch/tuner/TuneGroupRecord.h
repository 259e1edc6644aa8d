#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QuorAudio
{

/** One note of a tuning group: one row of the statistics table "note_history".

    The tuner makes one for each note that sounded 0.09 s or longer. The last five fields
    carry merged per-note results inside the statistics store and are not stored; the
    tuner sets count to 1 and leaves the other four 0. A default entry stands for one note.
*/
struct TuneNoteEntry
{
    std::int32_t note = 0;         // MIDI note number
    float avg_offset = 0.0f;       // mean signed deviation in semitones
    float avg_abs_offset = 0.0f;   // mean absolute deviation in semitones
    float duration = 0.0f;         // seconds the note sounded
    float stdev = 0.0f;            // the variance of the absolute deviation, as stored since the first databases
    double timestamp = 0.0;        // start of the note, seconds since 1970
    float in_tune_ratio = 0.0f;
    float out_tune_ratio = 0.0f;
    float far_out_tune_ratio = 0.0f;
    std::int32_t count = 1;
    std::int32_t sharp_count = 0;
    std::int32_t flat_count = 0;
    float sharp_offset = 0.0f;
    float flat_offset = 0.0f;
};

/** The statistics store's name for a note entry. */
using NoteStatsEntry = TuneNoteEntry;

/** One tuning group: one row of the statistics table "tunegroup_history" with its notes.

    The tuner fills the durations, ratios, gap threshold and notes; the statistics handler
    fills timestamp, mode, range, temperament, root_key, transpose and output_type.
*/
struct TuneGroupRecord
{
    double timestamp = 0.0;        // group start, seconds since 1970 (set by the handler)
    float duration = 0.0f;         // seconds from the first to the last counted frame
    float active_duration = 0.0f;  // counted sounding seconds
    float in_tune_ratio = 0.0f;
    float out_tune_ratio = 0.0f;
    float far_out_tune_ratio = 0.0f;
    std::int32_t mode = 0;         // instrument mode (set by the handler)
    std::int32_t range = 0;        // range index of that mode (set by the handler)
    float gap_threshold = 1.5f;    // seconds without a steady pitch that end a group
    std::string temperament;       // (set by the handler)
    std::int32_t root_key = 0;     // (set by the handler)
    std::int32_t transpose = 0;    // (set by the handler)
    std::int32_t output_type = 0;  // (set by the handler)
    std::vector<TuneNoteEntry> notes;
};

} // namespace QuorAudio
