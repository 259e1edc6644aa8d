#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace QuorAudio
{

/** The interface of the stored preset records (metronome tempo-map entries, count-ins, presets,
    preset groups, drone exercises).

    writeToXml builds a new element holding the object's fields as attributes and children;
    readFromXml checks the tag, then reads every attribute with the field's current value as its
    default, so a missing attribute changes nothing. A wrong tag is the only failure and leaves
    the object as it was.
*/
class XmlSerializable
{
public:
    virtual ~XmlSerializable() = default;

    /** Creates an element holding this object's fields. The caller owns it. */
    virtual std::unique_ptr<juce::XmlElement> writeToXml() const = 0;

    /** Reads the fields from an element of this class's tag.
        @returns false, with the object unchanged, when the tag differs.
    */
    virtual bool readFromXml (const juce::XmlElement& element) = 0;

    /** No data of its own: lets the records default their comparisons. */
    bool operator== (const XmlSerializable&) const noexcept { return true; }

protected:
    XmlSerializable() = default;
    XmlSerializable (const XmlSerializable&) = default;
    XmlSerializable (XmlSerializable&&) = default;
    XmlSerializable& operator= (const XmlSerializable&) = default;
    XmlSerializable& operator= (XmlSerializable&&) = default;
};

} // namespace QuorAudio
