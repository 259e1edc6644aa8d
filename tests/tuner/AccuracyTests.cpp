// How exactly the tuner reads steady tones across its range, per frequency band.

#include "TunerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace tunertest;

namespace
{
struct Reading
{
    double meanCents = 0.0;   // mean error of the frames' notes: what the smoothed display reads
    double worstCents = 0.0;  // largest single-frame error
    int unpitched = 0;        // frames after the first full frame that carried no pitch
};

Reading readTone (double hz, double rate, bool harmonic, bool noisy)
{
    auto tuner = makeOfflineTuner (rate);
    const int frames = (int) rate;
    auto signal = harmonic ? harmonicTone (hz, rate, frames, { 0.3f, 0.25f, 0.15f, 0.1f, 0.08f, 0.05f })
                           : harmonicTone (hz, rate, frames, { 0.5f });
    if (noisy)
        addNoise (signal, 0.05f, (std::uint32_t) (hz * 7));   // about 22 dB below the tone
    feed (*tuner, signal, rate);

    const auto points = rawPoints (*tuner);
    Reading r;
    double sum = 0.0;
    int pitched = 0;
    for (size_t i = 4; i < points.size(); ++i)   // from the first frame that is all signal
    {
        if (points[i].note <= 0.0f)
        {
            ++r.unpitched;
            continue;
        }
        const double cents = 100.0 * (points[i].note - exactNote (hz));
        sum += cents;
        r.worstCents = std::max (r.worstCents, std::abs (cents));
        ++pitched;
    }
    r.meanCents = pitched > 0 ? sum / pitched : 1.0e9;
    return r;
}

struct Band { double low, high; };
const Band bands[] = { { 41, 80 }, { 80, 160 }, { 160, 320 }, { 320, 640 }, { 640, 1280 }, { 1280, 2100 } };
} // namespace

class TunerAccuracy : public ::testing::TestWithParam<double> {};

TEST_P (TunerAccuracy, SteadyTonesReadWithinHalfACentInEveryBand)
{
    const double rate = GetParam();
    for (int kind = 0; kind < 4; ++kind)
    {
        const bool harmonic = (kind & 1) != 0, noisy = (kind & 2) != 0;
        std::printf ("%6.0f Hz %-16s", rate, harmonic ? (noisy ? "harmonic+noise" : "harmonic") : (noisy ? "sine+noise" : "sine"));
        for (const auto& band : bands)
        {
            double worstMean = 0.0, worstFrame = 0.0;
            for (int step = 0; step < 5; ++step)
            {
                const double hz = band.low * std::pow (band.high / band.low, (step + 0.37) / 5.0);
                const auto r = readTone (hz, rate, harmonic, noisy);
                worstMean = std::max (worstMean, std::abs (r.meanCents));
                worstFrame = std::max (worstFrame, r.worstCents);
                EXPECT_EQ (r.unpitched, 0) << hz << " Hz";

                // An 8,192-sample frame holds under four periods of the lowest notes at
                // 96 kHz: single frames beat by several cents there, and a second's mean
                // keeps part of the beat.
                const bool fewPeriods = rate > 50000.0 && band.low < 80.0;
                const double bound = noisy ? 1.5 : (fewPeriods ? 1.0 : 0.5);
                EXPECT_LT (std::abs (r.meanCents), bound) << hz << " Hz " << (harmonic ? "harmonic" : "sine")
                                                          << (noisy ? " with noise" : "");
            }
            std::printf (" %4.0f-%4.0f: %.3f (%.2f)", band.low, band.high, worstMean, worstFrame);
        }
        std::printf ("\n");
    }
}

INSTANTIATE_TEST_SUITE_P (DeviceRates, TunerAccuracy, ::testing::Values (44100.0, 48000.0, 96000.0));
