#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>

/** Records what a device callback hears into a WAV file. The owner makes it a member of the
    listening chain while it records, so it hears the device input. The audio thread only
    copies each block into a lock-free FIFO; a background thread writes the FIFO out, so the
    audio thread never locks, allocates or touches the file.
*/
class PracticeRecorder final : public juce::AudioIODeviceCallback
{
public:
    PracticeRecorder();
    ~PracticeRecorder() override;

    /** Starts a new 24-bit WAV file (an existing file is never replaced) at the device's rate
        with one or two channels; false when it cannot be created. Message thread, while no
        device calls the recorder. */
    bool start (const juce::File& file, double sampleRate, int numChannels);
    /** Ends the recording: writes out what is left and closes the file. Returns the file and
        its length in seconds (an empty file when nothing was recording). Message thread, once
        no device calls the recorder any more. */
    juce::File stop (double* seconds = nullptr);

    bool isRecording() const noexcept { return active.load(); }
    /** The file being written, empty while idle. */
    const juce::File& getFile() const noexcept { return file; }

    void audioDeviceIOCallbackWithContext (const float* const* input, int numInputChannels, float* const* output,
                                           int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

private:
    class Drain;

    /** Moves what the FIFO holds into the file. Writer thread or message thread, under fileLock. */
    void drainFifo();

    static constexpr int fifoSize = 1 << 17;
    juce::AbstractFifo fifo { fifoSize };
    juce::AudioBuffer<float> fifoBuffer { 2, fifoSize };
    juce::TimeSliceThread writerThread { "Recorder" };
    std::unique_ptr<Drain> drain;
    juce::CriticalSection fileLock;                      // the writer thread and the message thread
    std::unique_ptr<juce::AudioFormatWriter> writer;     // fileLock
    std::atomic<bool> active { false };
    std::atomic<juce::int64> samplesTaken { 0 }, samplesDropped { 0 };
    juce::File file;
    double rate = 0.0;

    JUCE_DECLARE_NON_COPYABLE (PracticeRecorder)
};
