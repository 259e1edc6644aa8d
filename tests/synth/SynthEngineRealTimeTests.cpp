// The synth engine's audio thread never waits for the message thread: while the message
// thread keeps changing the sound list and the bend range and sends notes, each block takes
// no lock, finds none busy and allocates nothing, and every note sent is heard.

#include "audio/sound/synth/SynthEngine.h"

#include "SynthTestSupport.h"
#include "support/AllocationGuard.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;
constexpr int numNotes = 48;   // fewer than the voices: no note is stolen

// A looping sound over every note, so that any list the message thread publishes plays
// every note sent.
juce::ReferenceCountedArray<QuorAudio::QuorSynthesiserSound> makeSoundList()
{
    juce::ReferenceCountedArray<QuorAudio::QuorSynthesiserSound> list;
    list.add (synthtest::makeSound (synthtest::sine (220.0, rate, 4800), rate, 0, 127, 57.0f,
                                    synthtest::loopingRecord (4800)).get());
    return list;
}

struct RunResult
{
    int sounding = -1;
    std::int64_t lockWaits = 0, busyTryLocks = 0, allocations = 0;
    int blocks = 0;
};

// Renders on an audio thread while this (message) thread sends numNotes note-ons, changing
// the sounds and the bend range between them when asked to; returns what the audio thread saw.
RunResult playNotes (bool changeSounds)
{
    QuorAudio::SynthEngine engine;
    engine.prepareToPlay (blockSize, rate);
    auto& synth = engine.getSynthesiser();
    auto initial = makeSoundList();
    synth.replaceSounds (initial);

    std::atomic<bool> stop { false };
    std::atomic<int> sounding { 0 }, blocks { 0 };
    RunResult result;

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> out (2, blockSize);

        while (! stop.load())
        {
            {
                const zvtest::AllocationGuard guard;
                engine.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, blockSize));
                result.lockWaits += guard.lockWaits();
                result.busyTryLocks += guard.busyTryLocks();
                result.allocations += guard.allocations();
            }

            int active = 0;
            for (int i = 0; i < synth.getNumVoices(); ++i)
                active += synth.getVoice (i)->isVoiceActive() ? 1 : 0;

            sounding.store (active);
            blocks.fetch_add (1);
        }
    });

    for (int n = 0; n < numNotes; ++n)
    {
        if (changeSounds)
        {
            for (int round = 0; round < 8; ++round)
            {
                auto fresh = makeSoundList();
                synth.replaceSounds (fresh);   // fresh now holds the old list, released here
                synth.addSound (makeSoundList()[0]);
                EXPECT_GE (synth.getNumSounds(), 1);
                engine.setPitchBendRange ((float) (1 + (n + round) % 12));
            }
        }

        auto m = juce::MidiMessage::noteOn (1 + n % 16, 30 + n, (juce::uint8) 100);
        m.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
        engine.midiCollector.addMessageToQueue (m);

        // A few blocks between notes, so that changes meet blocks under way.
        const int seen = blocks.load();
        zvtest::pumpUntil ([&] { return blocks.load() >= seen + 2; }, 10000);
    }

    zvtest::pumpUntil ([&] { return sounding.load() == numNotes; }, 10000);
    stop = true;
    audio.join();

    result.sounding = sounding.load();
    result.blocks = blocks.load();
    EXPECT_EQ (engine.midiCollector.getNumDropped(), 0);
    return result;
}
} // namespace

TEST (SynthEngineRealTime, TheAudioThreadNeverWaitsForSoundChangesOrNotes)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto quiet = playNotes (false);
    const auto busy = playNotes (true);

    for (const auto* run : { &quiet, &busy })
    {
        SCOPED_TRACE (run == &quiet ? "notes only" : "notes while the sounds change");
        EXPECT_GT (run->blocks, 2 * numNotes);
        EXPECT_EQ (run->lockWaits, 0);
        EXPECT_EQ (run->busyTryLocks, 0);
        EXPECT_EQ (run->allocations, 0);
    }

    // Every note sent is sounding, as without the changes.
    EXPECT_EQ (quiet.sounding, numNotes);
    EXPECT_EQ (busy.sounding, quiet.sounding);
}
