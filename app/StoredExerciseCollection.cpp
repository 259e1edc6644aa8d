/*
 * Holds an exercise collection as an XML element plus an editable name, which is merged back in on
 * writing.
 */
#include "app/StoredExerciseCollection.h"
#include "app/SettingsFile.h"

StoredExerciseCollection::StoredExerciseCollection()
    : element (std::make_shared<juce::XmlElement> (tagName))
{
}

bool StoredExerciseCollection::readFromXml (const juce::XmlElement& e)
{
    if (! SettingsFile::hasTag (e, tagName))
        return false;

    element = std::make_shared<juce::XmlElement> (e);
    // Without the attribute, the current name stays.
    name = e.getStringAttribute ("name", juce::String::fromUTF8 (name.c_str())).toStdString();
    return true;
}

std::unique_ptr<juce::XmlElement> StoredExerciseCollection::writeToXml() const
{
    // Copies share the element, so the name is set on a fresh copy.
    auto e = std::make_unique<juce::XmlElement> (*element);
    e->setAttribute ("name", juce::String::fromUTF8 (name.c_str()));
    return e;
}

bool StoredExerciseCollection::operator== (const StoredExerciseCollection& other) const
{
    // Passing false makes attribute order count.
    return name == other.name && element->isEquivalentTo (other.element.get(), false);
}
