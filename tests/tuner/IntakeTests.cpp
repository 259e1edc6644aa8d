// The device callback, the input ring, the worker thread and the frame-size settings.

#include "TunerTestSupport.h"
#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

using namespace tunertest;
using QuorAudio::AudioTuner;

TEST (TunerIntake, ABlockIsTakenOnlyWhenASlotStaysFree)
{
    auto tuner = makeOfflineTuner (48000.0);
    std::vector<float> block (20000, 0.25f);

    tuner->pushInputSamples (16384, block.data());
    EXPECT_EQ (tuner->getNumWaitingInputSamples(), 0);
    tuner->pushInputSamples (20000, block.data());
    EXPECT_EQ (tuner->getNumWaitingInputSamples(), 0);

    tuner->pushInputSamples (16383, block.data());
    EXPECT_EQ (tuner->getNumWaitingInputSamples(), 16383);
    tuner->pushInputSamples (1, block.data());   // would fill the last slot: dropped
    EXPECT_EQ (tuner->getNumWaitingInputSamples(), 16383);

    tuner->processWaitingInput();
    EXPECT_EQ (tuner->getNumWaitingInputSamples(), 16383 % 512);
}

TEST (TunerIntake, PartialBlocksWaitForTheNextDeviceBlock)
{
    auto tuner = makeOfflineTuner (48000.0);
    tuner->pendingFrameSize = 2048;   // a frame is analysed every 512 samples
    tuner->prepared = false;
    std::vector<float> block (300, 0.1f);

    tuner->pushInputSamples (300, block.data());
    tuner->processWaitingInput();
    EXPECT_EQ (tuner->getNumWaitingInputSamples(), 300);
    EXPECT_EQ (tuner->sampleClock.get(), 0);

    tuner->pushInputSamples (300, block.data());
    tuner->processWaitingInput();
    EXPECT_EQ (tuner->getNumWaitingInputSamples(), 88);
    EXPECT_EQ (tuner->sampleClock.get(), 512);   // the first frame comes one hop after preparation
}

TEST (TunerIntake, TheRingWrapsWithoutLosingOrder)
{
    // Device blocks of odd sizes cross the ring's end many times; the analysis must see the
    // same stream as with regular blocks, frame for frame.
    const double rate = 48000.0;
    const auto tone = harmonicTone (311.0, rate, 3 * 48000, { 0.4f, 0.2f });

    auto regular = makeOfflineTuner (rate);
    feed (*regular, tone, rate, zvtest::BlockSizes::regular (512));
    auto randomBlocks = makeOfflineTuner (rate);
    feed (*randomBlocks, tone, rate, zvtest::BlockSizes::random (7, 1, 4000));

    const auto a = rawPoints (*regular), b = rawPoints (*randomBlocks);
    ASSERT_EQ (a.size(), b.size());
    ASSERT_GT (a.size(), 60u);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ (a[i].note, b[i].note) << i;
}

TEST (TunerIntake, TheChosenInputChannelIsAnalysedAndOutputsAreSilenced)
{
    const double rate = 48000.0;
    juce::AudioBuffer<float> input (2, 48000);
    input.clear();
    const auto tone = zvtest::TestSignals::sine (440.0, rate, 48000);
    input.copyFrom (1, 0, tone, 0, 0, 48000);

    auto tuner = makeOfflineTuner (rate);
    tuner->inputChannel = 3;   // more than the device has: the last channel is used
    feed (*tuner, input, rate);
    EXPECT_NEAR (tuner->detectedNote.get(), 69.0, 0.01);

    // With inputs, the outputs are cleared; without any, the callback leaves them alone.
    std::vector<float> out (64, 0.7f);
    float* outs[] = { out.data() };
    const float* ins[] = { input.getReadPointer (0) };
    tuner->audioDeviceIOCallbackWithContext (ins, 1, outs, 1, 64, {});
    EXPECT_EQ (out[10], 0.0f);
    std::fill (out.begin(), out.end(), 0.7f);
    const int waiting = tuner->getNumWaitingInputSamples();
    tuner->audioDeviceIOCallbackWithContext (nullptr, 0, outs, 1, 64, {});
    EXPECT_EQ (out[10], 0.7f);
    EXPECT_EQ (tuner->getNumWaitingInputSamples(), waiting);
}

