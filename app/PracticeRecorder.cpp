#include "app/PracticeRecorder.h"

PracticeRecorder::PracticeRecorder()
{
    writerThread.startThread();
}

PracticeRecorder::~PracticeRecorder()
{
    (void) stop();
    writerThread.stopThread (2000);
}

void PracticeRecorder::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    if (device == nullptr)
        return;

    sampleRate = device->getCurrentSampleRate();
    numChannels = juce::jlimit (1, 2, device->getActiveInputChannels().countNumberOfSetBits());
}

bool PracticeRecorder::start (const juce::File& target)
{
    (void) stop();

    if (sampleRate <= 0.0 || target.exists() || ! target.getParentDirectory().createDirectory())
        return false;

    std::unique_ptr<juce::OutputStream> stream (target.createOutputStream());

    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels,
                                                                      24, {}, 0));

    if (w == nullptr)
    {
        stream = nullptr;
        target.deleteFile();
        return false;
    }

    (void) stream.release();   // the writer owns it now
    auto threaded = std::make_unique<juce::AudioFormatWriter::ThreadedWriter> (w.release(), writerThread, 1 << 16);
    file = target;
    samplesWritten = 0;

    const juce::ScopedLock sl (writerLock);
    writer = std::move (threaded);
    active = true;
    return true;
}

juce::File PracticeRecorder::stop (double* seconds)
{
    std::unique_ptr<juce::AudioFormatWriter::ThreadedWriter> finished;

    {
        const juce::ScopedLock sl (writerLock);
        finished = std::move (writer);
        active = false;
    }

    // Deleting it writes out what is left in the FIFO and closes the file.
    const bool wasRecording = finished != nullptr;
    finished = nullptr;

    if (seconds != nullptr)
        *seconds = sampleRate > 0.0 ? (double) samplesWritten.load() / sampleRate : 0.0;

    auto result = wasRecording ? file : juce::File();
    file = juce::File();
    return result;
}

void PracticeRecorder::audioDeviceIOCallbackWithContext (const float* const* input, int numInputChannels,
                                                         float* const*, int, int numSamples,
                                                         const juce::AudioIODeviceCallbackContext&)
{
    if (! active.load (std::memory_order_relaxed) || numInputChannels <= 0)
        return;

    const juce::ScopedTryLock sl (writerLock);

    if (! sl.isLocked() || writer == nullptr)
        return;

    // A mono device feeds both channels of a stereo file.
    const float* channels[2] = { input[0], numInputChannels > 1 ? input[1] : input[0] };

    if (writer->write (channels, numSamples))
        samplesWritten.fetch_add (numSamples, std::memory_order_relaxed);
}
