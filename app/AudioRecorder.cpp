/*
 * Records one mono take into a WAV file by passing audio from the device thread to a writer
 * thread. A start claims a new file, wraps it in a stream that notes failures, builds the threaded
 * writer and publishes it last through activeWriter; from then on device blocks hand one channel
 * to the writer's FIFO. Stopping runs the other way: clear activeWriter, wait for the running
 * block to end, then destroy the writer. Swapping the hosted chain uses the same wait. A failed
 * file write sets writeFailed and reaches onWriteFailed through an async update on the message
 * thread.
 */
#include "app/AudioRecorder.h"

#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace
{
/** Stands between the WAV writer and the file and notes a failed write or flush (a full disk, a
    file grown past its limit). The WAV writer rewrites its header when a write fails, so what
    reached the file stays readable. Writer thread. */
class FailureNotingStream final : public juce::OutputStream
{
public:
    FailureNotingStream (std::unique_ptr<juce::FileOutputStream> fileStream, std::function<void()> onFailure)
        : file (std::move (fileStream)), noteFailure (std::move (onFailure)) {}

    void flush() override
    {
        file->flush();
        // flush() returns nothing, so passing true leaves the decision to the file's own status.
        check (true);
    }

    bool setPosition (juce::int64 newPosition) override { return check (file->setPosition (newPosition)); }
    juce::int64 getPosition() override { return file->getPosition(); }
    bool write (const void* data, size_t numBytes) override { return check (file->write (data, numBytes)); }

private:
    bool check (bool succeeded)
    {
        // One full disk can bring many failures here; WriteFailureNotice::note passes on only the
        // first of a recording.
        if (! succeeded || file->getStatus().failed())
            noteFailure();

        return succeeded;
    }

    std::unique_ptr<juce::FileOutputStream> file;
    std::function<void()> noteFailure;
};

/** Creates the file only if nothing has that name yet, moving on to the next bracketed name
    while one is taken, so a recording never writes into a file that exists. */
bool claimFreshFile (juce::File& target)
{
    // Another program may take the name between the exists test and the open; the open then fails
    // with EEXIST and the next round picks a new name. The limit ends the loop if names keep being
    // refused.
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        if (target.exists())
            target = target.getNonexistentSibling();

        // O_EXCL makes the test for an existing file and its creation one step. The descriptor is
        // closed at once, and openFreshFile reopens the empty file as a stream.
        const int fd = ::open (target.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

        if (fd >= 0)
        {
            ::close (fd);
            return true;
        }

        // Another name would not cure other errors, such as a missing folder or no write
        // permission.
        if (errno != EEXIST)
            return false;
    }

    return false;
}

void clearOutputs (float* const* outputs, int numOutputs, int numSamples) noexcept
{
    if (outputs == nullptr)
        return;

    for (int i = 0; i < numOutputs; ++i)
        if (outputs[i] != nullptr)
            juce::FloatVectorOperations::clear (outputs[i], numSamples);
}
} // namespace

//==============================================================================
/** Feeds the live thumbnail from the writer thread and learns how far the writer has got. */
class AudioRecorder::ThumbnailFeed final : public juce::AudioFormatWriter::ThreadedWriter::IncomingDataReceiver
{
public:
    explicit ThumbnailFeed (juce::AudioThumbnail& t) : thumbnail (t) {}

    void reset (int numChannels, double sampleRate, juce::int64 totalSamplesInSource) override
    {
        // Restarts together with recordedSamples, since noteFifoFill subtracts one from the other.
        written.store (0);
        thumbnail.reset (numChannels, sampleRate, totalSamplesInSource);
    }

    void addBlock (juce::int64 sampleNumberInSource, const juce::AudioBuffer<float>& newData,
                   int startOffsetInBuffer, int numSamples) override
    {
        thumbnail.addBlock (sampleNumberInSource, newData, startOffsetInBuffer, numSamples);
        // The end of the block, not its start: a block of 512 at sample 1024 stores 1536. The
        // release store pairs with the acquire load in noteFifoFill.
        written.store (sampleNumberInSource + numSamples, std::memory_order_release);
    }

