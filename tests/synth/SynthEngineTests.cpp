/*
 * Builds small sample sets on disk and drives a SynthEngine with them: loading, rendering, reverb,
 * master gain, and work split between a control thread and an audio thread. The fixture writes the
 * sets, registers them in the library and adds a listener; a test then connects the engine, loads
 * a set by name and renders blocks. Load results come back both as a return value and through the
 * listener. Notes enter either directly through the synthesiser or time-stamped through the MIDI
 * collector. The last test exercises the collector's queue alone, without an engine.
 */
#include "audio/sound/synth/SynthEngine.h"

#include "SynthTestSupport.h"
#include "support/AllocationGuard.h"
#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <array>

#include <mutex>
#include <thread>
#include "support/TestScratch.h"

using namespace synthtest;
using QuorAudio::QuorSamplerSound;
using QuorAudio::SynthEngine;

namespace
{
    // About 0.708. It stands for two separate factors in the expected levels: the centre pan and
    // the engine's default master gain. A full-velocity note on a 0.5 sample therefore settles at
    // 0.5 * 0.708 * 0.708, about 0.25, with the reverb off.
    const float minus3dB = std::pow (10.0f, -0.15f);

    // Collects load results from whichever thread the engine reports on. Both vectors grow
    // together under the mutex, so entry i of one belongs to entry i of the other.
    struct RecordingListener : QuorAudio::SynthEngineListener
    {
        void synthInstrumentLoaded (bool success) override
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                results.push_back (success);
                threads.push_back (juce::Thread::getCurrentThreadId());
            }
            // Signalled after the lock is released, so a woken test can take a snapshot without
            // waiting for this thread. The result is stored first, so whoever wakes finds it
            // there.
            done.signal();
        }

        // Returns a copy, so a test can compare it while a loader thread goes on adding results.
        std::vector<bool> snapshot()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return results;
        }

        std::mutex mutex;
        std::vector<bool> results;
        std::vector<juce::Thread::ThreadID> threads;
        // Resets itself after one wait and remembers a signal that comes early, so a load that
        // finishes before the test starts to wait is not missed.
        juce::WaitableEvent done;
    };

    /** Sample sets on disk (WAV sounds) in a library, and an engine that uses them. */
    struct EngineFixture : ::testing::Test
    {
        // Members are destroyed in reverse order: the listener goes first, then the engine, then
        // the library and format manager whose addresses the engine was given. Keep the engine
        // declared after those two.
        juce::File root = zvtest::testScratch().getChildFile ("engine");
        juce::AudioFormatManager formats;
        QuorAudio::SampleSetManager library;
        SynthEngine engine;
        RecordingListener listener;

        void SetUp() override
        {
            // The fixture's tests share this folder, so files left by an earlier test must go
            // before the sets are written.
            root.deleteRecursively();
            formats.registerBasicFormats();

            // A 440 Hz tone recorded at 44.1 kHz, root A4, looping.
            writeSet ("Sine", "Sine Tone", "Tones", false,
                      "<Sample file=\"a4.wav\" base_note=\"69\" looping=\"1\" sustain_offset=\"0\" sustain_length=\"44100\"/>");
            writeSound ("Sine/a4.wav", sine (440.0, 44100.0, 44100), 44100.0);

            // Constant level, two samples (key ranges 0-60 and 61-127), one missing and one
            // outside the set's folder.
            writeSet ("Flat", "Flat", "Tones", false,
                      "<Sample file=\"low.wav\" base_note=\"48\" looping=\"1\"/>"
                      "<Sample file=\"high.wav\" base_note=\"72\" looping=\"1\" gain=\"-6\"/>"
                      "<Sample file=\"missing.wav\" base_note=\"84\"/>"
                      "<Sample file=\"../Sine/a4.wav\" base_note=\"90\"/>");
            writeSound ("Flat/low.wav", constant (44100, 0.5f), 44100.0);
            writeSound ("Flat/high.wav", constant (44100, 0.5f), 44100.0);

            writeSet ("Drums", "Drums", "Percussion", true,
                      "<Sample file=\"kick.wav\" base_note=\"36\"/><Sample file=\"snare.wav\" base_note=\"38\"/>");
            writeSound ("Drums/kick.wav", constant (4410, 0.5f), 44100.0);
            writeSound ("Drums/snare.wav", constant (4410, 0.5f), 44100.0);

            // A set that can be registered by name but not loaded, which gives the tests a failure
            // different from that of an unknown name.
            ASSERT_TRUE (root.getChildFile ("Broken").createDirectory().wasOk());
            ASSERT_TRUE (root.getChildFile ("Broken/broken.wrak").replaceWithText ("<SampleSet name=\"Broken\"><Info name=\"Broken\"/></SampleSet>"));

            for (auto folder : { "Sine", "Flat", "Drums", "Broken" })
                library.addSampleSetFolder (root.getChildFile (folder).getFullPathName().toStdString());

            engine.addListener (&listener);
        }

        // The listener is destroyed before the engine, so it has to be unregistered here, while
        // both still exist.
        void TearDown() override { engine.removeListener (&listener); }

        // Kept out of SetUp so that one test can check what the engine does with the library or
        // the format manager still unset.
        void attach()
        {
            engine.setSampleSetManager (&library);
            engine.setAudioFormatManager (&formats);
        }

        // Writes the set's description as folder/lower-case-folder.wrak, for example
        // Flat/flat.wrak. The name may differ from the folder: the set in "Sine" is loaded as
        // "Sine Tone". A failed ASSERT leaves only this helper, and SetUp carries on.
        void writeSet (const juce::String& folder, const juce::String& name, const juce::String& category,
                       bool percussion, const juce::String& samples)
        {
            const auto dir = root.getChildFile (folder);
            ASSERT_TRUE (dir.createDirectory().wasOk());
            juce::String xml;
            xml << "<SampleSet name=\"" << name << "\"><Info name=\"" << name << "\" category=\"" << category
                << "\" is_percussion=\"" << (percussion ? 1 : 0) << "\" velocity_dynamic_range=\"20\"/>"
                << "<Samples>" << samples << "</Samples></SampleSet>";
            ASSERT_TRUE (dir.getChildFile (folder.toLowerCase() + ".wrak").replaceWithText (xml));
        }

        void writeSound (const juce::String& path, const juce::AudioBuffer<float>& audio, double rate)
        {
            ASSERT_TRUE (zvtest::TestSignals::writeWav (audio, rate, root.getChildFile (path), 24));
        }

        // Lists the current sounds in the synthesiser's order. The pointers own nothing, so a
        // later load may free what they point to; a test that compares addresses across loads must
        // hold a reference of its own. A sound of another type would appear as null.
        std::vector<QuorSamplerSound*> sounds()
        {
            std::vector<QuorSamplerSound*> result;
            auto& synth = engine.getSynthesiser();
            for (int i = 0; i < synth.getNumSounds(); ++i)
                result.push_back (dynamic_cast<QuorSamplerSound*> (synth.getSound (i).get()));
            return result;
        }

        // Returns the lowest and highest key the sound answers. Gaps between them would go
        // unnoticed, and an empty set gives -1 for both.
        static std::pair<int, int> range (const QuorSamplerSound& s)
        {
            return { s.midiNotes.findNextSetBit (0), s.midiNotes.getHighestBit() };
        }

        // Renders one block into a new buffer. The buffer is not cleared first, so the engine
        // itself has to write every sample that a test reads. The buffer is allocated here, so
        // code under an AllocationGuard must bring its own.
        juce::AudioBuffer<float> renderBlock (int frames, int channels = 2)
        {
            juce::AudioBuffer<float> out (channels, frames);
            engine.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, frames));
            return out;
        }
    };
}

