/*
 * Rounds a note to a whole MIDI number and shifts a fixed set of notes by a few hundredths of a
 * semitone, so 50 becomes 49.9804.
 */
#include "audio/pitch/StringPitchTemperament.h"

namespace QuorAudio
{

StringPitchTemperament::StringPitchTemperament()
    : PitchTemperament ("Stretched Perfect 5ths", "Stretched/P5", {}, -1)
{
}

std::unique_ptr<PitchTemperament> StringPitchTemperament::clone() const
{
    return std::make_unique<StringPitchTemperament> (*this);
}

float StringPitchTemperament::getTemperedNote (float note, float) const
{
    const float n = roundNote (note);
    // Written as a negated range so that NaN is returned here too, before the cast to int.
    if (! (n > -1000.0f && n < 1000.0f))
        return n;

    switch ((int) n)
    {
        case 28: case 76:           return n + 0.0196f;
        case 36: case 48:           return n - 0.0588f;
        case 38: case 50: case 62:  return n - 0.0196f;
        case 43: case 55:           return n - 0.039f;
        default:                    return n;
    }
}

} // namespace QuorAudio
