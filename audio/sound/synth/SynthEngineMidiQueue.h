#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace QuorAudio
{

/** The synth engine's MIDI collector: time-stamped messages from any thread (the message
    thread, MIDI input, the drone sequencer on the audio thread) to the audio thread,
    without a lock.

    It places messages in the block as juce::MidiMessageCollector does (the same calls and
    the same timing: a message stamped in seconds of the high-resolution clock lands at its
    offset from the previous block, squeezed into the block when more time passed), but a
    sender never waits for the audio thread or for another sender, and the audio thread
    never waits at all: the messages pass through a fixed ring of cells, each with its own
    sequence number, that senders claim with a compare-and-swap. A full ring, or a message
    longer than a cell (a long SysEx, which the synthesiser ignores anyway), drops the
    message. Nothing allocates after construction.
*/
class SynthEngineMidiQueue
{
public:
    static constexpr int capacity = 1024;       ///< messages waiting at most
    static constexpr int maxMessageBytes = 16;  ///< longer messages are dropped

    SynthEngineMidiQueue();

    /** The audio thread's rate; forgets every waiting message (audio thread, or while it
        does not run). */
    void reset (double sampleRate);

    /** Queues a copy of the message, stamped in seconds of the high-resolution clock (any
        thread; never waits). */
    void addMessageToQueue (const juce::MidiMessage& message) noexcept;

    /** Moves the messages that belong to the next numSamples samples into destBuffer, at
        their sample positions in the block (audio thread). */
    void removeNextBlockOfMessages (juce::MidiBuffer& destBuffer, int numSamples) noexcept;

    /** Messages dropped because the ring was full or a message was too long. */
    int getNumDropped() const noexcept  { return dropped.load (std::memory_order_relaxed); }

private:
    struct Cell
    {
        std::atomic<std::uint32_t> sequence { 0 };
        double timeStamp = 0.0;
        int numBytes = 0;
        std::array<std::uint8_t, maxMessageBytes> bytes {};
    };

    void drainInto (juce::MidiBuffer& buffer, bool keep) noexcept;

    std::unique_ptr<Cell[]> cells;
    std::atomic<std::uint32_t> enqueuePosition { 0 };
    std::atomic<std::uint32_t> dequeuePosition { 0 };   // the audio thread's
    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<double> lastCallbackTime { 0.0 };       // milliseconds, the audio thread's
    std::atomic<int> dropped { 0 };
    juce::MidiBuffer incoming;                           // the audio thread's, pre-sized
};

} // namespace QuorAudio
