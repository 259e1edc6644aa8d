#pragma once

#include "audio/pitch/RunCumulantor.h"

#include <cstdint>

namespace QuorAudio
{

/** One harmonic of the held note: 1 is the fundamental, 2 ... 16 the overtones. */
struct TunerHarmonic
{
    int number = 0;
    double frequency = 0.0;   // Hz
};

/** One analysed frame as the scrolling displays draw it (AudioTuner::readHistory). */
struct TunerHistoryPoint
{
    float note = -1.0f;        // fractional MIDI note, 0 for no pitch, -1 in a new ring
    float brightness = -1.0f;  // the tuner's brightness after the frame
    double time = 0.0;         // sample position of the frame's centre, counted from the last history reset
    float level = 0.0f;        // smoothed peak (history) or the block's own peak (raw history)
    float clarity = 0.0f;      // 0 ... 1
    bool voiced = false;       // harmonics were held in this frame
    int reservedInt = 0;       // kept for displays; the tuner writes 0
    std::uint8_t reservedByte = 0;
    std::int64_t position = 0; // the frame's centre on the tuner's input clock (getInputSampleCount), never reset
};

/** One sung or played note for the interval trainer (AudioTuner::getNoteEvent). */
struct TunerNoteEvent
{
    float startNote = 0.0f;
    float endNote = 0.0f;
    float startBrightness = 0.0f;
    float endBrightness = 0.0f;
    float peak = 0.0f;
    float reserved = 0.0f;     // not written by the tuner
    double time = 0.0;         // sample position on the tuner's sample clock of the centre of the frame that made it
};

/** The statistics of one distinct note of a tuning group, kept by the tuner until the
    group is reported. */
struct TunerNoteRecord
{
    stats::RunCumulantor1DD deviationStats;     // signed deviation in semitones, no decay
    stats::RunCumulantor1DD absDeviationStats;  // absolute deviation, no decay
    int totalSamples = 0;
    int inTuneSamples = 0;
    int outOfTuneSamples = 0;
    int farOutSamples = 0;
    int note = 0;              // the rounded smoothed note
    double startTime = 0.0;    // wall-clock seconds since 1970, when the record was made
};

} // namespace QuorAudio
