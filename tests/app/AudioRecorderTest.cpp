// The recorder as a device callback: what a recording takes from the device blocks reaches a
// 16-bit mono WAV file sample for sample, the hosted mixing chain stays heard, and the audio
// thread neither allocates nor takes a lock of ours.

#include "app/AudioRecorder.h"

#include "support/AllocationGuard.h"
#include "support/WavTake.h"
#include "support/OfflineAudioRig.h"
#include "support/PumpUntil.h"
#include "support/TestScratch.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// The queue length that the pacing is worked out from. Only half of it is ever filled on purpose,
// 16384 samples, which leaves a margin.
constexpr int fifoSamples = 32768;

// Empties the folder as well as creating it. A take left from an earlier run would count as a
// taken name and push "take.wav" on to a bracketed one. Cases that share a folder name wipe each
// other's files, so each must read its file before the next begins.
juce::File freshFolder (const juce::String& name)
{
    auto dir = zvtest::testScratch().getChildFile ("audio-recorder").getChildFile (name);
    dir.deleteRecursively();
    dir.createDirectory();
    return dir;
}

/** Waits before a block until the writer thread has room for it, as a device's real-time pace
    would leave it; a loaded machine only makes the wait longer. */
void waitForWriterRoom (AudioRecorder& recorder, int blockSize)
{
    // The deadline keeps a stuck writer from hanging the test. When it passes, the block is fed
    // anyway and the checks on length show the loss.
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;

    // The backlog is what the recorder has taken minus what the thumbnail has finished, the
    // visible sign of the writer's progress. With blocks of 512 it waits while more than 15872
    // samples are pending, so the backlog stays within 16384 once the block is added.
    while (recorder.getRecordedSampleCount() - recorder.getThumbnail().getNumSamplesFinished() > fifoSamples / 2 - blockSize
           && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (1);
}

/** Feeds the input through the recorder in blocks of the rendering set-up's size, paced to the writer. */
juce::AudioBuffer<float> feed (AudioRecorder& recorder, const juce::AudioBuffer<float>& input, int numFrames,
                               zvtest::RenderSpec& spec)
{
    // The hook gets the block's first frame and its size, and only the size matters for the
    // pacing. The returned buffer holds what was left in the device outputs; tests that look only
    // at the file discard it.
    return zvtest::OfflineAudioRig::renderBlocks (recorder, input, numFrames, spec,
                                                  [&recorder] (int, int size) { waitForWriterRoom (recorder, size); });
}

using ReadBack = zvtest::WavTake;
ReadBack readBack (const juce::File& file) { return zvtest::readWav (file); }

/** The largest difference between the file's samples and the channel of the input. */
float worstDifference (const juce::AudioBuffer<float>& recorded, const juce::AudioBuffer<float>& input, int channel)
{
    float worst = 0.0f;

    // Compares only the length both have, so an empty file gives a difference of zero. A caller
    // must check the length as well. The recorded side is read at channel 0 because the files are
    // mono.
    for (int i = 0; i < juce::jmin (recorded.getNumSamples(), input.getNumSamples()); ++i)
        worst = juce::jmax (worst, std::abs (recorded.getSample (0, i) - input.getSample (channel, i)));

    return worst;
}

// The tolerance for a trip through a 16-bit file: one step, about 0.00003 of full scale. Sound
// that never passes through a file is compared for exact equality instead.
constexpr float sixteenBitStep = 1.0f / 32768.0f;

// A new fixture is made for each test and outlives the locals of its body, so recorders and
// devices are always destroyed while the message manager is still there.
class AudioRecorderTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

TEST_F (AudioRecorderTest, RecordsInputZeroAsSixteenBitMonoAtTheDeviceRate)
{
    zvtest::RenderSpec spec;
    spec.sampleRate = 44100.0;
    spec.numInputChannels = 2;
    spec.blocks = zvtest::BlockSizes::regular (512);
    zvtest::OfflineAudioDevice device (spec);
    AudioRecorder recorder;
    recorder.audioDeviceAboutToStart (&device);

    // 132600 frames make 258 blocks of 512 and leave 504, so a recorder that lost or padded the
    // last short block would fail the length check.
    const int frames = 3 * 44100 + 300;   // not a whole number of blocks
    auto input = zvtest::TestSignals::sine (440.0, spec.sampleRate, frames, 0.5f, 2);
    // Input 1 becomes an inverted copy with a peak of 0.125, so taking the wrong input, or a mix
    // of the two, goes far beyond one 16-bit step.
    input.applyGain (1, 0, frames, -0.25f);   // input 1 differs from input 0

    const auto folder = freshFolder ("input-zero");
    juce::String name ("take.wav");
    const auto url = recorder.startRecording (juce::URL (folder), name);
    ASSERT_TRUE (recorder.isRecording());
    EXPECT_EQ (recorder.getLastStartProblem(), AudioRecorder::StartProblem::none);
    EXPECT_EQ (name, "take.wav");
    EXPECT_EQ (url.getLocalFile(), folder.getChildFile ("take.wav"));
    EXPECT_FALSE (recorder.isRecordingInternalSound());

    (void) feed (recorder, input, frames, spec);
    EXPECT_EQ (recorder.getRecordedSampleCount(), frames);
    recorder.stopRecording();
    EXPECT_FALSE (recorder.isRecording());
    EXPECT_EQ (recorder.getFile(), folder.getChildFile ("take.wav"));
    // Zero can be expected because feed() holds each block back until the writer has room.
    EXPECT_EQ (recorder.getDroppedBlockCount(), 0);

    const auto back = readBack (recorder.getFile());
    ASSERT_TRUE (back.ok);
    EXPECT_EQ (back.sampleRate, 44100.0);
    EXPECT_EQ (back.bitsPerSample, 16u);
    EXPECT_EQ (back.numChannels, 1u);
    EXPECT_EQ (back.length, frames) << "sample-accurate length";
    EXPECT_LE (worstDifference (back.samples, input, 0), sixteenBitStep);
}

TEST_F (AudioRecorderTest, TakesTheChosenInputChannelClampedToTheDevice)
{
    struct Case { int channel; int expectedInput; };
    // With two inputs the valid channels are 0 and 1: 7 is brought down to 1 and -3 up to 0.
    const Case cases[] = { { 0, 0 }, { 1, 1 }, { 7, 1 }, { -3, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("channel " + std::to_string (c.channel));
        zvtest::RenderSpec spec;
        spec.numInputChannels = 2;
        zvtest::OfflineAudioDevice device (spec);
        AudioRecorder recorder;
        recorder.audioDeviceAboutToStart (&device);
        recorder.setInputChannel (c.channel);

        const int frames = 20000;
        auto input = zvtest::TestSignals::sine (440.0, spec.sampleRate, frames, 0.5f, 2);
        // Noise replaces the sine on input 1. With the same sine on both inputs the check against
        // the other input could not tell them apart.
        input.copyFrom (1, 0, zvtest::TestSignals::noise (frames, 0.4f), 0, 0, frames);

        juce::String name ("channel.wav");
        ASSERT_FALSE (recorder.startRecording (juce::URL (freshFolder ("channel")), name).isEmpty());
        (void) feed (recorder, input, frames, spec);
        recorder.stopRecording();

        const auto back = readBack (recorder.getFile());
        ASSERT_TRUE (back.ok);
        EXPECT_EQ (back.length, frames);
        EXPECT_LE (worstDifference (back.samples, input, c.expectedInput), sixteenBitStep);
        // With only two inputs, 1 - expectedInput is the other one.
        EXPECT_GT (worstDifference (back.samples, input, 1 - c.expectedInput), 0.1f) << "not the other input";
    }
}

namespace
{
/** Stands for the program's mixing chain: writes a known sound into both outputs, different on
    each, and counts its blocks and device starts and stops. */
struct ToneChain final : public juce::AudioIODeviceCallback
{
    // Both sounds depend on the frame number alone, so chainSound() can work out the expected
    // samples without running a chain. At 48000 Hz a step of 0.0576 radians is a tone of about 440
    // Hz.
    static float left (juce::int64 frame) { return 0.5f * std::sin ((float) frame * 0.0576f); }
    static float right (juce::int64 frame) { return -0.3f * std::sin ((float) frame * 0.0141f); }

    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        for (int i = 0; i < numSamples; ++i)
        {
            if (numOutputs > 0) outputs[0][i] = left (position + i);
            if (numOutputs > 1) outputs[1][i] = right (position + i);
        }

        // The tone carries on from block to block. A chain called twice for one block, or skipped
        // for one, would shift everything after it and show up in the comparison.
        position += numSamples;
        ++blocks;
    }

    void audioDeviceAboutToStart (juce::AudioIODevice*) override { ++starts; }
    void audioDeviceStopped() override { ++stops; }

    juce::int64 position = 0;
    int blocks = 0, starts = 0, stops = 0;
};

// Counts from frame 0, so it matches only a new chain whose first block is also the first one
// recorded.
juce::AudioBuffer<float> chainSound (int frames)
{
    juce::AudioBuffer<float> sound (2, frames);

    for (int i = 0; i < frames; ++i)
    {
        sound.setSample (0, i, ToneChain::left (i));
        sound.setSample (1, i, ToneChain::right (i));
    }

    return sound;
}

float worstChannelDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel)
{
    float worst = 0.0f;

    for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
        worst = juce::jmax (worst, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return worst;
}
} // namespace

// Runs the callback by hand, block by block, so that the guard covers the callback and nothing
// else. Both sources are tried, each with a small and a large block.
TEST_F (AudioRecorderTest, TheAudioThreadNeitherAllocatesNorWaitsWhileRecording)
{
    struct Case { int blockSize; bool chainSound; };

    for (const auto& c : { Case { 256, false }, Case { 1024, false }, Case { 256, true }, Case { 1024, true } })
    {
        const int blockSize = c.blockSize;
        SCOPED_TRACE ("block " + std::to_string (blockSize) + (c.chainSound ? ", the chain's sound" : ", the input"));
        zvtest::RenderSpec spec;
        spec.numInputChannels = 2;
        zvtest::OfflineAudioDevice device (spec);
        // The recorder is given this chain's address, so the chain is declared first and destroyed
        // after it.
        ToneChain chain;
        AudioRecorder recorder;
        recorder.setInternalSoundCallback (c.chainSound ? &chain : nullptr);
        recorder.audioDeviceAboutToStart (&device);

        // Even the small blocks add up to 51200 samples, more than the queue's 32768, so each case
        // runs past the queue's end.
        const int numBlocks = 200;
        const auto input = zvtest::TestSignals::sine (440.0, spec.sampleRate, numBlocks * blockSize, 0.5f, 2);
        juce::AudioBuffer<float> out (2, blockSize);
        juce::String name ("guarded.wav");
        ASSERT_FALSE (recorder.startRecording (juce::URL (freshFolder ("guarded")), name).isEmpty());

        // Summed over the blocks and checked after the loop, so that the test framework's own
        // allocations stay out of the counts.
        std::int64_t allocations = 0, frees = 0, lockWaits = 0, posts = 0;

        for (int b = 0; b < numBlocks; ++b)
        {
            // Waiting comes before the guard is made, as its sleeping is not the callback's doing.
            waitForWriterRoom (recorder, blockSize);
            const float* in[] = { input.getReadPointer (0, b * blockSize), input.getReadPointer (1, b * blockSize) };
            const zvtest::AllocationGuard guard;
            recorder.audioDeviceIOCallbackWithContext (in, 2, out.getArrayOfWritePointers(), 2, blockSize, {});
            allocations += guard.allocations();
            frees += guard.frees();
            lockWaits += guard.lockWaits();
            posts += guard.messagePosts();
        }

        EXPECT_EQ (recorder.isRecordingInternalSound(), c.chainSound);
        recorder.stopRecording();
        EXPECT_EQ (allocations, 0);
        EXPECT_EQ (frees, 0);
        EXPECT_EQ (posts, 0);
        // The framework's threaded writer wakes its thread once per block it takes (a signal
        // on the thread's event); the recorder itself adds no lock.
        EXPECT_LE (lockWaits, numBlocks);
        EXPECT_EQ (recorder.getRecordedSampleCount(), numBlocks * blockSize);
        const auto back = readBack (recorder.getFile());
        EXPECT_EQ (back.length, numBlocks * blockSize);
        const auto expected = c.chainSound ? chainSound (numBlocks * blockSize) : input;
        EXPECT_LE (worstDifference (back.samples, expected, 0), sixteenBitStep);
    }
}

// What goes into the file and what is heard are separate questions: choosing the input as the
// source must not silence a hosted chain, and a recorder without a chain must leave the outputs
// silent.
TEST_F (AudioRecorderTest, RecordsTheChainOrTheInputWhileTheChainStaysHeard)
{
    enum class Heard { chain, silence };
    enum class Taken { chainLeft, input };
    struct Case { const char* name; bool withChain; AudioRecorder::Source source; Taken taken; Heard heard; };
    const Case cases[] = {
        { "internal sound with a chain", true,  AudioRecorder::Source::internalSound, Taken::chainLeft, Heard::chain },
        { "automatic with a chain",      true,  AudioRecorder::Source::automatic,     Taken::chainLeft, Heard::chain },
        { "input with a chain",          true,  AudioRecorder::Source::input,         Taken::input,     Heard::chain },
        { "automatic without a chain",   false, AudioRecorder::Source::automatic,     Taken::input,     Heard::silence },
        { "input without a chain",       false, AudioRecorder::Source::input,         Taken::input,     Heard::silence },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        zvtest::RenderSpec spec;
        spec.numInputChannels = 1;
        spec.outputFill = 0.7f;   // what the device left in the outputs: the recorder must not pass it on
        spec.blocks = zvtest::BlockSizes::regular (480);
        zvtest::OfflineAudioDevice device (spec);
        ToneChain chain;
        AudioRecorder recorder;
        recorder.setInternalSoundCallback (c.withChain ? &chain : nullptr);
        recorder.audioDeviceAboutToStart (&device);
        recorder.setSource (c.source);

        // 28800 frames are exactly 60 blocks of 480, the number of chain calls expected below.
        const int frames = 480 * 60;
        const auto input = zvtest::TestSignals::sine (330.0, spec.sampleRate, frames, 0.4f);
        juce::String name ("sound.wav");
        ASSERT_FALSE (recorder.startRecording (juce::URL (freshFolder ("sound")), name).isEmpty());
        // The choice between chain and input is already settled when startRecording() returns,
        // before the first block.
        EXPECT_EQ (recorder.isRecordingInternalSound(), c.taken == Taken::chainLeft);
        const auto heard = feed (recorder, input, frames, spec);
        recorder.stopRecording();

        EXPECT_EQ (chain.blocks, c.withChain ? 60 : 0) << "the chain runs once a block";
        // Without a chain the outputs must hold zeros. A recorder that left them untouched would
        // return the 0.7 fill.
        const auto expectedHeard = c.heard == Heard::chain ? chainSound (frames) : zvtest::TestSignals::silence (frames, 2);
        // No tolerance here: the chain's samples reach the outputs as floats, without the 16-bit
        // rounding of the file.
        EXPECT_EQ (worstChannelDifference (heard, expectedHeard, 0), 0.0f);
        EXPECT_EQ (worstChannelDifference (heard, expectedHeard, 1), 0.0f);

        const auto back = readBack (recorder.getFile());
        ASSERT_TRUE (back.ok);
        EXPECT_EQ (back.length, frames);
        const auto expectedFile = c.taken == Taken::chainLeft ? chainSound (frames) : input;
        EXPECT_LE (worstDifference (back.samples, expectedFile, 0), sixteenBitStep);
    }
}

TEST_F (AudioRecorderTest, TheHostedChainHearsTheDeviceStartAndStop)
{
    zvtest::RenderSpec spec;
    zvtest::OfflineAudioDevice device (spec);
    ToneChain chain;
    AudioRecorder recorder;
    recorder.setInternalSoundCallback (&chain);
    EXPECT_EQ (recorder.getInternalSoundCallback(), &chain);

    recorder.audioDeviceAboutToStart (&device);
    EXPECT_EQ (recorder.getDeviceSampleRate(), 48000.0);
    recorder.audioDeviceStopped();
    EXPECT_EQ (recorder.getDeviceSampleRate(), 0.0);
    EXPECT_EQ (chain.starts, 1);
    EXPECT_EQ (chain.stops, 1);

    // The second start and stop reach only the recorder, so the chain's counts stay at one each.
    recorder.setInternalSoundCallback (nullptr);
    recorder.audioDeviceAboutToStart (&device);
    recorder.audioDeviceStopped();
    EXPECT_EQ (chain.starts, 1) << "no longer hosted";
    EXPECT_EQ (chain.stops, 1);
}

// Each case checks all the traces of a failed start: an empty URL, the reason, no recording under
// way, no current file and nothing left in the folder.
TEST_F (AudioRecorderTest, AStartThatCannotRecordSaysWhyAndLeavesNoFile)
{
    const auto readOnly = freshFolder ("read-only");
    readOnly.setReadOnly (true);
    const bool readOnlyHolds = ! readOnly.getChildFile ("probe").create().wasOk();   // not as root

    struct Case { const char* name; bool device; juce::URL folder; juce::String fileName; AudioRecorder::StartProblem problem; };
    std::vector<Case> cases = {
        { "no device",            false, juce::URL (freshFolder ("no-device")), "a.wav", AudioRecorder::StartProblem::noDevice },
        { "missing folder",       true,  juce::URL (freshFolder ("missing").getChildFile ("not-there")), "a.wav",
          AudioRecorder::StartProblem::cannotCreateFile },
        { "not a local folder",   true,  juce::URL ("https://example.invalid/recordings"), "a.wav",
          AudioRecorder::StartProblem::cannotCreateFile },
        { "a name leaving it",    true,  juce::URL (freshFolder ("leaving")), "../a.wav", AudioRecorder::StartProblem::cannotCreateFile },
        { "no name",              true,  juce::URL (freshFolder ("no-name")), "", AudioRecorder::StartProblem::cannotCreateFile },
    };

    // Root may write to a read-only folder, so there the start would succeed; the case is added
    // only where the probe could not be created.
    if (readOnlyHolds)
        cases.push_back ({ "read-only folder", true, juce::URL (readOnly), "a.wav", AudioRecorder::StartProblem::cannotCreateFile });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        zvtest::OfflineAudioDevice device ({});
        AudioRecorder recorder;

        if (c.device)
            recorder.audioDeviceAboutToStart (&device);

        // A copy, because startRecording() takes the name by reference and may change it.
        juce::String name (c.fileName);
        EXPECT_TRUE (recorder.startRecording (c.folder, name).isEmpty());
        EXPECT_EQ (recorder.getLastStartProblem(), c.problem);
        EXPECT_FALSE (recorder.isRecording());
        EXPECT_EQ (recorder.getFile(), juce::File());

        if (c.folder.isLocalFile())
        {
            // The search includes subfolders and also finds nothing when the folder does not
            // exist, which suits the missing folder case.
            EXPECT_EQ (c.folder.getLocalFile().findChildFiles (juce::File::findFilesAndDirectories, true).size(), 0);
        }
    }

    // Made writable again so that freshFolder() can clear it on the next run.
    readOnly.setReadOnly (false);
}

