#include "tools/content/PitchMeter.h"

#include "audio/pitch/tuner/AudioTuner.h"

#include <algorithm>
#include <vector>

namespace ZvContent
{

double PitchMeter::measureNote (const float* samples, int numSamples, double sampleRate, int skipFrames)
{
    // The tuner as the live tuner is set up, with its worker stopped so this thread analyses.
    QuorAudio::AudioTuner tuner (sampleRate);
    tuner.stopButlerThread();
    tuner.setSampleRate (sampleRate);
    tuner.pendingFrameSize = sampleRate > 8000.0 ? 8192 : 4096;
    tuner.hopsPerFrame = sampleRate > 8000.0 ? 4 : 8;
    tuner.prepared = false;
    tuner.levelMarginDb = 2.0f;
    tuner.heldLevelMarginDb = 1.0f;

    // The tuner gates quiet frames by their level; the tone is measured at a full level.
    std::vector<float> input (samples, samples + juce::jmax (0, numSamples));
    float peak = 0.0f;
    for (auto v : input)
        peak = juce::jmax (peak, std::abs (v));
    if (peak > 0.0f)
        for (auto& v : input)
            v *= 0.9f / peak;

    std::vector<QuorAudio::TunerHistoryPoint> points;
    const int block = QuorAudio::AudioTuner::blockSize;
    for (int pos = 0; pos + block <= numSamples; pos += block)
    {
        tuner.pushInputSamples (block, input.data() + pos);
        tuner.processWaitingInput();
        tuner.readHistory (points, true);
    }

    std::vector<double> notes;
    for (size_t i = (size_t) juce::jmax (0, skipFrames); i < points.size(); ++i)
        if (points[i].note > 0.0f)
            notes.push_back (points[i].note);

    if (notes.size() < 4)
        return -1.0;

    std::sort (notes.begin(), notes.end());
    const size_t cut = notes.size() / 10;
    double sum = 0.0;
    for (size_t i = cut; i < notes.size() - cut; ++i)
        sum += notes[i];
    return sum / (double) (notes.size() - 2 * cut);
}

} // namespace ZvContent
