#include "audio/pitch/tuner/AudioTuner.h"

#include "audio/pitch/tuner/ButlerThread.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QuorAudio
{

AudioTuner::AudioTuner (double initialSampleRate)
    : sampleRate (initialSampleRate)
{
    keyMaximaPositions.resize ((size_t) maxFrameSize / 2);
    publishedSpectrum = std::make_unique<std::atomic<float>[]> ((size_t) maxFrameSize / 2);
    for (int i = 0; i < maxFrameSize / 2; ++i)
        publishedSpectrum[(size_t) i].store (0.0f, std::memory_order_relaxed);
    noteRecords.reserve (64);
    resetHarmonicEnergy();

    // Every transform size a frame (or its zero-padded double) can take is planned here,
    // on the constructing thread, so that preparing the analysis never plans.
    for (int size = 1; size <= 2 * maxFrameSize; size <<= 1)
        transforms.push_back (size >= 4 ? std::make_unique<RealFft> (size) : nullptr);

    frameSize = 4096;
    prepareAnalysis();
    prepared.store (true);
    startButlerThread();
}

AudioTuner::~AudioTuner()
{
    stopButlerThread();
}

//==============================================================================
void AudioTuner::audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                                   float* const* outputChannelData, int numOutputChannels,
                                                   int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    const int channel = std::min (inputChannel.get(), numInputChannels - 1);
    if (channel < 0 || inputChannelData == nullptr)
        return;

    if (inputChannelData[channel] != nullptr)
        pushInputSamples (numSamples, inputChannelData[channel]);

    // The tuner never sounds; its chain discards the outputs, but they must not hold noise.
    for (int ch = 0; ch < numOutputChannels; ++ch)
        if (outputChannelData[ch] != nullptr)
            juce::FloatVectorOperations::clear (outputChannelData[ch], numSamples);
}

void AudioTuner::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    if (device != nullptr)
        setSampleRate (device->getCurrentSampleRate());
}

void AudioTuner::audioDeviceStopped()
{
}

void AudioTuner::setSampleRate (double rate)
{
    if (rate != sampleRate.get())
    {
        sampleRate = rate;
        prepared.store (false, std::memory_order_release);
    }
}

void AudioTuner::pushInputSamples (int n, const float* samples) noexcept
{
    if (n <= 0)
        return;

    const auto free = inputRing.getFreeSpace();
    if (n >= free)
        return;   // the whole block is dropped; at least one slot always stays free

    const auto start = inputRing.getWriteCount();
    const auto mask = (std::uint32_t) inputRing.getMask();
    const auto first = (int) (start & mask);
    const int firstPart = std::min (n, inputRingCapacity - first);
    std::memcpy (&inputRing.slot (start), samples, sizeof (float) * (size_t) firstPart);
    if (firstPart < n)
        std::memcpy (&inputRing.slot (0), samples + firstPart, sizeof (float) * (size_t) (n - firstPart));

    inputRing.advanceWrite ((std::uint32_t) n);
    inputSampleCount.store (inputSampleCount.load (std::memory_order_relaxed) + n, std::memory_order_release);

    soundSinceLastWake = soundSinceLastWake || ! isSilent (n, samples);
    wakeWorkerIfABatchWaits();
}

bool AudioTuner::isSilent (int n, const float* samples) noexcept
{
    const auto range = juce::FloatVectorOperations::findMinAndMax (samples, n);
    return range.getStart() == 0.0f && range.getEnd() == 0.0f;
}

int AudioTuner::samplesToWakeWorker (bool silent) noexcept
{
    return silent ? silentBlocksPerWake * blockSize : blockSize;
}

void AudioTuner::wakeWorkerIfABatchWaits() noexcept
{
    // The semaphore's release is an atomic add and, for a sleeping worker, a futex wake: no
    // lock. Only the call that finds the worker asleep releases, so posts never pile up.
    if (inputRing.getNumReady() >= samplesToWakeWorker (! soundSinceLastWake) && workerAsleep.exchange (false))
    {
        soundSinceLastWake = false;
        inputArrived.release();
    }
}

