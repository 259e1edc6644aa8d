#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string>

/** An exercise collection ("DroneSequencePresetGroup") as the configuration keeps it while the
    exercise library is not linked into the application library: its name and its element,
    kept verbatim so that reading and writing ".drone_presets.xml" loses nothing.

    The name is the element's "name" attribute. Copies share the element.
*/
class StoredExerciseCollection
{
public:
    static constexpr const char* tagName = "DroneSequencePresetGroup";

    StoredExerciseCollection();

    /** Keeps the element and takes its "name". @returns false, unchanged, for another tag. */
    bool readFromXml (const juce::XmlElement& element);

    /** The element as read (an empty collection when none was), with the current name. */
    std::unique_ptr<juce::XmlElement> writeToXml() const;

    bool operator== (const StoredExerciseCollection& other) const;

    std::string name;

private:
    std::shared_ptr<const juce::XmlElement> element;
};
