#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <functional>

/** The input monitor: plays one device input channel back to the outputs with the monitor's
    gain and pan, ramping over one block whenever either changes. Before that, every block,
    it runs the tempo-session clock sync so that the metronome, rendered later in the same
    block, sees it.

    The message thread writes the targets (relaxed floats); the audio thread keeps the gains
    it last applied. Pan 0 is full left, 0.5 the centre at -3 dB on both sides, 1 full right.

    The copy of the input is sized when the device starts, for the block size the device runs
    at; a longer block than announced is monitored in pieces, so the audio thread never
    allocates.
*/
class ActionBridgePassthroughCallback final : public juce::AudioIODeviceCallback
{
public:
    ActionBridgePassthroughCallback();
    ~ActionBridgePassthroughCallback() override;

    std::atomic<float> targetGain { 1.0f };
    std::atomic<float> targetPan { 1.0f };

    /** Called first in every block with the host time in seconds (negative when the device
        gives none) and the block length; empty while no tempo session exists. */
    std::function<void (double hostSeconds, int numSamples)> clockSync;

    /** The gains of pan p and gain g on a stereo output. */
    static float leftGain (float pan, float gain) noexcept;
    static float rightGain (float pan, float gain) noexcept;

    float getCurrentGain() const noexcept  { return currentGain; }
    float getCurrentPan() const noexcept   { return currentPan; }

    //==============================================================================
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels,
                                           int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    /** Sizes the copy of the input for the device's current block size (message thread). */
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override {}

private:
    juce::AudioBuffer<float> monitorBuffer;
    float currentGain = 0.0f;
    float currentPan = 0.0f;
    const int monitorChannel = 0;

    JUCE_DECLARE_NON_COPYABLE (ActionBridgePassthroughCallback)
};
