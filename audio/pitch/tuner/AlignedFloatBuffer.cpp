/*
 * Takes zeroed float storage from the aligned operator new[] once and holds it until destruction.
 */
#include "audio/pitch/tuner/AlignedFloatBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace QuorAudio
{

AlignedFloatBuffer::AlignedFloatBuffer (int size)
    : numFloats (std::max (size, 0))
{
    // A size of 0 or below leaves data null.
    if (numFloats > 0)
    {
        data = static_cast<float*> (::operator new[] (sizeof (float) * (std::size_t) numFloats,
                                                      std::align_val_t (alignment)));
        std::memset (data, 0, sizeof (float) * (std::size_t) numFloats);
    }
}

AlignedFloatBuffer::~AlignedFloatBuffer()
{
    // Memory from the aligned new must be freed with the same alignment.
    if (data != nullptr)
        ::operator delete[] (data, std::align_val_t (alignment));
}

void AlignedFloatBuffer::clear (int count) noexcept
{
    // With 8 floats, -3 becomes 0 and 20 becomes 8.
    count = std::clamp (count, 0, numFloats);
    if (count > 0)
        std::memset (data, 0, sizeof (float) * (std::size_t) count);
}

} // namespace QuorAudio