    std::atomic<juce::int64> written { 0 };

private:
    juce::AudioThumbnail& thumbnail;
};

/** Takes a failed write from the writer thread to the message thread, once per recording. */
class AudioRecorder::WriteFailureNotice final : public juce::AsyncUpdater
{
public:
    explicit WriteFailureNotice (AudioRecorder& r) : recorder (r) {}

    void note()
    {
        // The exchange lets one caller through, so repeated failures post a single update until
        // startRecording clears the flag.
        if (! recorder.writeFailed.exchange (true))
            triggerAsyncUpdate();
    }

    void handleAsyncUpdate() override { recorder.reportWriteFailure(); }

private:
    AudioRecorder& recorder;
};

/** Marks a device block as running, so the message thread knows when the pointers it has just
    cleared are no longer in use. */
class AudioRecorder::BlockScope
{
public:
    // Must be set before the block loads activeWriter or internalSound. Sequential consistency
    // then ensures that either the message thread sees the block running or the block sees the new
    // pointer.
    explicit BlockScope (AudioRecorder& r) noexcept : recorder (r) { recorder.blockRunning.store (true); }

    ~BlockScope()
    {
        // Counted before the flag drops, so a waiter sees the count move even if the next block
        // raises the flag again at once.
        recorder.blocksFinished.fetch_add (1);
        recorder.blockRunning.store (false);
    }

private:
    AudioRecorder& recorder;

    JUCE_DECLARE_NON_COPYABLE (BlockScope)
};

//==============================================================================
AudioRecorder::AudioRecorder()
    : thumbnailFeed (std::make_unique<ThumbnailFeed> (thumbnail)),
      writeFailureNotice (std::make_unique<WriteFailureNotice> (*this))
{
    formatManager.registerBasicFormats();
    writerThread.startThread();
}

AudioRecorder::~AudioRecorder()
{
    // Comes first because the threaded writer still needs writerThread, and its failure callback
    // uses this object.
    stopRecording();
    writeFailureNotice->cancelPendingUpdate();
    writerThread.stopThread (4000);
}

juce::URL AudioRecorder::startRecording (const juce::URL& folder, juce::String& fileName)
{
    // Runs before the checks below, so even a start that is refused ends the previous recording.
    stopRecording();
    const double rate = deviceSampleRate.load();

    if (rate <= 0.0)
        return refuse (StartProblem::noDevice);

    juce::File target;
    auto stream = openFreshFile (folder, fileName, target);

    if (stream == nullptr)
        return refuse (StartProblem::cannotCreateFile);

    // Cleared before the writer exists, because making the writer already writes the WAV header
    // and a failure there has to stay noted.
    writeFailed.store (false);
    auto writer = makeWriter (std::move (stream), rate);

    if (writer == nullptr)
    {
        // makeWriter has destroyed the stream by now, so the file is closed before it is deleted.
        target.deleteFile();   // the empty file this start created, nothing of the user's
        return refuse (StartProblem::cannotCreateWriter);
    }

    install (std::move (writer), target);
    fileName = target.getFileName();
    sendChangeMessage();
    return juce::URL (target);
}

void AudioRecorder::stopRecording()
{
    // The order matters: later blocks find no writer, the wait lets the current block finish with
    // the old one, and only then may the writer be destroyed below.
    activeWriter.store (nullptr);
    waitForBlockToLeave();

    if (threadedWriter == nullptr)
        return;

    threadedWriter.reset();   // writes out the FIFO and closes the file
    recordingInternalSound.store (false);
    // After the reset, because writing out the rest can itself fail and post a notice for a
    // recording that has ended. writeFailed stays set for hasWriteFailed.
    writeFailureNotice->cancelPendingUpdate();
    sendChangeMessage();
}

bool AudioRecorder::isRecording() const noexcept { return activeWriter.load() != nullptr; }
AudioRecorder::StartProblem AudioRecorder::getLastStartProblem() const noexcept { return lastStartProblem; }

void AudioRecorder::setInputChannel (int channel) noexcept { inputChannel.store (juce::jmax (0, channel)); }
int AudioRecorder::getInputChannel() const noexcept { return inputChannel.load(); }

