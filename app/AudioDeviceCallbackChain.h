#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>

/** One device callback that stands for a group of further callbacks.

    Listen-only (the default): the members hear the device input and their outputs are
    discarded, so the chain's own output is silence. Mixing (listenOnly cleared): the members'
    outputs are summed into the device outputs. With a main callback set, the main callback
    renders into the device outputs and the members hear that output instead of the input;
    their outputs are then discarded in both modes.

    The device thread only try-locks the chain: while the message thread holds the lock (adding,
    removing, reconfiguring) a block is silence and no member is called. Members and the main
    callback are not owned and must outlive their membership; once removeCallback returns, the
    removed member is not called again.
*/
class AudioDeviceCallbackChain final : public juce::AudioIODeviceCallback
{
public:
    AudioDeviceCallbackChain();
    ~AudioDeviceCallbackChain() override;

    /** Appends a member (nothing for null or a member); a running device's
        audioDeviceAboutToStart reaches it at once, under the lock. Message thread. */
    void addCallback (juce::AudioIODeviceCallback* callback);

    /** Removes a member, keeping the others' order; it is not told audioDeviceStopped. */
    void removeCallback (juce::AudioIODeviceCallback* callback);

    /** Sets (null clears) the main callback; a running device's audioDeviceAboutToStart
        reaches a new one at once. */
    void setMainCallback (juce::AudioIODeviceCallback* callback);

    juce::AudioIODeviceCallback* getMainCallback() const;
    int getNumCallbacks() const;
    juce::AudioIODeviceCallback* getCallback (int index) const;
    bool contains (juce::AudioIODeviceCallback* callback) const;

    /** Set once by the owner right after construction. */
    bool listenOnly = true;

    /** Told of every device start, before the members and the main callback, on the thread
        that starts the device: the host's restarts and those of the settings window alike.
        Set before the chain is registered with a device. */
    std::function<void (juce::AudioIODevice&)> onDeviceAboutToStart;

    /** The lock the device thread try-locks; the owner may hold it to change a member's
        settings without the block seeing half of them. */
    juce::CriticalSection& getLock() noexcept  { return lock; }

    //==============================================================================
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels,
                                           int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

private:
    void sizeScratch (int numChannels, int numSamples);

    juce::Array<juce::AudioIODeviceCallback*> callbacks;
    juce::AudioIODeviceCallback* mainCallback = nullptr;
    juce::CriticalSection lock;
    juce::AudioBuffer<float> scratchBuffer;
    juce::AudioIODevice* currentDevice = nullptr;

    JUCE_DECLARE_NON_COPYABLE (AudioDeviceCallbackChain)
};
