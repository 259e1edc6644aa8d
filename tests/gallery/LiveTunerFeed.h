#pragma once

// A live tuner as the engine runs it, installed as the application's live tuner and fed
// generated audio together with the displays that listen after it. Shared by the analysis
// plots' gallery, tests and benchmarks.

#include "app/AppState.h"
#include "audio/pitch/tuner/AudioTuner.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace livetuner
{

/** The engine's live tuner set-up (an 8,192-sample frame analysed every 2,048 samples, the
    spectrum up to 10 kHz) with its worker stopped so that the feeding thread analyses; it is
    the application's live tuner for as long as the feed lives. Each block goes to the tuner,
    then to every listener (as the listening chain calls its members), and is analysed before
    the next block, as a worker that keeps up would. */
class LiveFeed
{
public:
    explicit LiveFeed (double rate = 48000.0, int frameSize = 8192, int hopsPerFrame = 4)
        : tuner (std::make_unique<QuorAudio::AudioTuner> (rate)), deviceRate (rate)
    {
        tuner->stopButlerThread();
        tuner->setSampleRate (rate);
        tuner->pendingFrameSize = frameSize;
        tuner->hopsPerFrame = hopsPerFrame;
        tuner->prepared = false;
        tuner->maxFrequency = 10000.0f;
        tuner->levelMarginDb = 2.0f;
        tuner->heldLevelMarginDb = 1.0f;

        auto& state = *AppState::getInstance();
        previous = state.liveTuner;
        state.liveTuner = tuner.get();
    }

    ~LiveFeed()
    {
        AppState::getInstance()->liveTuner = previous;
    }

    LiveFeed (const LiveFeed&) = delete;
    LiveFeed& operator= (const LiveFeed&) = delete;

    QuorAudio::AudioTuner& getTuner() noexcept  { return *tuner; }
    double getRate() const noexcept             { return deviceRate; }

    /** Samples fed so far. */
    std::int64_t getSamplesFed() const noexcept  { return fed; }

    /** Runs the signal's first channel through the tuner and the listeners in blocks of
        blockSize. The listeners' outputs are discarded. */
    void feed (const juce::AudioBuffer<float>& signal, std::initializer_list<juce::AudioIODeviceCallback*> listeners = {},
               int blockSize = 256)
    {
        juce::AudioBuffer<float> out (2, blockSize);
        const juce::AudioIODeviceCallbackContext context {};

        for (int first = 0; first < signal.getNumSamples(); first += blockSize)
        {
            const int n = std::min (blockSize, signal.getNumSamples() - first);
            const float* in[] = { signal.getReadPointer (0, first) };
            float* outs[] = { out.getWritePointer (0), out.getWritePointer (1) };
            tuner->audioDeviceIOCallbackWithContext (in, 1, outs, 2, n, context);
            tuner->processWaitingInput();
            for (auto* listener : listeners)
                listener->audioDeviceIOCallbackWithContext (in, 1, outs, 2, n, context);
        }

        fed += signal.getNumSamples();
    }

private:
    std::unique_ptr<QuorAudio::AudioTuner> tuner;
    QuorAudio::AudioTuner* previous = nullptr;
    double deviceRate;
    std::int64_t fed = 0;
};

} // namespace livetuner
