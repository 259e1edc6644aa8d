#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

/** Records what a device callback hears into a WAV file. It is a member of the listening
    chain, so it hears the device input. The audio thread only try-locks and hands the block
    to a FIFO that a background thread writes out: it never waits, allocates or writes a file.
*/
class PracticeRecorder final : public juce::AudioIODeviceCallback
{
public:
    PracticeRecorder();
    ~PracticeRecorder() override;

    /** Starts a new 24-bit WAV file (an existing file is not replaced); false when it cannot be
        created or no device has started yet. Message thread. */
    bool start (const juce::File& file);
    /** Ends the recording and closes the file; the file and its length in seconds (an empty
        file when nothing was recording). Message thread. */
    juce::File stop (double* seconds = nullptr);

    bool isRecording() const noexcept { return active.load(); }
    /** The file being written, empty while idle. */
    const juce::File& getFile() const noexcept { return file; }
    double getSampleRate() const noexcept { return sampleRate; }

    void audioDeviceIOCallbackWithContext (const float* const* input, int numInputChannels, float* const* output,
                                           int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override {}

private:
    juce::TimeSliceThread writerThread { "Recorder" };
    juce::CriticalSection writerLock;
    std::unique_ptr<juce::AudioFormatWriter::ThreadedWriter> writer;   // writerLock
    std::atomic<bool> active { false };
    std::atomic<juce::int64> samplesWritten { 0 };
    juce::File file;
    double sampleRate = 0.0;
    int numChannels = 1;

    JUCE_DECLARE_NON_COPYABLE (PracticeRecorder)
};