TEST_F (EngineFixture, WithoutLibraryOrFormatsNothingLoads)
{
    // The second argument asks for the load to run on the loader thread, the third forces a reload
    // of a set that is already loaded. Without a library the request is refused and the listener
    // hears nothing.
    EXPECT_FALSE (engine.loadInstrument ("Flat", false, false));
    engine.setSampleSetManager (&library);
    EXPECT_FALSE (engine.loadSampleSetNow ("Flat"));          // no format manager yet
    EXPECT_TRUE (listener.snapshot().empty());
}

TEST_F (EngineFixture, LoadingBuildsOneSoundPerReadableSample)
{
    attach();
    engine.prepareToPlay (512, 48000.0);
    ASSERT_TRUE (engine.loadInstrument ("Flat", false, false));
    // With a synchronous load the listener has been told before the call returns, so no wait is
    // needed.
    EXPECT_EQ (listener.snapshot(), std::vector<bool> { true });
    EXPECT_EQ (engine.getLoadedSampleSetName(), "Flat");
    EXPECT_TRUE (engine.isLoadedInstrumentLooping());

    // The missing file and the one outside the set's folder are skipped.
    const auto s = sounds();
    // The split lies midway between the base notes 48 and 72, which gives 0-60 and 61-127. The
    // upper range reaches 127, so the two skipped samples at 84 and 90 take no keys away from it.
    ASSERT_EQ (s.size(), 2u);

    // A 44.1 kHz recording on a 48 kHz device: key ranges move up a semitone.
    EXPECT_EQ (range (*s[0]), std::make_pair (1, 61));
    // 48000 / 44100 is about 1.47 semitones and the keys move by one whole step. 61-127 would
    // become 62-128, so the top is capped at 127, the last MIDI note.
    EXPECT_EQ (range (*s[1]), std::make_pair (62, 127));
    EXPECT_FLOAT_EQ (s[1]->sample.gain, -6.0f);
    EXPECT_EQ (s[0]->length, 44100);
    EXPECT_EQ (s[0]->midiRootNote, 48.0f);
    // The 20 comes from velocity_dynamic_range in the set's Info element; the load has to pass it
    // on to the voices.
    EXPECT_EQ (static_cast<QuorAudio::QuorSamplerVoice*> (engine.getSynthesiser().getVoice (0))->velocityDynamicRange.load(), 20.0f);

    // Equal rates move nothing; percussion ranges never move.
    engine.prepareToPlay (512, 44100.0);
    // Forced, because a plain request for the loaded set returns false and leaves its sounds, with
    // their shifted ranges, as they are.
    ASSERT_TRUE (engine.loadInstrument ("Flat", false, true));
    EXPECT_EQ (range (*sounds()[0]), std::make_pair (0, 60));

    engine.prepareToPlay (512, 48000.0);
    ASSERT_TRUE (engine.loadInstrument ("Drums", false, false));
    ASSERT_EQ (sounds().size(), 2u);
    // In a percussion set a sample answers its base note alone, so lowest and highest key are
    // equal. The rates differ here, as they did for Flat, yet nothing moves.
    EXPECT_EQ (range (*sounds()[0]), std::make_pair (36, 36));
    EXPECT_EQ (range (*sounds()[1]), std::make_pair (38, 38));
    EXPECT_FALSE (engine.isLoadedInstrumentLooping());
}