TEST (TunerIntake, FrameSizeRequestsAreRaisedToPowersOfTwo)
{
    struct Case { int request; bool accepted; int pending; };
    const Case cases[] = { { 5000, true, 8192 }, { 8192, true, 8192 }, { 8193, false, 8192 },
                           { 3, true, 4 }, { 1, true, 1 }, { 0, true, 0 }, { 2048, true, 2048 } };
    AudioTuner tuner (44100.0);
    for (const auto& c : cases)
    {
        tuner.pendingFrameSize = 8192;
        EXPECT_EQ (tuner.setFrameSize (c.request), c.accepted) << c.request;
        EXPECT_EQ (tuner.pendingFrameSize.get(), c.pending) << c.request;
    }
    EXPECT_EQ (AudioTuner::nextPowerOfTwo (0), 0);
    EXPECT_EQ (AudioTuner::nextPowerOfTwo (1), 1);
    EXPECT_EQ (AudioTuner::nextPowerOfTwo (513), 1024);
}

TEST (TunerIntake, OnlyANewDeviceRateMakesTheAnalysisPrepareAgain)
{
    auto tuner = makeOfflineTuner (48000.0);
    std::vector<float> block (512, 0.0f);
    tuner->pushInputSamples (512, block.data());
    tuner->processWaitingInput();
    ASSERT_TRUE (tuner->prepared.load());

    zvtest::RenderSpec same;
    same.sampleRate = 48000.0;
    zvtest::OfflineAudioDevice sameDevice (same);
    tuner->audioDeviceAboutToStart (&sameDevice);
    EXPECT_TRUE (tuner->prepared.load());

    zvtest::RenderSpec other;
    other.sampleRate = 44100.0;
    zvtest::OfflineAudioDevice otherDevice (other);
    tuner->audioDeviceAboutToStart (&otherDevice);
    EXPECT_FALSE (tuner->prepared.load());
    EXPECT_EQ (tuner->getSampleRate(), 44100.0);
}

TEST (TunerIntake, FramesTooSmallForTheTransformDisableTheAnalysis)
{
    auto tuner = makeOfflineTuner (48000.0);
    tuner->setFrameSize (2);
    feed (*tuner, zvtest::TestSignals::sine (440.0, 48000.0, 4096), 48000.0);
    EXPECT_EQ (tuner->sampleClock.get(), 0);
    EXPECT_TRUE (rawPoints (*tuner).empty());
}

TEST (TunerIntake, TheDeviceCallbackAndTheAnalysisAllocateNothing)
{
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    const auto tone = zvtest::TestSignals::sine (440.0, rate, 96000);
    std::vector<float> out (4096);
    float* outs[] = { out.data(), out.data() };

    // Prepare once outside the guard (as the first block after a rate change does).
    const float* first[] = { tone.getReadPointer (0) };
    tuner->audioDeviceIOCallbackWithContext (first, 1, outs, 2, 512, {});
    tuner->processWaitingInput();

    zvtest::AllocationGuard guard;
    for (int pos = 512; pos + 480 <= tone.getNumSamples(); pos += 480)
    {
        const float* ins[] = { tone.getReadPointer (0, pos) };
        tuner->audioDeviceIOCallbackWithContext (ins, 1, outs, 2, 480, {});
        tuner->processWaitingInput();
    }
    EXPECT_EQ (guard.allocations(), 0);
    EXPECT_NEAR (tuner->detectedNote.get(), 69.0, 0.01);
}

