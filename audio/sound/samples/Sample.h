#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <memory>
#include <string>

namespace QuorAudio
{

/** One sound of a sample set with its playing parameters.

    Read from a "Sample" element of a ".wrak" file (attribute names are the field names, see
    readFromXml). Copies share the loaded audio, so a sample can be copied into a voice or a
    sound record cheaply; the audio is freed when the last copy goes.
*/
class Sample
{
public:
    /** The base note a sample has while loading when none was given yet. */
    static constexpr float unsetBaseNote = -1024.0f;

    /** A sample for the given sound file (relative to its set's folder) and base note;
        every other field takes its default. */
    explicit Sample (std::string file = {}, float baseNote = unsetBaseNote);
    virtual ~Sample();

    Sample (const Sample&);
    Sample& operator= (const Sample&);
    Sample (Sample&&) noexcept;
    Sample& operator= (Sample&&) noexcept;

    /** When the element is named "Sample" (any case) reads every attribute it has over the
        current values and sets low_note and high_note to base_note rounded to the nearest
        integer (halves to even). Any other element is left unread. Always true. */
    bool readFromXml (const juce::XmlElement& element);

    /** base_note rounded to the nearest integer, halves to even. */
    int roundedBaseNote() const noexcept;

    std::string file;              ///< "file": the sound file, relative to the set's folder
    float base_note;               ///< "base_note": fractional MIDI note at which the sound plays unchanged
    std::string label;             ///< "label": the sample's role in its set (click samples are picked by label)
    int id = 0;                    ///< position in its set, set when the sample is added
    float gain = 0.0f;             ///< "gain"
    bool looping = false;          ///< "looping": the sustain region repeats while the note is held
    bool pitched = true;           ///< "pitched": kept with the record only
    float default_pan = 0.0f;      ///< "default_pan"
    int attack_offset = 0;         ///< "attack_offset": frame offset
    int sustain_offset = -1;       ///< "sustain_offset": first frame of the sustain (loop) region
    int sustain_length = -1;       ///< "sustain_length": frames in the sustain region
    int legato_offset = -1;        ///< "legato_offset": frame offset
    bool pingpong = false;         ///< true when "loop_style" reads "pingpong"
    bool hidden = false;           ///< "hidden": left out of the set's note list
    float min_velocity = 0.0f;     ///< "min_velocity": lower end of the velocity window, 0..1
    float max_velocity = 1.0f;     ///< "max_velocity": upper end of the velocity window, 0..1
    float min_gain = -80.0f;       ///< "min_gain"
    float max_gain = 0.0f;         ///< "max_gain"
    float attack_time = -1.0f;     ///< "attack_time"; -1 when not given
    float release_time = -1.0f;    ///< "release_time"; -1 when not given
    int low_note = 0;              ///< lowest MIDI note of the key range (rewritten by the set's loader)
    int high_note = 0;             ///< highest MIDI note of the key range
    int group = 0;                 ///< "group"
    int choke = 0;                 ///< "choke"
    bool loop_choke = false;       ///< "loop_choke"
    float colfactor = 1.0f;        ///< "colfactor": width of the sample's cell in the note layout
    int row = 0;                   ///< "row": row of the sample's cell, 0..7
    float rowfactor = 1.0f;        ///< "rowfactor": height of the row this sample opens
    float rowxoffset = 0.0f;       ///< "rowxoffset": left margin of the row this sample opens
    float rowspan = 1.0f;          ///< "rowspan": height of the sample's cell in rows
    float repeat_factor = 1.0f;    ///< "repeat_factor": repeat factor of the row this sample opens
    float pitch_offset = 0.0f;     ///< "pitch_offset"

    /** The sound's samples when its set was loaded with audio, else null. Channel 0 is the
        file's left channel, channel 1 (stereo files only) its right channel. */
    std::shared_ptr<juce::AudioBuffer<float>> audio;

    int num_samples = 0;           ///< length of the sound file in frames; 0 when the file was not read
    int sample_rate = 0;           ///< the file's sample rate, truncated; 0 when the file was not read
};

} // namespace QuorAudio