TEST_F (EngineFixture, RequestRulesForLoadedUnknownAndBrokenSets)
{
    attach();
    ASSERT_TRUE (engine.loadInstrument ("Flat", false, false));
    const auto before = engine.getSynthesiser().getSound (0);   // held, so its address stays its own

    EXPECT_FALSE (engine.loadInstrument ("Flat", false, false));    // already loaded
    EXPECT_EQ (sounds().at (0), before.get());

    EXPECT_FALSE (engine.loadInstrument ("Nope", false, false));    // not in the library
    EXPECT_FALSE (engine.loadInstrument ("Broken", false, false));  // no "Samples"
    EXPECT_EQ (sounds().size(), 2u);
    EXPECT_EQ (sounds().at (0), before.get());
    EXPECT_EQ (engine.getLoadedSampleSetName(), "Flat");

    EXPECT_TRUE (engine.loadInstrument ("Flat", false, true));      // forced: loaded again
    EXPECT_NE (sounds().at (0), before.get());

    // In request order: first load, already loaded, unknown, broken, forced. The second entry
    // shows that the two reports can differ: asking for the loaded set returns false because no
    // load is started, but the listener hears true because the set is available.
    EXPECT_EQ (listener.snapshot(), (std::vector<bool> { true, true, false, false, true }));
}

