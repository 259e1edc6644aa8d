/*
 * Exercises pitch conversion, colour conversion, string splitting and the clock through free
 * functions, with no state shared between the tests. The colour functions return their results
 * through the caller's float array, so a test fills the array, makes the call and reads the same
 * array back. splitStdString likewise adds to a vector the caller supplies. Tables of cases run in
 * a loop, and the failure text names the row's input.
 */
#include "audio/pitch/PitchFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace QuorAudio;

namespace
{
struct Rgb { float r, g, b; };

Rgb colourOf (float value, float maxValue)
{
    // No expected colour contains -7, so a channel that accuracyToColour leaves unwritten fails
    // the comparison instead of passing by luck.
    float rgb[3] = { -7.0f, -7.0f, -7.0f };
    accuracyToColour (value, maxValue, rgb);
    return { rgb[0], rgb[1], rgb[2] };
}
} // namespace

TEST (PitchFunctions, FrequencyAndNoteConvertBothWays)
{
    EXPECT_FLOAT_EQ (frequencyToNote (440.0, 440.0), 69.0f);
    EXPECT_NEAR (frequencyToNote (261.6256, 440.0), 60.0f, 1.0e-4);
    // Doubling the frequency adds twelve notes: 69 + 12 = 81.
    EXPECT_FLOAT_EQ (frequencyToNote (880.0, 440.0), 81.0f);
    EXPECT_NEAR (frequencyToNote (442.0, 442.0), 69.0f, 1.0e-6);
    EXPECT_DOUBLE_EQ (noteToFrequency (57.0f, 440.0), 220.0);
    EXPECT_NEAR (noteToFrequency (69.5f, 440.0), 440.0 * std::pow (2.0, 0.5 / 12.0), 1.0e-9);
    // The 0.37 step lands on fractional notes as well, so rounding to whole semitones in either
    // direction would fail. Both calls need the same reference pitch to cancel out.
    for (float n = 20.0f; n < 110.0f; n += 0.37f)
        ASSERT_NEAR (frequencyToNote (noteToFrequency (n, 415.3), 415.3), n, 1.0e-4);
}

TEST (PitchFunctions, AccuracyColourTable)
{
    struct Case { float value, maxValue; Rgb expected; };
    // The last row shows that the blend runs through HSV. Halfway between hue 240, saturation 5/7,
    // value 0.7 and hue 192, saturation 0.25, value 1 lies hue 216, saturation 0.482, value 0.85,
    // which is the listed colour. Blending the RGB channels would give 0.475 for red.
    const Case cases[] = {
        { 3.0f, 2.0f, { 0.75f, 0.95f, 1.0f } },   // ratio limited to 1
        { 2.0f, 2.0f, { 0.75f, 0.95f, 1.0f } },
        { 0.0f, 0.0f, { 0.75f, 0.95f, 1.0f } },   // 0/0 counts as 1
        { 0.0f, 5.0f, { 0.2f, 0.2f, 0.7f } },
        { -1.0f, 2.0f, { 0.4f, 0.4f, 0.4f } },    // negative: grey
        { 1.0f, 2.0f, { 0.440f, 0.604f, 0.850f } },
    };
    for (const auto& c : cases)
    {
        const auto got = colourOf (c.value, c.maxValue);
        SCOPED_TRACE (testing::Message() << c.value << " / " << c.maxValue);
        EXPECT_NEAR (got.r, c.expected.r, 2.0e-3);
        EXPECT_NEAR (got.g, c.expected.g, 2.0e-3);
        EXPECT_NEAR (got.b, c.expected.b, 2.0e-3);
    }
}

TEST (PitchFunctions, AccuracyColourWritesOnlyThreeValues)
{
    // The fourth float stands for an alpha value that must survive the call.
    float rgba[4] = { 0, 0, 0, 0.25f };
    accuracyToColour (0.5f, 1.0f, rgba);
    EXPECT_EQ (rgba[3], 0.25f);
}

