// What a recording leaves when the disk gives out or the program dies: a WAV file that the
// framework reads, holding what was written. Each case runs in a child process (this test
// program again, with one disabled test let through), so the file size limit and the kill
// reach only the child.

#include "app/AudioRecorder.h"

#include "support/FileSizeLimit.h"
#include "support/OfflineAudioRig.h"
#include "support/PumpUntil.h"
#include "support/TestScratch.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace
{
constexpr const char* folderVariable = "ZV_RECORDER_CHILD_FOLDER";
constexpr double rate = 48000.0;
constexpr int blockSize = 480;
constexpr rlim_t fileLimitBytes = 200 * 1024;

juce::File childFolder()
{
    const char* folder = std::getenv (folderVariable);
    return folder != nullptr ? juce::File (juce::CharPointer_UTF8 (folder)) : juce::File();
}

juce::File freshFolder (const juce::String& name)
{
    auto dir = zvtest::testScratch().getChildFile ("audio-recorder-failures").getChildFile (name);
    dir.deleteRecursively();
    dir.createDirectory();
    return dir;
}

/** Starts this program again with only the named disabled test, recording into the folder. */
bool startChild (juce::ChildProcess& child, const char* testName, const juce::File& folder)
{
    setenv (folderVariable, folder.getFullPathName().toRawUTF8(), 1);
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    const bool started = child.start (juce::StringArray { self.getFullPathName(), "--gtest_also_run_disabled_tests",
                                                          juce::String ("--gtest_filter=AudioRecorderFailure.") + testName },
                                      juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    unsetenv (folderVariable);
    return started;
}

/** Reads the child's output until the text appears or the child ends. */
juce::String readUntil (juce::ChildProcess& child, const juce::String& text)
{
    juce::String output;
    char buffer[1];

    while (child.isRunning() && ! output.contains (text))
    {
        const int got = child.readProcessOutput (buffer, (int) sizeof (buffer));   // byte by byte: the framework reads until the buffer is full
        if (got > 0)
            output += juce::String (buffer, (size_t) got);
    }

    return output;
}

/** Where the samples of a WAV file start: after the chunks before its "data" chunk. */
juce::int64 dataChunkStart (const juce::File& file)
{
    juce::FileInputStream in (file);
    in.setPosition (12);   // "RIFF", size, "WAVE"

    while (! in.isExhausted())
    {
        char id[4] = {};
        in.read (id, 4);
        const auto size = (juce::uint32) in.readInt();

        if (juce::String (id, 4) == "data")
            return in.getPosition();

        in.setPosition (in.getPosition() + size + (size & 1));
    }

    return -1;
}

struct Reading
{
    juce::int64 length = 0, onDisk = 0;   // samples the header promises, and samples in the file
};

/** Opens the file with the framework's WAV reader and checks that every sample in it is the
    input's at that place. */
Reading checkReadsAsThePrefix (const juce::File& file, const juce::AudioBuffer<float>& input)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
    {
        ADD_FAILURE() << "the framework cannot read " << file.getFullPathName();
        return {};
    }

    EXPECT_EQ (reader->numChannels, 1u);
    EXPECT_EQ (reader->bitsPerSample, 16u);
    EXPECT_EQ (reader->sampleRate, rate);
    const auto start = dataChunkStart (file);
    EXPECT_GT (start, 0);
    const Reading r { reader->lengthInSamples, (file.getSize() - start) / 2 };

    const auto compared = (int) juce::jmin (r.length, r.onDisk, (juce::int64) input.getNumSamples());
    juce::AudioBuffer<float> back (1, compared);
    EXPECT_TRUE (reader->read (&back, 0, compared, 0, true, false));
    float worst = 0.0f;

    for (int i = 0; i < compared; ++i)
        worst = juce::jmax (worst, std::abs (back.getSample (0, i) - input.getSample (0, i)));

    EXPECT_LE (worst, 1.0f / 32768.0f);
    return r;
}

/** A started offline device and a recorder on it. */
struct ChildRig
{
    ChildRig()
    {
        spec.sampleRate = rate;
        spec.blocks = zvtest::BlockSizes::regular (blockSize);
        recorder.audioDeviceAboutToStart (&device);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    zvtest::RenderSpec spec;
    zvtest::OfflineAudioDevice device { spec };
    AudioRecorder recorder;
};
} // namespace

//==============================================================================
TEST (AudioRecorderFailure, DISABLED_FullDiskChild)
{
    const auto folder = childFolder();
    ASSERT_TRUE (folder.isDirectory());
    ChildRig rig;
    int failureCalls = 0;
    rig.recorder.onWriteFailed = [&]
    {
        ++failureCalls;
        rig.recorder.stopRecording();   // as the owner does
    };

    const zvtest::FileSizeLimit limit (fileLimitBytes);
    juce::String name ("full.wav");
    ASSERT_FALSE (rig.recorder.startRecording (juce::URL (folder), name).isEmpty());

    // Five seconds, far more than the limit lets the file hold, paced to the writer thread.
    const auto input = zvtest::TestSignals::sine (440.0, rate, 5 * (int) rate, 0.5f);
    (void) zvtest::OfflineAudioRig::renderBlocks (rig.recorder, input, input.getNumSamples(), rig.spec, [&] (int, int size)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;
        while (rig.recorder.getRecordedSampleCount() - rig.recorder.getThumbnail().getNumSamplesFinished() > 16384 - size
               && juce::Time::getMillisecondCounter() < deadline)
            juce::Thread::sleep (1);
    });

    EXPECT_TRUE (zvtest::pumpUntil ([&] { return failureCalls > 0; }, 30000));
    EXPECT_TRUE (rig.recorder.hasWriteFailed());
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (failureCalls, 1);
    EXPECT_FALSE (rig.recorder.isRecording());
    rig.recorder.stopRecording();
    EXPECT_EQ (failureCalls, 1);
}