void AudioRecorder::setInternalSoundCallback (juce::AudioIODeviceCallback* chain) noexcept
{
    internalSound.store (chain);
    waitForBlockToLeave();   // the old chain may go once this returns
}

juce::AudioIODeviceCallback* AudioRecorder::getInternalSoundCallback() const noexcept { return internalSound.load(); }

void AudioRecorder::setSource (Source s) noexcept { source.store (s); }
AudioRecorder::Source AudioRecorder::getSource() const noexcept { return source.load(); }
bool AudioRecorder::isRecordingInternalSound() const noexcept { return isRecording() && recordingInternalSound.load(); }

juce::File AudioRecorder::getFile() const { return file; }
juce::int64 AudioRecorder::getRecordedSampleCount() const noexcept { return recordedSamples.load(); }
double AudioRecorder::getDeviceSampleRate() const noexcept { return deviceSampleRate.load(); }
bool AudioRecorder::hasWriteFailed() const noexcept { return writeFailed.load(); }
juce::int64 AudioRecorder::getDroppedBlockCount() const noexcept { return droppedBlocks.load(); }
int AudioRecorder::getFifoHighWaterMark() const noexcept { return fifoHighWaterMark.load(); }
juce::AudioThumbnail& AudioRecorder::getThumbnail() noexcept { return thumbnail; }

//==============================================================================
std::unique_ptr<juce::OutputStream> AudioRecorder::openFreshFile (const juce::URL& folder, const juce::String& fileName,
                                                                   juce::File& target)
{
    if (! folder.isLocalFile() || fileName.isEmpty())
        return {};

    const auto dir = folder.getLocalFile();
    target = dir.getChildFile (fileName);

    // Refuses names that lead out of the folder or into a subfolder, such as "../x.wav" or
    // "sub/x.wav".
    if (target.getParentDirectory() != dir || ! claimFreshFile (target))
        return {};

    auto fileStream = std::make_unique<juce::FileOutputStream> (target, fileBufferBytes);

    if (fileStream->failedToOpen())
    {
        fileStream.reset();
        target.deleteFile();   // only the empty file claimFreshFile made
        return {};
    }

    return std::make_unique<FailureNotingStream> (std::move (fileStream), [this] { writeFailureNotice->note(); });
}

std::unique_ptr<AudioRecorder::ThreadedWriter> AudioRecorder::makeWriter (std::unique_ptr<juce::OutputStream> stream,
                                                                          double rate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 1, 16, {}, 0));

    // The stream is still owned by the unique_ptr here, so returning frees it and closes the file.
    if (writer == nullptr)
        return {};

    (void) stream.release();   // the WAV writer owns it now
    // The FIFO bridges slow disk writes: 32768 samples last about 0.68 seconds at 48000 Hz.
    auto threaded = std::make_unique<ThreadedWriter> (writer.release(), writerThread, fifoSamples);
    threaded->setFlushInterval (juce::roundToInt (rate));   // a killed program leaves up to a second unsaved
    threaded->setDataReceiver (thumbnailFeed.get());         // resets the thumbnail to 1 channel at the rate
    return threaded;
}

juce::URL AudioRecorder::refuse (StartProblem problem)
{
    lastStartProblem = problem;
    return {};
}

void AudioRecorder::install (std::unique_ptr<ThreadedWriter> writer, const juce::File& target)
{
    file = target;
    threadedWriter = std::move (writer);
    // Before the writer is published, or the first block's counts could be wiped. Stopping does
    // not reset them, so the last take's figures stay readable.
    resetCounters();
    recordingInternalSound.store (recordsInternalSound());
    lastStartProblem = StartProblem::none;
    activeWriter.store (threadedWriter.get());   // last: from here on the audio thread writes
}

void AudioRecorder::resetCounters() noexcept
{
    recordedSamples.store (0);
    droppedBlocks.store (0);
    fifoHighWaterMark.store (0);
}

bool AudioRecorder::recordsInternalSound() const noexcept
{
    switch (source.load())
    {
        case Source::input:          return false;
        case Source::internalSound:  return true;
        case Source::automatic:      break;
    }

    // Decided once, when the recording is installed: a chain set means its output is recorded,
    // otherwise the input.
    return internalSound.load() != nullptr;
}

