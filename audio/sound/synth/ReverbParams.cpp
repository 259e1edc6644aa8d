/*
 * Converts the reverb settings to and from an XML element, with one attribute per setting. Numbers
 * come back through readFloat, which keeps non-finite values out of the fields.
 */
#include "audio/sound/synth/ReverbParams.h"
#include "audio/sound/samples/FiniteFloat.h"
#include "audio/pitch/SafeNumber.h"

namespace
{
    void writeFloat (juce::XmlElement& e, const char* name, float value) { e.setAttribute (name, (double) value); }

    /** Text for no finite float ("nan", "inf", a value too large) reads as 0, like other non-numbers. */
    float readFloat (const juce::XmlElement& e, const char* name, float current)
    {
        // The value stays a double until it is tested, because converting a double beyond float's
        // range is undefined: 1e39 becomes 0 here and is never cast.
        const double v = QuorAudio::SafeNumber::attribute (e, name, current);
        return QuorAudio::fitsFiniteFloat (v) ? (float) v : 0.0f;
    }
}

std::unique_ptr<juce::XmlElement> ReverbParams::writeToXml() const
{
    auto e = std::make_unique<juce::XmlElement> ("ReverbParams");
    e->setAttribute ("active", active ? 1 : 0);
    writeFloat (*e, "room_size", room_size);
    writeFloat (*e, "dry", dry);
    writeFloat (*e, "wet", wet);
    writeFloat (*e, "mix", mix);
    writeFloat (*e, "damping", damping);
    writeFloat (*e, "width", width);
    return e;
}

bool ReverbParams::readFromXml (const juce::XmlElement& e)
{
    // The tag is tested before any field is written, so a refused element leaves the settings
    // whole.
    if (! e.hasTagName ("ReverbParams"))
        return false;

    active = e.getBoolAttribute ("active", active);
    room_size = readFloat (e, "room_size", 0.0f);
    dry = readFloat (e, "dry", dry);
    wet = readFloat (e, "wet", wet);
    mix = readFloat (e, "mix", mix);
    damping = readFloat (e, "damping", damping);
    width = readFloat (e, "width", width);
    return true;
}
