/*
 * Turns clock readings into seconds, frequencies into notes and back, and accuracies into colours,
 * and cuts strings, keeping no state between calls. The two colour conversions overwrite their
 * argument; accuracyToColour sends both end colours through rgbToHsv, blends them there and comes
 * back through hsvToRgb.
 */
#include "audio/pitch/PitchFunctions.h"

#include <chrono>
#include <cmath>

namespace QuorAudio
{

double currentTimeSeconds()
{
    // A 64-bit millisecond count of the monotonic clock: the same units as a 32-bit
    // millisecond counter, but it never wraps, so long practice durations stay right.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // The cast drops the part below a millisecond: 1234.9 ms counts as 1234 and returns 1.234.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds> (sinceStart).count();
    return static_cast<double> (ms) * 0.001;
}

float frequencyToNote (double frequency, double reference)
{
    // With reference 440, 880 is one octave up: 12 * 1 + 69 = 81. A frequency of 0 gives minus
    // infinity.
    return static_cast<float> (12.0 * std::log2 (frequency / reference) + 69.0);
}

double noteToFrequency (float note, double reference)
{
    return reference * std::pow (2.0, (static_cast<double> (note) - 69.0) / 12.0);
}

void rgbToHsv (float c[3])
{
    const float r = c[0], g = c[1], b = c[2];
    const float max = std::fmax (r, std::fmax (g, b));
    const float min = std::fmin (r, std::fmin (g, b));
    const float v = max;
    const float s = (max == 0.0f) ? 0.0f : 1.0f - min / max;
    float h = 0.0f;

    // Greys have no hue and would divide by zero here, so they keep hue 0.
    if (max != min)
    {
        if (max == r)
        {
            // Negative when blue exceeds green, hence the full turn added: (1, 0, 0.5) gives -30,
            // then 330.
            h = 60.0f * (g - b) / (max - min);
            if (g < b)
                h += 360.0f;
        }
        else if (max == g)
        {
            h = 60.0f * (b - r) / (max - min) + 120.0f;
        }
        else
        {
            h = 60.0f * (r - g) / (max - min) + 240.0f;
        }
    }

    c[0] = h;
    c[1] = s;
    c[2] = v;
}

void hsvToRgb (float c[3])
{
    const float h = c[0], s = c[1], v = c[2];
    const float x = std::fmod (h, 360.0f) / 60.0f;  // fmod keeps the sign of h
    int i = static_cast<int> (std::floor (x));
    const float f = x - static_cast<float> (i);
    i %= 6;

    // Hue 90 with s = v = 1 has i = 1 and f = 0.5, so q = 0.5 and the result is (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));

    float r = 0.0f, g = 0.0f, b = 0.0f;
    switch (i)
    {
        case 0: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        case 5: r = v; g = p; b = q; break;
        default: break;  // negative hue: black
    }

    c[0] = r;
    c[1] = g;
    c[2] = b;
}

void accuracyToColour (float value, float maxValue, float rgb[3])
{
    float ratio = value / maxValue;
    // NaN fails both comparisons below and would reach the blend, so it is replaced first.
    if (std::isnan (ratio))
        ratio = 1.0f;
    if (ratio > 1.0f)
        ratio = 1.0f;

    if (ratio < 0.0f)
    {
        rgb[0] = rgb[1] = rgb[2] = 0.4f;
        return;
    }

    float low[3]  = { 0.2f, 0.2f, 0.7f };
    float high[3] = { 0.75f, 0.95f, 1.0f };
    rgbToHsv (low);
    rgbToHsv (high);

    // Straight interpolation of hue, saturation and value (hue 240 down to 192).
    float hsv[3];
    // Ratio 0.5 gives hue 216 and value 0.85.
    for (int k = 0; k < 3; ++k)
        hsv[k] = low[k] + (high[k] - low[k]) * ratio;

    hsvToRgb (hsv);
    rgb[0] = hsv[0];
    rgb[1] = hsv[1];
    rgb[2] = hsv[2];
}

void splitStdString (std::vector<std::string>& out, const std::string& text, const std::string& separator)
{
    // An empty separator matches without advancing pos, so the loop would never end.
    if (separator.empty())
        return;

    std::string::size_type pos = 0;
    for (;;)
    {
        const auto found = text.find (separator, pos);
        if (found == std::string::npos)
        {
            // The rest is added even when empty: "a,,b," cut at "," gives "a", "", "b", "".
            out.push_back (text.substr (pos));
            return;
        }
        out.push_back (text.substr (pos, found - pos));
        pos = found + separator.size();
    }
}

} // namespace QuorAudio
