#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ZvContent
{

/** Measures the pitch of a recorded tone with the program's own tuner engine, run offline:
    the tone is fed to the tuner block by block and the notes of its analysed frames are
    averaged. The tone is scaled to a full level first, as the tuner leaves out quiet frames.
*/
struct PitchMeter
{
    /** The mean fractional MIDI note (A4 = 69 at 440 Hz) of the frames of samples that carry
        a pitch, leaving out the first skipFrames frames (which also hold what came before)
        and the highest and lowest tenth. Returns a negative value when fewer than four
        frames carry a pitch. */
    static double measureNote (const float* samples, int numSamples, double sampleRate, int skipFrames = 4);

    /** The mean note of frames whose starts fall evenly, every eighth of a hop, over the
        first `span` samples: the tuner is run once for each of eight offsets. For a periodic
        sound (a loop) whose period is span, every phase of the period counts the same, so a
        vibrato or beating in it averages out exactly. Each frame's note is first moved by
        whole octaves to lie within half an octave of nearNote, as the tuner can lock onto
        the octave of a weak fundamental in some frames. numSamples must reach
        span + spanMargin. Negative without a steady pitch. */
    static double measureSpan (const float* samples, int numSamples, double sampleRate, double span, double nearNote);

    static constexpr int frameSize = 8192, hop = 2048, offsets = 8;
    static constexpr int spanMargin = frameSize + 2 * hop + 512;
};

} // namespace ZvContent
