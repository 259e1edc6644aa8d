#pragma once

#include "support/BlockSizes.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>

namespace zvtest
{

/** How an offline render runs: the device's sample rate and channel counts and the block
    sizes it hands out. maxBlockSize is what prepareToPlay / audioDeviceAboutToStart are told
    (at least the largest block of the sequence). */
struct RenderSpec
{
    double sampleRate = 48000.0;
    int numInputChannels = 1;
    int numOutputChannels = 2;
    BlockSizes blocks = BlockSizes::regular (512);
    int maxBlockSize = 0;      // 0: the sequence's own maximum
    float outputFill = 0.0f;   // what output buffers hold before each callback
};

/** Called before each block with the block's first frame and its size; a test can change
    engine settings there as a real message thread would between blocks. */
using BlockObserver = std::function<void (int firstFrame, int numFrames)>;

/** A stand-in audio device that only reports the rate, block size and channels of a render,
    so callbacks can be started and stopped without hardware. */
class OfflineAudioDevice final : public juce::AudioIODevice
{
public:
    explicit OfflineAudioDevice (const RenderSpec& spec);

    juce::StringArray getOutputChannelNames() override;
    juce::StringArray getInputChannelNames() override;
    juce::Array<double> getAvailableSampleRates() override;
    juce::Array<int> getAvailableBufferSizes() override;
    int getDefaultBufferSize() override;
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override;
    void close() override;
    bool isOpen() override;
    void start (juce::AudioIODeviceCallback*) override;
    void stop() override;
    bool isPlaying() override;
    juce::String getLastError() override;
    int getCurrentBufferSizeSamples() override;
    double getCurrentSampleRate() override;
    int getCurrentBitDepth() override;
    juce::BigInteger getActiveOutputChannels() const override;
    juce::BigInteger getActiveInputChannels() const override;
    int getOutputLatencyInSamples() override;
    int getInputLatencyInSamples() override;

private:
    RenderSpec spec;
};

/** Drives an audio callback or audio source block by block, offline, and captures its output.

    The input buffer (any channel count; missing channels read as silence, frames past its end
    too) is handed to the code under test block by block, exactly as a device would.
*/
class OfflineAudioRig
{
public:
    /** Starts the callback on an offline device, renders numFrames frames, stops it, and
        returns the output channels. */
    static juce::AudioBuffer<float> render (juce::AudioIODeviceCallback& callback,
                                            const juce::AudioBuffer<float>& input,
                                            int numFrames, RenderSpec spec = {},
                                            const BlockObserver& beforeBlock = {});

    /** Renders without starting or stopping: for callbacks a test has already started, or
        to continue a render in pieces. */
    static juce::AudioBuffer<float> renderBlocks (juce::AudioIODeviceCallback& callback,
                                                  const juce::AudioBuffer<float>& input,
                                                  int numFrames, RenderSpec& spec,
                                                  const BlockObserver& beforeBlock = {});

    /** Prepares the source, renders numFrames frames (the input, if any, is placed in the
        buffer first, as a source in a chain receives it), releases it and returns the output. */
    static juce::AudioBuffer<float> render (juce::AudioSource& source,
                                            const juce::AudioBuffer<float>* input,
                                            int numFrames, RenderSpec spec = {},
                                            const BlockObserver& beforeBlock = {});
};

} // namespace zvtest
