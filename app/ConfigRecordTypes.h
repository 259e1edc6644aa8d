#pragma once

#include "app/StoredXmlRecord.h"
#include "audio/metronome/MetronomeDrone.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/sound/synth/DelayParams.h"
#include "audio/sound/synth/ReverbParams.h"

#include <string>

/** The record types that ZVConfig keeps of the exercise and synthesiser libraries.

    The main drone is a QuorAudio::MetronomeDrone, which holds the exercise model once the
    program installs it (MetronomeDrone::useModel). Exercise collections are kept as their stored
    elements until the exercise library is linked here; then the alias becomes
    DroneSequencePresetGroup.
*/
namespace zvconfig
{
    using DronePreset = QuorAudio::MetronomeDrone;

    /** An exercise collection ("DroneSequencePresetGroup") kept as its element; its name is
        the element's "name" attribute.
    */
    class StoredExerciseCollection
    {
    public:
        static constexpr const char* tagName = "DroneSequencePresetGroup";

        StoredExerciseCollection() : record (tagName) {}

        /** Reads the element and its "name". False, unchanged, for another tag. */
        bool readFromXml (const juce::XmlElement& element)
        {
            if (! record.readFromXml (element))
                return false;

            name = element.getStringAttribute ("name", juce::String::fromUTF8 (name.c_str())).toStdString();
            return true;
        }

        std::unique_ptr<juce::XmlElement> writeToXml() const
        {
            auto e = record.writeToXml();
            e->setAttribute ("name", juce::String::fromUTF8 (name.c_str()));
            return e;
        }

        bool operator== (const StoredExerciseCollection&) const = default;

        std::string name;

    private:
        StoredXmlRecord record;
    };

    using ExerciseCollection = StoredExerciseCollection;

}