TEST_F (EngineFixture, AsynchronousLoadTellsTheListenerOnTheLoaderThread)
{
    attach();
    ASSERT_TRUE (engine.loadInstrument ("Sine Tone", true, false));
    // Waits at most ten seconds, so a load that never reports fails the test instead of hanging
    // it.
    ASSERT_TRUE (listener.done.wait (10000));

    EXPECT_EQ (listener.snapshot(), std::vector<bool> { true });
    // Read without the mutex: the only request has reported by now, and the wait orders its write
    // before this read.
    EXPECT_NE (listener.threads.at (0), juce::Thread::getCurrentThreadId());
    EXPECT_EQ (sounds().size(), 1u);
    EXPECT_EQ (engine.getLoadedSampleSetName(), "Sine Tone");
}

// Note 76 lies seven semitones above the recorded A4, so the tone should come out at 440 *
// 2^(7/12), about 659.26 Hz. The 44.1 kHz recording plays on a 48 kHz device, so a voice that
// forgot the rate ratio would miss the pitch by almost one and a half semitones.
TEST_F (EngineFixture, ANoteComesOutAtItsPitch)
{
    attach();
    ASSERT_TRUE (engine.loadInstrument ("Sine Tone", false, false));
    // Leaves only the voice's own signal, whose zero crossings give the pitch.
    engine.setReverbEnabled (false);

    zvtest::RenderSpec spec;
    // Uneven block sizes make an error in carrying the playback position from block to block show
    // up as a wrong frequency.
    spec.blocks = zvtest::BlockSizes::cycle ({ 256, 512, 97 });
    const auto out = zvtest::OfflineAudioRig::render (engine, nullptr, 48000, spec, [this] (int first, int)
    {
        if (first == 0)
        {
            // Queued once, before the block that starts at sample 0.
            auto m = juce::MidiMessage::noteOn (1, 76, (juce::uint8) 127);
            // The collector places messages by time, in seconds of the high-resolution counter.
            m.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
            engine.midiCollector.addMessageToQueue (m);
        }
    });

    const double expected = 440.0 * std::pow (2.0, 7.0 / 12.0);
    // Skips the first 0.1 s, where the note starts. The 40000 samples measured are longer than one
    // pass through the recording, about 32000 output samples at this pitch, so the loop joint is
    // included. The loop holds 440 whole cycles and should join without a jump. The tolerance is
    // about 0.13 Hz.
    EXPECT_NEAR (measureFrequency (out.getReadPointer (0) + 4800, 40000, 48000.0), expected, expected * 2e-4);
    EXPECT_NEAR (measureFrequency (out.getReadPointer (1) + 4800, 40000, 48000.0), expected, expected * 2e-4);
}

