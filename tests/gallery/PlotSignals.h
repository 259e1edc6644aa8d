#pragma once

// Generated tones for the analysis plots' tests, gallery and benchmarks.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace plotsignals
{

constexpr double c4 = 261.6255653005986;

/** A band-limited sawtooth (harmonics below 10 kHz) of the given peak amplitude. */
inline juce::AudioBuffer<float> sawtooth (double hz, double rate, double seconds, float amplitude = 0.3f)
{
    const int frames = (int) (seconds * rate);
    const int harmonicCount = std::max (1, (int) (10000.0 / hz));
    juce::AudioBuffer<float> b (1, frames);

    for (int i = 0; i < frames; ++i)
    {
        const double phase = juce::MathConstants<double>::twoPi * hz * i / rate;
        double v = 0.0;
        for (int k = 1; k <= harmonicCount; ++k)
            v += std::sin (k * phase) / k;
        b.setSample (0, i, (float) (amplitude * 2.0 / juce::MathConstants<double>::pi * v));
    }

    return b;
}

/** The first `count` harmonics of f0 below half the rate, harmonic h at amplitude / h^rolloff. */
inline juce::AudioBuffer<float> harmonicTone (double f0, double rate, double seconds, int count = 16,
                                              float amplitude = 0.3f, float rolloff = 1.0f)
{
    juce::AudioBuffer<float> tone (1, (int) (rate * seconds));
    tone.clear();

    for (int h = 1; h <= count && h * f0 < 0.5 * rate; ++h)
    {
        const double w = juce::MathConstants<double>::twoPi * h * f0 / rate;
        const float a = amplitude / std::pow ((float) h, rolloff);
        for (int i = 0; i < tone.getNumSamples(); ++i)
            tone.getWritePointer (0)[i] += a * (float) std::sin (w * i);
    }

    return tone;
}

/** One stretch of toneStretches: hz 0 is silence. */
struct ToneStretch
{
    double hz = 0.0;
    double amplitude = 0.0;
    double seconds = 0.0;
};

/** Stretches of a tone with three partials, phase-continuous across a change of pitch. */
inline juce::AudioBuffer<float> toneStretches (double rate, std::initializer_list<ToneStretch> stretches)
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    int total = 0;
    for (const auto& s : stretches)
        total += (int) (s.seconds * rate);

    juce::AudioBuffer<float> b (1, total);
    double phase = 0.0;
    int i = 0;

    for (const auto& s : stretches)
        for (int n = 0; n < (int) (s.seconds * rate); ++n, ++i)
        {
            const double v = std::sin (phase) + 0.5 * std::sin (2.0 * phase) + 0.25 * std::sin (3.0 * phase);
            b.setSample (0, i, (float) (s.amplitude * v / 1.4));
            phase = std::fmod (phase + twoPi * s.hz / rate, twoPi);
        }

    return b;
}

/** An input every plot must take without NaN, infinity or a stall: sample i at a rate. */
struct HostileInput
{
    const char* name;
    std::function<float (int i, double rate)> sampleAt;
};

/** Silence, white noise, a full-scale square wave, a DC offset, and 41 Hz and 4 kHz sines. */
inline const std::vector<HostileInput>& hostileInputs()
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    static const std::vector<HostileInput> inputs {
        { "silence", [] (int, double) { return 0.0f; } },
        { "white noise", [] (int i, double) { return (float) ((juce::uint32) (i * 1664525u + 1013904223u) / 4294967295.0 * 2.0 - 1.0); } },
        { "full-scale square", [] (int i, double rate) { return std::fmod (i * 220.0 / rate, 1.0) < 0.5 ? 1.0f : -1.0f; } },
        { "DC offset", [] (int, double) { return 0.6f; } },
        { "41 Hz", [] (int i, double rate) { return 0.5f * (float) std::sin (twoPi * 41.0 * i / rate); } },
        { "4 kHz", [] (int i, double rate) { return 0.5f * (float) std::sin (twoPi * 4000.0 * i / rate); } },
    };
    return inputs;
}

/** The input's first seconds at the rate. */
inline juce::AudioBuffer<float> render (const HostileInput& input, double rate, double seconds)
{
    juce::AudioBuffer<float> b (1, (int) (seconds * rate));
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, input.sampleAt (i, rate));
    return b;
}

/** The component painted whole into an image of its size (software renderer). */
inline juce::Image paintToImage (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

} // namespace plotsignals
