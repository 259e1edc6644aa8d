#pragma once

// Sung notes for the interval trainer's gallery, tests and benchmark: each note a voiced tone
// (a fundamental with falling harmonics and soft edges) followed by a breath of silence, so
// that the live tuner takes every note as a new note event.

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <initializer_list>

namespace sungnotes
{

inline double frequencyOf (double midiNote)
{
    return 440.0 * std::pow (2.0, (midiNote - 69.0) / 12.0);
}

/** One note and the silence after it, appended to out from sample start; returns the end. */
inline int addNote (juce::AudioBuffer<float>& out, int start, double midiNote, double rate,
                    double noteSeconds, double gapSeconds)
{
    const int length = (int) (noteSeconds * rate);
    const int edge = (int) (0.02 * rate);
    const double w = juce::MathConstants<double>::twoPi * frequencyOf (midiNote) / rate;
    auto* data = out.getWritePointer (0);

    for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
    {
        const double envelope = juce::jmin (1.0, (double) juce::jmin (i, length - 1 - i) / (double) edge);
        double v = 0.0;
        for (int h = 1; h <= 4; ++h)
            v += std::sin (w * h * i) / (double) (h * h);
        data[start + i] = (float) (0.3 * envelope * v);
    }

    return start + length + (int) (gapSeconds * rate);
}

/** The notes one after another, each noteSeconds long with gapSeconds of silence after it. */
inline juce::AudioBuffer<float> sing (std::initializer_list<double> notes, double rate = 48000.0,
                                      double noteSeconds = 0.8, double gapSeconds = 0.4)
{
    const int perNote = (int) (noteSeconds * rate) + (int) (gapSeconds * rate);
    juce::AudioBuffer<float> out (1, perNote * (int) notes.size() + 1);
    out.clear();

    int at = 0;
    for (double n : notes)
        at = addNote (out, at, n, rate, noteSeconds, gapSeconds);

    return out;
}

} // namespace sungnotes