TEST_F (EngineFixture, MasterGainRampsFromSilenceAndToEachNewTarget)
{
    // Started directly, so the note sounds from the first sample of the next block.
    SynthEngine fresh;
    fresh.setSampleSetManager (&library);
    fresh.setAudioFormatManager (&formats);
    fresh.prepareToPlay (512, 48000.0);
    ASSERT_TRUE (fresh.loadInstrument ("Flat", false, false));
    fresh.setReverbEnabled (false);
    // Note 50 falls to the low sample, which has no gain entry of its own, and velocity 1.0 leaves
    // the level whole. A constant sample keeps its level at any pitch, so the output shows the
    // gain curve directly.
    fresh.getSynthesiser().noteOn (1, 50, 1.0f);

    const float dry = 0.5f * minus3dB;                        // the sample times the centre pan
    juce::AudioBuffer<float> first (2, 512);
    fresh.getNextAudioBlock (juce::AudioSourceChannelInfo (&first, 0, 512));
    // The gain starts at zero and reaches its target over the 512-sample block. Sample 0 is
    // silent, and sample 256 stands at half of 0.354 * 0.708, about 0.125.
    EXPECT_NEAR (first.getSample (0, 0), 0.0f, 1e-6f);
    EXPECT_NEAR (first.getSample (0, 256), dry * minus3dB * 0.5f, 1e-4f);

    juce::AudioBuffer<float> steady (2, 512);
    fresh.getNextAudioBlock (juce::AudioSourceChannelInfo (&steady, 0, 512));
    EXPECT_NEAR (steady.getSample (0, 100), dry * minus3dB, 1e-4f);

    fresh.setMasterGainDb (-8.0f);                            // about 0.398, ramped
    fresh.getNextAudioBlock (juce::AudioSourceChannelInfo (&steady, 0, 512));
    // The new target must not cause a step: the block starts at the old level, about 0.251, and
    // ends near 0.354 * 0.398, about 0.141. Sample 511 is one ramp step short of the target, which
    // the wider tolerance allows for.
    EXPECT_NEAR (steady.getSample (0, 0), dry * minus3dB, 1e-3f);
    EXPECT_NEAR (steady.getSample (0, 511), dry * 0.398f, 1e-3f);

    // -100 dB has to count as true silence. Converted plainly it would be a gain of 0.00001, and
    // the exact comparisons with zero below would fail.
    fresh.setMasterGainDb (-100.0f);
    fresh.getNextAudioBlock (juce::AudioSourceChannelInfo (&steady, 0, 512));
    // The first block still ramps down; only the second is silent from its first sample.
    fresh.getNextAudioBlock (juce::AudioSourceChannelInfo (&steady, 0, 512));
    EXPECT_EQ (steady.getMagnitude (0, 512), 0.0f);
    EXPECT_EQ (fresh.getTargetGain(), 0.0f);
}

TEST_F (EngineFixture, ReverbChangesArriveAtTheNextBlock)
{
    attach();
    engine.prepareToPlay (512, 48000.0);
    ASSERT_TRUE (engine.loadInstrument ("Flat", false, false));

    juce::Reverb::Parameters p;
    p.roomSize = 0.9f;
    p.wetLevel = 0.25f;
    p.dryLevel = 0.5f;
    engine.setReverbParameters (p);
    EXPECT_NE (engine.getAppliedReverbParameters().roomSize, 0.9f);   // not yet: the audio thread takes it
    // The size of the block does not matter here: pending parameters are taken over when a block
    // is rendered, not when they are set.
    renderBlock (64);
    EXPECT_EQ (engine.getAppliedReverbParameters().roomSize, 0.9f);
    EXPECT_EQ (engine.getAppliedReverbParameters().dryLevel, 0.5f);

    // A tail rings on after the note stops at once...
    engine.getSynthesiser().noteOn (1, 50, 1.0f);
    renderBlock (4800);
    // Channel 0 means all channels, and false stops the voices without a release. What sounds
    // afterwards can only come from the reverb.
    engine.getSynthesiser().allNotesOff (0, false);
    EXPECT_GT (renderBlock (512).getMagnitude (0, 512), 1e-3f);

    // ...setting the same state again keeps it...
    engine.setReverbEnabled (true);
    EXPECT_GT (renderBlock (512).getMagnitude (0, 512), 1e-3f);

    // ...and switching off and on clears it.
    engine.setReverbEnabled (false);
    engine.setReverbEnabled (true);
    // No block is rendered between the two switches, so the engine has to remember that the reverb
    // was off for a moment. Comparing the state at one block with the state at the next would see
    // no change and keep the old tail.
    EXPECT_EQ (renderBlock (512).getMagnitude (0, 512), 0.0f);
}

