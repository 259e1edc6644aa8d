#pragma once

#include "audio/pitch/PitchTemperament.h"

namespace QuorAudio
{

/** The built-in "Stretched Perfect 5ths" (short name "Stretched/P5"): the offset depends on
    the absolute MIDI note rather than on its pitch class, and the root is ignored.

    Its twelve stored offsets are all 0; getTemperedNote() adds a small stretch to the notes
    of a stringed instrument tuned in pure fifths (28 and 76 up, 36, 38, 43, 48, 50, 55 and
    62 down) and leaves every other note equal-tempered.
*/
class StringPitchTemperament : public PitchTemperament
{
public:
    StringPitchTemperament();

    /** A copy that keeps this class. */
    std::unique_ptr<PitchTemperament> clone() const override;

    /** The note rounded to the nearest integer (halves to even) plus the stretch of that
        MIDI note; root is not used. */
    float getTemperedNote (float note, float root) const override;
};

} // namespace QuorAudio
