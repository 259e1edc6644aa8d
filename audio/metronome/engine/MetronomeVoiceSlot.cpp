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

    data.reset (new float[static_cast<size_t> (numSourceSamples + guardSamples)]());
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

    load (other.data.get(), other.numSamples, other.sourceRate, other.gain * gainFactor, other.choke);
}

void MetronomeVoiceSlot::clear() noexcept
{
    data.reset();
    numSamples = 0;
    playedSamples = 0;
    position = 0.0f;
    remaining = 0;
    fadeOut = false;
}

void MetronomeVoiceSlot::trigger (int outputRate) noexcept
{
    remaining = static_cast<int> (static_cast<float> (outputRate) / static_cast<float> (sourceRate)
                                  * static_cast<float> (numSamples));
    playedSamples = 0;
    position = 0.0f;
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

    // Fade from 1 - 1/n down to 0 across this render, then fall silent.
    const float fadeStep = 1.0f / static_cast<float> (n);
    float fade = 1.0f - fadeStep;

    for (int i = 0; i < n; ++i)
    {
        const int index = static_cast<int> (position);
        if (index >= last)
            break;
        const float frac = position - static_cast<float> (index);
        bus[i] += (src[index] + frac * (src[index + 1] - src[index])) * g * fade;
        position += step;
        fade = std::max (0.0f, fade - fadeStep);
    }

    remaining = 0;
    fadeOut = false;
}

} // namespace QuorAudio
