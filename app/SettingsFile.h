#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** Reading and writing of the program's XML settings files.

    Files are parsed from their text, so a DOCTYPE cannot pull other files in. A file is written
    whole to a temporary file beside the target, which replaces the target only when complete: a
    failed write leaves the old file as it was.
*/
struct SettingsFile
{
    /** Parses the file and returns its document element; null for a missing, empty, unreadable
        or malformed file.
    */
    static std::unique_ptr<juce::XmlElement> read (const juce::File& file);

    /** Parses XML text; null when it isn't a well-formed, complete document (a text cut off
        anywhere, even inside the root's start tag, gives null).
    */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    /** Writes the element in the framework's default text form (XML declaration, "\r\n" line
        ends, lines wrapped at 60 columns) through a temporary file.
        @returns false, with any old file untouched, when the write or the replacement fails.
    */
    static bool write (const juce::XmlElement& element, const juce::File& file);

    /** Copies a file through a temporary file; false when the source is missing or the copy fails
        (the target is then left as it was).
    */
    static bool copy (const juce::File& source, const juce::File& target);

    /** The first child whose tag is exactly the given one (case included), or null. */
    static const juce::XmlElement* findChild (const juce::XmlElement& parent, juce::StringRef tagName);

    /** True when the element's tag is exactly the given one (case included). */
    static bool hasTag (const juce::XmlElement& element, juce::StringRef tagName);

    /** When parent has a child listTag, replaces list with the records its children read
        (a child that does not read is skipped); without that child the list stays. */
    template <typename Record>
    static void readRecordList (const juce::XmlElement& parent, juce::StringRef listTag, std::vector<Record>& list)
    {
        if (auto* holder = findChild (parent, listTag))
        {
            list.clear();

            for (auto* child : holder->getChildIterator())
            {
                Record record;

                if (record.readFromXml (*child))
                    list.push_back (std::move (record));
            }
        }
    }

    /** Reads the attribute into index; a value outside 0..count-1 becomes 0. */
    static void readCurrentIndex (const juce::XmlElement& root, const char* name, int& index, int count)
    {
        index = root.getIntAttribute (name, index);

        if (! juce::isPositiveAndBelow (index, count))
            index = 0;
    }
};
