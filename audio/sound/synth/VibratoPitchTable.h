#pragma once

namespace QuorAudio
{

/** How the automatic vibrato's depth and speed follow the played note: factors relative to
    note 60, interpolated between the notes of a fixed table and held beyond its ends.
    The table is built once and read-only afterwards, so any thread may read it.
*/
struct VibratoPitchTable
{
    /** Depth factor for a note (rounded to the nearest integer first). */
    static float depthFactor (double note) noexcept;

    /** Speed factor for a note (rounded to the nearest integer first). */
    static float speedFactor (double note) noexcept;
};

} // namespace QuorAudio
