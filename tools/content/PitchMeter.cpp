#include "tools/content/PitchMeter.h"

#include "audio/pitch/tuner/AudioTuner.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZvContent
{

namespace
{
    /** Runs the tuner over samples (scaled by gain) and returns every frame's note (0 where
        a frame carries no pitch), in order. Frame i covers the samples up to (i + 1) hops. */
    std::vector<double> frameNotes (const float* samples, int numSamples, double sampleRate, float gain)
    {
        // The tuner as the live tuner is set up, with its worker stopped so this thread analyses.
        QuorAudio::AudioTuner tuner (sampleRate);
        tuner.stopButlerThread();
        tuner.setSampleRate (sampleRate);
        tuner.pendingFrameSize = PitchMeter::frameSize;
        tuner.hopsPerFrame = PitchMeter::frameSize / PitchMeter::hop;
        tuner.prepared = false;
        tuner.levelMarginDb = 2.0f;
        tuner.heldLevelMarginDb = 1.0f;

        std::vector<QuorAudio::TunerHistoryPoint> points;
        constexpr int block = QuorAudio::AudioTuner::blockSize;
        float scaled[block];
        for (int pos = 0; pos + block <= numSamples; pos += block)
        {
            for (int i = 0; i < block; ++i)
                scaled[i] = samples[pos + i] * gain;
            tuner.pushInputSamples (block, scaled);
            tuner.processWaitingInput();
            tuner.readHistory (points, true);
        }

        std::vector<double> notes;
        for (const auto& p : points)
            notes.push_back (p.note > 0.0f ? (double) p.note : 0.0);
        return notes;
    }

    float fullLevelGain (const float* samples, int numSamples)
    {
        float peak = 0.0f;
        for (int i = 0; i < numSamples; ++i)
            peak = std::max (peak, std::abs (samples[i]));
        return peak > 0.0f ? 0.9f / peak : 1.0f;
    }

    /** Mean without the highest and lowest tenth; negative for fewer than four values. */
    double trimmedMean (std::vector<double> notes)
    {
        if (notes.size() < 4)
            return -1.0;
        std::sort (notes.begin(), notes.end());
        const size_t cut = notes.size() / 10;
        double sum = 0.0;
        for (size_t i = cut; i < notes.size() - cut; ++i)
            sum += notes[i];
        return sum / (double) (notes.size() - 2 * cut);
    }
}

double PitchMeter::measureNote (const float* samples, int numSamples, double sampleRate, int skipFrames)
{
    const auto all = frameNotes (samples, numSamples, sampleRate, fullLevelGain (samples, numSamples));
    std::vector<double> pitched;
    for (size_t i = (size_t) std::max (0, skipFrames); i < all.size(); ++i)
        if (all[i] > 0.0)
            pitched.push_back (all[i]);
    return trimmedMean (pitched);
}

double PitchMeter::measureSpan (const float* samples, int numSamples, double sampleRate, double span, double nearNote)
{
    const float gain = fullLevelGain (samples, numSamples);
    constexpr int firstFull = frameSize / hop;   // frame firstFull starts one hop in
    std::vector<double> pitched;
    for (int j = 0; j < offsets; ++j)
    {
        const int offset = j * hop / offsets;
        const auto all = frameNotes (samples + offset, numSamples - offset, sampleRate, gain);
        for (size_t i = firstFull; i < all.size(); ++i)
        {
            // Where this frame starts, counted from the first full frame of the first run.
            const double start = offset + (double) (i - firstFull) * hop;
            if (start >= span)
                break;
            if (all[i] > 0.0)
                pitched.push_back (all[i] - 12.0 * std::round ((all[i] - nearNote) / 12.0));
        }
    }
    return trimmedMean (pitched);
}

} // namespace ZvContent
