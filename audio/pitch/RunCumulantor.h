#pragma once

namespace stats
{

/** A running weight, mean and (population) variance, updated one value at a time.

    With decay 1 the update is Welford's exact running mean and variance; with a decay
    below 1 old values are forgotten exponentially and the weight tends to 1 / (1 - d);
    decay 0 keeps only the latest value.

    The three fields are public because the engine's per-frame code reads and seeds them
    directly. RunCumulantor1D is the single-precision form, RunCumulantor1DD the double one.
*/
template <typename FloatType>
class RunCumulantor
{
public:
    RunCumulantor() = default;
    RunCumulantor (const RunCumulantor&) = default;
    RunCumulantor& operator= (const RunCumulantor&) = default;
    virtual ~RunCumulantor() = default;

    /** Adds value x after multiplying the current weight by decay. */
    inline void add (FloatType x, FloatType decay) noexcept
    {
        const FloatType wd = weight * decay;
        const FloatType w = wd + FloatType (1);
        const FloatType delta = (x - mean) / w;
        mean = mean + delta;
        variance = variance + (delta * wd * delta + (FloatType (0) - variance) / w);
        weight = w;
    }

    /** Sets weight, mean and variance to 0. */
    void clear() noexcept               { weight = mean = variance = FloatType (0); }

    /** Starts again from the single value x: weight 1, mean x, variance 0. */
    void start (FloatType x) noexcept   { weight = FloatType (1); mean = x; variance = FloatType (0); }

    /** Zeroes only the weight, so that the next add takes its value whole. */
    void resetWeight() noexcept         { weight = FloatType (0); }

    FloatType weight   = FloatType (0);
    FloatType mean     = FloatType (0);
    FloatType variance = FloatType (0);
};

using RunCumulantor1D  = RunCumulantor<float>;
using RunCumulantor1DD = RunCumulantor<double>;

} // namespace stats
