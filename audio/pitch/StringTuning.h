#pragma once

#include <juce_core/juce_core.h>

namespace QuorAudio
{

/** The open strings of one instrument tuning, as read from "StringTunings.json".

    A plain record: the lists are public, and the accessors below answer safe defaults for
    indices outside them.
*/
class StringTuning
{
public:
    /** Creates a tuning; the instrument starts empty and the other lists empty. */
    StringTuning (const juce::String& name, const juce::String& category, const juce::Array<float>& notes);

    virtual ~StringTuning() = default;

    /** The open-string note of a string: 60 when there are no notes, otherwise the notes
        repeat (the index is taken modulo the number of notes, as an unsigned number). */
    float getNote (int stringIndex) const noexcept;

    /** The drawing size of a string, 3 when the index is out of range. */
    int getStringSize (int stringIndex) const noexcept;

    /** A segment value, 0 when the index is out of range. */
    int getSegment (int index) const noexcept;

    /** index * segments[index] when 0 < index < number of segments, else 0. */
    int getScaledSegment (int index) const noexcept;

    /** A segment name, the empty string when the index is out of range. */
    juce::String getSegmentName (int index) const;

    /** Replace the lists with copies. */
    void setSegments (const juce::Array<int>& newSegments);
    void setStringSizes (const juce::Array<int>& newSizes);
    void setSegmentNames (const juce::StringArray& newNames);

    juce::String name;
    juce::String category;
    juce::String instrument;
    juce::Array<float> notes;          ///< open-string MIDI notes, in file order (0: unreadable name)
    juce::Array<int> sizes;            ///< one drawing size per string
    juce::Array<int> segments;
    juce::StringArray segmentNames;
};

} // namespace QuorAudio
