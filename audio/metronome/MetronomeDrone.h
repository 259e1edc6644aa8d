#pragma once

#include "audio/metronome/MetronomeDroneAdapter.h"

#include <functional>

namespace QuorAudio
{

/** A metronome preset's drone exercise, held by value.

    The exercise model lives in a library that builds on this one, so presets hold their drones
    through MetronomeDroneModel. At start-up the program installs the model once:

        MetronomeDrone::useModel<DroneSequencePreset>();

    and then reaches the exercise with `preset.drone.as<DroneSequencePreset>()`. Until a model is
    installed (or for drones made before that), a drone keeps the "DroneSequencePreset" element it
    read verbatim, so reading and writing a preset file loses nothing.

    Copies are deep. Used on the message thread only.
*/
class MetronomeDrone
{
public:
    using Factory = std::function<std::unique_ptr<MetronomeDroneModel>()>;

    static constexpr const char* tagName = "DroneSequencePreset";

    /** A default drone of the installed model, with the given name. */
    explicit MetronomeDrone (const juce::String& name = {});

    MetronomeDrone (const MetronomeDrone& other);
    MetronomeDrone (MetronomeDrone&& other) noexcept;
    MetronomeDrone& operator= (const MetronomeDrone& other);
    MetronomeDrone& operator= (MetronomeDrone&& other) noexcept;
    ~MetronomeDrone();

    juce::String getName() const;
    void setName (const juce::String& newName);

    /** Sets the loop length in beats of the drone's sequence. */
    void setLoopLengthBeats (double beats);

    /** The drone as a "DroneSequencePreset" element. */
    std::unique_ptr<juce::XmlElement> writeToXml() const;

    /** Reads a "DroneSequencePreset" element; false, unchanged, for another tag. */
    bool readFromXml (const juce::XmlElement& element);

    MetronomeDroneModel& getModel()             { return ensureModel(); }
    const MetronomeDroneModel& getModel() const { return ensureModel(); }

    /** The exercise when the drone was made by useModel<DronePreset>, else nullptr. */
    template <class DronePreset>
    DronePreset* as()
    {
        auto* a = dynamic_cast<MetronomeDroneAdapter<DronePreset>*> (&ensureModel());
        return a != nullptr ? &a->preset : nullptr;
    }

    template <class DronePreset>
    const DronePreset* as() const
    {
        auto* a = dynamic_cast<const MetronomeDroneAdapter<DronePreset>*> (&ensureModel());
        return a != nullptr ? &a->preset : nullptr;
    }

    /** Installs the factory of new drones (an empty one restores the stored-element model).
        Call on the message thread before presets are made.
    */
    static void setFactory (Factory newFactory);

    /** Installs a factory of MetronomeDroneAdapter<DronePreset>. */
    template <class DronePreset>
    static void useModel()
    {
        setFactory ([] { return std::make_unique<MetronomeDroneAdapter<DronePreset>>(); });
    }

private:
    // Null only after being moved from; remade on next use.
    mutable std::unique_ptr<MetronomeDroneModel> model;

    MetronomeDroneModel& ensureModel() const;
};

} // namespace QuorAudio
