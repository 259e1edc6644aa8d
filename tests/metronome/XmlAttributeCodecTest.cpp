/*
 * Checks how XmlAttributeCodec turns attribute text into bools, masks and numbers and back. Two
 * table tests feed raw strings to the parsers, and the last test writes attributes to one element
 * and reads them again, so its reads depend on the writes above them.
 */
#include "audio/metronome/XmlAttributeCodec.h"

#include <gtest/gtest.h>

using QuorAudio::XmlAttributeCodec;

TEST (XmlAttributeCodec, boolsReadByTheirFirstCharacter)
{
    // After leading blanks, only 1, t or y in either case counts as true. "10" is therefore true,
    // while "2" and "-1" are false.
    struct { const char* text; bool value; } cases[] = {
        { "1", true }, { "0", false }, { "true", true }, { "True", true }, { "yes", true }, { "Y", true },
        { "  \t1", true }, { "t", true }, { "false", false }, { "no", false }, { "", false }, { " ", false },
        { "2", false }, { "-1", false }, { "x1", false }, { "10", true }
    };
    for (auto c : cases)
        EXPECT_EQ (XmlAttributeCodec::parseBool (c.text), c.value) << '"' << c.text << '"';
}

TEST (XmlAttributeCodec, masksReadInCNotation)
{
    // The prefix sets the base, so "010" is 8 and "09" stops at the 9 and gives 0. A minus sign
    // wraps around, and a value too large is held at the maximum.
    struct { const char* text; std::uint64_t value; } cases[] = {
        { "0", 0 }, { "42", 42 }, { "  42", 42 }, { "0x1F", 31 }, { "0XfF", 255 }, { "010", 8 }, { "-1", ~0ull },
        { "-2", ~0ull - 1 }, { "18446744073709551615", ~0ull }, { "9223372036854775808", 1ull << 63 },
        { "99999999999999999999999", ~0ull }, { "abc", 0 }, { "", 0 }, { "12abc", 12 }, { "09", 0 }
    };
    for (auto c : cases)
        EXPECT_EQ (XmlAttributeCodec::parseUnsigned64 (c.text), c.value) << '"' << c.text << '"';
}

TEST (XmlAttributeCodec, writtenTextAndDefaults)
{
    juce::XmlElement e ("E");
    XmlAttributeCodec::writeBool (e, "b", true);
    // Only the low 32 bits are written, as a signed number: 0x7FFFFFFE gives 2147483646.
    XmlAttributeCodec::writeMask32 (e, "m32", (std::int64_t) 0xF00000007FFFFFFEull);
    XmlAttributeCodec::writeMask32 (e, "n32", -2);
    // The 64-bit form is written unsigned, so -1 becomes the largest value.
    XmlAttributeCodec::writeMask64 (e, "m64", -1);
    XmlAttributeCodec::writeDouble (e, "d", 120.0);
    XmlAttributeCodec::writeFloat (e, "f", 0.1f);
    XmlAttributeCodec::writeInt (e, "i", -7);

    EXPECT_EQ (e.getStringAttribute ("b"), "1");
    EXPECT_EQ (e.getStringAttribute ("m32"), "2147483646");
    EXPECT_EQ (e.getStringAttribute ("n32"), "-2");
    EXPECT_EQ (e.getStringAttribute ("m64"), "18446744073709551615");
    EXPECT_EQ (e.getStringAttribute ("d"), "120.0");
    EXPECT_EQ (e.getStringAttribute ("i"), "-7");
    EXPECT_EQ (XmlAttributeCodec::readFloat (e, "f", 0.0f), 0.1f);

    // Missing attributes keep the current value; unparsable ints read 0.
    e.setAttribute ("junk", "abc");
    EXPECT_EQ (XmlAttributeCodec::readInt (e, "missing", 5), 5);
    EXPECT_EQ (XmlAttributeCodec::readInt (e, "junk", 5), 0);
    EXPECT_TRUE (XmlAttributeCodec::readBool (e, "missing", true));
    EXPECT_EQ (XmlAttributeCodec::readMask64 (e, "missing", 77), 77);
    EXPECT_EQ (XmlAttributeCodec::readString (e, "missing", "keep"), "keep");

    // A split mask: the 32-bit value sign-extended, replaced by the 64-bit one when present.
    EXPECT_EQ (XmlAttributeCodec::readSplitMask (e, "n32", "none", 0), -2);
    EXPECT_EQ (XmlAttributeCodec::readSplitMask (e, "n32", "m64", 0), -1);
    EXPECT_EQ (XmlAttributeCodec::readSplitMask (e, "none", "m64", 3), -1);
    // With neither attribute present the current value survives with its upper 32 bits intact.
    EXPECT_EQ (XmlAttributeCodec::readSplitMask (e, "none", "none", (std::int64_t) 0x1234567880000000ull),
               (std::int64_t) 0x1234567880000000ull);
}
