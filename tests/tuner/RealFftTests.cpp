/*
 * Checks a real FFT against a Fourier sum worked out straight from its definition in double
 * precision, which serves as the reference for bin order, sign and scale. Random signals go
 * through both, then back through the inverse, which must return them multiplied by the length.
 * The remaining tests take a power spectrum back to an autocorrelation, try a size the transform
 * refuses, and check the aligned buffer that holds most of the data.
 */
#include "audio/pitch/tuner/RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

using QuorAudio::AlignedFloatBuffer;
using QuorAudio::RealFft;

namespace
{
// Only bins 0 to n/2 are summed, because the upper half of a real signal's spectrum mirrors them
// as conjugates. The cost grows with n squared: about 34 million terms at 8192.
std::vector<std::complex<double>> directDft (const std::vector<double>& x)
{
    const size_t n = x.size();
    std::vector<std::complex<double>> out (n / 2 + 1);
    for (size_t k = 0; k <= n / 2; ++k)
    {
        std::complex<double> sum = 0.0;
        for (size_t i = 0; i < n; ++i)
        {
            // Taking k * i modulo n keeps the angle within one turn, so large products cost the
            // sine and cosine no accuracy. With n = 8, k = 3 and i = 5, 15 becomes 7, the same
            // point on the circle.
            const double angle = -2.0 * M_PI * (double) ((k * i) % n) / (double) n;
            sum += x[i] * std::complex<double> (std::cos (angle), std::sin (angle));
        }
        out[k] = sum;
    }
    return out;
}

std::vector<double> randomSignal (int n, unsigned seed)
{
    std::mt19937 gen (seed);
    std::uniform_real_distribution<double> dist (-1.0, 1.0);
    std::vector<double> x ((size_t) n);
    for (auto& v : x)
        v = dist (gen);
    return x;
}
} // namespace

class RealFftAgainstDirectDft : public ::testing::TestWithParam<int> {};

TEST_P (RealFftAgainstDirectDft, ForwardGivesTheOrderedLayoutAndInverseTheUnnormalisedSignal)
{
    const int n = GetParam();
    const auto x = randomSignal (n, (unsigned) n);
    const auto expected = directDft (x);

    AlignedFloatBuffer in (n), spectrum (n), back (n);
    for (int i = 0; i < n; ++i)
        in[i] = (float) x[(size_t) i];

    RealFft fft (n);
    fft.forward (in.get(), spectrum.get());

    // Magnitudes are about sqrt(n); single precision gives a few 1e-6 relative.
    const double tolerance = 2.0e-5 * std::sqrt ((double) n) * std::log2 ((double) n);
    // Bins 0 and n/2 of a real signal have no imaginary part, so they share the first two slots;
    // bin k in between sits at 2k and 2k + 1.
    EXPECT_NEAR (spectrum[0], expected[0].real(), tolerance);
    EXPECT_NEAR (spectrum[1], expected[(size_t) n / 2].real(), tolerance);
    double worst = 0.0;
    for (int k = 1; k < n / 2; ++k)
    {
        worst = std::max (worst, std::abs (spectrum[2 * k] - expected[(size_t) k].real()));
        worst = std::max (worst, std::abs (spectrum[2 * k + 1] - expected[(size_t) k].imag()));
    }
    EXPECT_LT (worst, tolerance);

    fft.inverse (spectrum.get(), back.get());
    double worstBack = 0.0;
    for (int i = 0; i < n; ++i)
        worstBack = std::max (worstBack, std::abs (back[i] - n * x[(size_t) i]));
    EXPECT_LT (worstBack, 2.0e-5 * n);

    // The input is left as it was, and the transforms also work in place.
    EXPECT_EQ (in[7], (float) x[7]);
    fft.forward (in.get(), in.get());
    for (int i = 0; i < n; ++i)
        ASSERT_EQ (in[i], spectrum[i]) << i;
}

INSTANTIATE_TEST_SUITE_P (TunerSizes, RealFftAgainstDirectDft, ::testing::Values (2048, 4096, 8192));

TEST (RealFft, InverseOfAPowerSpectrumIsTheCircularAutocorrelationTimesN)
{
    // The tuner's use: the ordered power spectrum with zero imaginary parts transforms back
    // into N times the circular autocorrelation.
    const int n = 64;
    const auto x = randomSignal (n, 5);
    AlignedFloatBuffer in (n), spectrum (n), r (n);
    for (int i = 0; i < n; ++i)
        in[i] = (float) x[(size_t) i];

    RealFft fft (n);
    fft.forward (in.get(), spectrum.get());
    // The first two slots are separate real bins, so each is squared alone; combining them as a
    // pair would mix bin 0 with bin n/2.
    spectrum[0] *= spectrum[0];
    spectrum[1] *= spectrum[1];
    for (int k = 1; k < n / 2; ++k)
    {
        spectrum[2 * k] = spectrum[2 * k] * spectrum[2 * k] + spectrum[2 * k + 1] * spectrum[2 * k + 1];
        spectrum[2 * k + 1] = 0.0f;
    }
    fft.inverse (spectrum.get(), r.get());

    for (int tau = 0; tau < n; ++tau)
    {
        // The index wraps round: with n = 64, i = 60 and tau = 10 it reads sample 6.
        double direct = 0.0;
        for (int i = 0; i < n; ++i)
            direct += x[(size_t) i] * x[(size_t) ((i + tau) % n)];
        EXPECT_NEAR (r[tau] / n, direct, 1.0e-4) << tau;
    }
}

TEST (RealFft, UnsupportedSizesGiveZerosInsteadOfCrashing)
{
    EXPECT_TRUE (RealFft::isSupportedSize (2));
    EXPECT_TRUE (RealFft::isSupportedSize (8192));
    EXPECT_FALSE (RealFft::isSupportedSize (0));
    EXPECT_FALSE (RealFft::isSupportedSize (1));
    EXPECT_FALSE (RealFft::isSupportedSize (3000));

    RealFft fft (3000);
    // The output starts at 5, so the zeros checked below must have been written by the transform.
    std::vector<float> in (3000, 1.0f), out (3000, 5.0f);
    fft.forward (in.data(), out.data());
    EXPECT_EQ (out[0], 0.0f);
    EXPECT_EQ (out[2999], 0.0f);
}

TEST (AlignedFloatBuffer, IsAlignedForTheTransformAndStartsZeroed)
{
    AlignedFloatBuffer b (1000);
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (b.get()) % 64, 0u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (b[i], 0.0f);
    b[3] = 2.0f;
    b.clear (10);
    EXPECT_EQ (b[3], 0.0f);
}