namespace
{
// Change messages are delivered on the message thread, so the count moves only when the test pumps
// messages.
struct ChangeCounter final : public juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }
    int messages = 0;
};

/** A started recording device, ready for recordings of the given input. */
struct RecordingRig
{
    RecordingRig() { recorder.audioDeviceAboutToStart (&device); }

    juce::URL start (const juce::File& folder, juce::String& name) { return recorder.startRecording (juce::URL (folder), name); }
    void record (const juce::AudioBuffer<float>& input) { (void) feed (recorder, input, input.getNumSamples(), spec); }

    // The order of these members matters. The device is built from spec, and the recorder comes
    // last so that it is destroyed before the device it was started on.
    zvtest::RenderSpec spec;
    zvtest::OfflineAudioDevice device { spec };
    AudioRecorder recorder;
};
} // namespace

// Asks for the same taken name three times, without a stop in between, and then checks that each
// take and the file that was there first are intact.
TEST_F (AudioRecorderTest, ATakenNameGetsTheNextBracketedOneAndNoFileIsLost)
{
    const auto folder = freshFolder ("taken");
    const auto kept = folder.getChildFile ("x.wav");
    // Plain text instead of a WAV file, so any overwriting is plain to see.
    ASSERT_TRUE (kept.replaceWithText ("the user's own file"));

    RecordingRig rig;
    // The takes differ in both sound and length, 12000, 7000 and 9000 samples, so two swapped
    // files could not pass.
    const auto first = zvtest::TestSignals::sine (440.0, 48000.0, 12000, 0.5f);
    const auto second = zvtest::TestSignals::noise (7000, 0.5f);
    const auto third = zvtest::TestSignals::sine (220.0, 48000.0, 9000, 0.3f);

    // Three starts in one second with one name, each new one stopping the last.
    juce::String name ("x.wav");
    EXPECT_EQ (rig.start (folder, name).getLocalFile(), folder.getChildFile ("x(2).wav"));
    EXPECT_EQ (name, "x(2).wav");
    rig.record (first);

    // The last start changed name to "x(2).wav", so it is set back to ask for the taken name
    // again.
    name = "x.wav";
    // No stop comes before this start: the start itself has to finish the file of the running
    // recording.
    EXPECT_EQ (rig.start (folder, name).getLocalFile(), folder.getChildFile ("x(3).wav"));
    EXPECT_EQ (name, "x(3).wav");

    // The first file is whole and closed before the second takes a block.
    {
        const auto back = readBack (folder.getChildFile ("x(2).wav"));
        ASSERT_TRUE (back.ok);
        EXPECT_EQ (back.length, first.getNumSamples());
        EXPECT_LE (worstDifference (back.samples, first, 0), sixteenBitStep);
    }

    rig.record (second);
    name = "x.wav";
    EXPECT_EQ (rig.start (folder, name).getLocalFile(), folder.getChildFile ("x(4).wav"));
    rig.record (third);
    rig.recorder.stopRecording();

    EXPECT_EQ (kept.loadFileAsString(), "the user's own file");

    struct Expected { const char* name; const juce::AudioBuffer<float>* input; };
    for (const auto& e : { Expected { "x(2).wav", &first }, Expected { "x(3).wav", &second }, Expected { "x(4).wav", &third } })
    {
        SCOPED_TRACE (e.name);
        const auto back = readBack (folder.getChildFile (e.name));
        ASSERT_TRUE (back.ok);
        EXPECT_EQ (back.length, e.input->getNumSamples());
        EXPECT_LE (worstDifference (back.samples, *e.input, 0), sixteenBitStep);
    }
}

