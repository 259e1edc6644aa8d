#include "app/ActionBridgePassthroughCallback.h"

#include <cmath>

namespace
{
    // The -3 dB centre of the pan law and its curvature.
    const float centreGain = std::pow (10.0f, -0.15f);
    const float panCurve = 2.0f - 4.0f * centreGain;

    void writeRamp (float* out, const float* in, int n, float from, float to) noexcept
    {
        const float step = (to - from) / (float) n;
        for (int i = 0; i < n; ++i)
            out[i] = in[i] * (from + step * (float) i);
    }
}

// Until a device announces its block size, room for a usual one.
ActionBridgePassthroughCallback::ActionBridgePassthroughCallback() : monitorBuffer (1, 1024) {}
ActionBridgePassthroughCallback::~ActionBridgePassthroughCallback() = default;

float ActionBridgePassthroughCallback::leftGain (float p, float g) noexcept
{
    return ((1.0f - p) * panCurve + 1.0f - panCurve) * (1.0f - p) * g;
}

float ActionBridgePassthroughCallback::rightGain (float p, float g) noexcept
{
    return (p * panCurve + 1.0f - panCurve) * p * g;
}

void ActionBridgePassthroughCallback::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    // The size the device runs at, which need not be its default one (a JACK server's period):
    // the audio thread never resizes.
    if (device == nullptr)
        return;

    const int size = juce::jmax (1, device->getCurrentBufferSizeSamples(), device->getDefaultBufferSize());
    if (monitorBuffer.getNumSamples() != size)
        monitorBuffer.setSize (1, size);
}

void ActionBridgePassthroughCallback::audioDeviceIOCallbackWithContext (const float* const* inputChannelData,
                                                                        int numInputChannels,
                                                                        float* const* outputChannelData,
                                                                        int numOutputChannels,
                                                                        int numSamples,
                                                                        const juce::AudioIODeviceCallbackContext& context)
{
    if (clockSync)
        clockSync (context.hostTimeNs != nullptr ? (double) *context.hostTimeNs * 1.0e-9 : -1.0, numSamples);

    auto clearOutputs = [&] (int firstChannel)
    {
        for (int ch = firstChannel; ch < numOutputChannels; ++ch)
            if (outputChannelData[ch] != nullptr)
                juce::FloatVectorOperations::clear (outputChannelData[ch], numSamples);
    };

    const float gainWanted = targetGain.load (std::memory_order_relaxed);
    const float panWanted = targetPan.load (std::memory_order_relaxed);

    // With no input there is nothing to monitor: silence, and the ramps wait for input.
    if ((gainWanted == 0.0f && currentGain == gainWanted) || numInputChannels < 1 || numOutputChannels < 1
        || numSamples < 1)
    {
        clearOutputs (0);
        if (gainWanted == 0.0f && currentGain == gainWanted)
            currentPan = panWanted;
        return;
    }

    // The gains each output ramps between over the block: the level alone on a mono output,
    // the pan law on a stereo pair.
    const int numMonitored = numOutputChannels == 1 ? 1 : 2;
    float from[2], to[2];
    if (numMonitored == 1)
    {
        from[0] = currentGain;
        to[0] = gainWanted;
        currentGain = gainWanted;
    }
    else
    {
        from[0] = to[0] = leftGain (currentPan, currentGain);
        from[1] = to[1] = rightGain (currentPan, currentGain);
        if (std::abs (panWanted - currentPan) > 0.000001f || std::abs (gainWanted - currentGain) > 0.000001f)
        {
            to[0] = leftGain (panWanted, gainWanted);
            to[1] = rightGain (panWanted, gainWanted);
            currentPan = panWanted;
            currentGain = gainWanted;
        }
    }

    // The input is copied out first (a device may hand the same memory in and out), a
    // buffer's length at a time when a block is longer than the device announced.
    const float* input = inputChannelData[juce::jmin (monitorChannel, numInputChannels - 1)];
    const int piece = monitorBuffer.getNumSamples();
    float* scratch = monitorBuffer.getWritePointer (0);

    for (int offset = 0; offset < numSamples; offset += piece)
    {
        const int n = juce::jmin (piece, numSamples - offset);
        if (input != nullptr)
            juce::FloatVectorOperations::copy (scratch, input + offset, n);
        else
            juce::FloatVectorOperations::clear (scratch, n);

        const float startFraction = (float) offset / (float) numSamples;
        const float endFraction = (float) (offset + n) / (float) numSamples;
        for (int ch = 0; ch < numMonitored; ++ch)
        {
            float* out = outputChannelData[ch] + offset;
            if (from[ch] == to[ch])
                juce::FloatVectorOperations::multiply (out, scratch, from[ch], n);
            else
                writeRamp (out, scratch, n, from[ch] + (to[ch] - from[ch]) * startFraction,
                           from[ch] + (to[ch] - from[ch]) * endFraction);
        }
    }

    // Channels past the stereo pair carry no monitor; they are cleared so that a summing
    // device manager adds nothing stale.
    clearOutputs (numMonitored);
}
