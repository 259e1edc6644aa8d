#pragma once

namespace QuorAudio
{

/** A dynamics entry of a drone sequence: a level, optionally ramping to another. */
struct DynamicChange
{
    float value = 1.0f;       ///< linear level
    float endvalue = 1.0f;    ///< level at the end of the ramp
    double duration = 0.0;    ///< ramp length in beats; 0 = a step

    bool operator== (const DynamicChange&) const = default;
};

} // namespace QuorAudio
