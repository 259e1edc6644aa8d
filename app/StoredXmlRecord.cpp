/*
 * Holds one XML element behind a shared pointer to const and replaces the pointer instead of
 * editing the element, so records copied from one another do not see each other's changes. Reading
 * checks the tag first, and writing hands out a separate copy that the caller owns.
 */
#include "app/StoredXmlRecord.h"
#include "app/SettingsFile.h"

StoredXmlRecord::StoredXmlRecord (const juce::String& tagName)
    : tag (tagName), element (std::make_shared<juce::XmlElement> (tagName))
{
}

bool StoredXmlRecord::readFromXml (const juce::XmlElement& e)
{
    if (! SettingsFile::hasTag (e, tag))
        return false;

    element = std::make_shared<juce::XmlElement> (e);
    return true;
}

std::unique_ptr<juce::XmlElement> StoredXmlRecord::writeToXml() const
{
    return std::make_unique<juce::XmlElement> (*element);
}

void StoredXmlRecord::setAttribute (const juce::Identifier& name, const juce::var& value)
{
    auto changed = std::make_shared<juce::XmlElement> (*element);

    if (value.isBool())
        changed->setAttribute (name, (bool) value ? 1 : 0);
    else if (value.isDouble())
        changed->setAttribute (name, (double) value);
    else
        changed->setAttribute (name, value.toString());

    element = std::move (changed);
}

juce::var StoredXmlRecord::getAttribute (const juce::Identifier& name) const
{
    if (! element->hasAttribute (name.toString()))
        return {};

    // The value comes back as text whatever type was set: true, stored as 1, reads as "1".
    return element->getStringAttribute (name);
}

bool StoredXmlRecord::operator== (const StoredXmlRecord& other) const
{
    // The false makes the order of attributes count in the comparison.
    return tag == other.tag && element->isEquivalentTo (other.element.get(), false);
}
