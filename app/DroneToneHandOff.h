#pragma once

#include "audio/sound/exercises/DroneTriggerCallbacks.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

/** Carries the drone sequencer's note starts and stops from the audio thread to the message
    thread, where the tone slots live.

    The sequencer's start hook must answer with a voice id at once; the hand-off reserves one
    of 32 ids (a plain bit mask, touched only on the audio thread), queues the request in a
    fixed ring and returns the id. The message thread drains the ring every 10 ms while the
    metronome runs (the sequencer plays only then) and until every id it handed out is
    stopped, starts the tone and remembers which tone slot serves each id, so a later stop of
    that id stops that slot. Nothing on the audio thread allocates, locks or posts a message; a full ring drops
    the start (the hook answers -1) or retries the stop in the next block.

    The same timer serves a once-only stop request: the audio thread raises a flag, the
    message thread calls the stop handler once and lowers it.
*/
class DroneToneHandOff final : private juce::Timer
{
public:
    static constexpr int numVoiceIds = 32;

    DroneToneHandOff();
    ~DroneToneHandOff() override;

    /** Message-thread handlers: start a tone (fractional MIDI note, level 0-1) and return its
        tone slot or -1; stop a tone slot; stop the metronome at the end of an exercise. */
    std::function<int (float note, float level)> startTone;
    std::function<void (int slot)> stopTone;
    std::function<void()> stopMetronome;

    /** Message thread: whether the metronome runs or is about to (asked by the timer, which
        stops once this is false and nothing is left to serve). */
    std::function<bool()> isMetronomeRunning;

    /** Message thread: polls from now on; called when the metronome is asked to start. */
    void wake();

    /** Whether the 10 ms poll runs. */
    bool isPolling() const noexcept  { return isTimerRunning(); }

    /** The sequencer's hooks (audio thread). */
    const QuorAudio::DroneTriggerCallbacks& getCallbacks() const noexcept  { return callbacks; }

    /** Audio thread: asks the message thread once to stop the metronome. True when the
        request was raised by this call. */
    bool requestMetronomeStop() noexcept;
    bool isMetronomeStopPending() const noexcept  { return metronomeStopPending.load (std::memory_order_acquire); }

    /** Message thread: serves every queued request now (also done by the timer). */
    void drain();

    /** Ids the audio thread holds (tests and meters). */
    int getNumReservedIds() const noexcept;

private:
    struct Request
    {
        bool start = false;
        int id = -1;
        float note = 0, level = 0;
    };

    void timerCallback() override;
    int startFromAudio (float note, float velocity) noexcept;
    void stopFromAudio (int id) noexcept;
    bool push (const Request& r) noexcept;

    QuorAudio::DroneTriggerCallbacks callbacks;

    static constexpr int ringSize = 256;
    juce::AbstractFifo fifo { ringSize };
    std::array<Request, ringSize> ring {};
    std::atomic<std::uint32_t> reservedIds { 0 };   // written by the audio thread only
    std::array<int, numVoiceIds> slotOfId;         // message thread only
    std::atomic<bool> metronomeStopPending { false };

    JUCE_DECLARE_NON_COPYABLE (DroneToneHandOff)
};