TEST (TunerWorker, TheWorkerAnalysesLiveInputAndStopsPromptly)
{
    const double rate = 48000.0;
    AudioTuner tuner (44100.0);
    tuner.setSampleRate (rate);
    tuner.setFrameSize (8192);
    ASSERT_TRUE (tuner.isButlerThreadRunning());

    const auto tone = zvtest::TestSignals::sine (220.0, rate, 48000);
    for (int pos = 0; pos + 1024 <= tone.getNumSamples(); pos += 1024)
    {
        // Paced like a device: never more than the ring holds.
        while (tuner.getNumWaitingInputSamples() > 8192)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        tuner.pushInputSamples (1024, tone.getReadPointer (0, pos));
    }
    // The worker publishes its note after it has taken the input: wait for the note itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while ((tuner.getNumWaitingInputSamples() >= 512 || std::abs (tuner.detectedNote.get() - 57.0) > 0.01)
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_LT (tuner.getNumWaitingInputSamples(), 512);
    EXPECT_NEAR (tuner.detectedNote.get(), 57.0, 0.01);

    // A worker waiting on its event ends at once when asked.
    const auto start = std::chrono::steady_clock::now();
    tuner.stopButlerThread();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE (tuner.isButlerThreadRunning());
    EXPECT_LT (std::chrono::duration_cast<std::chrono::milliseconds> (elapsed).count(), 50);

    EXPECT_TRUE (tuner.startButlerThread());
    EXPECT_TRUE (tuner.isButlerThreadRunning());
}

TEST (TunerWorker, AnIdleWorkerTakesNewInputPromptly)
{
    AudioTuner tuner (48000.0);
    std::this_thread::sleep_for (std::chrono::milliseconds (400));   // long enough to be idle

    const auto tone = zvtest::TestSignals::sine (220.0, 48000.0, 1024);
    tuner.pushInputSamples (1024, tone.getReadPointer (0));
    const auto start = std::chrono::steady_clock::now();
    while (tuner.getNumWaitingInputSamples() >= 512
           && std::chrono::steady_clock::now() - start < std::chrono::seconds (2))
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT (tuner.getNumWaitingInputSamples(), 512);
    EXPECT_LT (std::chrono::duration_cast<std::chrono::milliseconds> (elapsed).count(), 300);
}

namespace
{
/** Milliseconds until the worker has taken every complete block out of the ring, or -1 after two seconds. */
double millisecondsUntilTaken (const AudioTuner& tuner)
{
    const auto start = std::chrono::steady_clock::now();
    while (tuner.getNumWaitingInputSamples() >= AudioTuner::blockSize)
    {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds (2))
            return -1.0;
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}
} // namespace

TEST (TunerWorker, SoundAfterSilenceWakesTheWorkerAtOnce)
{
    // A worker that only looks now and then takes tens of milliseconds after a pause; one the
    // device callback wakes takes the block at once. The median of several tries rules out
    // a single late wake on a busy machine.
    AudioTuner tuner (48000.0);
    const auto tone = zvtest::TestSignals::sine (220.0, 48000.0, AudioTuner::blockSize);
    std::vector<double> delays;

    for (int i = 0; i < 7; ++i)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (120));   // long enough to be idle
        tuner.pushInputSamples (AudioTuner::blockSize, tone.getReadPointer (0));
        delays.push_back (millisecondsUntilTaken (tuner));
        ASSERT_GE (delays.back(), 0.0) << "the block was never analysed";
    }

    std::sort (delays.begin(), delays.end());
    EXPECT_LT (delays[delays.size() / 2], 8.0);
}

TEST (TunerWorker, DigitalSilenceIsAnalysedInBatchesAndSoundEndsTheBatch)
{
    AudioTuner tuner (48000.0);
    const std::vector<float> zeros ((size_t) AudioTuner::blockSize, 0.0f);
    const auto tone = zvtest::TestSignals::sine (220.0, 48000.0, AudioTuner::blockSize / 2);
    const auto pushZeros = [&] (int n) { tuner.pushInputSamples (n, zeros.data()); };
    std::this_thread::sleep_for (std::chrono::milliseconds (50));   // the worker is asleep

    // Fewer silent blocks than a batch wait: their readouts could not change.
    for (int i = 1; i < AudioTuner::silentBlocksPerWake; ++i)
        pushZeros (AudioTuner::blockSize);
    std::this_thread::sleep_for (std::chrono::milliseconds (80));
    EXPECT_EQ (tuner.getNumWaitingInputSamples(), (AudioTuner::silentBlocksPerWake - 1) * AudioTuner::blockSize);

    pushZeros (AudioTuner::blockSize);
    EXPECT_GE (millisecondsUntilTaken (tuner), 0.0) << "a whole batch of silence was left waiting";
    EXPECT_EQ (tuner.getNumWaitingInputSamples(), 0);

    // Sound in the first half of a block wakes the worker once the block is whole, even
    // when its second half is silent.
    tuner.pushInputSamples (AudioTuner::blockSize / 2, tone.getReadPointer (0));
    pushZeros (AudioTuner::blockSize / 2);
    EXPECT_GE (millisecondsUntilTaken (tuner), 0.0);
    EXPECT_EQ (tuner.getNumWaitingInputSamples(), 0);
}

