/*
 * Carries beats over into bars in either direction, keeping the beat non-negative.
 */
#include "audio/sound/exercises/SequencePosition.h"

#include <cmath>

namespace QuorAudio
{

void SequencePosition::addBeats (double beats, int beatsPerBar) noexcept
{
    const double perBar = beatsPerBar > 0 ? (double) beatsPerBar : 1.0;
    const double x = beat + beats;

    if (x >= 0.0)
    {
        beat = std::fmod (x, perBar);
        bar += (int) std::trunc (x / perBar);
    }
    else
    {
        // The outer fmod turns a full bar into 0: x = -4 in 4 gives beat 0, one bar back.
        beat = std::fmod (perBar - std::fmod (-x, perBar), perBar);
        bar -= (int) std::ceil (-x / perBar);
    }
}

} // namespace QuorAudio
