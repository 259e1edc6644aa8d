/*
 * Turns fields into XML attributes and back through static functions that hold no data. The
 * writers pass values to JUCE's setAttribute, converting those that need a fixed form first; the
 * readers fall back to the caller's current value when an attribute is missing. Bools and 64-bit
 * masks go through parseBool and parseUnsigned64, so their readers must rule out a missing
 * attribute first: empty text would parse as false or 0.
 */
#include "audio/metronome/XmlAttributeCodec.h"
#include "audio/pitch/SafeNumber.h"

#include <cerrno>
#include <cstdlib>

namespace QuorAudio
{

void XmlAttributeCodec::writeInt (juce::XmlElement& e, const juce::Identifier& name, int value)
{
    e.setAttribute (name, value);
}

void XmlAttributeCodec::writeBool (juce::XmlElement& e, const juce::Identifier& name, bool value)
{
    e.setAttribute (name, value ? 1 : 0);
}

void XmlAttributeCodec::writeDouble (juce::XmlElement& e, const juce::Identifier& name, double value)
{
    e.setAttribute (name, value);
}

void XmlAttributeCodec::writeFloat (juce::XmlElement& e, const juce::Identifier& name, float value)
{
    e.setAttribute (name, (double) value);
}

void XmlAttributeCodec::writeMask32 (juce::XmlElement& e, const juce::Identifier& name, std::int64_t mask)
{
    // The cast to uint32 drops bits 32 to 63 and the one to int32 reads bit 31 as the sign:
    // 0x180000001 is stored as -2147483647.
    e.setAttribute (name, (int) (std::int32_t) (std::uint32_t) (std::uint64_t) mask);
}

void XmlAttributeCodec::writeMask64 (juce::XmlElement& e, const juce::Identifier& name, std::int64_t mask)
{
    // The unsigned cast keeps the bits and avoids a sign: a mask of -1 is written as
    // 18446744073709551615, which parseUnsigned64 turns back into the same 64 bits.
    e.setAttribute (name, juce::String ((juce::uint64) mask));
}

void XmlAttributeCodec::writeString (juce::XmlElement& e, const juce::Identifier& name, const juce::String& value)
{
    e.setAttribute (name, value);
}

int XmlAttributeCodec::readInt (const juce::XmlElement& e, const juce::Identifier& name, int current)
{
    return e.getIntAttribute (name, current);
}

bool XmlAttributeCodec::readBool (const juce::XmlElement& e, const juce::Identifier& name, bool current)
{
    if (! e.hasAttribute (name))
        return current;

    return parseBool (e.getStringAttribute (name));
}

double XmlAttributeCodec::readDouble (const juce::XmlElement& e, const juce::Identifier& name, double current)
{
    return QuorAudio::SafeNumber::attribute (e, name, current);
}

float XmlAttributeCodec::readFloat (const juce::XmlElement& e, const juce::Identifier& name, float current)
{
    return (float) QuorAudio::SafeNumber::attribute (e, name, (double) current);
}

std::int64_t XmlAttributeCodec::readMask64 (const juce::XmlElement& e, const juce::Identifier& name, std::int64_t current)
{
    if (! e.hasAttribute (name))
        return current;

    return (std::int64_t) parseUnsigned64 (e.getStringAttribute (name));
}

juce::String XmlAttributeCodec::readString (const juce::XmlElement& e, const juce::Identifier& name,
                                            const juce::String& current)
{
    return e.getStringAttribute (name, current);
}

std::int64_t XmlAttributeCodec::readSplitMask (const juce::XmlElement& e, const juce::Identifier& name32,
                                               const juce::Identifier& name64, std::int64_t current)
{
    // With neither attribute the field keeps all its bits: sign-extending its own low half would
    // change a value that the element doesn't mention.
    if (! e.hasAttribute (name32))
        return readMask64 (e, name64, current);

    // The 32-bit value is just the default for the 64-bit read. Widening the int repeats bit 31:
    // -1 gives 64 set bits.
    return readMask64 (e, name64, (std::int64_t) e.getIntAttribute (name32));
}

std::uint64_t XmlAttributeCodec::parseUnsigned64 (const juce::String& text)
{
    // strtoull with base 0 is exactly C notation: blanks, an optional sign, 0x or leading 0.
    // Out-of-range text saturates rather than wrapping.
    errno = 0;
    return (std::uint64_t) std::strtoull (text.toRawUTF8(), nullptr, 0);
}

bool XmlAttributeCodec::parseBool (const juce::String& text)
{
    // Empty or blank text gives a zero character here and so false. Later characters don't count:
    // "yes" and "1x" are true, "on" is false.
    const auto c = text.trimStart()[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

void XmlAttributeCodec::writeVoiceElements (juce::XmlElement& e, const std::vector<int>& values)
{
    // The child is written even for an empty list, because readVoiceElements keeps the old codes
    // when it finds none.
    auto* voices = e.createNewChildElement ("VoiceElements");
    for (auto v : values)
        voices->createNewChildElement ("VoiceElem")->setAttribute ("value", v);
}

void XmlAttributeCodec::readVoiceElements (const juce::XmlElement& e, std::vector<int>& values)
{
    if (auto* voices = e.getChildByName ("VoiceElements"))
    {
        values.clear();
        for (auto* v : voices->getChildWithTagNameIterator ("VoiceElem"))
            values.push_back (v->getIntAttribute ("value", 0));
    }
}

} // namespace QuorAudio
