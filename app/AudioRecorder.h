#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>
#include <functional>
#include <memory>

/** Records a practice take into a mono 16-bit WAV file while the audio device runs: the device
    input (the microphone) or the program's own sound.

    The recorder is a device callback. It can host the program's mixing chain, which it runs
    first in every block, so that the chain's output can be recorded without the chain moving
    among the device callbacks. The audio thread only hands each block to a threaded writer's
    FIFO; the recorder's own thread writes the file and feeds the live thumbnail. The audio
    thread takes no lock of ours and never waits for the message thread: the active writer and
    the hosted chain are atomic pointers, and the message thread waits for a running block to
    leave before it lets go of either.
*/
class AudioRecorder final : public juce::AudioIODeviceCallback, public juce::ChangeBroadcaster
{
public:
    AudioRecorder();              // basic formats registered, thumbnail cache of 10, 512 samples per thumbnail
    ~AudioRecorder() override;    // stops a recording, stops the writer thread

    /** Starts a new recording in the folder (a local folder URL); fileName is the wanted name and gets the
        name actually used written back. A taken name gets the next bracketed one ("x(2).wav",
        juce::File::getNonexistentSibling): an existing file is never deleted. Stops a running recording
        first. Returns the URL of the file being written, or an empty URL when nothing records (no device
        running, the file cannot be created, the writer cannot be made; see getLastStartProblem). Sends a
        change message when a recording starts. Message thread. */
    juce::URL startRecording (const juce::URL& folder, juce::String& fileName);
    /** Ends the recording: the file is complete and closed when this returns. Sends a change message
        when a recording ran. Safe to call when nothing records. Message thread. */
    void stopRecording();
    /** A recording runs (an active writer is installed). Any thread. */
    bool isRecording() const noexcept;

    enum class StartProblem { none, noDevice, cannotCreateFile, cannotCreateWriter };
    /** Why the last startRecording records nothing (none after a start that records). */
    StartProblem getLastStartProblem() const noexcept;

    /** The device input channel a microphone recording takes; clamped to the device's inputs in each
        block (0 when it has none). Any thread. */
    void setInputChannel (int channel) noexcept;
    int getInputChannel() const noexcept;

    /** The program's mixing chain, which the recorder hosts: while set, each block first runs it with the
        same arguments and its output stays in the device outputs (heard). The owner sets it once when it
        builds its chains (and again when it rebuilds them), never while a recording runs; the recorder
        then stands in the chain's place among the device callbacks, so the chain never has to move and
        keeps its place in the block's order. Null: the recorder clears its outputs (it adds silence).
        Also forwards audioDeviceAboutToStart / audioDeviceStopped to the chain while set. */
    void setInternalSoundCallback (juce::AudioIODeviceCallback* chain) noexcept;
    juce::AudioIODeviceCallback* getInternalSoundCallback() const noexcept;

    /** What a recording takes: automatic (the chain's output when a chain is set, else the input),
        always the input, or always the chain's first output channel (the left channel). Set before
        startRecording; a running recording keeps the source it started with. Message thread. */
    enum class Source { automatic, input, internalSound };
    void setSource (Source) noexcept;
    Source getSource() const noexcept;
    /** A recording runs and takes the chain's output. */
    bool isRecordingInternalSound() const noexcept;

    /** The file being written, or the last one written (empty before the first recording). */
    juce::File getFile() const;
    /** Samples handed to the writer since this recording started. */
    juce::int64 getRecordedSampleCount() const noexcept;
    /** The running device's rate, 0 while no device runs. */
    double getDeviceSampleRate() const noexcept;

    /** Set when the running recording's file writes failed (disk full, file too large): what was written
        stays a valid WAV. The recorder then calls onWriteFailed once on the message thread; its owner ends
        the recording there. */
    bool hasWriteFailed() const noexcept;
    std::function<void()> onWriteFailed;

    /** Blocks refused because the writer's FIFO was full, and the FIFO's highest fill in samples, of the
        running (or last) recording. */
    juce::int64 getDroppedBlockCount() const noexcept;
    int getFifoHighWaterMark() const noexcept;

    /** The live waveform of the running (or last) recording; the recordings views draw it. */
    juce::AudioThumbnail& getThumbnail() noexcept;

    // juce::AudioIODeviceCallback
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                           int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override;
    void audioDeviceStopped() override;

    /** The writer thread, so a test or a soak run can look at its CPU time. */
    juce::TimeSliceThread& getWriterThread() noexcept { return writerThread; }

private:
    class ThumbnailFeed;
    class WriteFailureNotice;
    class BlockScope;
    using ThreadedWriter = juce::AudioFormatWriter::ThreadedWriter;

    std::unique_ptr<juce::OutputStream> openFreshFile (const juce::URL& folder, const juce::String& fileName,
                                                       juce::File& target);
    std::unique_ptr<ThreadedWriter> makeWriter (std::unique_ptr<juce::OutputStream> stream, double rate);
    juce::URL refuse (StartProblem);
    void install (std::unique_ptr<ThreadedWriter>, const juce::File& target);
    void resetCounters() noexcept;
    bool recordsInternalSound() const noexcept;
    void waitForBlockToLeave() const noexcept;
    const float* pickRecordedChannel (const float* const* inputs, int numInputs, float* const* outputs,
                                      int numOutputs, bool chainRan) const noexcept;
    void handOver (ThreadedWriter& writer, const float* channel, int numSamples) noexcept;
    void noteFifoFill (juce::int64 handedOver) noexcept;
    void reportWriteFailure();

    juce::AudioFormatManager formatManager;
    juce::AudioThumbnailCache thumbnailCache { 10 };
    juce::AudioThumbnail thumbnail { 512, formatManager, thumbnailCache };
    juce::TimeSliceThread writerThread { "Audio Recorder Thread" };
    std::unique_ptr<ThumbnailFeed> thumbnailFeed;
    std::unique_ptr<WriteFailureNotice> writeFailureNotice;
    std::unique_ptr<ThreadedWriter> threadedWriter;            // message thread

    std::atomic<ThreadedWriter*> activeWriter { nullptr };     // what the audio thread writes to
    std::atomic<juce::AudioIODeviceCallback*> internalSound { nullptr };
    std::atomic<bool> blockRunning { false };                  // seq_cst, against activeWriter / internalSound
    std::atomic<juce::uint64> blocksFinished { 0 };

    std::atomic<double> deviceSampleRate { 0.0 };
    std::atomic<int> inputChannel { 0 };
    std::atomic<Source> source { Source::automatic };
    std::atomic<bool> recordingInternalSound { false };
    std::atomic<juce::int64> recordedSamples { 0 }, droppedBlocks { 0 };
    std::atomic<int> fifoHighWaterMark { 0 };
    std::atomic<bool> writeFailed { false };
    StartProblem lastStartProblem = StartProblem::none;        // message thread
    juce::File file;                                            // message thread

    static constexpr int fifoSamples = 32768;
    static constexpr int fileBufferBytes = 32768;

    JUCE_DECLARE_NON_COPYABLE (AudioRecorder)
};
