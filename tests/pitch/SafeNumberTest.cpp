/*
 * Checks number reading from text and from XML attributes, above all exponents with too many
 * digits for an int, which must still give infinity, zero or the true value.
 */
#include "audio/pitch/SafeNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using QuorAudio::SafeNumber;

TEST (SafeNumber, ReadsWhatJuceReadsAndLongExponentsAsTheirValue)
{
    constexpr auto inf = std::numeric_limits<double>::infinity();
    struct Case { const char* text; double expected; };
    // Leading zeros do not make an exponent large: 1e0000000000002 is 100. A zero mantissa stays 0
    // under a huge exponent.
    const Case cases[] = {
        { "", 0.0 }, { "x", 0.0 }, { "  120.5 bpm", 120.5 }, { "-3", -3.0 }, { "+.5", 0.5 }, { "2.5e3", 2500.0 },
        { "1e-2", 0.01 }, { "7e", 7.0 }, { "1e999999999", inf }, { "1e0000000000002", 100.0 },
        { "1e12345678901", inf }, { "-4.5E+12345678901x", -inf }, { "3e-12345678901", 0.0 },
        { "0e12345678901", 0.0 }, { "-0e99999999999", 0.0 }, { "D1e12345678901", 0.0 },
        { "12345678901234567890123456789e-20", 123456789.01234567 },
    };

    for (const auto& c : cases)
    {
        const auto value = SafeNumber::read (c.text);
        // Infinity needs an exact comparison, because infinity minus infinity is NaN and
        // EXPECT_NEAR would fail.
        if (std::isinf (c.expected))
            EXPECT_EQ (value, c.expected) << c.text;
        else
            EXPECT_NEAR (value, c.expected, std::abs (c.expected) * 1e-12) << c.text;
    }

    juce::XmlElement e ("a");
    e.setAttribute ("big", "1e12345678901");
    e.setAttribute ("plain", "42");
    EXPECT_EQ (SafeNumber::attribute (e, "big"), inf);
    EXPECT_EQ (SafeNumber::attribute (e, "plain", 1.0), 42.0);
    // The third argument is returned only when the attribute is absent.
    EXPECT_EQ (SafeNumber::attribute (e, "missing", 1.5), 1.5);
}