void AudioRecorder::waitForBlockToLeave() const noexcept
{
    // A block that began before the pointer was cleared may still use it; any later one sees the new value.
    const auto finished = blocksFinished.load();

    // Watching the flag alone could miss the short gap between two blocks and wait on. A changed
    // count proves that the block in question has ended. With no block running this returns at
    // once.
    while (blockRunning.load() && blocksFinished.load() == finished)
        std::this_thread::yield();
}

void AudioRecorder::reportWriteFailure()
{
    // The update may arrive after the recording has ended or never started; the owner is told only
    // while one runs.
    if (isRecording() && onWriteFailed != nullptr)
        onWriteFailed();
}

//==============================================================================
void AudioRecorder::audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                                      int numOutputs, int numSamples,
                                                      const juce::AudioIODeviceCallbackContext& context)
{
    // Stays the first statement, so that both pointer loads below fall inside the marked block.
    const BlockScope scope (*this);
    // Loaded once, so the whole block agrees on whether a chain ran. The chain runs before the
    // hand-over because its output may be what is recorded.
    auto* chain = internalSound.load();

    if (chain != nullptr)
        chain->audioDeviceIOCallbackWithContext (inputs, numInputs, outputs, numOutputs, numSamples, context);

    if (auto* writer = activeWriter.load(); writer != nullptr && numSamples > 0)
        if (auto* channel = pickRecordedChannel (inputs, numInputs, outputs, numOutputs, chain != nullptr))
            handOver (*writer, channel, numSamples);

    if (chain == nullptr)
        clearOutputs (outputs, numOutputs, numSamples);
}

const float* AudioRecorder::pickRecordedChannel (const float* const* inputs, int numInputs, float* const* outputs,
                                                 int numOutputs, bool chainRan) const noexcept
{
    // Without a chain in this block there is nothing to take: the block is skipped and not counted
    // as dropped.
    if (recordingInternalSound.load (std::memory_order_relaxed))
        return chainRan && numOutputs > 0 && outputs != nullptr ? outputs[0] : nullptr;

    if (numInputs <= 0 || inputs == nullptr)
        return nullptr;

    // With 2 inputs, a chosen channel 3 becomes index 1. The count test above keeps the upper
    // limit from becoming -1.
    return inputs[juce::jlimit (0, numInputs - 1, inputChannel.load (std::memory_order_relaxed))];
}

void AudioRecorder::handOver (ThreadedWriter& writer, const float* channel, int numSamples) noexcept
{
    // The writer expects an array of channel pointers; for mono, the address of the one pointer
    // serves. A full FIFO refuses the whole block, so the take becomes shorter by its length.
    if (! writer.write (&channel, numSamples))
    {
        droppedBlocks.fetch_add (1, std::memory_order_relaxed);
        return;
    }

    // fetch_add returns the old total, hence the second addition.
    noteFifoFill (recordedSamples.fetch_add (numSamples, std::memory_order_relaxed) + numSamples);
}

void AudioRecorder::noteFifoFill (juce::int64 handedOver) noexcept
{
    // Samples handed over but not yet reported written: 4096 handed over and 3072 written give a
    // fill of 1024.
    const auto fill = (int) juce::jlimit ((juce::int64) 0, (juce::int64) fifoSamples,
                                          handedOver - thumbnailFeed->written.load (std::memory_order_acquire));

    if (fill > fifoHighWaterMark.load (std::memory_order_relaxed))
        fifoHighWaterMark.store (fill, std::memory_order_relaxed);
}

void AudioRecorder::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    deviceSampleRate.store (device != nullptr ? device->getCurrentSampleRate() : 0.0);

    if (auto* chain = internalSound.load())
        chain->audioDeviceAboutToStart (device);
}

void AudioRecorder::audioDeviceStopped()
{
    // A rate of 0 makes startRecording refuse until a device starts again.
    deviceSampleRate.store (0.0);

    if (auto* chain = internalSound.load())
        chain->audioDeviceStopped();
}
