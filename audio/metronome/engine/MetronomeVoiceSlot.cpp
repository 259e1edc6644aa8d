/*
 * Plays a loaded sample into a bus, resampling it by linear interpolation on the way. load() or
 * copyFrom() fills the slot, trigger() works out how many output samples are due, and successive
 * render() calls add the sound until that count reaches 0. The read position and counters persist
 * between renders, so a sound can span many blocks; setting fadeOut in between turns the following
 * renders into a fade.
 */
#include "audio/metronome/engine/MetronomeVoiceSlot.h"

#include <algorithm>
#include <cstring>

namespace QuorAudio
{

void MetronomeVoiceSlot::load (const float* source, int numSourceSamples, int sampleRate,
                               float linearGain, bool chokes)
{
    clear();

    if (source == nullptr || numSourceSamples <= 0)
        return;

    data = std::make_shared<float[]> (static_cast<size_t> (numSourceSamples + guardSamples), 0.0f);
    std::memcpy (data.get(), source, sizeof (float) * static_cast<size_t> (numSourceSamples));
    numSamples = numSourceSamples;
    sourceRate = sampleRate > 0 ? sampleRate : 44100;
    gain = linearGain;
    choke = chokes;
}

void MetronomeVoiceSlot::copyFrom (const MetronomeVoiceSlot& other, float gainFactor)
{
    if (other.isEmpty())
    {
        clear();
        return;
    }

    clear();
    data = other.data;
    numSamples = other.numSamples;
    sourceRate = other.sourceRate;
    gain = other.gain * gainFactor;
    choke = other.choke;
}

void MetronomeVoiceSlot::clear() noexcept
{
    data.reset();
    numSamples = 0;
    playedSamples = 0;
    position = 0.0f;
    remaining = 0;
    fadeOut = false;
    fadeTotal = fadeDone = 0;
}

void MetronomeVoiceSlot::trigger (int outputRate) noexcept
{
    // The sample's length in output samples, rounded down: 1000 samples at 44100 Hz become 1088 at
    // 48000 Hz. An empty slot gets 0 and stays silent.
    remaining = static_cast<int> (static_cast<float> (outputRate) / static_cast<float> (sourceRate)
                                  * static_cast<float> (numSamples));
    playedSamples = 0;
    position = 0.0f;
    fadeTotal = fadeDone = 0;
}

void MetronomeVoiceSlot::render (float* bus, int count, int outputRate, float busGain) noexcept
{
    if (remaining <= 0 || isEmpty())
        return;

    const int n = std::min (remaining, count);
    const float step = static_cast<float> (sourceRate) / static_cast<float> (outputRate);
    const float g = busGain * gain;
    const int last = numSamples - 1;
    const float* src = data.get();

    if (! fadeOut)
    {
        for (int i = 0; i < n; ++i)
        {
            const int index = static_cast<int> (position);
            // Interpolation reads index and index + 1, so reading ends at the last real sample.
            // The counters below still move by n, so the slot finishes on schedule.
            if (index >= last)
                break;
            const float frac = position - static_cast<float> (index);
            bus[i] += (src[index] + frac * (src[index + 1] - src[index])) * g;
            position += step;
        }

        remaining -= n;
        playedSamples += n;
        return;
    }

    // Fade from 1 - 1/n down to 0, then fall silent; n is this render's length, or a fixed
    // fade length, so that where a block ends never shortens the fade into a cut.
    if (fadeTotal <= 0)
    {
        // Capping at remaining ends the fade no later than the sound. With fadeLength 256 and
        // 100-sample renders, it spans calls of 100, 100 and 56 samples.
        fadeTotal = fadeLength > 0 ? std::max (1, std::min (remaining, fadeLength)) : n;
        fadeDone = 0;
    }

    const int m = std::min (n, fadeTotal - fadeDone);
    const float fadeStep = 1.0f / static_cast<float> (fadeTotal);
    // Resumes the ramp where the last render left it: fadeTotal 8 and fadeDone 4 start at 1 - 5/8
    // = 0.375.
    float fade = std::max (0.0f, 1.0f - static_cast<float> (fadeDone + 1) * fadeStep);

    for (int i = 0; i < m; ++i)
    {
        const int index = static_cast<int> (position);
        if (index >= last)
            break;
        const float frac = position - static_cast<float> (index);
        bus[i] += (src[index] + frac * (src[index + 1] - src[index])) * g * fade;
        position += step;
        fade = std::max (0.0f, fade - fadeStep);
    }

    fadeDone += m;
    remaining -= m;
    playedSamples += m;

    if (fadeDone >= fadeTotal)
    {
        remaining = 0;
        fadeOut = false;
        fadeTotal = fadeDone = 0;
    }
}

} // namespace QuorAudio
