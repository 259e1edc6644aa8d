// The pitch detection of AudioTuner: framing, transform, NSDF, key maxima and the gates.

#include "audio/pitch/tuner/AudioTuner.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QuorAudio
{

namespace
{
constexpr float missingPartialRatio = 1.0e-3f;   // 30 dB below the note: no partial there
constexpr float fifthAboveRatio = 100.0f;        // the fifth's rank beats up to about 15 dB over the note

// The quietest sound read as a note, as mean power per sample (dB full scale): a sine of
// about one and a half steps of 16 bits. Below it lie only the last bits of a fading note
// (a flicker between two steps is -93 dB), which can repeat clearly enough to pass the
// clarity gate, and the floor learnt from digital silence or from such a frame lies lower.
constexpr float quietestNoteDb = -90.0f;
constexpr float hammingMeanPower = 0.3974f;       // 0.54^2 + 0.46^2 / 2

int log2Of (int powerOfTwo) noexcept
{
    int bits = 0;
    while ((1 << bits) < powerOfTwo)
        ++bits;
    return bits;
}

/** The strongest bin of the power spectrum within a few bins of a frequency. */
float powerNear (const float* power, int bins, double binHz, double hz) noexcept
{
    const double centre = hz / binHz;
    const int reach = std::max (2, (int) (centre * 0.01));
    const int lo = std::max (1, (int) centre - reach), hi = std::min (bins - 1, (int) centre + reach + 1);
    float strongest = 0.0f;
    for (int b = lo; b <= hi; ++b)
        strongest = std::max (strongest, power[b]);
    return strongest;
}

/** The frame level (energy of the windowed frame, dB) of a sound at quietestNoteDb. */
float quietestNoteFrameLevelDb (int frameSize) noexcept
{
    return quietestNoteDb + 10.0f * std::log10 (hammingMeanPower * (float) frameSize);
}

/** True when the period found holds two cycles of the note: an organ's rank sounding a
    fifth above adds a partial at 1.5 f0, so the waveform repeats only every second cycle
    and that period's fundamental is missing. Its other odd harmonics (5, 7) are missing
    as well, while a low string's weak fundamental comes with its fifth and seventh. */
bool periodHoldsTwoCycles (const float* power, int bins, double binHz, double hz) noexcept
{
    const double top = bins * binHz;
    if (5.0 * hz >= top)
        return false;   // too little of the spectrum to tell

    const float note = powerNear (power, bins, binHz, 2.0 * hz);
    const float absent = note * missingPartialRatio;
    return note > 0.0f
           && powerNear (power, bins, binHz, hz) < absent
           && powerNear (power, bins, binHz, 5.0 * hz) < absent
           && (7.0 * hz >= top || powerNear (power, bins, binHz, 7.0 * hz) < absent)
           && powerNear (power, bins, binHz, 3.0 * hz) < note * fifthAboveRatio;
}

/** Turns the linear autocorrelation in nsdf[0 ... size / 2] of a windowed frame into the
    NSDF, with the denominator updated one lag at a time. */
void autocorrelationToNsdf (float* nsdf, const float* windowed, int size) noexcept
{
    const double r0 = nsdf[0];
    double denominator = 2.0 * r0;
    for (int tau = 1; tau <= size / 2; ++tau)
    {
        const float a = windowed[tau - 1], b = windowed[size - tau];
        denominator -= (double) (a * a + b * b);
        nsdf[tau] = denominator > 1.0e-12 ? (float) (2.0 * (double) nsdf[tau] / denominator) : 0.0f;
    }
}

/** The first key maximum of values[0 ... n - 1] that comes close enough to the highest
    (position p is lag p + 1); 1 when there is none. */
int chooseKeyMaximum (const float* values, int n, int* positions, double kf) noexcept
{
    int count = 0;
    const int best = AudioTuner::findKeyMaxima (values, n, positions, &count);
    if (count == 0)
        return 1;

    const double nmax = values[best];
    const auto threshold = (float) (nmax * (kf + (1.0 - kf) * (1.0 - nmax)));
    for (int i = 0; i < count; ++i)
        if (values[positions[i]] >= threshold)
            return positions[i];
    return 1;
}

/** Lag and clarity of the parabola through the NSDF at the lags s, s + 1, s + 2, fitted in
    coordinates centred on s + 1 so that large lags lose no precision; both stay as they
    are when the three lie on a line. */
void fitParabola (const float* nsdf, int s, double& lag, float& clarity) noexcept
{
    const float y0 = nsdf[s], y1 = nsdf[s + 1], y2 = nsdf[s + 2];
    const float a = 0.5f * (y0 + y2) - y1;
    const float b = 0.5f * (y2 - y0);
    if (a != 0.0f)
    {
        lag = (double) (s + 1) + (double) (-b / (2.0f * a));
        clarity = y1 - b * b / (4.0f * a);
    }
}
} // namespace

double AudioTuner::frequencyToNote (double hz) const noexcept
{
    // The divisor is the constant the stored statistics were made with, not the exact ln 2.
    return 12.0 * std::log (std::max (1.0e-15, hz) / referenceFrequency.get()) / 0.693147180559 + 69.0;
}

void AudioTuner::prepareAnalysis() noexcept
{
    const int n = frameSize.get();
    analysisRate = sampleRate.get();

    autocorrelation.clear (2 * maxFrameSize);
    paddedTransform = (n >= 4 && n <= maxFrameSize) ? transforms[(size_t) log2Of (2 * n)].get() : nullptr;

    for (int i = 0; i < std::min (n, maxFrameSize); ++i)
    {
        const float x = (float) i / (float) (n - 1);
        hammingWindow[i] = 0.54f - 0.46f * std::cos ((float) (6.283185307179586 * (double) x));
    }

    const int halfSize = std::min (n, maxFrameSize) / 2;
    for (int i = 0; halfSize > 1 && i < halfSize; ++i)
    {
        const float x = (float) i / (float) (halfSize - 1);
        halfHammingWindow[i] = 0.54f - 0.46f * std::cos ((float) (6.283185307179586 * (double) x));
    }

    frameBuffer.clear (maxFrameSize);
    windowedFrame.clear (2 * maxFrameSize);
    spectrumBuffer.clear (2 * maxFrameSize);
    powerSpectrum.clear (maxFrameSize);
    frameWritePosition = 0;

    if (paddedTransform != nullptr)
        computeLagCorrection();

    setMaxFrequency (maxFrequency.get());
}

void AudioTuner::setMaxFrequency (float hz)
{
    maxFrequency = hz;
    const int n = frameSize.get();
    const double rate = sampleRate.get();
    if (n <= 0 || rate <= 0.0)
    {
        spectrumBinCount = 0;
        return;
    }
    const double binHz = rate / n;
    const int bins = ((int) (hz / binHz)) & ~3;
    spectrumBinCount = std::clamp (bins, 0, n / 2);
}

void AudioTuner::computeLagCorrection() noexcept
{
    // A windowed frame's autocorrelation falls off with the lag as the window's own does,
    // which pulls every peak towards shorter lags (a sharp reading, worst at low notes).
    // The factor M_w(tau) / (2 r_w(tau)) undoes that for the NSDF: the NSDF of the window
    // itself, whose reciprocal it is, would read 1 at every lag.
    const int n = frameSize.get();
    auto* fft = transforms[(size_t) log2Of (2 * n)].get();
    float* w = windowedFrame.get();
    float* r = autocorrelation.get();

    std::memcpy (w, hammingWindow.get(), sizeof (float) * (size_t) n);
    autocorrelateZeroPadded (*fft, n, nullptr);

    double denominator = 2.0 * (double) r[0];
    lagCorrection[0] = 1.0f;
    for (int tau = 1; tau <= n / 2; ++tau)
    {
        denominator -= (double) w[tau - 1] * w[tau - 1] + (double) w[n - tau] * w[n - tau];
        lagCorrection[tau] = r[tau] > 0.0f ? (float) (denominator / (2.0 * (double) r[tau])) : 1.0f;
    }

    windowedFrame.clear (2 * maxFrameSize);
    spectrumBuffer.clear (2 * maxFrameSize);
    autocorrelation.clear (2 * maxFrameSize);
}

void AudioTuner::autocorrelateZeroPadded (RealFft& fft, int n, float* power) noexcept
{
    // The first n entries of windowedFrame hold the windowed frame, the next n zeros, so
    // the transform of twice the length gives the linear autocorrelation (no wrap-around
    // of the frame's end onto its start). Its even bins are exactly the n-point spectrum.
    float* spectrum = spectrumBuffer.get();
    const int size = 2 * n;

    // Digital silence (an idle or muted input) has an all-zero spectrum and autocorrelation:
    // the two transforms would only give the zeros written here.
    if (const auto range = juce::FloatVectorOperations::findMinAndMax (windowedFrame.get(), n);
        range.getStart() == 0.0f && range.getEnd() == 0.0f)
    {
        juce::FloatVectorOperations::clear (spectrum, size);
        if (power != nullptr)
            juce::FloatVectorOperations::clear (power, n / 2);
        juce::FloatVectorOperations::clear (autocorrelation.get(), n / 2 + 1);
        return;
    }

    fft.forward (windowedFrame.get(), spectrum);

    const float nyquist = spectrum[1];
    spectrum[1] = 0.0f;
    juce::FloatVectorOperations::multiply (spectrum, spectrum, size);
    for (int b = 0; b < n; ++b)
    {
        spectrum[2 * b] += spectrum[2 * b + 1];
        spectrum[2 * b + 1] = 0.0f;
    }
    spectrum[1] = nyquist * nyquist;

    if (power != nullptr)
        for (int k = 0; k < n / 2; ++k)
            power[k] = spectrum[4 * k];

    fft.inverse (spectrum, autocorrelation.get());
    juce::FloatVectorOperations::multiply (autocorrelation.get(), 1.0f / (float) size, n / 2 + 1);
}

//==============================================================================
void AudioTuner::analyseBlock (int n, const float* samples) noexcept
{
    applyRequests();

    // Every sample handed in moves the input clock, analysed or not, so that the history's
    // positions stay on the clock the device callback counts.
    const std::int64_t blockStart = analysedSampleCount;
    analysedSampleCount += std::max (n, 0);

    // Set prepared first, so a change made while this preparation runs is seen next block.
    if (! prepared.exchange (true, std::memory_order_acq_rel))
    {
        frameSize = std::min (nextPowerOfTwo (std::max (pendingFrameSize.get(), 0)), (int) maxFrameSize);
        prepareAnalysis();
    }

    const int size = frameSize.get();
    if (size < 4 || paddedTransform == nullptr || n <= 0 || ! (analysisRate > 0.0))
        return;   // no frame to analyse, or no usable rate to measure it with

    const int k = std::clamp (hopsPerFrame.get(), 1, size);
    const int hop = size / k;

    if (frameWritePosition == 0)
        frameWritePosition = size - hop;   // a fresh frame starts with N - hop zeros

    const auto range = juce::FloatVectorOperations::findMinAndMax (samples, n);
    const float peak = std::max (std::abs (range.getStart()), std::abs (range.getEnd()));

    float* frame = frameBuffer.get();
    for (int i = 0; i < n;)
    {
        const int take = std::min (n - i, size - frameWritePosition);
        std::memcpy (frame + frameWritePosition, samples + i, sizeof (float) * (size_t) take);
        frameWritePosition += take;
        i += take;

        if (frameWritePosition == size)
        {
            frameWritePosition = size - hop;
            currentFrameEnd = blockStart + i;
            analyseFrame (hop, peak);
            std::memmove (frame, frame + hop, sizeof (float) * (size_t) (size - hop));
        }
    }
}

void AudioTuner::applyRequests() noexcept
{
    if (historyResetRequested.exchange (false, std::memory_order_acq_rel))
        historySampleCount = 0;

    if (eventStateResetRequested.exchange (false, std::memory_order_acq_rel))
    {
        currentEventNote = 0.0;
        sustainEventPending = false;
        noteInProgressForgotten = true;
    }
}

//==============================================================================
void AudioTuner::analyseFrame (int hop, float blockPeak) noexcept
{
    const int size = frameSize.get();
    const int half = size / 2;
    currentHop = hop;
    float* windowed = windowedFrame.get();
    float* power = powerSpectrum.get();
    float* nsdf = autocorrelation.get();

    // Window, then spectrum and linear autocorrelation through one transform pair of the
    // zero-padded frame.
    juce::FloatVectorOperations::multiply (windowed, frameBuffer.get(), hammingWindow.get(), size);
    juce::FloatVectorOperations::clear (windowed + size, size);
    autocorrelateZeroPadded (*paddedTransform, size, power);

    const double r0 = nsdf[0];
    autocorrelationToNsdf (nsdf, windowed, size);
    const float levelDb = r0 > 0.0 ? (float) (10.0 * std::log10 (r0)) : -90.0f;

    // Key maxima over nsdf[1 ... half], then the parabola around the chosen one.
    const int s = chooseKeyMaximum (nsdf + 1, half, keyMaximaPositions.data(), keyMaximumFactor.get());
    double lag = s + 1;
    float frameClarity = nsdf[s + 1];
    if (s > 1 && s < half - 2)
    {
        fitParabola (nsdf, s, lag, frameClarity);
        lag = refineLag (s + 1, lag);
    }

    const bool held = harmonicsListed != 0;
    const float floorDb = learnNoiseFloor (levelDb, frameClarity, held, hop);

    if (lag <= 0.0)
        lag = std::max (s + 1, 1);
    double frameFrequency = analysisRate / lag;
    if (periodHoldsTwoCycles (power, half, analysisRate / size, frameFrequency))
        frameFrequency *= 2.0;
    frameClarity = std::clamp (frameClarity, -1.0f, 1.0f);

    frameEnergy.add ((float) r0, 0.0f);
    peakLevel.add (blockPeak, 0.6f);
    clarityStats.add (frameClarity, 0.98f);

    const float margin = held ? heldLevelMarginDb.get() : levelMarginDb.get();
    const auto note = (float) frequencyToNote (frameFrequency);
    const bool pitched = frameClarity > 0.6f && levelDb > margin + floorDb
                         && levelDb > quietestNoteFrameLevelDb (size)
                         && note >= minNote.get() && note < maxNote.get();

    frameLevelDb = levelDb;
    noiseFloorDb = floorDb;
    frequency = frameFrequency;

    if (pitched)
    {
        updateDetectedNote (note);
        listHarmonics ((float) frameFrequency);
        checkJumps();
        takeNewNoteEarly (frameClarity);
        resetSemitoneCountersOnNoteChange();
        updateHarmonicEnergy();
        computeDeviation();
        updateSteadiness (hop);
        if (noteSamples >= nowSamplesThreshold (eventAttackStartSeconds.get()))
            noteEventStep();
        groupGapStep();
        classifyFrame (hop);
    }
    else
    {
        harmonicsListed = 0;
        harmonicCount = 0;
        inTuneRunSamples = 0;   // a held note's celebration ends with its sound
        currentNoteChanged = true;
        noteChanged = true;
    }

    updateBrightness();
    groupEndStep();
    writeHistory (hop, blockPeak, frameClarity);
    publishFrameResults();

    historySampleCount += hop;
    sampleClock += hop;
}

float AudioTuner::learnNoiseFloor (float levelDb, float frameClarity, bool held, int hop) noexcept
{
    // Frames without a pitch show the floor itself.
    if (! held && levelDb < 0.0f && frameClarity < 0.6f)
    {
        noiseLevel.add (levelDb, 0.98f);
        if (levelDb + 15.0f < noiseFloorMin.get())
            noiseFloorMin = levelDb + 15.0f;
        noiseHeardSamples = std::min (noiseHeardSamples + hop, 1 << 30);
    }

    // A clear frame bounds it: the part of its power that is not periodic, about 1 - clarity
    // of it, holds the noise. Until the floor itself has been heard for a while, the lowest
    // bound of the last seconds caps it, so that a tuner started on a note does not gate that
    // note's quieter frames against the 0 dB start or the level of the note's first, partly
    // heard frames. The bound rises again slowly, so that a louder room is followed.
    const auto riseDb = (float) (noiseBoundRiseDbPerSecond * hop / analysisRate);
    noiseBoundDb = std::min (noiseBoundDb + riseDb, 0.0f);
    if (frameClarity >= 0.6f)
        noiseBoundDb = std::min (noiseBoundDb, levelDb + 10.0f * std::log10 (std::max (1.0f - frameClarity, 1.0e-3f)));

    if ((double) noiseHeardSamples >= noiseHeardSecondsToTrust * analysisRate)
        return noiseLevel.mean;
    return std::min (noiseLevel.mean, noiseBoundDb);
}

bool AudioTuner::readNewestHalf (double& note, float& halfClarity) noexcept
{
    // Once the frame's own pitch is read, only its power spectrum is needed again: the other
    // buffers serve the newest half, read the same way without the finer lag measurement.
    const int n = frameSize.get() / 2;
    const int half = n / 2;
    if (n < 8)
        return false;

    float* windowed = windowedFrame.get();
    juce::FloatVectorOperations::multiply (windowed, frameBuffer.get() + n, halfHammingWindow.get(), n);
    juce::FloatVectorOperations::clear (windowed + n, n);
    autocorrelateZeroPadded (*transforms[(size_t) log2Of (2 * n)], n, halfPowerSpectrum.get());

    float* nsdf = autocorrelation.get();
    autocorrelationToNsdf (nsdf, windowed, n);
    const int s = chooseKeyMaximum (nsdf + 1, half, keyMaximaPositions.data(), keyMaximumFactor.get());
    if (s <= 1 || s >= half - 2)
        return false;

    double lag = s + 1;
    halfClarity = nsdf[s + 1];
    fitParabola (nsdf, s, lag, halfClarity);
    if (! (lag > 0.0))
        return false;

    double hz = analysisRate / lag;
    if (periodHoldsTwoCycles (halfPowerSpectrum.get(), half, analysisRate / n, hz))
        hz *= 2.0;
    note = frequencyToNote (hz);
    return true;
}

//==============================================================================
double AudioTuner::refineLag (int peakLag, double lag) const noexcept
{
    const int half = frameSize.get() / 2;
    const float* nsdf = autocorrelation.get();
    auto corrected = [&] (int tau) { return nsdf[tau] * lagCorrection[tau]; };

    // The highest point of the window-corrected NSDF near a lag; -1 when the highest
    // point lies on the edge of the search (no peak there).
    auto climb = [&] (int tau, int reach) -> int
    {
        const int lo = std::max (2, tau - reach), hi = std::min (half - 2, tau + reach);
        if (lo >= hi)
            return -1;
        int top = lo;
        for (int t = lo + 1; t <= hi; ++t)
            if (corrected (t) > corrected (top))
                top = t;
        return (top <= lo || top >= hi) ? -1 : top;
    };
    auto vertex = [&] (int tau) -> double
    {
        const float y0 = corrected (tau - 1), y1 = corrected (tau), y2 = corrected (tau + 1);
        const float a = 0.5f * (y0 + y2) - y1;
        return a < 0.0f ? (double) tau - (double) (0.5f * (y2 - y0) / (2.0f * a)) : (double) tau;
    };

    const int top = climb (peakLag, std::max (2, peakLag / 16));
    if (top < 0)
        return lag;
    double refined = vertex (top);

    // A short period (four or more fit in half the lag range) is measured again over all of them:
    // the fit's own error, a fraction of a sample, is then shared by all of them. (Further
    // out the corrected NSDF rests on too few samples and noise outweighs the gain.)
    const int periods = (int) (0.5 * half / refined);
    if (periods >= 4)
    {
        // In steps of at most four times as many periods, so that each step's prediction of
        // where the next peak lies stays well inside a quarter period.
        const double peakValue = corrected (top);
        for (int count = 4; count <= periods; count = count < periods ? std::min (count * 4, periods) : periods + 1)
        {
            const int far = climb ((int) std::nearbyint (count * refined), std::max (1, (int) (refined / 4.0)));
            if (far < 0 || corrected (far) <= 0.5f * peakValue)
                break;
            refined = vertex (far) / count;
        }
    }
    return refined;
}

int AudioTuner::findKeyMaxima (const float* v, int n, int* positions, int* count) noexcept
{
    *count = 0;
    const int end = n - 1;

    int i = 0;
    while (i < (n - 1) / 3 && v[i] > 0.0f)
        ++i;
    while (i < end && v[i] <= 0.0f)
        ++i;

    const int pos = i > 0 ? i : 1;
    if (pos >= end)
        return 0;

    int candidate = -1, best = -1;
    auto closeLobe = [&]
    {
        if (candidate < 0)
            return;
        positions[(*count)++] = candidate;
        if (best < 0 || v[candidate] > v[best])
            best = candidate;
        candidate = -1;
    };

    for (int j = pos; j < end; ++j)
    {
        if (v[j] > v[j - 1] && v[j] >= v[j + 1] && (candidate < 0 || v[j] > v[candidate]))
            candidate = j;

        if (v[j + 1] <= 0.0f)
        {
            closeLobe();
            while (j + 1 < end && v[j + 1] <= 0.0f)
                ++j;
        }
    }
    closeLobe();

    return best < 0 ? 0 : best;
}

bool AudioTuner::passesLevelGate (double meanSquare) const noexcept
{
    // A frame's level is the energy of the windowed frame: a steady stretch of this mean
    // square gives meanSquare * (mean window power) * frame size.
    const int size = frameSize.get();
    if (! (meanSquare > 0.0) || size <= 0)
        return false;

    const auto levelDb = (float) (10.0 * std::log10 (meanSquare * (double) hammingMeanPower * (double) size));
    return levelDb > levelMarginDb.get() + noiseFloorDb.get() && levelDb > quietestNoteFrameLevelDb (size);
}

} // namespace QuorAudio
