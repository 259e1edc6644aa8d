#pragma once

#include "audio/metronome/XmlSerializable.h"
#include "audio/pitch/ScaleInfo.h"
#include "audio/sound/exercises/DroneSequence.h"

#include <vector>

namespace QuorAudio
{

/** An exercise, or the drone set of a metronome preset: the sequence to play and the settings
    from which the exercise generators rebuild its notes.

    Stored as a "DroneSequencePreset" element. Counts read from files are kept as read; the
    generators clamp them where they drive indexing or the amount of output.
*/
class DroneSequencePreset : public XmlSerializable
{
public:
    static constexpr const char* tagName = "DroneSequencePreset";

    DroneSequencePreset() = default;
    DroneSequencePreset (const DroneSequencePreset&) = default;
    DroneSequencePreset (DroneSequencePreset&&) = default;
    DroneSequencePreset& operator= (const DroneSequencePreset&) = default;
    DroneSequencePreset& operator= (DroneSequencePreset&&) = default;
    ~DroneSequencePreset() override = default;

    //==============================================================================
    /** Creates a "DroneSequencePreset" element with the sequence's settings, the
        auto-transposition scale, an "AutoScale" child with the exercise settings and one
        "Note", "Key" and "Dynamic" child per entry. */
    std::unique_ptr<juce::XmlElement> writeToXml() const override;

    /** Reads an element written by writeToXml(). Missing attributes keep their values; without
        an "AutoScale" child the exercise settings stay as they were; notes, key changes and
        dynamics are always replaced. False, unchanged, for another tag. */
    bool readFromXml (const juce::XmlElement& element) override;

    /** Parses XML text and reads its root element; false when the text is not XML. */
    bool readFromXmlString (const juce::String& xmlText);

    //==============================================================================
    /** Rebuilds the sequence as a chain of one interval (override_interval semitones) up and
        down from the tonic. looping: the group plays it in a loop; beatUnitCode: the
        note-length code of one metronome beat (negative: note_length_id). */
    void generateIntervalExercise (bool looping, int beatUnitCode);

    /** Rebuilds the sequence as slurs over the partials of each start key. */
    void generateHarmonicSeriesExercise (bool looping, int beatUnitCode);

    /** Rebuilds the sequence as runs through the exercise scale. */
    void generateScaleExercise (bool looping, int beatUnitCode);

    /** Adds rests from position up to the next whole quarter note, then end_rest_beats
        quarters, padded (with pad_rests_bar) to a multiple of four quarters. unit is the
        length of one beat in quarter notes. */
    void addEndRests (SequencePosition& position, double unit);

    //==============================================================================
    juce::String name;
    DroneSequence sequence;

    // Exercise settings ("AutoScale")
    int root_key = 0;                   ///< tonic, pitch class 0-11
    int root_octave = 4;
    int octaves = 1;                    ///< -12 tonic only, -1 to the fourth, -2 to the fifth
    int range_interval = 0;             ///< semitones beyond the whole octaves
    int start_degree = 0;
    int incr_degree = 0;                ///< degrees the start moves per run (0: one run)
    int incr_octlimit = 1;
    int note_length_id = 2;             ///< note-length code (2: quarter)
    std::vector<int> NoteLengthList;    ///< codes cycled section by section; empty: note_length_id
    int first_note_length_id = -1;
    int last_note_length_id = -1;
    float end_rest_beats = 0.0f;        ///< quarter notes of rest after the exercise
    bool pad_rests_bar = true;          ///< end rests fill up to four quarter notes
    int repeat_note = 1;
    bool double_len_tonic = false;      ///< "2x Root Length"
    bool return_to_root = false;        ///< "Intervals Return to Root"
    int pattern_id = 2;                 ///< 0 Up, 1 Down, 2 Up/Down, 3 Down/Up
    bool galamian_turnaround = false;   ///< "Galamian Turn"
    juce::String scale_name { "Major" };
    ScaleInfo scale;
    int override_interval = 0;          ///< interval exercise: semitones
    bool ensure_last = false;           ///< "Ensure Last Note when Looping"
    bool use_harmonic_series = false;
    std::vector<int> HarmonicSeriesList;     ///< partial indices, 0 = fundamental
    int brass_family = 0;
    int brass_inst = 0;
    std::vector<int> HarmonicSeriesStartKeys;  ///< MIDI notes of the fundamentals
    bool harmonic_intermediate = true;
    bool enable_drones = false;
    float drone_main_level = -3.0f;     ///< dB
    std::vector<int> DroneIntervalList; ///< semitones above the tonic
    bool manual_mode = false;
    double default_tempo = 0.0;
    bool allow_met = false;
    bool modified = false;              ///< edited since taken from its collection; not stored
    bool built = false;                 ///< freshly built as an exercise and not yet handed to the sequencer; not stored
    SequencePosition start_position;    ///< where playing of the sequence begins; not stored
};

} // namespace QuorAudio
