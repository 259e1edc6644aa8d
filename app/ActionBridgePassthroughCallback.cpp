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

ActionBridgePassthroughCallback::ActionBridgePassthroughCallback() = default;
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
    const int size = device != nullptr ? juce::jmax (1, device->getDefaultBufferSize()) : 1024;

    if (monitorBuffer.getNumChannels() != 2 || monitorBuffer.getNumSamples() != size)
        monitorBuffer.setSize (2, size);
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

    auto clearOutputs = [&]
    {
        for (int ch = 0; ch < numOutputChannels; ++ch)
            if (outputChannelData[ch] != nullptr)
                juce::FloatVectorOperations::clear (outputChannelData[ch], numSamples);
    };

    const float gainWanted = targetGain.load (std::memory_order_relaxed);
    const float panWanted = targetPan.load (std::memory_order_relaxed);

    // With no input there is nothing to monitor: silence, and the ramps wait for input.
    if ((gainWanted == 0.0f && currentGain == gainWanted) || numInputChannels < 1 || numOutputChannels < 1)
    {
        clearOutputs();
        if (gainWanted == 0.0f && currentGain == gainWanted)
            currentPan = panWanted;
        return;
    }

    const int channelsToCopy = juce::jmin (2, numInputChannels);

    // Grows only: a device restart or a larger block reshapes it.
    if (numSamples > monitorBuffer.getNumSamples() || channelsToCopy > monitorBuffer.getNumChannels())
        monitorBuffer.setSize (juce::jmax (channelsToCopy, monitorBuffer.getNumChannels()),
                               juce::jmax (numSamples, monitorBuffer.getNumSamples()), false, false, true);

    for (int ch = 0; ch < channelsToCopy; ++ch)
    {
        if (inputChannelData[ch] != nullptr)
            monitorBuffer.copyFrom (ch, 0, inputChannelData[ch], numSamples);
        else
            monitorBuffer.clear (ch, 0, numSamples);
    }

    const float* in = monitorBuffer.getReadPointer (juce::jmin (monitorChannel, channelsToCopy - 1));

    if (numOutputChannels == 1)
    {
        if (currentGain != gainWanted)
        {
            writeRamp (outputChannelData[0], in, numSamples, currentGain, gainWanted);
            currentGain = gainWanted;
        }
        else
        {
            juce::FloatVectorOperations::multiply (outputChannelData[0], in, currentGain, numSamples);
        }
        return;
    }

    // Channels past the stereo pair carry no monitor; they are cleared so that a summing
    // device manager adds nothing stale.
    for (int ch = 2; ch < numOutputChannels; ++ch)
        if (outputChannelData[ch] != nullptr)
            juce::FloatVectorOperations::clear (outputChannelData[ch], numSamples);

    const float fromLeft = leftGain (currentPan, currentGain), fromRight = rightGain (currentPan, currentGain);

    if (std::abs (panWanted - currentPan) > 0.000001f || std::abs (gainWanted - currentGain) > 0.000001f)
    {
        writeRamp (outputChannelData[0], in, numSamples, fromLeft, leftGain (panWanted, gainWanted));
        writeRamp (outputChannelData[1], in, numSamples, fromRight, rightGain (panWanted, gainWanted));
        currentPan = panWanted;
        currentGain = gainWanted;
    }
    else
    {
        juce::FloatVectorOperations::multiply (outputChannelData[0], in, fromLeft, numSamples);
        juce::FloatVectorOperations::multiply (outputChannelData[1], in, fromRight, numSamples);
    }
}
