#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ZvContent
{

/** The pictures of the rhythm vocabulary, drawn as white vector music symbols on a
    transparent background: the nine beat units, the metronome icon (grey), the seven note
    lengths and one rhythm-pattern picture per subdivision code that has one.

    A pattern is described by a small text: one token per note or rest ("w" whole, "h" half,
    "q" quarter, "e" eighth, "s" sixteenth, "t" thirty-second, "x" sixty-fourth; upper case
    is a rest; a following "." dots it), groups separated by "|", and an optional "n:" before
    a group that marks it as a tuplet of n. Consecutive notes shorter than a quarter within
    a group share beams.
*/
class RhythmPictures
{
public:
    /** Draws a pattern into an image of the given size. */
    static juce::Image drawPattern (const juce::String& pattern, int width, int height);

    /** The metronome icon. */
    static juce::Image drawMetronomeIcon (int size);

    /** Writes every picture of the vocabulary as a PNG file named as the vocabulary asks
        for it, into folder. */
    static juce::Result writeAll (const juce::File& folder);

    /** Size of the rhythm-pattern pictures, whose size the vocabulary leaves free. */
    static constexpr int patternWidth = 176, patternHeight = 88;

    /** The pattern text of a subdivision code's picture; empty for codes without one. */
    static juce::String patternOfSubdivision (int code);
};

} // namespace ZvContent
