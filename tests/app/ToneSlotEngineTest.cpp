// The tone slots on their own, without the controller: what they ask of their host (a ready
// synthesiser, the metronome, the reference) and MIDI input carried from the MIDI thread.

#include "SynthMessages.h"

#include "app/AppState.h"
#include "app/ToneSlotEngine.h"
#include "audio/sound/exercises/DroneSequencer.h"
#include "audio/sound/synth/SynthEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Puts a ToneSlotEngine between a real synthesiser and a host made of lambdas over the fixture's
// own fields. A test sets a flag to change what the host answers, and reads the counters to see
// what the engine asked for. What was sounded is read by emptying the synthesiser's MIDI
// collector, so each read consumes the messages.
struct ToneSlotEngineAlone : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    QuorAudio::SynthEngine synth;

    bool synthReady = true, metronomeRunning = false;
    int referenceApplied = 0;
    // Atomic because the wake callback writes both of these from whichever thread delivers the
    // MIDI input.
    std::atomic<int> wakes { 0 };
    std::atomic<bool> wokenOnMessageThread { false };

    // Declared last and so destroyed first, while the state, the synthesiser and the fields its
    // host lambdas reach still exist.
    std::unique_ptr<ToneSlotEngine> engine;

    void SetUp() override
    {
        state.config.auto_root_detect = false;
        state.config.double_tap_key_change = false;
        state.synthEngine = &synth;
        // The collector needs a sample rate before it can accept messages or hand them out.
        synth.midiCollector.reset (44100.0);

        ToneSlotEngine::Host host;
        host.synthReady = [this] { return synthReady; };
        host.metronomeRunning = [this] { return metronomeRunning; };
        host.applyReferenceFrequency = [this] { ++referenceApplied; };
        host.wakeMessageThread = [this]
        {
            ++wakes;
            if (juce::MessageManager::getInstance()->isThisTheMessageThread())
                wokenOnMessageThread = true;
        };
        engine = std::make_unique<ToneSlotEngine> (state, std::move (host));
    }

    std::vector<juce::MidiMessage> synthMessages()  { return apptest::takeSynthMessages (synth); }

    static bool anyNoteOn (const std::vector<juce::MidiMessage>& messages)
    {
        return std::any_of (messages.begin(), messages.end(), [] (auto& m) { return m.isNoteOn(); });
    }
};
} // namespace

TEST_F (ToneSlotEngineAlone, OnlyAReadySynthesiserHearsTheTones)
{
    struct Case { bool ready; bool heard; };
    for (auto c : { Case { false, false }, Case { true, true } })
    {
        synthReady = c.ready;
        // The reset also empties the collector, so a note left from the previous case cannot count
        // as heard in this one.
        synth.midiCollector.reset (44100.0);
        const int slot = engine->startTone (60.0f, 1.0f, -1, false, ToneSlotEngine::numToneSlots, false);

        // The slot is taken either way; only the synthesiser misses the tone.
        EXPECT_GE (slot, 0);
        EXPECT_EQ (anyNoteOn (synthMessages()), c.heard) << "ready " << c.ready;
        engine->stopAllTones();
    }
}

TEST_F (ToneSlotEngineAlone, MidiInputWaitsForTheMessageThread)
{
    // A real second thread is needed, since the wake callback compares its calling thread with the
    // message thread.
    std::thread midiThread ([this]
    {
        engine->handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100));
        engine->handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (3, 64, (juce::uint8) 100));
    });
    // Joining first means that both messages have been queued and the slots can be read without a
    // race.
    midiThread.join();

    EXPECT_EQ (wakes.load(), 2);
    EXPECT_FALSE (wokenOnMessageThread.load());
    EXPECT_EQ (engine->countActiveToneSlots(), 0) << "nothing is handled on the MIDI thread";

    engine->drainMidiQueue();
    EXPECT_EQ (engine->countActiveToneNotes(), 2) << "both keys hold their slots, in order";
    EXPECT_EQ (engine->getToneSlot (0).requestedNote, 60);
    EXPECT_EQ (engine->getToneSlot (1).requestedNote, 64);
    EXPECT_TRUE (anyNoteOn (synthMessages()));

    engine->drainMidiQueue();   // an empty queue handles nothing again
    EXPECT_EQ (engine->countActiveToneSlots(), 2);
}

TEST_F (ToneSlotEngineAlone, AScaleStepMovesTheKeyUnlessTheMetronomeDrivesTheDrones)
{
    QuorAudio::DroneSequencer sequencer;
    state.droneSequencer = &sequencer;
    state.config.tone_transpose_key = true;
    state.config.tone_transpose_with_scale = false;
    // One scale step is two semitones here, so a key that starts at 0 ends at 2 when it is allowed
    // to move.
    state.config.tone_transpose_interval = 2;

    struct Case { bool running, sequencerActive; float key; int referenceApplied; };
    const Case cases[] = {
        { false, false, 2.0f, 1 },
        { true,  false, 2.0f, 1 },
        { false, true,  2.0f, 1 },
        { true,  true,  0.0f, 0 },   // the sequencer's exercise owns the key
    };

    for (auto& c : cases)
    {
        // The step changes the key and the counter, so both go back to zero or the cases would add
        // up.
        state.config.key_note = 0.0f;
        referenceApplied = 0;
        metronomeRunning = c.running;
        sequencer.setActive (c.sequencerActive);

        engine->setDronesPlaying (true);
        ASSERT_TRUE (engine->areDronesPlaying());
        const int before = engine->getToneSlot (0).midiNote;

        engine->stepScaleTone (1);
        EXPECT_FLOAT_EQ (state.config.key_note, c.key) << c.running << c.sequencerActive;
        EXPECT_EQ (referenceApplied, c.referenceApplied) << c.running << c.sequencerActive;
        EXPECT_EQ (engine->getToneSlot (0).midiNote, before + 2) << "the drone moves either way";

        engine->setDronesPlaying (false);
    }

    // The sequencer is a local and dies before the fixture's engine does, so the state must let go
    // of it here.
    state.droneSequencer = nullptr;
}
