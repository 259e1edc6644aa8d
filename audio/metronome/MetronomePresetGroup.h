#pragma once

#include "audio/metronome/MetronomeCountIn.h"
#include "audio/metronome/MetronomePreset.h"

#include <string>

namespace QuorAudio
{

/** An ordered group of metronome presets with the group-wide settings: the count-in, click sound
    sets, random sound choice, looping and a selected range. Written as "MetroPresetGroup", the body
    of a ".zvtmetgroup" file. Used on the message thread only.
*/
class MetronomePresetGroup : public XmlSerializable
{
public:
    MetronomePresetGroup();

    std::unique_ptr<juce::XmlElement> writeToXml() const override;

    /** Reads "MetroPresetGroup" (its presets, count-in and random sets) and renumbers. */
    bool readFromXml (const juce::XmlElement& element) override;

    /** Parses the file as XML and reads its root element; false, with the group unchanged, when
        the file is missing, isn't XML or has another root.
    */
    bool readFromXmlFile (const std::string& path);

    /** Writes the group as an XML document (standard declaration, UTF-8, "\r\n" line ends, lines
        wrapped at 60 columns). A temporary file replaces the old one only once it is complete,
        so a failed write leaves the file as it was. False for an empty path or a failed write.
    */
    bool writeToXmlFile (const std::string& path) const;

    static constexpr const char* tagName = "MetroPresetGroup";

    //==============================================================================
    int getNumPresets() const noexcept { return (int) presets.size(); }

    /** The preset at index, or defaultPreset for an index outside the list. */
    MetronomePreset& getPreset (int index);
    const MetronomePreset& getPreset (int index) const;

    /** Inserts a copy before index when 0 <= index < count, else appends; returns its index. */
    int insertPreset (int index, const MetronomePreset& preset);

    void appendPreset (const MetronomePreset& preset);
    void appendPresets (const MetronomePresetGroup& other);

    /** Erases the preset at index; false for an index outside [0, count). */
    bool removePreset (int index);

    /** Sets startBar, number and subNumber of every preset; returns the number of presets. */
    int updatePresetNumbering();

    /** True when one of the first count presets (all when count is negative) uses its tempo. */
    bool anyPresetUsesTempo (int count) const noexcept;

    //==============================================================================
    juce::String name;              ///< group name
    MetronomeCountIn countIn;       ///< the group's count-in
    bool do_countin = false;        ///< a count-in is played
    int countin_type = 1;           ///< 1 Start, 2 Each Preset, 3 Each Bar, 4 Range Start, 5 Count-In Only
    float metro_countin_level = 0.0f;  ///< dB; silent at -90 or below
    bool metro_use_count = false;   ///< beats are counted aloud while the group plays
    int metro_count_unit = 0;       ///< counting unit of that spoken count
    bool metro_count_only = false;  ///< only the spoken count sounds
    float metro_count_level = 0.0f;    ///< dB; silent at -90 or below
    bool loop_presets = true;       ///< the presets play in a loop
    bool eighth_equals_eighth = true;  ///< handed to the engine with the group's presets
    bool accent_allowed = true;     ///< accents sound
    juce::String samplesetName;     ///< click sample set of the group
    juce::String polySamplesetName; ///< click sample set of the polyrhythm
    juce::StringArray randomSampleSets;  ///< sets among which a random choice is made
    bool random_sound = false;      ///< the click set is chosen at random
    bool random_sound_everybar = false;  ///< the random choice is made every bar
    bool random_sound_in_order = false;  ///< the sets are taken in list order
    bool poly_random_sound = false; ///< the polyrhythm's set is chosen at random too
    bool subdiv_beat_sound = false; ///< subdivisions use the beat sound
    bool secondary_accent_primary = false;  ///< secondary accents use the primary accent sound
    bool drone_enabled = true;      ///< the presets' drones may sound

    // Not stored.
    int rangeStart = -1;            ///< first preset of the selected range (-1: none)
    int rangeEnd = -1;              ///< last preset of the selected range (-1: none)
    int currentPreset = 0;          ///< index of the selected preset

    std::vector<MetronomePreset> presets;   ///< in playing order
    MetronomePreset defaultPreset { 203, 104 };  ///< returned for an index outside the list
};

} // namespace QuorAudio
