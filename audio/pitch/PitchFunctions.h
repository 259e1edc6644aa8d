#pragma once

#include <string>
#include <vector>

/** Small free functions shared by the tuner, the metronome, the statistics and the pages.
    Callers elsewhere rely on the exact rules documented here. */
namespace QuorAudio
{

/** Seconds since the system started, with millisecond resolution, from a 64-bit monotonic
    millisecond count. Differences of two readings time practice, tuning groups and
    statistics; the count does not wrap. */
double currentTimeSeconds();

/** The fractional MIDI note of a frequency for the given A4 reference:
    12 * log2 (frequency / reference) + 69, computed in double precision. */
float frequencyToNote (double frequency, double reference);

/** The frequency of a fractional MIDI note: reference * 2^((note - 69) / 12). */
double noteToFrequency (float note, double reference);

/** Writes into rgb (each 0..1) the colour of the accuracy value / maxValue.
    A ratio above 1 counts as 1, a NaN ratio (0 / 0) as 1, a negative ratio gives grey.
    Otherwise the colour runs from (0.2, 0.2, 0.7) at 0 to (0.75, 0.95, 1.0) at 1,
    interpolated in HSV. Nothing else is written. */
void accuracyToColour (float value, float maxValue, float rgb[3]);

/** Converts red, green, blue (0..1) in place into hue (degrees), saturation and value. */
void rgbToHsv (float colour[3]);

/** Converts hue (degrees), saturation and value in place into red, green and blue.
    A negative hue gives black. */
void hsvToRgb (float colour[3]);

/** Appends to out the pieces of text between occurrences of separator. An empty separator
    appends nothing; an empty text gives one empty piece; entries already in out stay. */
void splitStdString (std::vector<std::string>& out, const std::string& text, const std::string& separator);

} // namespace QuorAudio
