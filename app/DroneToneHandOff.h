#pragma once

#include "audio/sound/exercises/DroneSequencer.h"
#include "audio/sound/exercises/DroneTriggerCallbacks.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

/** Carries the drone sequencer's note starts and stops from the audio thread to the message
    thread, where the tone slots live.

    The sequencer's start hook must answer with a voice id at once; the hand-off reserves one
    of its ids (a bit mask), queues the start in a fixed ring and returns the id. A stop only
    sets the id's bit in a mask of wanted stops, which cannot overflow, so no stop is lost
    however long the message thread stalls; the id stays reserved until its tone is stopped,
    so a later start cannot take it first. There are twice as many ids as sequencer slots: a
    block may stop and restart every sounding note before the message thread runs.

    The message thread drains every 10 ms while the sequencer is live (the metronome runs with
    drones or an exercise's end to serve) and until every id it handed out is stopped: it stops the tones of wanted stops it
    started before, then starts the queued tones, remembering which tone slot serves each id
    (a tone whose stop is wanted already is stopped right after its start), and frees the
    stopped ids. Nothing on the audio thread allocates, locks or posts a message; with no
    id free the start is refused (the hook answers -1).

    The same timer serves a once-only stop request: the audio thread raises a flag, the
    message thread calls the stop handler once and lowers it.
*/
class DroneToneHandOff final : private juce::Timer
{
public:
    static constexpr int numVoiceIds = 2 * QuorAudio::DroneSequencer::numSlots;

    DroneToneHandOff();
    ~DroneToneHandOff() override;

    /** Message-thread handlers: start a tone (fractional MIDI note, level 0-1) and return its
        tone slot or -1; stop a tone slot; stop the metronome at the end of an exercise. */
    std::function<int (float note, float level)> startTone;
    std::function<void (int slot)> stopTone;
    std::function<void()> stopMetronome;

    /** Message thread: whether the sequencer may start a tone or ask for a stop now: the
        metronome runs or is about to, with something on that calls out (asked by the timer,
        which stops once this is false and nothing is left to serve). Whoever turns such a thing
        on while the metronome runs calls wake(). */
    std::function<bool()> isSequencerLive;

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
        int id = -1;
        float note = 0, level = 0;
    };

    void timerCallback() override;
    int startFromAudio (float note, float velocity) noexcept;
    void stopFromAudio (int id) noexcept;
    bool push (const Request& r) noexcept;
    void stopServed (int id);

    QuorAudio::DroneTriggerCallbacks callbacks;

    using IdMask = std::uint64_t;
    static_assert (numVoiceIds <= 64 && std::atomic<IdMask>::is_always_lock_free);

    // Only starts are queued, one per reserved id at most: the ring cannot fill.
    static constexpr int ringSize = 128;
    static_assert (ringSize > numVoiceIds);
    juce::AbstractFifo fifo { ringSize };
    std::array<Request, ringSize> ring {};
    std::atomic<IdMask> reservedIds { 0 };   // set by the audio thread, cleared by the message thread once stopped
    std::atomic<IdMask> stopIds { 0 };       // stops wanted: set by the audio thread, taken by the message thread
    std::array<int, numVoiceIds> slotOfId;   // message thread only
    IdMask servedIds = 0;                    // message thread only: ids whose start was read
    std::atomic<bool> metronomeStopPending { false };

    JUCE_DECLARE_NON_COPYABLE (DroneToneHandOff)
};