TEST_F (EngineFixture, AReverbAtRestRingsAgainAndAFrozenTailIsKept)
{
    attach();
    engine.prepareToPlay (512, 48000.0);
    ASSERT_TRUE (engine.loadInstrument ("Flat", false, false));

    // Plays a note for 0.1 s, lets it go, then renders the given time in blocks of 512 and returns
    // the peak of the last one. 8 s make 750 blocks and 3 s make 281, the fraction being dropped.
    // A time shorter than one block would return 0 without looking at the output.
    const auto playThenSilence = [this] (double seconds)
    {
        engine.getSynthesiser().noteOn (1, 50, 1.0f);
        renderBlock (4800);
        engine.getSynthesiser().allNotesOff (0, false);
        renderBlock (4800);   // the voice's release
        float last = 0.0f;
        for (int i = 0; i < (int) (seconds * 48000.0 / 512.0); ++i)
            last = renderBlock (512).getMagnitude (0, 512);
        return last;
    };

    // Long after the tail has faded the engine is silent; a new note rings on as before.
    EXPECT_EQ (playThenSilence (8.0), 0.0f);
    // Written out rather than passed to the lambda, because the tail has to be looked at in the
    // first block after the release. It shows that a reverb which has come to rest takes up its
    // work again when input returns.
    engine.getSynthesiser().noteOn (1, 50, 1.0f);
    renderBlock (4800);
    engine.getSynthesiser().allNotesOff (0, false);
    renderBlock (4800);
    EXPECT_GT (renderBlock (512).getMagnitude (0, 512), 1e-3f);

    // A frozen reverb holds its tail however long the input stays silent.
    juce::Reverb::Parameters frozen;
    // The tail of the note above is still ringing when the freeze arrives with the next block, so
    // the reverb has something to hold.
    frozen.freezeMode = 1.0f;
    engine.setReverbParameters (frozen);
    EXPECT_GT (playThenSilence (3.0), 1e-3f);
}

TEST_F (EngineFixture, ReverbModesFollowTheChannelCount)
{
    attach();
    engine.prepareToPlay (512, 48000.0);
    ASSERT_TRUE (engine.loadInstrument ("Flat", false, false));
    engine.getSynthesiser().noteOn (1, 50, 1.0f);
    // Runs past the master gain's opening ramp, so the samples compared below are taken at a
    // steady level.
    renderBlock (2048);
    const float wetStereo = renderBlock (512).getSample (0, 100);

    // Dry: the synthesiser's output times the master gain, exactly.
    engine.setReverbEnabled (false);
    const auto dry = renderBlock (512);
    EXPECT_NEAR (dry.getSample (0, 100), 0.5f * minus3dB * minus3dB, 1e-5f);
    // Makes sure that the first reading really contained reverb; otherwise the dry check would
    // prove nothing.
    EXPECT_NE (wetStereo, dry.getSample (0, 100));

    // One channel: the voices mix their two sides, then the reverb runs in mono.
    engine.setReverbEnabled (true);
    const auto mono = renderBlock (2048, 1);
    EXPECT_GT (mono.getMagnitude (0, 0, 2048), 0.0f);
    EXPECT_NE (mono.getSample (0, 2000), dry.getSample (0, 100));
}

// Sends more notes than there are voices, so the guarded blocks cover reading the queue, starting
// voices, stealing and the reverb.
TEST_F (EngineFixture, RenderingAllocatesNothing)
{
    attach();
    engine.prepareToPlay (512, 48000.0);
    ASSERT_TRUE (engine.loadInstrument ("Flat", false, false));
    juce::AudioBuffer<float> out (2, 512);
    // One block outside the guard, so that work done only once does not count.
    renderBlock (512);

    for (int i = 0; i < 70; ++i)
    {
        // Notes 30 to 99, spread over all 16 channels.
        auto m = juce::MidiMessage::noteOn (1 + i % 16, 30 + i, (juce::uint8) 100);
        m.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
        engine.midiCollector.addMessageToQueue (m);
    }

    zvtest::AllocationGuard guard;
    for (int block = 0; block < 8; ++block)
        engine.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, 512));
    EXPECT_EQ (guard.allocations(), 0);
    EXPECT_EQ (guard.frees(), 0);

    // Counted after the guard's checks. It proves that the notes arrived and filled the 64 voices,
    // since silent blocks would also allocate nothing. Both Flat samples loop, so no voice ends by
    // itself meanwhile.
    int sounding = 0;
    for (int i = 0; i < SynthEngine::numVoices; ++i)
        sounding += engine.getSynthesiser().getVoice (i)->isVoiceActive() ? 1 : 0;
    EXPECT_EQ (sounding, 64);
}

