#include "app/SourcePlayer.h"

#include <cstring>
#include <thread>

SourcePlayer::~SourcePlayer()
{
    setSource (nullptr);
}

void SourcePlayer::setSource (juce::AudioSource* newSource)
{
    auto* oldSource = source.load (std::memory_order_acquire);
    if (oldSource == newSource)
        return;

    if (newSource != nullptr && bufferSize > 0 && sampleRate > 0.0)
        newSource->prepareToPlay (bufferSize, sampleRate);

    source.store (newSource, std::memory_order_seq_cst);

    // A block that began before the store may still use the old source: wait for it to end.
    // Blocks that begin later see the new source, so only the one under way counts.
    const auto edges = blockEdges.load (std::memory_order_seq_cst);
    if ((edges & 1u) != 0)
        while (blockEdges.load (std::memory_order_seq_cst) == edges)
            std::this_thread::yield();

    if (oldSource != nullptr)
        oldSource->releaseResources();
}

void SourcePlayer::audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                                     float* const* outputChannelData, int numOutputChannels,
                                                     int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    blockEdges.fetch_add (1, std::memory_order_seq_cst);

    if (auto* current = source.load (std::memory_order_seq_cst))
    {
        renderBlock (*current, inputChannelData, numInputChannels, outputChannelData, numOutputChannels, numSamples);
    }
    else
    {
        for (int i = 0; i < numOutputChannels; ++i)
            if (outputChannelData[i] != nullptr)
                juce::FloatVectorOperations::clear (outputChannelData[i], numSamples);
    }

    blockEdges.fetch_add (1, std::memory_order_release);
}

void SourcePlayer::renderBlock (juce::AudioSource& current, const float* const* inputChannelData, int numInputChannels,
                                float* const* outputChannelData, int numOutputChannels, int numSamples) noexcept
{
    int input = 0;
    auto nextInput = [&]() -> const float*
    {
        while (input < numInputChannels && inputChannelData[input] == nullptr)
            ++input;
        return input < numInputChannels ? inputChannelData[input++] : nullptr;
    };

    // The outputs carry copies of the inputs; outputs without an input start silent.
    int numActive = 0;
    for (int i = 0; i < numOutputChannels && numActive < maxChannels; ++i)
    {
        auto* out = outputChannelData[i];
        if (out == nullptr)
            continue;
        if (const float* in = nextInput())
            std::memcpy (out, in, (size_t) numSamples * sizeof (float));
        else
            juce::FloatVectorOperations::clear (out, numSamples);
        channels[(size_t) numActive++] = out;
    }

    // Inputs beyond the outputs go to the scratch channels, as far as they were sized.
    if (numSamples <= extraInputs.getNumSamples())
        for (int k = 0; k < extraInputs.getNumChannels() && numActive < maxChannels; ++k)
        {
            const float* in = nextInput();
            if (in == nullptr)
                break;
            auto* scratch = extraInputs.getWritePointer (k);
            std::memcpy (scratch, in, (size_t) numSamples * sizeof (float));
            channels[(size_t) numActive++] = scratch;
        }

    juce::AudioBuffer<float> buffer (channels.data(), numActive, numSamples);
    current.getNextAudioBlock (juce::AudioSourceChannelInfo (&buffer, 0, numSamples));

    const float target = gain.load (std::memory_order_relaxed);
    for (int ch = 0; ch < numActive; ++ch)
        buffer.applyGainRamp (ch, 0, numSamples, lastGain, target);
    lastGain = target;
}

void SourcePlayer::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    sampleRate = device->getCurrentSampleRate();
    bufferSize = device->getCurrentBufferSizeSamples();

    // Room for the inputs beyond the outputs in the largest block the device may deliver.
    int largest = juce::jmax (1, bufferSize, device->getDefaultBufferSize());
    for (int size : device->getAvailableBufferSizes())
        largest = juce::jmax (largest, size);
    const int extra = juce::jmax (0, device->getActiveInputChannels().countNumberOfSetBits()
                                         - device->getActiveOutputChannels().countNumberOfSetBits());
    extraInputs.setSize (extra, extra > 0 ? largest : 0);

    if (auto* current = source.load (std::memory_order_acquire))
        current->prepareToPlay (bufferSize, sampleRate);
}

void SourcePlayer::audioDeviceStopped()
{
    if (auto* current = source.load (std::memory_order_acquire))
        current->releaseResources();

    sampleRate = 0.0;
    bufferSize = 0;
}