//==============================================================================
bool AudioTuner::startButlerThread()
{
    stopButlerThread();
    stopRequested.store (false);
    butlerThread = std::make_unique<ButlerThread> (*this);
    butlerThread->startThread (juce::Thread::Priority::highest);
    return true;
}

bool AudioTuner::stopButlerThread()
{
    stopRequested.store (true);
    inputArrived.release();

    if (butlerThread != nullptr)
    {
        // The worker checks stopRequested after every block and after every wake-up, so it
        // ends promptly; it is never killed (a killed thread could hold the allocator).
        butlerThread->signalThreadShouldExit();
        butlerThread->waitForThreadToExit (-1);
        butlerThread.reset();
    }
    return true;
}

bool AudioTuner::isButlerThreadRunning() const noexcept
{
    return butlerThread != nullptr;
}

void AudioTuner::runWorker()
{
    bool moreWaiting = false;

    while (! stopRequested.load())
    {
        if (! moreWaiting)
            sleepUntilInputArrives();
        if (stopRequested.load())
            break;

        moreWaiting = analyseWaitingBlocks (true);
    }
}

void AudioTuner::sleepUntilInputArrives()
{
    // Asleep is announced before the last look at the ring: a block completed after the look
    // finds the flag set and wakes the worker, one completed before it is seen by the look.
    workerAsleep.store (true);
    if (inputRing.getNumReady() < blockSize && ! stopRequested.load())
        inputArrived.acquire();
    workerAsleep.store (false);
}

bool AudioTuner::processWaitingInput() noexcept
{
    return analyseWaitingBlocks (false);
}

bool AudioTuner::analyseWaitingBlocks (bool endOnStopRequest) noexcept
{
    int available = inputRing.getNumReady();
    while (available >= blockSize && ! (endOnStopRequest && stopRequested.load (std::memory_order_relaxed)))
    {
        const auto start = inputRing.getReadCount();
        const auto first = (int) (start & (std::uint32_t) inputRing.getMask());
        const int firstPart = std::min (blockSize, inputRingCapacity - first);
        std::memcpy (workerBlock.data(), &inputRing.slot (start), sizeof (float) * (size_t) firstPart);
        if (firstPart < blockSize)
            std::memcpy (workerBlock.data() + firstPart, &inputRing.slot (0),
                         sizeof (float) * (size_t) (blockSize - firstPart));
        inputRing.advanceRead ((std::uint32_t) blockSize);

        analyseBlock (blockSize, workerBlock.data());
        available -= blockSize;
    }
    return inputRing.getNumReady() >= blockSize;
}

//==============================================================================
bool AudioTuner::setFrameSize (int size)
{
    if (size > maxFrameSize)
        return false;

    pendingFrameSize = nextPowerOfTwo (size);
    prepared.store (false, std::memory_order_release);
    return true;
}

int AudioTuner::nextPowerOfTwo (int n) noexcept
{
    if (n <= 0)
        return 0;
    int p = 1;
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

void AudioTuner::setNoteEventsEnabled (bool enabled)
{
    noteEventsEnabled = enabled;
    eventStateResetRequested.store (true, std::memory_order_release);
}

void AudioTuner::clearNoteEvents()
{
    // The read count is the reader's own; the note in progress is forgotten by the worker.
    noteEventRing.consumeAll();
    eventStateResetRequested.store (true, std::memory_order_release);
}

bool AudioTuner::getNoteEvent (int index, TunerNoteEvent& out) const noexcept
{
    if (index >= 0 && index < noteEventRing.getNumReady()
        && noteEventRing.read (noteEventRing.firstUnread() + (std::uint32_t) index, out))
        return true;

    out.startNote = 0.0f;
    out.endNote = 0.0f;
    return false;
}

double AudioTuner::getSampleRate() const
{
    return sampleRate.get();
}

} // namespace QuorAudio
