/*
 * Fills a sample's fields from its XML element and rounds its fractional base note to a whole key.
 * Integer and boolean attributes use the current value as fallback, so one that is missing changes
 * nothing. The key range is set last because it depends on the base_note just read.
 */
#include "audio/sound/samples/Sample.h"
#include "audio/sound/samples/SampleXmlFields.h"

#include <cmath>

namespace QuorAudio
{

Sample::Sample (std::string fileName, float baseNote)
    : file (std::move (fileName)), base_note (baseNote)
{
}

Sample::~Sample() = default;
Sample::Sample (const Sample&) = default;
Sample& Sample::operator= (const Sample&) = default;
Sample::Sample (Sample&&) noexcept = default;
Sample& Sample::operator= (Sample&&) noexcept = default;

// 60.5 gives 60 and 61.5 gives 62. SampleSet stores samples under this number and later looks
// their key ranges up by it, so both uses must round alike.
int Sample::roundedBaseNote() const noexcept
{
    // The default rounding mode rounds halves to the even neighbour.
    const auto rounded = std::nearbyint ((double) base_note);
    // NaN and infinity have no int value; casting them would be undefined.
    if (! std::isfinite (rounded))
        return 0;
    // A finite float can reach about 3.4e38, so the value is clamped before the cast.
    return (int) juce::jlimit (-1.0e9, 1.0e9, rounded);
}

namespace
{
    using SampleXmlFields::readText;
    using SampleXmlFields::readFloat;

    void readInt (const juce::XmlElement& e, const char* name, int& field)
    {
        field = e.getIntAttribute (name, field);
    }

    void readBool (const juce::XmlElement& e, const char* name, bool& field)
    {
        field = e.getBoolAttribute (name, field);
    }
} // namespace

bool Sample::readFromXml (const juce::XmlElement& e)
{
    if (! e.getTagName().equalsIgnoreCase ("Sample"))
        return true;

    readText (e, "file", file);
    readFloat (e, "base_note", base_note);
    readText (e, "label", label);
    readFloat (e, "gain", gain);
    readBool (e, "looping", looping);
    readBool (e, "pitched", pitched);
    readFloat (e, "default_pan", default_pan);
    readInt (e, "attack_offset", attack_offset);
    readInt (e, "sustain_offset", sustain_offset);
    readInt (e, "sustain_length", sustain_length);
    readInt (e, "legato_offset", legato_offset);
    // Unlike the integer and boolean fields, this one is reset when its attribute is missing. The
    // match is case-sensitive, so "PingPong" reads as forward.
    pingpong = e.getStringAttribute ("loop_style", "forward") == "pingpong";
    readBool (e, "hidden", hidden);
    readFloat (e, "min_velocity", min_velocity);
    readFloat (e, "max_velocity", max_velocity);
    readFloat (e, "min_gain", min_gain);
    readFloat (e, "max_gain", max_gain);
    readFloat (e, "attack_time", attack_time);
    readFloat (e, "release_time", release_time);
    readInt (e, "group", group);
    readInt (e, "choke", choke);
    readBool (e, "loop_choke", loop_choke);
    readFloat (e, "colfactor", colfactor);
    readInt (e, "row", row);
    readFloat (e, "rowfactor", rowfactor);
    readFloat (e, "rowxoffset", rowxoffset);
    readFloat (e, "rowspan", rowspan);
    readFloat (e, "repeat_factor", repeat_factor);
    readFloat (e, "pitch_offset", pitch_offset);

    low_note = high_note = roundedBaseNote();
    return true;
}

} // namespace QuorAudio
