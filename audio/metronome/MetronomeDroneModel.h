#pragma once

#include "audio/metronome/XmlSerializable.h"

namespace QuorAudio
{

/** What a metronome preset needs of the drone exercise it carries ("DroneSequencePreset").

    Presets hold their drones through MetronomeDrone, which makes models of this interface with an
    installed factory; the exercise model is attached with MetronomeDrone::useModel.
*/
class MetronomeDroneModel : public XmlSerializable
{
public:
    /** A deep copy of this drone. */
    virtual std::unique_ptr<MetronomeDroneModel> cloneDrone() const = 0;

    /** The exercise's name ("countin" for the count-in drone). */
    virtual juce::String getDroneName() const = 0;
    virtual void setDroneName (const juce::String& newName) = 0;

    /** Sets the loop length in beats of the drone's sequence (0: follows from the notes). */
    virtual void setDroneLoopLengthBeats (double beats) = 0;
};

} // namespace QuorAudio
