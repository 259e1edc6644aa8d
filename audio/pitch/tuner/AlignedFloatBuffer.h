#pragma once

#include <cstddef>

namespace QuorAudio
{

/** A fixed-size block of floats on a 64-byte boundary, zeroed when it is made.

    The tuner's analysis buffers are made once at their largest size and never move, so
    readers on other threads always find valid storage behind the pointer.
*/
class AlignedFloatBuffer
{
public:
    /** The alignment in bytes of every buffer. */
    static constexpr std::size_t alignment = 64;

    /** Allocates size floats (none for 0), all zero. */
    explicit AlignedFloatBuffer (int size = 0);
    ~AlignedFloatBuffer();

    AlignedFloatBuffer (const AlignedFloatBuffer&) = delete;
    AlignedFloatBuffer& operator= (const AlignedFloatBuffer&) = delete;

    float* get() noexcept                   { return data; }
    const float* get() const noexcept       { return data; }
    float& operator[] (int i) noexcept      { return data[i]; }
    float operator[] (int i) const noexcept { return data[i]; }

    int size() const noexcept               { return numFloats; }

    /** Sets the first count entries (at most size()) to zero. */
    void clear (int count) noexcept;

private:
    float* data = nullptr;
    int numFloats = 0;
};

} // namespace QuorAudio
