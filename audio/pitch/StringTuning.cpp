/*
 * Holds the lists of one string tuning and answers indexed reads with fallbacks instead of
 * failing.
 */
#include "audio/pitch/StringTuning.h"

namespace QuorAudio
{

StringTuning::StringTuning (const juce::String& n, const juce::String& c, const juce::Array<float>& openNotes)
    : name (n), category (c), notes (openNotes)
{
}

float StringTuning::getNote (int stringIndex) const noexcept
{
    if (notes.isEmpty())
        return 60.0f;

    // Six notes and index 7 give note 1. The unsigned conversion keeps the result in range for
    // negative indices but does not count back from the end: with six notes, -1 gives note 3.
    return notes.getUnchecked ((int) ((unsigned int) stringIndex % (unsigned int) notes.size()));
}

int StringTuning::getStringSize (int stringIndex) const noexcept
{
    return juce::isPositiveAndBelow (stringIndex, sizes.size()) ? sizes.getUnchecked (stringIndex) : 3;
}

int StringTuning::getSegment (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, segments.size()) ? segments.getUnchecked (index) : 0;
}

int StringTuning::getScaledSegment (int index) const noexcept
{
    // The value is multiplied by its position, so a segment of 4 at index 3 gives 12.
    return (index > 0 && index < segments.size()) ? index * segments.getUnchecked (index) : 0;
}

juce::String StringTuning::getSegmentName (int index) const
{
    return segmentNames[index]; // StringArray answers the empty string out of range
}

void StringTuning::setSegments (const juce::Array<int>& newSegments)        { if (&newSegments != &segments) segments = newSegments; }
void StringTuning::setStringSizes (const juce::Array<int>& newSizes)        { if (&newSizes != &sizes) sizes = newSizes; }
void StringTuning::setSegmentNames (const juce::StringArray& newNames)      { if (&newNames != &segmentNames) segmentNames = newNames; }

} // namespace QuorAudio
