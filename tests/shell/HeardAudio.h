#pragma once

// What the tests' JACK client heard on the program's output, read with the stretches it missed
// in mind (cycles it lost on a busy machine hold silence that the program did not play).

#include <juce_audio_basics/juce_audio_basics.h>

namespace shelltest
{
inline bool touchesMissedFrames (juce::Range<int> frames, const juce::Array<juce::Range<int>>& missed)
{
    for (const auto& m : missed)
        if (m.intersects (frames))
            return true;

    return false;
}

/** The first stretch of 50 ms in the frames that holds no sound (all but the stretches the
    client missed); empty when every one sounds. */
inline juce::Range<int> firstSilentStretch (const juce::AudioBuffer<float>& heard, juce::Range<int> frames, int rate,
                                            const juce::Array<juce::Range<int>>& missed)
{
    const int step = rate / 20;

    for (int from = frames.getStart(); from + step <= frames.getEnd(); from += step)
    {
        const juce::Range<int> stretch (from, from + step);
        if (! touchesMissedFrames (stretch, missed) && heard.getMagnitude (0, from, step) < 0.005f)
            return stretch;
    }

    return {};
}

/** Where a tone of the given peak level sounds in channel 0 from a frame on: from the first to
    the end of the last 5 ms window whose peak reaches a fifth of the level; empty when none does. */
inline juce::Range<int> soundingSpan (const juce::AudioBuffer<float>& heard, int rate, float level, int from = 0)
{
    const int window = rate / 200;
    int first = -1, last = -1;

    for (int at = juce::jmax (0, from); at + window <= heard.getNumSamples(); at += window)
    {
        if (heard.getMagnitude (0, at, window) >= 0.2f * level)
        {
            first = first < 0 ? at : first;
            last = at + window;
        }
    }

    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last);
}
} // namespace shelltest