TEST (PitchFunctions, HsvConversions)
{
    float blue[3] = { 0.2f, 0.2f, 0.7f };
    rgbToHsv (blue);
    EXPECT_NEAR (blue[0], 240.0f, 1.0e-4);
    // Saturation is (max - min) / max, here (0.7 - 0.2) / 0.7.
    EXPECT_NEAR (blue[1], 5.0f / 7.0f, 1.0e-6);
    EXPECT_NEAR (blue[2], 0.7f, 1.0e-6);

    float light[3] = { 0.75f, 0.95f, 1.0f };
    rgbToHsv (light);
    EXPECT_NEAR (light[0], 192.0f, 1.0e-3);
    EXPECT_NEAR (light[1], 0.25f, 1.0e-6);
    EXPECT_NEAR (light[2], 1.0f, 1.0e-6);

    float red[3] = { 1.0f, 0.0f, 0.2f };  // max is red with g < b: hue wraps below 360
    rgbToHsv (red);
    // 60 * (0 - 0.2) / 1 gives -12 degrees, and adding 360 gives 348.
    EXPECT_NEAR (red[0], 348.0f, 1.0e-3);

    float black[3] = { 0, 0, 0 };
    rgbToHsv (black);
    // With a maximum of 0 the saturation quotient has no value, so 0 is required. The hue of black
    // is left unchecked.
    EXPECT_EQ (black[1], 0.0f);
    EXPECT_EQ (black[2], 0.0f);

    struct Case { float h; Rgb expected; };
    const Case cases[] = {
        { 0.0f,   { 1.0f, 0.0f, 0.0f } },
        { 360.0f, { 1.0f, 0.0f, 0.0f } },  // sector 0 again
        { 120.0f, { 0.0f, 1.0f, 0.0f } },
        { 240.0f, { 0.0f, 0.0f, 1.0f } },
        { 300.0f, { 1.0f, 0.0f, 1.0f } },
        { -30.0f, { 0.0f, 0.0f, 0.0f } },  // negative hue: black
    };
    for (const auto& c : cases)
    {
        float hsv[3] = { c.h, 1.0f, 1.0f };
        hsvToRgb (hsv);
        SCOPED_TRACE (c.h);
        EXPECT_NEAR (hsv[0], c.expected.r, 1.0e-6);
        EXPECT_NEAR (hsv[1], c.expected.g, 1.0e-6);
        EXPECT_NEAR (hsv[2], c.expected.b, 1.0e-6);
    }
}

TEST (PitchFunctions, SplitStdStringTable)
{
    struct Case { std::string text, separator; std::vector<std::string> pieces; };
    // Empty text still yields one empty piece, while an empty separator yields none, not even the
    // text itself.
    const Case cases[] = {
        { "a,b", ",", { "a", "b" } },
        { "a,,b", ",", { "a", "", "b" } },
        { "a,", ",", { "a", "" } },
        { "", ",", { "" } },
        { "x", "::", { "x" } },
        { "1::2::3", "::", { "1", "2", "3" } },
        { "abc", "", {} },
    };
    for (const auto& c : cases)
    {
        // The entry already present proves that pieces are appended and the vector is not cleared.
        std::vector<std::string> out { "kept" };
        splitStdString (out, c.text, c.separator);
        std::vector<std::string> expected { "kept" };
        expected.insert (expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ (out, expected) << "'" << c.text << "' split by '" << c.separator << "'";
    }
}

TEST (PitchFunctions, ClockIsMonotonicInSecondsWithMillisecondSteps)
{
    const double a = currentTimeSeconds();
    std::this_thread::sleep_for (std::chrono::milliseconds (30));
    const double b = currentTimeSeconds();
    // The lower bound leaves a millisecond of slack below the sleep, the upper one leaves room for
    // a busy machine.
    EXPECT_GE (b - a, 0.029);
    EXPECT_LT (b - a, 2.0);
    // Whole milliseconds: the value times 1000 is an integer.
    EXPECT_NEAR (b * 1000.0, std::round (b * 1000.0), 1.0e-3);
}
