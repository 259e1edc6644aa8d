#include "audio/pitch/tuner/RealFft.h"

#include <fftw3.h>

#include <cstring>
#include <mutex>

namespace QuorAudio
{

namespace
{
// The FFTW planner keeps global state: every plan is made and destroyed under this lock.
std::mutex& plannerLock()
{
    static std::mutex lock;
    return lock;
}
} // namespace

bool RealFft::isSupportedSize (int n) noexcept
{
    return n >= 2 && (n & (n - 1)) == 0;
}

RealFft::RealFft (int n)
    : size (n),
      realBuffer (isSupportedSize (n) ? n : 0),
      complexBuffer (isSupportedSize (n) ? n + 2 : 0)
{
    if (! isSupportedSize (n))
        return;

    auto* complexData = reinterpret_cast<fftwf_complex*> (complexBuffer.get());
    const std::lock_guard<std::mutex> lock (plannerLock());
    // FFTW_ESTIMATE plans without timing runs, so construction is quick and repeatable;
    // FFTW_DESTROY_INPUT lets the inverse use its (private) complex buffer as scratch.
    forwardPlan = fftwf_plan_dft_r2c_1d (n, realBuffer.get(), complexData, FFTW_ESTIMATE);
    inversePlan = fftwf_plan_dft_c2r_1d (n, complexData, realBuffer.get(), FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
}

RealFft::~RealFft()
{
    const std::lock_guard<std::mutex> lock (plannerLock());
    if (forwardPlan != nullptr)
        fftwf_destroy_plan (forwardPlan);
    if (inversePlan != nullptr)
        fftwf_destroy_plan (inversePlan);
}

void RealFft::forward (const float* input, float* output) noexcept
{
    if (forwardPlan == nullptr)
    {
        if (size > 0)
            std::memset (output, 0, sizeof (float) * (size_t) size);
        return;
    }

    std::memcpy (realBuffer.get(), input, sizeof (float) * (size_t) size);
    fftwf_execute (forwardPlan);

    // FFTW gives bins 0 ... N/2 as (re, im) pairs; the ordered layout packs the two real
    // bins at the front: [re0, reN/2, re1, im1, ...].
    const float* c = complexBuffer.get();
    const int half = size / 2;
    output[0] = c[0];
    std::memmove (output + 2, c + 2, sizeof (float) * (size_t) (size - 2));
    output[1] = c[2 * half];
}

void RealFft::inverse (const float* input, float* output) noexcept
{
    if (inversePlan == nullptr)
    {
        if (size > 0)
            std::memset (output, 0, sizeof (float) * (size_t) size);
        return;
    }

    float* c = complexBuffer.get();
    const int half = size / 2;
    c[0] = input[0];
    c[1] = 0.0f;
    std::memcpy (c + 2, input + 2, sizeof (float) * (size_t) (size - 2));
    c[2 * half] = input[1];
    c[2 * half + 1] = 0.0f;
    fftwf_execute (inversePlan);
    std::memcpy (output, realBuffer.get(), sizeof (float) * (size_t) size);
}

} // namespace QuorAudio
