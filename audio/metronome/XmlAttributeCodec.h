#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace QuorAudio
{

/** The attribute encodings shared by the stored preset and exercise records.

    - int: decimal text; text that doesn't start with a number reads as 0.
    - bool: written "0" or "1"; true when the first character after blanks is 1, t, T, y or Y.
    - float/double: the framework's double text (floats are widened first).
    - 32-bit mask: the low 32 bits of a 64-bit mask, written as a signed int.
    - 64-bit mask: unsigned decimal text, read in C notation (0x hex, leading 0 octal, a leading
      minus negates modulo 2^64).
    - string: UTF-8 text.

    Every reader takes the field's current value as the default for a missing attribute.
*/
struct XmlAttributeCodec
{
    static void writeInt (juce::XmlElement& e, const juce::Identifier& name, int value);
    static void writeBool (juce::XmlElement& e, const juce::Identifier& name, bool value);
    static void writeDouble (juce::XmlElement& e, const juce::Identifier& name, double value);
    static void writeFloat (juce::XmlElement& e, const juce::Identifier& name, float value);
    static void writeMask32 (juce::XmlElement& e, const juce::Identifier& name, std::int64_t mask);
    static void writeMask64 (juce::XmlElement& e, const juce::Identifier& name, std::int64_t mask);
    static void writeString (juce::XmlElement& e, const juce::Identifier& name, const juce::String& value);

    static int readInt (const juce::XmlElement& e, const juce::Identifier& name, int current);
    static bool readBool (const juce::XmlElement& e, const juce::Identifier& name, bool current);
    static double readDouble (const juce::XmlElement& e, const juce::Identifier& name, double current);
    static float readFloat (const juce::XmlElement& e, const juce::Identifier& name, float current);
    static std::int64_t readMask64 (const juce::XmlElement& e, const juce::Identifier& name, std::int64_t current);
    static juce::String readString (const juce::XmlElement& e, const juce::Identifier& name, const juce::String& current);

    /** Reads a mask kept both as a 32-bit and a 64-bit attribute: the 64-bit attribute when
        present, else the sign extension of the 32-bit one, else the current value unchanged.
    */
    static std::int64_t readSplitMask (const juce::XmlElement& e, const juce::Identifier& name32,
                                       const juce::Identifier& name64, std::int64_t current);

    /** Writes a "VoiceElements" child with one "VoiceElem" (attribute "value") per spoken-count code. */
    static void writeVoiceElements (juce::XmlElement& e, const std::vector<int>& values);

    /** Replaces values with the codes of the "VoiceElements" child when there is one; without
        it the list keeps what it holds. A "VoiceElem" without "value" reads 0. */
    static void readVoiceElements (const juce::XmlElement& e, std::vector<int>& values);

    /** Parses text as an unsigned 64-bit number in C notation (see above); 0 when nothing parses. */
    static std::uint64_t parseUnsigned64 (const juce::String& text);

    /** Reads text as a bool by its first non-blank character. */
    static bool parseBool (const juce::String& text);
};

} // namespace QuorAudio