TEST_F (AudioRecorderTest, ChangeMessagesTellAStartAndAStopThatRan)
{
    RecordingRig rig;
    ChangeCounter counter;
    rig.recorder.addChangeListener (&counter);
    const auto folder = freshFolder ("messages");

    // The count must stay at zero, since a listener would otherwise hear of a stop that never
    // happened.
    rig.recorder.stopRecording();   // nothing to stop
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (counter.messages, 0);

    juce::String name ("m.wav");
    ASSERT_FALSE (rig.start (folder, name).isEmpty());
    // The broadcaster merges messages that are still waiting. Without pumping between the steps,
    // the start and the stop could arrive as one message and the counts below would not hold.
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (counter.messages, 1);

    rig.recorder.stopRecording();
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (counter.messages, 2);

    // Takes the device away, so that the next start fails for want of one.
    rig.recorder.audioDeviceStopped();
    name = "m.wav";
    EXPECT_TRUE (rig.start (folder, name).isEmpty());
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (counter.messages, 2) << "a start that records nothing";
    // The counter is destroyed before the rig, so it has to be taken off the recorder first.
    rig.recorder.removeChangeListener (&counter);
}

// Cuts one sine in two around a device restart. The file must hold both parts joined with no gap,
// as if the device had never stopped.
TEST_F (AudioRecorderTest, ARecordingGoesOnAcrossADeviceStopAndStart)
{
    RecordingRig rig;
    const auto folder = freshFolder ("restart");
    const auto input = zvtest::TestSignals::sine (440.0, 48000.0, 30000, 0.5f);
    juce::AudioBuffer<float> before (1, 18000), after (1, 12000);
    // The first part takes samples 0 to 17999 and the second 18000 to 29999. Anything lost or
    // added at the join would shift the second part against the input.
    before.copyFrom (0, 0, input, 0, 0, 18000);
    after.copyFrom (0, 0, input, 0, 18000, 12000);

    juce::String name ("r.wav");
    ASSERT_FALSE (rig.start (folder, name).isEmpty());
    rig.record (before);

    rig.recorder.audioDeviceStopped();
    EXPECT_TRUE (rig.recorder.isRecording()) << "the writer is kept";
    EXPECT_EQ (rig.recorder.getDeviceSampleRate(), 0.0);

    rig.recorder.audioDeviceAboutToStart (&rig.device);
    rig.record (after);
    rig.recorder.stopRecording();

    const auto back = readBack (folder.getChildFile ("r.wav"));
    ASSERT_TRUE (back.ok);
    EXPECT_EQ (back.length, 30000);
    EXPECT_LE (worstDifference (back.samples, input, 0), sixteenBitStep);
}