TEST (AudioRecorderFailure, AFullDiskIsReportedOnceAndLeavesAReadableFile)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto folder = freshFolder ("full-disk");
    juce::ChildProcess child;
    ASSERT_TRUE (startChild (child, "DISABLED_FullDiskChild", folder));
    const auto output = child.readAllProcessOutput();
    ASSERT_TRUE (child.waitForProcessToFinish (120000));
    EXPECT_EQ (child.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;

    const auto file = folder.getChildFile ("full.wav");
    EXPECT_LE (file.getSize(), (juce::int64) fileLimitBytes);
    const auto r = checkReadsAsThePrefix (file, zvtest::TestSignals::sine (440.0, rate, 5 * (int) rate, 0.5f));
    EXPECT_GT (r.onDisk, (juce::int64) (fileLimitBytes / 2 - 1024)) << "what was written before the disk filled stays";
    // The header was rewritten at the failed write: it counts what the file stream took, of
    // which at most the stream's last buffer missed the disk.
    EXPECT_GE (r.length, r.onDisk);
    EXPECT_LE (r.length - r.onDisk, 32768 / 2);
}

//==============================================================================
TEST (AudioRecorderFailure, DISABLED_RecordingUntilKilledChild)
{
    const auto folder = childFolder();
    ASSERT_TRUE (folder.isDirectory());
    ChildRig rig;
    juce::String name ("killed.wav");
    ASSERT_FALSE (rig.recorder.startRecording (juce::URL (folder), name).isEmpty());
    std::cout << "recording" << std::endl;

    // Blocks at the device's pace, until the parent kills this process.
    const auto input = zvtest::TestSignals::sine (440.0, rate, 60 * (int) rate, 0.5f);
    const auto startMs = juce::Time::getMillisecondCounterHiRes();
    (void) zvtest::OfflineAudioRig::renderBlocks (rig.recorder, input, input.getNumSamples(), rig.spec, [&] (int first, int)
    {
        const auto due = startMs + 1000.0 * first / rate;
        while (juce::Time::getMillisecondCounterHiRes() < due)
            juce::Thread::sleep (1);
    });
}

TEST (AudioRecorderFailure, AKilledRecordingReadsUpToItsLastFlush)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto folder = freshFolder ("killed");
    juce::ChildProcess child;
    ASSERT_TRUE (startChild (child, "DISABLED_RecordingUntilKilledChild", folder));
    const auto output = readUntil (child, "recording");
    ASSERT_TRUE (child.isRunning()) << output;

    // About three seconds of recording, of which at least two and a half have reached the
    // file: the writer has flushed its header at least twice by then (once a second).
    const auto file = folder.getChildFile ("killed.wav");
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (zvtest::pumpUntil ([&]
    {
        return juce::Time::getMillisecondCounter() - started >= 3000 && file.getSize() >= 104 + (juce::int64) (2.5 * rate) * 2;
    }, 60000));
    ASSERT_TRUE (child.kill());
    (void) child.waitForProcessToFinish (10000);

    const auto r = checkReadsAsThePrefix (file, zvtest::TestSignals::sine (440.0, rate, 60 * (int) rate, 0.5f));
    EXPECT_GE (r.length, (juce::int64) (2 * rate)) << "the header of the last flush";
    EXPECT_LE (r.length, r.onDisk) << "a flush writes the samples before the header that counts them";
}
