/*
 * Keeps an ordered list of exercises and converts it to and from XML. Edits and lookups check the
 * index against the current size first. Reading from text parses it, then hands the root element
 * to readFromXml, which lets each child read itself as a preset.
 */
#include "audio/sound/exercises/DroneSequencePresetGroup.h"
#include "audio/pitch/SafeXml.h"

#include "audio/metronome/XmlAttributeCodec.h"

namespace QuorAudio
{

void DroneSequencePresetGroup::addPreset (const DroneSequencePreset& preset)
{
    presets.push_back (preset);
}

int DroneSequencePresetGroup::insertPreset (int index, const DroneSequencePreset& preset)
{
    // An index equal to the size also lands here, so callers should use the returned index: -1 on
    // three entries gives 3.
    if (index < 0 || index >= getNumPresets())
    {
        presets.push_back (preset);
        return getNumPresets() - 1;
    }

    presets.insert (presets.begin() + index, preset);
    return index;
}

bool DroneSequencePresetGroup::removePreset (int index)
{
    if (index < 0 || index >= getNumPresets())
        return false;

    // Later entries move down by one, so indices and references held to them no longer match.
    presets.erase (presets.begin() + index);
    return true;
}

DroneSequencePreset& DroneSequencePresetGroup::getPreset (int index)
{
    return index >= 0 && index < getNumPresets() ? presets[(size_t) index] : default_preset;
}

const DroneSequencePreset& DroneSequencePresetGroup::getPreset (int index) const
{
    return index >= 0 && index < getNumPresets() ? presets[(size_t) index] : default_preset;
}

std::unique_ptr<juce::XmlElement> DroneSequencePresetGroup::writeToXml() const
{
    using Codec = XmlAttributeCodec;
    auto e = std::make_unique<juce::XmlElement> (tagName);

    Codec::writeString (*e, "name", name);
    Codec::writeString (*e, "_id", _id);
    Codec::writeString (*e, "_collid", _collid);
    Codec::writeString (*e, "_ownerid", _ownerid);
    Codec::writeString (*e, "_ownername", _ownername);
    // Stored as text because a 64-bit value fits neither an int nor, exactly, a double attribute.
    e->setAttribute ("_timestamp", juce::String (_timestamp));

    for (const auto& p : presets)
        e->addChildElement (p.writeToXml().release());

    return e;
}

bool DroneSequencePresetGroup::readFromXml (const juce::XmlElement& e)
{
    using Codec = XmlAttributeCodec;

    if (! e.hasTagName (tagName))
        return false;

    name = Codec::readString (e, "name", name);
    _id = Codec::readString (e, "_id", _id);
    _collid = Codec::readString (e, "_collid", _collid);
    _ownerid = Codec::readString (e, "_ownerid", _ownerid);
    _ownername = Codec::readString (e, "_ownername", _ownername);

    if (e.hasAttribute ("_timestamp"))
        _timestamp = Codec::parseUnsigned64 (e.getStringAttribute ("_timestamp"));

    presets.clear();

    for (auto* child : e.getChildIterator())
    {
        // A fresh preset per child matters: missing attributes keep their values, so a reused
        // object would carry settings over from the previous child.
        DroneSequencePreset p;

        if (p.readFromXml (*child))
            presets.push_back (std::move (p));
    }

    return true;
}

bool DroneSequencePresetGroup::readFromXmlString (const juce::String& xmlText)
{
    auto xml = SafeXml::parse (xmlText);
    return xml != nullptr && readFromXml (*xml);
}

} // namespace QuorAudio
