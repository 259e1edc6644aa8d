// The drone hand-off when the message thread falls behind: stops wanted by the audio thread
// are never lost, whatever fills up while the message thread does not run.

#include "app/DroneToneHandOff.h"
#include "audio/sound/exercises/DroneSequencer.h"
#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace
{
/** The message thread's tone slots: which ones sound, at what note. With a capacity, a start
    finding every slot taken takes the lowest one, as the tone engine does. */
struct Tones
{
    explicit Tones (DroneToneHandOff& h, int capacity = 1 << 20)
    {
        h.startTone = [this, capacity] (float note, float)
        {
            int slot = 0;
            while (slot < capacity - 1 && sounding.count (slot) != 0)
                ++slot;
            sounding[slot] = note;
            return slot;
        };
        h.stopTone = [this] (int slot) { sounding.erase (slot); };
    }

    std::map<int, float> sounding;
};
} // namespace

TEST (DroneToneHandOff, NoStopIsLostWhileTheMessageThreadStalls)
{
    juce::ScopedJuceInitialiser_GUI juce;
    DroneToneHandOff handOff;
    Tones tones (handOff);
    const auto& hooks = handOff.getCallbacks();

    // Far more stalls than there are ids: each one must leave nothing behind.
    for (int stall = 0; stall < 3 * DroneToneHandOff::numVoiceIds; ++stall)
    {
        std::vector<int> held { hooks.start (48.0f, 0.0f, 1.0f), hooks.start (55.0f, 0.0f, 1.0f) };
        ASSERT_GE (held[0], 0) << "stall " << stall;
        ASSERT_GE (held[1], 0) << "stall " << stall;
        handOff.drain();
        ASSERT_EQ (tones.sounding.size(), 2u) << "stall " << stall;

        {
            // The message thread stalls: the sequencer keeps replacing a note by the next
            // until its start is refused (whatever ran out), then stops all it holds.
            const zvtest::AllocationGuard guard;
            for (int block = 0; block < 1000; ++block)
            {
                hooks.stop (held.back());
                const int id = hooks.start (60.0f + (float) (block % 12), 0.0f, 1.0f);
                if (id < 0)
                {
                    held.pop_back();
                    break;
                }
                held.back() = id;
            }
            for (int id : held)
                hooks.stop (id);
            EXPECT_EQ (guard.allocations(), 0);
        }

        // Once it runs again, every note stops and every id is free.
        handOff.drain();
        ASSERT_TRUE (tones.sounding.empty()) << "stall " << stall << ": " << tones.sounding.size() << " left sounding";
        ASSERT_EQ (handOff.getNumReservedIds(), 0) << "stall " << stall;
    }

    EXPECT_GE (hooks.start (62.0f, 0.0f, 1.0f), 0);
}

TEST (DroneToneHandOff, ABlockCanRestartEverySlotBeforeTheMessageThreadRuns)
{
    // A transposition in a block with every sequencer slot sounding stops and restarts all of
    // them at once; the stopped ids are still held until the message thread serves them.
    juce::ScopedJuceInitialiser_GUI juce;
    DroneToneHandOff handOff;
    Tones tones (handOff);
    const auto& hooks = handOff.getCallbacks();
    constexpr int numSlots = QuorAudio::DroneSequencer::numSlots;

    std::vector<int> held;
    for (int i = 0; i < numSlots; ++i)
        held.push_back (hooks.start (40.0f + (float) i, 0.0f, 1.0f));
    handOff.drain();

    for (int i = 0; i < numSlots; ++i)
    {
        hooks.stop (held[(size_t) i]);
        held[(size_t) i] = hooks.start (42.0f + (float) i, 0.0f, 1.0f);
        ASSERT_GE (held[(size_t) i], 0) << "slot " << i;
    }
    handOff.drain();

    ASSERT_EQ (tones.sounding.size(), (size_t) numSlots);
    float expected = 42.0f;
    for (const auto& [slot, note] : tones.sounding)
        EXPECT_FLOAT_EQ (note, expected++) << "tone slot " << slot;
}

TEST (DroneToneHandOff, AStopServedLateNeverSilencesTheNoteThatReplacedIt)
{
    // The tone engine is full when one note is replaced by another: the old note's slot must
    // be given up before the new note looks for one, else the new note takes it and the
    // old note's stop then silences the new one.
    juce::ScopedJuceInitialiser_GUI juce;
    DroneToneHandOff handOff;
    Tones tones (handOff, 2);
    const auto& hooks = handOff.getCallbacks();

    const int a = hooks.start (48.0f, 0.0f, 1.0f);
    const int b = hooks.start (55.0f, 0.0f, 1.0f);
    handOff.drain();

    hooks.stop (a);
    const int c = hooks.start (60.0f, 0.0f, 1.0f);
    handOff.drain();
    EXPECT_EQ (tones.sounding, (std::map<int, float> { { 0, 60.0f }, { 1, 55.0f } }));

    // And the replacement's own stop silences it, not its neighbour.
    hooks.stop (c);
    handOff.drain();
    EXPECT_EQ (tones.sounding, (std::map<int, float> { { 1, 55.0f } }));
    hooks.stop (b);
    handOff.drain();
    EXPECT_TRUE (tones.sounding.empty());
}

TEST (DroneToneHandOff, AnAudioThreadRacingTheDrainLeavesOnlyItsHeldNotes)
{
    // The audio thread replaces notes block after block while the message thread drains when
    // it can: a stop served before its start would leave a tone sounding for good.
    juce::ScopedJuceInitialiser_GUI juce;
    DroneToneHandOff handOff;
    Tones tones (handOff);
    const auto& hooks = handOff.getCallbacks();

    std::atomic<bool> done { false };
    std::vector<int> held (4, -1);
    std::thread audio ([&]
    {
        for (int block = 0; block < 20000; ++block)
        {
            auto& id = held[(size_t) (block % 4)];
            if (id >= 0)
                hooks.stop (id);
            id = hooks.start (50.0f + (float) (block % 7), 0.0f, 1.0f);
        }
        done = true;
    });

    while (! done)
        handOff.drain();
    audio.join();
    handOff.drain();

    int expected = 0;
    for (int id : held)
        expected += id >= 0 ? 1 : 0;
    EXPECT_EQ ((int) tones.sounding.size(), expected);
    EXPECT_EQ (handOff.getNumReservedIds(), expected);

    for (int id : held)
        hooks.stop (id);
    handOff.drain();
    EXPECT_TRUE (tones.sounding.empty());
    EXPECT_EQ (handOff.getNumReservedIds(), 0);
}
