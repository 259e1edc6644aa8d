#pragma once

#include <juce_core/juce_core.h>

namespace QuorAudio
{

/** Reading numbers from text that comes from outside: files, imported settings, typed entries.

    JUCE's number reader adds up an exponent's digits in an int, so an exponent of ten digits
    or more ("1e12345678901") overflows it. Every number the program reads from text goes
    through here instead: it reads what String::getDoubleValue() reads, and an exponent too
    long for JUCE gives the value it stands for (infinite, or zero) without reading it.
    The readers clamp what they read, so such a value ends at the edge of its range.
*/
struct SafeNumber
{
    /** The number at the start of the text (after white space), as String::getDoubleValue()
        reads it; 0 when there is none. */
    static double read (const juce::String& text) noexcept;

    /** The attribute read as read() does, or fallback when the element has no such attribute
        (as XmlElement::getDoubleAttribute()). */
    static double attribute (const juce::XmlElement& element, juce::StringRef name, double fallback = 0.0);
};

} // namespace QuorAudio
