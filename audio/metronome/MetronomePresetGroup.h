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
    juce::String name;
    MetronomeCountIn countIn;
    bool do_countin = false;
    int countin_type = 1;           ///< 1 Start, 2 Each Preset, 3 Each Bar, 4 Range Start, 5 Count-In Only
    float metro_countin_level = 0.0f;  ///< dB; silent at -90 or below
    bool metro_use_count = false;
    int metro_count_unit = 0;
    bool metro_count_only = false;
    float metro_count_level = 0.0f;    ///< dB; silent at -90 or below
    bool loop_presets = true;
    bool eighth_equals_eighth = true;
    bool accent_allowed = true;
    juce::String samplesetName;
    juce::String polySamplesetName;
    juce::StringArray randomSampleSets;
    bool random_sound = false;
    bool random_sound_everybar = false;
    bool random_sound_in_order = false;
    bool poly_random_sound = false;
    bool subdiv_beat_sound = false;
    bool secondary_accent_primary = false;
    bool drone_enabled = true;

    // Not stored.
    int rangeStart = -1;            ///< first preset of the selected range (-1: none)
    int rangeEnd = -1;              ///< last preset of the selected range (-1: none)
    int currentPreset = 0;          ///< index of the selected preset

    std::vector<MetronomePreset> presets;
    MetronomePreset defaultPreset { 203, 104 };
};

} // namespace QuorAudio
