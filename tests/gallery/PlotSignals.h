#pragma once

// Generated tones for the analysis plots' tests, gallery and benchmarks.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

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

/** The component painted whole into an image of its size (software renderer). */
inline juce::Image paintToImage (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

} // namespace plotsignals
