#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ZvContent
{

/** Measures the pitch of a recorded tone with the program's own tuner engine, run offline:
    the tone is fed to the tuner block by block and the notes of its analysed frames are
    averaged.
*/
struct PitchMeter
{
    /** The mean fractional MIDI note (A4 = 69 at 440 Hz) of the frames of samples that carry
        a pitch, leaving out the first skipFrames frames (which also hold what came before)
        and the highest and lowest tenth. The tone is scaled to a full level first, as the
        tuner leaves out quiet frames. Returns a negative value when fewer than four
        frames carry a pitch. */
    static double measureNote (const float* samples, int numSamples, double sampleRate, int skipFrames = 4);
};

} // namespace ZvContent
