#pragma once

namespace QuorAudio
{

/** A change of key in a drone sequence. */
struct KeyChange
{
    int key = 0;           ///< pitch class 0-11 of the tonic
    bool sharp = false;    ///< spell the key with sharps
    bool minor = false;
    int temp_over = 0;     ///< temperament override: 1 turns the temperament off, 2 on

    bool operator== (const KeyChange&) const = default;
};

} // namespace QuorAudio
