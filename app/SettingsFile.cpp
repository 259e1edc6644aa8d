#include "app/SettingsFile.h"
#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/SafeXml.h"

std::unique_ptr<juce::XmlElement> SettingsFile::read (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};

    juce::String text;
    {
        juce::FileInputStream in (file);

        if (! in.openedOk())
            return {};

        text = in.readEntireStreamAsString();
    }

    return parse (text);
}

std::unique_ptr<juce::XmlElement> SettingsFile::parse (const juce::String& text)
{
    // The framework accepts a document cut off inside the root's start tag, with the
    // attributes read so far; a complete document always ends with a closing '>'.
    if (! text.trimEnd().endsWithChar ('>'))
        return {};

    // Parsed from text, without an input source, after the depth and document-type check.
    return QuorAudio::SafeXml::parse (text);
}

bool SettingsFile::write (const juce::XmlElement& element, const juce::File& file)
{
    return QuorAudio::replaceFileWithText (file, element.toString());
}

bool SettingsFile::copy (const juce::File& source, const juce::File& target)
{
    if (! source.existsAsFile() || target.isDirectory())
        return false;

    juce::TemporaryFile temp (target);

    // The framework's copy reports success for a copy that a full disk cut short.
    return source.copyFileTo (temp.getFile()) && QuorAudio::replaceWithTemporary (temp, source.getSize(), target);
}

const juce::XmlElement* SettingsFile::findChild (const juce::XmlElement& parent, juce::StringRef tagName)
{
    for (auto* child : parent.getChildIterator())
        if (hasTag (*child, tagName))
            return child;

    return nullptr;
}

bool SettingsFile::hasTag (const juce::XmlElement& element, juce::StringRef tagName)
{
    return element.getTagName() == tagName;
}
