#pragma once

#include "audio/sound/exercises/DroneSequencePreset.h"

#include <cstdint>
#include <vector>

namespace QuorAudio
{

/** A named collection of exercises, stored as a "DroneSequencePresetGroup" element.

    Indices run 0 ... size - 1; lookups outside that range answer default_preset.
*/
class DroneSequencePresetGroup
{
public:
    static constexpr const char* tagName = "DroneSequencePresetGroup";

    /** Appends a copy. */
    void addPreset (const DroneSequencePreset& preset);

    /** Inserts a copy before index and returns index; an index outside [0, size) appends and
        returns the new last index. */
    int insertPreset (int index, const DroneSequencePreset& preset);

    /** Erases an entry; false for an index outside [0, size). */
    bool removePreset (int index);

    /** The entry, or default_preset for an index outside [0, size). */
    DroneSequencePreset& getPreset (int index);
    const DroneSequencePreset& getPreset (int index) const;

    int getNumPresets() const noexcept   { return (int) presets.size(); }

    /** Creates the group element with one "DroneSequencePreset" child per exercise. */
    std::unique_ptr<juce::XmlElement> writeToXml() const;

    /** Reads a group element: the attributes (current values as defaults) and every child that
        reads as an exercise; other children are skipped. False, unchanged, for another tag. */
    bool readFromXml (const juce::XmlElement& element);

    /** Parses XML text and reads its root element; false when the text is not XML. */
    bool readFromXmlString (const juce::String& xmlText);

    //==============================================================================
    juce::String name;
    int current_preset = -1;            ///< exercise last taken from the collection; not stored
    juce::String _id;
    juce::String _collid;
    juce::String _ownerid;
    juce::String _ownername;
    std::uint64_t _timestamp = 0;
    std::vector<DroneSequencePreset> presets;
    DroneSequencePreset default_preset; ///< answered for an index out of range; not stored
};

} // namespace QuorAudio
