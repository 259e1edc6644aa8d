// The recorder as a device callback: what a recording takes from the device blocks reaches a
// 16-bit mono WAV file sample for sample, the hosted mixing chain stays heard, and the audio
// thread neither allocates nor takes a lock of ours.

#include "app/AudioRecorder.h"

#include "support/AllocationGuard.h"
#include "support/OfflineAudioRig.h"
#include "support/PumpUntil.h"
#include "support/TestScratch.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

namespace
{
constexpr int fifoSamples = 32768;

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
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;

    while (recorder.getRecordedSampleCount() - recorder.getThumbnail().getNumSamplesFinished() > fifoSamples / 2 - blockSize
           && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (1);
}

/** Feeds the input through the recorder in blocks of the spec's size, paced to the writer. */
juce::AudioBuffer<float> feed (AudioRecorder& recorder, const juce::AudioBuffer<float>& input, int numFrames,
                               zvtest::RenderSpec& spec)
{
    return zvtest::OfflineAudioRig::renderBlocks (recorder, input, numFrames, spec,
                                                  [&recorder] (int, int size) { waitForWriterRoom (recorder, size); });
}

struct ReadBack
{
    bool ok = false;
    double sampleRate = 0.0;
    unsigned int bitsPerSample = 0, numChannels = 0;
    juce::int64 length = 0;
    juce::AudioBuffer<float> samples;
};

ReadBack readBack (const juce::File& file)
{
    ReadBack r;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
        return r;

    r.ok = true;
    r.sampleRate = reader->sampleRate;
    r.bitsPerSample = reader->bitsPerSample;
    r.numChannels = reader->numChannels;
    r.length = reader->lengthInSamples;
    r.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&r.samples, 0, (int) reader->lengthInSamples, 0, true, true);
    return r;
}

/** The largest difference between the file's samples and the channel of the input. */
float worstDifference (const juce::AudioBuffer<float>& recorded, const juce::AudioBuffer<float>& input, int channel)
{
    float worst = 0.0f;

    for (int i = 0; i < juce::jmin (recorded.getNumSamples(), input.getNumSamples()); ++i)
        worst = juce::jmax (worst, std::abs (recorded.getSample (0, i) - input.getSample (channel, i)));

    return worst;
}

constexpr float sixteenBitStep = 1.0f / 32768.0f;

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

    const int frames = 3 * 44100 + 300;   // not a whole number of blocks
    auto input = zvtest::TestSignals::sine (440.0, spec.sampleRate, frames, 0.5f, 2);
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
        input.copyFrom (1, 0, zvtest::TestSignals::noise (frames, 0.4f), 0, 0, frames);

        juce::String name ("channel.wav");
        ASSERT_FALSE (recorder.startRecording (juce::URL (freshFolder ("channel")), name).isEmpty());
        (void) feed (recorder, input, frames, spec);
        recorder.stopRecording();

        const auto back = readBack (recorder.getFile());
        ASSERT_TRUE (back.ok);
        EXPECT_EQ (back.length, frames);
        EXPECT_LE (worstDifference (back.samples, input, c.expectedInput), sixteenBitStep);
        EXPECT_GT (worstDifference (back.samples, input, 1 - c.expectedInput), 0.1f) << "not the other input";
    }
}

TEST_F (AudioRecorderTest, TheAudioThreadNeitherAllocatesNorWaitsWhileRecording)
{
    for (const int blockSize : { 256, 1024 })
    {
        SCOPED_TRACE ("block " + std::to_string (blockSize));
        zvtest::RenderSpec spec;
        spec.numInputChannels = 2;
        zvtest::OfflineAudioDevice device (spec);
        AudioRecorder recorder;
        recorder.audioDeviceAboutToStart (&device);

        const int numBlocks = 200;
        const auto input = zvtest::TestSignals::sine (440.0, spec.sampleRate, numBlocks * blockSize, 0.5f, 2);
        juce::AudioBuffer<float> out (2, blockSize);
        juce::String name ("guarded.wav");
        ASSERT_FALSE (recorder.startRecording (juce::URL (freshFolder ("guarded")), name).isEmpty());

        std::int64_t allocations = 0, frees = 0, lockWaits = 0, posts = 0;

        for (int b = 0; b < numBlocks; ++b)
        {
            waitForWriterRoom (recorder, blockSize);
            const float* in[] = { input.getReadPointer (0, b * blockSize), input.getReadPointer (1, b * blockSize) };
            const zvtest::AllocationGuard guard;
            recorder.audioDeviceIOCallbackWithContext (in, 2, out.getArrayOfWritePointers(), 2, blockSize, {});
            allocations += guard.allocations();
            frees += guard.frees();
            lockWaits += guard.lockWaits();
            posts += guard.messagePosts();
        }

        recorder.stopRecording();
        EXPECT_EQ (allocations, 0);
        EXPECT_EQ (frees, 0);
        EXPECT_EQ (posts, 0);
        // The framework's threaded writer wakes its thread once per block it takes (a signal
        // on the thread's event); the recorder itself adds no lock.
        EXPECT_LE (lockWaits, numBlocks);
        EXPECT_EQ (recorder.getRecordedSampleCount(), numBlocks * blockSize);
        EXPECT_EQ (readBack (recorder.getFile()).length, numBlocks * blockSize);
    }
}