TEST_F (EngineFixture, SettingsAndLoadsWhileTheAudioThreadRenders)
{
    attach();
    engine.prepareToPlay (256, 48000.0);
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };

    // The thread uses this function's variables by reference, so it must be joined before they go
    // out of scope. Don't put an ASSERT between here and the join: its early return would destroy
    // a running std::thread, which ends the program.
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> out (2, 256);
        while (! stop.load())
        {
            engine.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, 256));
            ++blocks;
        }
    });

    for (int round = 0; round < 40; ++round)
    {
        // The name alternates so that sets keep replacing one another. Every third round, starting
        // with round 0, loads on this thread and the others go to the loader thread, so both ways
        // of loading meet the running audio thread.
        engine.loadInstrument (round % 2 == 0 ? "Flat" : "Sine Tone", round % 3 != 0, false);

        juce::Reverb::Parameters p;
        p.roomSize = (float) (round % 10) / 10.0f;
        engine.setReverbParameters (p);
        engine.setReverbEnabled (round % 4 < 2);
        engine.setReferenceFrequency (430.0 + round);
        engine.setVibratoDepth ((float) (round % 5) * 0.1f);
        engine.setAutoVibratoEnabled (round % 2 == 0);
        engine.setMasterGainDb (-(float) (round % 12));
        engine.setPitchBendRange ((float) (1 + round % 12));

        auto m = juce::MidiMessage::noteOn (1 + round % 16, 40 + round, (juce::uint8) 100);
        m.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
        engine.midiCollector.addMessageToQueue (m);
        // Gives the audio thread time to render between rounds, so the settings don't all fall
        // into one block.
        juce::Thread::sleep (2);
    }

    // Let the queued loads finish while rendering goes on.
    for (int i = 0; i < 500 && listener.snapshot().size() < 40; ++i)
        juce::Thread::sleep (10);

    stop = true;
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    // One report for each of the 40 requests, whether it loaded, or found the set already there.
    EXPECT_EQ (listener.snapshot().size(), 40u);
    EXPECT_GT (engine.getSynthesiser().getNumSounds(), 0);
}

TEST_F (EngineFixture, TheLastVoiceOfAnOldInstrumentDoesNotFreeItsSound)
{
    attach();
    engine.prepareToPlay (512, 48000.0);
    ASSERT_TRUE (engine.loadInstrument ("Flat", false, false));
    // A raw pointer on purpose: a counted one would add one to the reference counts checked below.
    auto* old = sounds().at (0);
    engine.getSynthesiser().noteOn (1, 50, 1.0f);

    ASSERT_TRUE (engine.loadInstrument ("Sine Tone", false, false));
    EXPECT_EQ (old->getReferenceCount(), 2);     // the sounding voice and the engine's keep list
    // The voice goes on playing the old sound, although the synthesiser's list no longer contains
    // it.
    renderBlock (512);

    // The voice lets go on the audio thread; the sound lives on until the engine frees it.
    engine.getSynthesiser().allNotesOff (0, false);
    EXPECT_EQ (old->getReferenceCount(), 1);
    // Frees the old sound, so the pointer must not be used after this call.
    engine.releaseUnusedSounds();
    EXPECT_EQ (sounds().size(), 1u);
}

// A load builds the new sound list aside and swaps it in at once: the audio thread sees
// the old instrument or the new one, never a list being emptied or filled sound by sound.
TEST_F (EngineFixture, ALoadSwapsTheSoundListInOneStep)
{
    attach();
    engine.prepareToPlay (256, 48000.0);
    ASSERT_TRUE (engine.loadInstrument ("Drums", false, false));
    ASSERT_EQ (engine.getSynthesiser().getNumSounds(), 2);

    std::atomic<bool> stop { false };
    std::atomic<int> odd { 0 }, looks { 0 };
    std::thread audio ([&]
    {
        while (! stop.load())
        {
            // Read once and kept, because a second call could already see the next list.
            const int n = engine.getSynthesiser().getNumSounds();
            if (n != 2 && n != 3)   // Drums has two sounds, Flat three readable ones
                ++odd;
            ++looks;
        }
    });

    // Drums is loaded before the loop and round 0 asks for Flat, so each round brings the other
    // set. The loads run on this thread, while the other one only looks at the count.
    for (int round = 0; round < 30; ++round)
        engine.loadSampleSetNow (round % 2 == 0 ? "Flat" : "Drums");
    stop = true;
    audio.join();

    // Guards against an empty success: without enough looks, finding nothing odd would mean
    // little.
    EXPECT_GT (looks.load(), 100);
    EXPECT_EQ (odd.load(), 0);
}

