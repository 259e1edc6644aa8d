#include "audio/sound/synth/SynthEngineMidiQueue.h"

#include <algorithm>
#include <cstring>

namespace QuorAudio
{

SynthEngineMidiQueue::SynthEngineMidiQueue()
    : cells (std::make_unique<Cell[]> ((size_t) capacity))
{
    for (int i = 0; i < capacity; ++i)
        cells[(size_t) i].sequence.store ((std::uint32_t) i, std::memory_order_relaxed);

    // Room for every message the ring can hold (a position, a size and the bytes each).
    incoming.ensureSize ((size_t) capacity * (maxMessageBytes + 8));
    lastCallbackTime = juce::Time::getMillisecondCounterHiRes();
}

void SynthEngineMidiQueue::reset (double newSampleRate)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    incoming.clear();
    drainInto (incoming, false);
    lastCallbackTime = juce::Time::getMillisecondCounterHiRes();
}

void SynthEngineMidiQueue::addMessageToQueue (const juce::MidiMessage& message) noexcept
{
    const int numBytes = message.getRawDataSize();
    if (numBytes <= 0 || numBytes > maxMessageBytes)
    {
        dropped.fetch_add (1, std::memory_order_relaxed);
        return;
    }

    // Claim a cell: the one at the enqueue position is free when its sequence equals it.
    auto position = enqueuePosition.load (std::memory_order_relaxed);
    Cell* cell = nullptr;
    for (;;)
    {
        cell = &cells[(size_t) (position % (std::uint32_t) capacity)];
        const auto sequence = cell->sequence.load (std::memory_order_acquire);
        const auto difference = (std::int32_t) (sequence - position);

        if (difference == 0)
        {
            if (enqueuePosition.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
                break;
        }
        else if (difference < 0)
        {
            dropped.fetch_add (1, std::memory_order_relaxed);   // full: the audio thread is behind
            return;
        }
        else
        {
            position = enqueuePosition.load (std::memory_order_relaxed);
        }
    }

    cell->timeStamp = message.getTimeStamp();
    cell->numBytes = numBytes;
    std::memcpy (cell->bytes.data(), message.getRawData(), (size_t) numBytes);
    cell->sequence.store (position + 1, std::memory_order_release);
}

void SynthEngineMidiQueue::drainInto (juce::MidiBuffer& buffer, bool keep) noexcept
{
    const double rate = sampleRate.load (std::memory_order_relaxed);
    const double since = 0.001 * lastCallbackTime.load (std::memory_order_relaxed);
    auto position = dequeuePosition.load (std::memory_order_relaxed);

    for (;;)
    {
        auto& cell = cells[(size_t) (position % (std::uint32_t) capacity)];
        if (cell.sequence.load (std::memory_order_acquire) != position + 1)
            break;   // empty, or its sender is still writing it: it comes with the next block

        if (keep)
        {
            // As the framework's collector: the offset from the previous block, and messages
            // more than a second older than the newest are let go.
            const int sampleNumber = (int) ((cell.timeStamp - since) * rate);
            buffer.addEvent (cell.bytes.data(), cell.numBytes, sampleNumber);
            if (sampleNumber > rate)
                buffer.clear (0, sampleNumber - (int) rate);
        }

        cell.sequence.store (position + (std::uint32_t) capacity, std::memory_order_release);
        ++position;
    }
    dequeuePosition.store (position, std::memory_order_relaxed);
}

void SynthEngineMidiQueue::removeNextBlockOfMessages (juce::MidiBuffer& destBuffer, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    incoming.clear();
    drainInto (incoming, true);

    const double timeNow = juce::Time::getMillisecondCounterHiRes();
    const double msElapsed = timeNow - lastCallbackTime.load (std::memory_order_relaxed);
    lastCallbackTime.store (timeNow, std::memory_order_relaxed);

    if (incoming.isEmpty())
        return;

    const double rate = sampleRate.load (std::memory_order_relaxed);
    int numSourceSamples = std::max (1, juce::roundToInt (msElapsed * 0.001 * rate));
    int startSample = 0;

    if (numSourceSamples > numSamples)
    {
        // More time passed than the block holds: squeeze the events into it.
        const int maxBlockLengthToUse = numSamples << 5;
        auto iter = incoming.cbegin();

        if (numSourceSamples > maxBlockLengthToUse)
        {
            startSample = numSourceSamples - maxBlockLengthToUse;
            numSourceSamples = maxBlockLengthToUse;
            iter = incoming.findNextSamplePosition (startSample);
        }

        const int scale = (numSamples << 10) / numSourceSamples;
        std::for_each (iter, incoming.cend(), [&] (const juce::MidiMessageMetadata& meta)
        {
            const auto pos = ((meta.samplePosition - startSample) * scale) >> 10;
            destBuffer.addEvent (meta.data, meta.numBytes, juce::jlimit (0, numSamples - 1, pos));
        });
    }
    else
    {
        // Less time passed: the events go towards the end of the block.
        startSample = numSamples - numSourceSamples;
        for (const auto metadata : incoming)
            destBuffer.addEvent (metadata.data, metadata.numBytes,
                                 juce::jlimit (0, numSamples - 1, metadata.samplePosition + startSample));
    }
}

} // namespace QuorAudio
