/*
 * Wraps a drone exercise type so that MetronomeDrone can use it through the virtual
 * MetronomeDroneModel interface. Calls are forwarded to the held preset, with conversions where
 * its name or loop length has a different type.
 */
#pragma once

#include "audio/metronome/MetronomeDroneModel.h"

#include <string>
#include <type_traits>

namespace QuorAudio
{

/** Presents a drone exercise type (with fields `name` and `sequence.loop_length_beats` and the
    XmlSerializable operations) as a MetronomeDroneModel. MetronomeDrone::useModel installs it.
*/
template <class DronePreset>
class MetronomeDroneAdapter final : public MetronomeDroneModel
{
public:
    MetronomeDroneAdapter() = default;
    explicit MetronomeDroneAdapter (const DronePreset& p) : preset (p) {}

    std::unique_ptr<juce::XmlElement> writeToXml() const override { return preset.writeToXml(); }
    bool readFromXml (const juce::XmlElement& e) override         { return preset.readFromXml (e); }

    std::unique_ptr<MetronomeDroneModel> cloneDrone() const override
    {
        // Copies the preset into a new adapter, so the clone is as deep as the exercise type's own
        // copy.
        return std::make_unique<MetronomeDroneAdapter> (preset);
    }

    juce::String getDroneName() const override { return juce::String (preset.name); }

    void setDroneName (const juce::String& newName) override
    {
        // The branch must be chosen at compile time: only the matching one is instantiated, so a
        // std::string name is never assigned a juce::String.
        if constexpr (std::is_same_v<std::decay_t<decltype (preset.name)>, std::string>)
            preset.name = newName.toStdString();
        else
            preset.name = newName;
    }

    void setDroneLoopLengthBeats (double beats) override
    {
        using Length = std::decay_t<decltype (preset.sequence.loop_length_beats)>;
        // Casts to the field's own type; an integer field drops the fraction, so 7.5 becomes 7.
        preset.sequence.loop_length_beats = static_cast<Length> (beats);
    }

    // Public because MetronomeDrone::as returns a pointer to it.
    DronePreset preset;
};

} // namespace QuorAudio
