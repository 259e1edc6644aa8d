#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** One of a patch's eight remembered key and scale choices. */
struct KeyScaleSlot
{
    std::string name;
    float root_note = 60.0f;
    float note_range = 0.0f;
    std::string scalename;
    bool used = false;

    /** Reads a "KeyScaleSlot" element (used, root_note, note_range, name, scalename; missing
        attributes keep their values). Another tag changes nothing. Always true.
    */
    bool readFromXml (const juce::XmlElement& element);
};