TEST (TunerIntake, OnlyZerosCountAsSilence)
{
    struct Case { float first, last; bool silent; };
    const Case cases[] = {
        { 0.0f, 0.0f, true },
        { -0.0f, 0.0f, true },
        { 0.0f, 1.0e-30f, false },   // a denormal-sized sample is still sound
        { -0.25f, 0.0f, false },
        { 0.0f, 0.5f, false },
    };

    for (const auto& c : cases)
    {
        std::vector<float> block (300, 0.0f);
        block.front() = c.first;
        block.back() = c.last;
        EXPECT_EQ (AudioTuner::isSilent ((int) block.size(), block.data()), c.silent) << c.first << " ... " << c.last;
        EXPECT_EQ (AudioTuner::samplesToWakeWorker (c.silent),
                   c.silent ? AudioTuner::silentBlocksPerWake * AudioTuner::blockSize : AudioTuner::blockSize);
    }
}

TEST (TunerIntake, ADeviceWithoutAUsableRateAnalysesNothing)
{
    auto tuner = makeOfflineTuner (48000.0);
    tuner->setSampleRate (0.0);
    std::vector<float> block (4096, 0.3f);
    tuner->pushInputSamples (4096, block.data());
    tuner->processWaitingInput();
    EXPECT_EQ (tuner->sampleClock.get(), 0);
    EXPECT_EQ (tuner->getHistorySpanSeconds(), 0.0);   // a number a display can use

    tuner->setSampleRate (48000.0);
    feed (*tuner, zvtest::TestSignals::sine (440.0, 48000.0, 24000), 48000.0);
    EXPECT_NEAR (tuner->detectedNote.get(), 69.0, 0.01);

    // Points kept from before the device lost its rate cover no known time.
    tuner->setSampleRate (0.0);
    EXPECT_EQ (tuner->getHistorySpanSeconds(), 0.0);
}

TEST (TunerWorker, PagesCanPollEveryResultWhileTheWorkerRuns)
{
    const double rate = 48000.0;
    AudioTuner tuner (44100.0);
    tuner.setSampleRate (rate);
    tuner.pendingFrameSize = 2048;   // many frames per second
    tuner.prepared = false;

    const auto tone = join ({ harmonicTone (330.0, rate, 24000, { 0.3f, 0.2f }),
                              zvtest::TestSignals::silence (12000),
                              harmonicTone (440.0, rate, 24000, { 0.3f, 0.2f }) });
    std::vector<QuorAudio::TunerHistoryPoint> points;
    std::vector<QuorAudio::TunerHarmonic> harmonics;
    QuorAudio::TunerNoteEvent event;
    float sum = 0.0f;
    int drained = 0;

    for (int round = 0; round < 4; ++round)
        for (int pos = 0; pos + 512 <= tone.getNumSamples(); pos += 512)
        {
            while (tuner.getNumWaitingInputSamples() > 4096)
                std::this_thread::yield();
            tuner.pushInputSamples (512, tone.getReadPointer (0, pos));

            // What the pages do on their timers, here as often as possible.
            sum += (float) tuner.detectedNote.get() + tuner.brightness.get() + tuner.deviation.get();
            int count = 0;
            const float* spectrum = tuner.getSpectrum (count);
            sum += spectrum[count / 2];
            harmonics.clear();
            tuner.getHarmonics (harmonics);
            drained += tuner.readHistory (points, (pos & 1024) != 0);
            tuner.getNoteEvent (0, event);
            sum += tuner.hasStablePitch() ? 1.0f : 0.0f;
            if (pos % 8192 == 0)
                tuner.clearNoteEvents();
            if (pos % 16384 == 0)
                tuner.setNoteEventsEnabled (round % 2 == 0);
        }

    tuner.stopButlerThread();
    EXPECT_GT (drained, 100);
    EXPECT_TRUE (std::isfinite (sum));
}
