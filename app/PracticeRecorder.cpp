/*
 * Passes audio from the device callback through a ring buffer to a WAV writer. The callback fills
 * the FIFO while active is set, and the drain client empties it on the writer thread. start() and
 * stop() swap the writer under fileLock, the lock each drain also holds, and a null writer means
 * there is nothing to drain to.
 */
#include "app/PracticeRecorder.h"

/** Wakes on the writer thread every few milliseconds and writes out the FIFO. */
class PracticeRecorder::Drain final : public juce::TimeSliceClient
{
public:
    explicit Drain (PracticeRecorder& r) : recorder (r) {}

    int useTimeSlice() override
    {
        const juce::ScopedLock sl (recorder.fileLock);
        recorder.drainFifo();
        // Milliseconds until the next call. At 48000 Hz the 131072-sample FIFO holds about 2.7
        // seconds, so many slices can be missed before blocks are dropped.
        return 20;
    }

private:
    PracticeRecorder& recorder;
};

PracticeRecorder::PracticeRecorder() : drain (std::make_unique<Drain> (*this))
{
    writerThread.addTimeSliceClient (drain.get());
    writerThread.startThread();
}

PracticeRecorder::~PracticeRecorder()
{
    (void) stop();
    // The client goes before the members it refers to are destroyed.
    writerThread.removeTimeSliceClient (drain.get());
    writerThread.stopThread (2000);
}

bool PracticeRecorder::start (const juce::File& target, double sampleRate, int numChannels)
{
    (void) stop();

    if (sampleRate <= 0.0 || target.exists() || ! target.getParentDirectory().createDirectory())
        return false;

    std::unique_ptr<juce::OutputStream> stream (target.createOutputStream());

    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (stream.get(), sampleRate,
                                                                      (unsigned int) juce::jlimit (1, 2, numChannels), 24, {}, 0));

    if (w == nullptr)
    {
        // Closes the file first, as Windows cannot delete one that is still open.
        stream = nullptr;
        target.deleteFile();
        return false;
    }

    (void) stream.release();   // the writer owns it now
    file = target;
    rate = sampleRate;
    samplesTaken = 0;
    samplesDropped = 0;
    // The writer is still null here, so the writer thread returns from drainFifo() without
    // touching the FIFO during the reset.
    fifo.reset();

    {
        const juce::ScopedLock sl (fileLock);
        writer = std::move (w);
    }

    // Set last, so the callback takes no samples before the FIFO and counters are reset.
    active = true;
    return true;
}

juce::File PracticeRecorder::stop (double* seconds)
{
    // Cleared before the last drain, so later callbacks add nothing behind it.
    const bool wasRecording = active.exchange (false);
    std::unique_ptr<juce::AudioFormatWriter> finished;

    {
        const juce::ScopedLock sl (fileLock);
        drainFifo();
        finished = std::move (writer);
    }

    finished = nullptr;   // closes the file

    if (seconds != nullptr)
        *seconds = rate > 0.0 ? (double) samplesTaken.load() / rate : 0.0;

    auto result = wasRecording ? file : juce::File();
    file = juce::File();
    return result;
}

void PracticeRecorder::drainFifo()
{
    if (writer == nullptr)
        return;

    // The scope frees the space it read when it ends, after both blocks are written, so the
    // callback cannot overwrite samples still being read.
    const auto scope = fifo.read (fifo.getNumReady());
    const int channels = (int) writer->getNumChannels();

    auto writeBlock = [&] (int start, int size)
    {
        if (size <= 0)
            return;

        const float* data[2] = { fifoBuffer.getReadPointer (0, start), fifoBuffer.getReadPointer (channels > 1 ? 1 : 0, start) };
        (void) writer->writeFromFloatArrays (data, channels, size);
    };

    writeBlock (scope.startIndex1, scope.blockSize1);
    writeBlock (scope.startIndex2, scope.blockSize2);
}

void PracticeRecorder::audioDeviceIOCallbackWithContext (const float* const* input, int numInputChannels,
                                                         float* const*, int, int numSamples,
                                                         const juce::AudioIODeviceCallbackContext&)
{
    if (! active.load (std::memory_order_acquire) || numInputChannels <= 0 || numSamples <= 0)
        return;

    // A full FIFO (the disk fell behind) loses the block rather than wait.
    if (fifo.getFreeSpace() < numSamples)
    {
        samplesDropped.fetch_add (numSamples, std::memory_order_relaxed);
        return;
    }

    // A write may wrap round the end: 512 samples from index 131000 become 72 there and 440 at
    // index 0, the latter read from input offset 72.
    const auto scope = fifo.write (numSamples);
    const float* left = input[0];
    const float* right = numInputChannels > 1 ? input[1] : input[0];   // a mono device feeds both channels

    auto copy = [&] (int start, int size, int offset)
    {
        if (size <= 0)
            return;

        fifoBuffer.copyFrom (0, start, left + offset, size);
        fifoBuffer.copyFrom (1, start, right + offset, size);
    };

    copy (scope.startIndex1, scope.blockSize1, 0);
    copy (scope.startIndex2, scope.blockSize2, scope.blockSize1);
    samplesTaken.fetch_add (numSamples, std::memory_order_relaxed);
}
