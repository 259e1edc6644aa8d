#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The synthesiser's reverb settings, stored as a "ReverbParams" element in instrument
    patches and in the configuration.

    The controller maps room size, damping and width onto the reverb and switches it with
    active; dry, wet and mix are stored and written but don't drive the sound.
*/
struct ReverbParams
{
    bool active = false;
    float room_size = 0.65f;
    float dry = 0.5f;
    float wet = 0.2f;
    float mix = 0.3f;
    float damping = 0.4f;
    float width = 0.75f;

    /** A "ReverbParams" element with the seven attributes active, room_size, dry, wet, mix,
        damping and width, in that order.
    */
    std::unique_ptr<juce::XmlElement> writeToXml() const;

    /** Reads a "ReverbParams" element; false (nothing changed) for another tag. A missing
        "room_size" reads as 0; other missing attributes keep their values.
    */
    bool readFromXml (const juce::XmlElement& element);
};
