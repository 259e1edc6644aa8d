/*
 * Renders an AudioSource into the device's outputs block by block, while another thread can swap
 * the source. The callback brackets each block with two increments of blockEdges, and setSource
 * reads that counter to learn when the old source is out of use. renderBlock splits a block into
 * pieces that fit the work buffer, and renderPiece gathers inputs, runs the source and copies the
 * result out with gain. audioDeviceAboutToStart must run first, since it sizes that buffer.
 */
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

    // Prepared before it is published, because the callback may use it straight after the store.
    // With no device running, this is left to audioDeviceAboutToStart.
    if (newSource != nullptr && bufferSize > 0 && sampleRate > 0.0)
        newSource->prepareToPlay (bufferSize, sampleRate);

    // The callback increments blockEdges and then loads source; here source is stored and then
    // blockEdges loaded. With all four sequentially consistent, a block that still got the old
    // source is seen as an odd count here.
    source.store (newSource, std::memory_order_seq_cst);

    // A block that began before the store may still use the old source: wait for it to end.
    // Blocks that begin later see the new source, so only the one under way counts.
    const auto edges = blockEdges.load (std::memory_order_seq_cst);
    // With edges at 7 a block is under way, and any other value ends the wait: 8 when it has
    // finished, 9 when the next has already begun. Waiting for an even count could miss the gap
    // between blocks.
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

    // Release order makes the block's use of the source complete before setSource, having read the
    // new count, releases it.
    blockEdges.fetch_add (1, std::memory_order_release);
}

namespace
{
    int countChannels (const float* const* data, int numChannels) noexcept
    {
        int n = 0;
        for (int i = 0; i < numChannels; ++i)
            n += data[i] != nullptr ? 1 : 0;
        return n;
    }
}

void SourcePlayer::renderBlock (juce::AudioSource& current, const float* const* inputChannelData, int numInputChannels,
                                float* const* outputChannelData, int numOutputChannels, int numSamples) noexcept
{
    const float target = gain.load (std::memory_order_relaxed);

    // Until the buffer has been sized, workSamples is 0 and the loop below would never advance.
    if (workSamples <= 0)
    {
        for (int i = 0; i < numOutputChannels; ++i)
            if (outputChannelData[i] != nullptr)
                juce::FloatVectorOperations::clear (outputChannelData[i], numSamples);
        return;
    }

    // The ramp runs over the whole block, across its pieces.
    auto gainAt = [&] (int sample)
    {
        // From gain 1 to 0 over 1024 samples in pieces of 512, the pieces ramp 1 to 0.5 and 0.5 to
        // 0. The end returns target itself, free of rounding.
        return sample >= numSamples ? target : lastGain + (target - lastGain) * (float) sample / (float) numSamples;
    };

    for (int start = 0; start < numSamples; start += workSamples)
    {
        const int length = juce::jmin (workSamples, numSamples - start);
        renderPiece (current, inputChannelData, numInputChannels, outputChannelData, numOutputChannels, start, length,
                     gainAt (start), gainAt (start + length));
    }

    lastGain = target;
}

void SourcePlayer::renderPiece (juce::AudioSource& current, const float* const* inputChannelData, int numInputChannels,
                                float* const* outputChannelData, int numOutputChannels, int start, int numSamples,
                                float startGain, float endGain) noexcept
{
    // One channel per output and per input beyond them; channel k starts with the k-th input.
    const int numOutputs = countChannels (outputChannelData, numOutputChannels);
    // Two outputs and one input give two channels, the second silent; one output and three inputs
    // give three, of which only the first is heard. Null channels don't count, and workChannels
    // caps the number to the room allocated.
    const int numActive = juce::jmin (workChannels, juce::jmax (numOutputs, countChannels (inputChannelData, numInputChannels)));
    work.setSize (numActive, numSamples, false, false, true);   // within its allocation: never allocates

    int ch = 0;
    for (int i = 0; i < numInputChannels && ch < numActive; ++i)
        if (const float* in = inputChannelData[i])
            work.copyFrom (ch++, 0, in + start, numSamples);
    for (; ch < numActive; ++ch)
        work.clear (ch, 0, numSamples);

    current.getNextAudioBlock (juce::AudioSourceChannelInfo (&work, 0, numSamples));

    ch = 0;
    for (int i = 0; i < numOutputChannels; ++i)
    {
        auto* out = outputChannelData[i];
        if (out == nullptr)
            continue;

        // Outputs beyond the work buffer's channels get silence, as the device's memory may hold
        // old data.
        if (ch < numActive)
        {
            work.applyGainRamp (ch, 0, numSamples, startGain, endGain);
            std::memcpy (out + start, work.getReadPointer (ch), (size_t) numSamples * sizeof (float));
        }
        else
            juce::FloatVectorOperations::clear (out + start, numSamples);

        ++ch;
    }
}

void SourcePlayer::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    // Kept so that setSource can prepare a source that arrives while the device runs.
    sampleRate = device->getCurrentSampleRate();
    bufferSize = device->getCurrentBufferSizeSamples();

    // Room for every channel in the largest block the device may deliver.
    int largest = juce::jmax (1, bufferSize, device->getDefaultBufferSize());
    for (int size : device->getAvailableBufferSizes())
        largest = juce::jmax (largest, size);
    workChannels = juce::jmax (device->getActiveInputChannels().countNumberOfSetBits(),
                               device->getActiveOutputChannels().countNumberOfSetBits());
    workSamples = largest;
    work.setSize (workChannels, workSamples);

    if (auto* current = source.load (std::memory_order_acquire))
        current->prepareToPlay (bufferSize, sampleRate);
}

void SourcePlayer::audioDeviceStopped()
{
    if (auto* current = source.load (std::memory_order_acquire))
        current->releaseResources();

    // Zero marks the device as stopped, so setSource no longer prepares new sources.
    sampleRate = 0.0;
    bufferSize = 0;
}
