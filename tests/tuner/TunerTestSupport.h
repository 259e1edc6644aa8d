#pragma once

#include "audio/pitch/tuner/AudioTuner.h"
#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tunertest
{

/** A tuner set up as the engine controller sets up the live tuner, with its worker
    stopped so that the test thread runs the analysis between device blocks. */
inline std::unique_ptr<QuorAudio::AudioTuner> makeOfflineTuner (double rate)
{
    auto tuner = std::make_unique<QuorAudio::AudioTuner> (44100.0);
    tuner->stopButlerThread();
    tuner->setSampleRate (rate);
    tuner->pendingFrameSize = rate > 8000.0 ? 8192 : 4096;
    tuner->hopsPerFrame = rate > 8000.0 ? 4 : 8;
    tuner->prepared = false;
    tuner->levelMarginDb = 2.0f;
    tuner->heldLevelMarginDb = 1.0f;
    tuner->setMaxFrequency (10000.0f);
    return tuner;
}

/** Sends the input through the tuner's device callback block by block, analysing what
    waits in its ring before every block and at the end, as its worker would. */
inline void feed (QuorAudio::AudioTuner& tuner, const juce::AudioBuffer<float>& input, double rate,
                  zvtest::BlockSizes blocks = zvtest::BlockSizes::regular (512),
                  const zvtest::BlockObserver& beforeBlock = {})
{
    zvtest::RenderSpec spec;
    spec.sampleRate = rate;
    spec.numInputChannels = input.getNumChannels();
    spec.numOutputChannels = 2;
    spec.blocks = blocks;
    zvtest::OfflineAudioRig::render (tuner, input, input.getNumSamples(), spec,
                                     [&] (int first, int n)
                                     {
                                         tuner.processWaitingInput();
                                         if (beforeBlock)
                                             beforeBlock (first, n);
                                     });
    tuner.processWaitingInput();
}

/** A tone of the given partial amplitudes (partial 1 is the fundamental). */
inline juce::AudioBuffer<float> harmonicTone (double frequency, double rate, int frames,
                                              const std::vector<float>& partials, double phase = 0.3)
{
    juce::AudioBuffer<float> b (1, frames);
    b.clear();
    for (size_t h = 0; h < partials.size(); ++h)
    {
        const double f = frequency * (double) (h + 1);
        if (f >= rate / 2)
            break;
        const double step = juce::MathConstants<double>::twoPi * f / rate;
        for (int i = 0; i < frames; ++i)
            b.addSample (0, i, (float) (partials[h] * std::sin (phase * (double) (h + 1) + step * i)));
    }
    return b;
}

/** Concatenates buffers of one channel. */
inline juce::AudioBuffer<float> join (const std::vector<juce::AudioBuffer<float>>& parts)
{
    int total = 0;
    for (auto& p : parts)
        total += p.getNumSamples();
    juce::AudioBuffer<float> out (1, total);
    int pos = 0;
    for (auto& p : parts)
    {
        out.copyFrom (0, pos, p, 0, 0, p.getNumSamples());
        pos += p.getNumSamples();
    }
    return out;
}

/** Adds seeded white noise of the given peak amplitude. */
inline void addNoise (juce::AudioBuffer<float>& b, float amplitude, std::uint32_t seed)
{
    auto n = zvtest::TestSignals::noise (b.getNumSamples(), amplitude, 1, seed);
    b.addFrom (0, 0, n, 0, 0, b.getNumSamples());
}

/** The exact fractional MIDI note of a frequency for A4 = 440 Hz. */
inline double exactNote (double hz)  { return 12.0 * std::log2 (hz / 440.0) + 69.0; }

/** The exact frequency of a fractional MIDI note for A4 = 440 Hz (the inverse of exactNote). */
inline double exactFrequency (double note)  { return 440.0 * std::pow (2.0, (note - 69.0) / 12.0); }

/** Every raw history point the tuner has produced (one per analysed frame). */
inline std::vector<QuorAudio::TunerHistoryPoint> rawPoints (QuorAudio::AudioTuner& tuner)
{
    std::vector<QuorAudio::TunerHistoryPoint> points;
    tuner.readHistory (points, true);
    return points;
}

/** The median pitch (fractional MIDI note at A = 440) that a fresh offline tuner reads in the
    first channel of a recording; 0 when fewer than four frames carry a pitch. */
inline double medianNote (const juce::AudioBuffer<float>& recording, double rate)
{
    juce::AudioBuffer<float> mono (1, recording.getNumSamples());
    mono.copyFrom (0, 0, recording, 0, 0, recording.getNumSamples());

    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, mono, rate);

    std::vector<double> notes;
    for (auto& p : rawPoints (*tuner))
        if (p.note > 0.0f)
            notes.push_back (p.note);

    if (notes.size() < 4)
        return 0.0;

    std::sort (notes.begin(), notes.end());
    return notes[notes.size() / 2];
}

/** Sings a note (three harmonics) into the tuner for the given time over a quiet noise floor;
    amplitude 0 leaves only the floor. */
inline void sing (QuorAudio::AudioTuner& tuner, double midiNote, double seconds, double rate, float amplitude = 0.4f)
{
    const int frames = (int) (seconds * rate);
    auto tone = amplitude > 0.0f ? harmonicTone (exactFrequency (midiNote), rate, frames, { amplitude, amplitude * 0.5f, amplitude * 0.25f })
                                 : juce::AudioBuffer<float> (1, frames);
    if (amplitude <= 0.0f)
        tone.clear();
    addNoise (tone, 0.002f, (std::uint32_t) (midiNote * 10 + seconds * 100));
    feed (tuner, tone, rate);
}

/** The frame layouts the time-stamp tests run over: the frame's centre lies at another
    number of hops before the sample clock in each. */
struct FrameLayout
{
    double rate;
    int frameSize;
    int hopsPerFrame;
};

inline constexpr FrameLayout stampLayouts[] = { { 48000.0, 8192, 4 }, { 44100.0, 8192, 8 }, { 48000.0, 4096, 2 } };

/** An offline tuner with the given frame layout. */
inline std::unique_ptr<QuorAudio::AudioTuner> makeOfflineTuner (const FrameLayout& layout)
{
    auto tuner = makeOfflineTuner (layout.rate);
    tuner->pendingFrameSize = layout.frameSize;
    tuner->hopsPerFrame = layout.hopsPerFrame;
    tuner->prepared = false;
    return tuner;
}

/** Where pitchStep changes note: a second and a bit, on no hop boundary. */
inline int pitchStepSample (double rate) { return (int) rate + 301; }

/** A4 until pitchStepSample, then C5 for a second. */
inline juce::AudioBuffer<float> pitchStep (double rate)
{
    const auto a4 = harmonicTone (exactFrequency (69.0), rate, pitchStepSample (rate), { 0.4f });
    const auto c5 = harmonicTone (exactFrequency (72.0), rate, (int) rate, { 0.4f });
    return join ({ a4, c5 });
}

} // namespace tunertest
