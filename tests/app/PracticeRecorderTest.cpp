// The recorder in a device callback: what it hears goes into the file, the audio thread
// neither allocates nor waits, and a file that exists is never replaced.

#include "app/PracticeRecorder.h"

#include "support/AllocationGuard.h"
#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>
#include "support/TestScratch.h"

namespace
{
// Hands out a path with no file behind it. What an earlier run left is deleted, because the
// recorder refuses to start on an existing file.
juce::File scratch (const char* name)
{
    auto dir = zvtest::testScratch().getChildFile ("recorder");
    dir.createDirectory();
    auto f = dir.getChildFile (name);
    f.deleteFile();
    return f;
}

class PracticeRecorderTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

TEST_F (PracticeRecorderTest, WritesTheInputWithoutAllocatingOnTheAudioThread)
{
    zvtest::RenderSpec spec;
    spec.numInputChannels = 1;
    zvtest::OfflineAudioDevice device (spec);
    PracticeRecorder recorder;

    // A refused start must leave the recorder usable: the same object makes the real recording
    // next.
    EXPECT_FALSE (recorder.start (scratch ("early.wav"), 0.0, 1)) << "no rate";

    const auto file = scratch ("take.wav");
    ASSERT_TRUE (recorder.start (file, device.getCurrentSampleRate(), device.getActiveInputChannels().countNumberOfSetBits()));
    EXPECT_TRUE (recorder.isRecording());

    // 94 whole blocks of 512 make 48128 samples, a little over a second, so the last block ends
    // exactly at the end of the buffer.
    const auto input = zvtest::TestSignals::sine (440.0, 48000.0, 94 * 512, 0.5f);
    juce::AudioBuffer<float> out (2, 512);
    juce::int64 allocations = 0, locks = 0, guardFrees = 0;

    for (int start = 0; start < input.getNumSamples(); start += 512)
    {
        const float* in[] = { input.getReadPointer (0, start) };
        // A new guard for each block, read straight after the callback, so the sleep below is not
        // in the sums. The checks wait until the loop is over, which keeps their own allocations
        // out too.
        zvtest::AllocationGuard guard;
        recorder.audioDeviceIOCallbackWithContext (in, 1, out.getArrayOfWritePointers(), 2, 512, {});
        allocations += guard.allocations();
        locks += guard.lockWaits();
        guardFrees += guard.frees();
        juce::Thread::sleep (1);   // as a device would pace its blocks
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (guardFrees, 0);
    EXPECT_EQ (locks, 0);

    double seconds = 0.0;
    // Stopping comes before reading back, since the length is compared to the sample: 48128 /
    // 48000 is about 1.00267 s.
    EXPECT_EQ (recorder.stop (&seconds), file);
    EXPECT_FALSE (recorder.isRecording());
    EXPECT_NEAR (seconds, 48128.0 / 48000.0, 1e-9);

    juce::WavAudioFormat wav;
    // The reader takes over the released stream; the true has the stream deleted if no reader can
    // be made.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->bitsPerSample, 24u);
    ASSERT_EQ (reader->lengthInSamples, 48128);
    juce::AudioBuffer<float> back (1, 48000);
    reader->read (&back, 0, 48000, 0, true, false);

    float worst = 0.0f;
    for (int i = 0; i < 48000; ++i)
        worst = juce::jmax (worst, std::abs (back.getSample (0, i) - input.getSample (0, i)));
    // One 24-bit step is about 1.2e-7, so this allows roughly eight steps. Rounding to 16 bits,
    // with errors up to 1.5e-5, would fail.
    EXPECT_LT (worst, 1.0e-6f) << "24-bit copy of the input";

    // Stopping again has nothing to stop; a file that exists is not replaced.
    EXPECT_EQ (recorder.stop(), juce::File());
    // The size is taken before the refused start, to show that the attempt did not empty the
    // finished take.
    const auto size = file.getSize();
    EXPECT_FALSE (recorder.start (file, 48000.0, 1));
    EXPECT_EQ (file.getSize(), size);
}