// The collector takes messages from several threads at once and hands them to the audio
// thread in one block, without a lock on either side.
TEST (SynthMidiQueue, ManySendersOneAudioThreadNoLock)
{
    QuorAudio::SynthEngineMidiQueue queue;
    queue.reset (48000.0);
    // 800 messages in all. They must fit the ring together, because nothing is taken out until the
    // senders have finished.
    constexpr int senders = 4, perSender = 200;

    std::vector<std::thread> threads;
    std::atomic<int> ready { 0 };
    for (int t = 0; t < senders; ++t)
        threads.emplace_back ([&, t]
        {
            ++ready;
            // Spins until all senders have started, so that they really write at the same time
            // instead of one after another.
            while (ready.load() < senders) {}
            for (int i = 0; i < perSender; ++i)
            {
                // The channel marks the sender. The velocity runs from 1 to 127 and skips 0,
                // because a note-on with velocity 0 counts as a note-off and would fail the
                // isNoteOn check below.
                auto m = juce::MidiMessage::noteOn (1 + t, i % 128, (juce::uint8) (1 + i % 127));
                m.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
                queue.addMessageToQueue (m);
            }
        });
    for (auto& t : threads)
        t.join();

    juce::MidiBuffer block;
    // Reserves the space beforehand, so that adding the events does not allocate inside the
    // guarded part.
    block.ensureSize (65536);
    std::int64_t locks = 0, heap = 0;
    {
        // The counters are copied out and compared after this scope, so that nothing the test
        // framework does can be counted.
        const zvtest::AllocationGuard guard;
        queue.removeNextBlockOfMessages (block, 512);
        locks = guard.lockWaits();
        heap = guard.allocations() + guard.frees();
    }
    EXPECT_EQ (locks, 0);
    EXPECT_EQ (heap, 0);
    EXPECT_EQ (block.getNumEvents(), senders * perSender);
    EXPECT_EQ (queue.getNumDropped(), 0);

    // Each sender's notes keep their order; positions lie in the block.
    std::array<int, senders> nextNote {};
    for (const auto meta : block)
    {
        const auto m = meta.getMessage();
        ASSERT_TRUE (m.isNoteOn());
        // Channel 1 is sender 0, and so on. Senders may be interleaved in any way, but within one
        // sender the notes must count up: its message 127 has note 127, and message 128 has note 0
        // again.
        auto& expected = nextNote[(size_t) (m.getChannel() - 1)];
        EXPECT_EQ (m.getNoteNumber(), expected % 128);
        ++expected;
        EXPECT_GE (meta.samplePosition, 0);
        EXPECT_LT (meta.samplePosition, 512);
    }

    // A full ring drops what does not fit; the next block takes the rest again.
    for (int i = 0; i < QuorAudio::SynthEngineMidiQueue::capacity + 10; ++i)
        queue.addMessageToQueue (juce::MidiMessage::noteOff (1, 60).withTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001));
    // The ring was emptied above, so it takes exactly its capacity and refuses the ten messages
    // beyond it. The counter was still 0 before this loop.
    EXPECT_EQ (queue.getNumDropped(), 10);
    // Removes the first batch, so the final count covers the second one only.
    block.clear();
    queue.removeNextBlockOfMessages (block, 512);
    EXPECT_EQ (block.getNumEvents(), QuorAudio::SynthEngineMidiQueue::capacity);
}