TEST_F (AudioRecorderTest, TheLiveThumbnailFollowsEachRecording)
{
    RecordingRig rig;
    const auto folder = freshFolder ("thumbnail");
    // A point covers 512 samples, about 10.7 ms. The 96000 samples below come to 187.5 points, so
    // the length can miss 2.0 seconds by half a point, which one step of tolerance covers.
    const double thumbnailStep = 512.0 / 48000.0;   // the thumbnail's length grows in whole points

    juce::String name ("long.wav");
    ASSERT_FALSE (rig.start (folder, name).isEmpty());
    rig.record (zvtest::TestSignals::sine (440.0, 48000.0, 96000, 0.5f));
    rig.recorder.stopRecording();
    // The same thumbnail serves the next recording too, so this reference stays in use after the
    // second start.
    auto& thumbnail = rig.recorder.getThumbnail();
    EXPECT_EQ (thumbnail.getNumChannels(), 1);
    EXPECT_NEAR (thumbnail.getTotalLength(), 2.0, thumbnailStep);
    float low = 0.0f, high = 0.0f;
    thumbnail.getApproximateMinMax (0.0, 2.0, 0, low, high);
    EXPECT_NEAR (high, 0.5f, 0.01f);
    EXPECT_NEAR (low, -0.5f, 0.01f);

    name = "short.wav";
    ASSERT_FALSE (rig.start (folder, name).isEmpty());
    // Checked before any block is fed: the start itself must clear the old two seconds, not the
    // first new samples.
    EXPECT_EQ (thumbnail.getTotalLength(), 0.0) << "reset for the new recording";
    rig.record (zvtest::TestSignals::sine (440.0, 48000.0, 24000, 0.2f));
    rig.recorder.stopRecording();
    EXPECT_NEAR (thumbnail.getTotalLength(), 0.5, thumbnailStep);
}

