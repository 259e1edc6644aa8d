#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** A record of another library held as its stored element, kept verbatim.

    The configuration carries a few records whose classes live in libraries that the application
    library does not link yet (see ConfigRecordTypes.h). Holding their elements as read keeps
    every file round trip lossless until the real classes take their place. Copies share the
    element until one of them changes it.
*/
class StoredXmlRecord
{
public:
    explicit StoredXmlRecord (const juce::String& tagName);

    /** Keeps a copy of the element. @returns false, unchanged, when the tag differs. */
    bool readFromXml (const juce::XmlElement& element);

    /** A copy of the element held (an empty element of the tag when none was read). */
    std::unique_ptr<juce::XmlElement> writeToXml() const;

    const juce::String& getTagName() const noexcept { return tag; }

    /** Changes one attribute of the held element. */
    void setAttribute (const juce::Identifier& name, const juce::var& value);

    juce::var getAttribute (const juce::Identifier& name) const;

    bool operator== (const StoredXmlRecord& other) const;

private:
    juce::String tag;
    std::shared_ptr<const juce::XmlElement> element;
};
