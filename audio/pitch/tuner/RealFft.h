#pragma once

#include "audio/pitch/tuner/AlignedFloatBuffer.h"

struct fftwf_plan_s;

namespace QuorAudio
{

/** A real-valued FFT of one power-of-two size, in the ordered layout the pitch detector uses.

    The ordered layout of a spectrum of N real samples holds N floats:
    entry 0 is the DC bin (real), entry 1 the Nyquist bin (real), then the real and imaginary
    parts of bins 1 ... N/2 - 1 in pairs. Both directions are unnormalised, so a forward
    transform followed by an inverse one multiplies the signal by N. The forward transform
    uses the kernel exp(-2 pi i k n / N).

    The plans are made in the constructor (under one process-wide lock, because the planner
    of the transform library is not thread-safe) and never again, so forward() and inverse()
    allocate nothing and take no lock. One object serves one thread at a time: it keeps its
    own aligned scratch buffers. Input and output may be the same array.
*/
class RealFft
{
public:
    /** Plans both transforms for size points. size must be a power of two of at least 2
        (see isSupportedSize); other sizes make an object whose transforms output zeros. */
    explicit RealFft (int size);
    ~RealFft();

    RealFft (const RealFft&) = delete;
    RealFft& operator= (const RealFft&) = delete;

    /** True for powers of two from 2 up. */
    static bool isSupportedSize (int size) noexcept;

    int getSize() const noexcept { return size; }

    /** Transforms size real samples into the ordered spectrum (size floats). */
    void forward (const float* input, float* output) noexcept;

    /** Transforms an ordered spectrum (size floats) back into size real samples, unnormalised. */
    void inverse (const float* input, float* output) noexcept;

private:
    int size = 0;
    AlignedFloatBuffer realBuffer;      // size floats
    AlignedFloatBuffer complexBuffer;   // size / 2 + 1 interleaved complex values
    fftwf_plan_s* forwardPlan = nullptr;
    fftwf_plan_s* inversePlan = nullptr;
};

} // namespace QuorAudio