// Here the callback runs on a real second thread and without pacing, so blocks may be lost when
// the writer falls behind. The file is therefore measured against the recorder's own count and not
// against what was fed.
TEST_F (AudioRecorderTest, RecordingsStartAndStopWhileTheAudioThreadRuns)
{
    zvtest::RenderSpec spec;
    zvtest::OfflineAudioDevice device (spec);
    AudioRecorder recorder;
    recorder.audioDeviceAboutToStart (&device);
    ToneChain chains[2];
    const auto folder = freshFolder ("running");

    std::atomic<bool> running { true };
    std::thread audio ([&]
    {
        const auto input = zvtest::TestSignals::sine (440.0, spec.sampleRate, 256, 0.5f);
        juce::AudioBuffer<float> out (2, 256);

        while (running.load())
        {
            recorder.audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, out.getArrayOfWritePointers(), 2, 256, {});
            std::this_thread::yield();
        }
    });

    for (int round = 0; round < 40; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        // The chain is changed under the running callback. The rounds go none, chains[1],
        // chains[0], none, chains[0], chains[1], and then repeat.
        recorder.setInternalSoundCallback (round % 3 == 0 ? nullptr : &chains[round % 2]);
        juce::String name ("take.wav");
        // The folder is not emptied between rounds, so later takes get bracketed names; the file
        // is found through getFile() for that reason.
        ASSERT_FALSE (recorder.startRecording (juce::URL (folder), name).isEmpty());
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;
        // Waits for at least eight blocks of 256, so that each stop cuts off a recording that is
        // really taking sound.
        while (recorder.getRecordedSampleCount() < 2048 && juce::Time::getMillisecondCounter() < deadline)
            std::this_thread::yield();

        recorder.stopRecording();
        // Read after the stop while the audio thread is still calling in. Reading it again once
        // the file has been checked shows that no later block was added.
        const auto handedOver = recorder.getRecordedSampleCount();
        EXPECT_EQ (readBack (recorder.getFile()).length, handedOver) << "closed whole, and nothing comes after the stop";
        EXPECT_EQ (recorder.getRecordedSampleCount(), handedOver);
    }

    // The thread uses the recorder and other locals by reference, so it must have ended before
    // they go out of scope.
    running.store (false);
    audio.join();
}
