/*
 * Runs a list of member callbacks inside one device callback. With a main callback, that one
 * renders into the device outputs and the members read the result; otherwise the members read the
 * device input. Members write into a shared scratch buffer, which reaches the outputs only without
 * a main callback and with listenOnly off. One lock guards the list, the main callback and
 * currentDevice, which tells whether a late joiner must be started at once.
 */
#include "app/AudioDeviceCallbackChain.h"

AudioDeviceCallbackChain::AudioDeviceCallbackChain() = default;

AudioDeviceCallbackChain::~AudioDeviceCallbackChain()
{
    const juce::ScopedLock sl (lock);
    callbacks.clear();
    mainCallback = nullptr;
}

void AudioDeviceCallbackChain::addCallback (juce::AudioIODeviceCallback* callback)
{
    const juce::ScopedLock sl (lock);

    // A repeated add stops here, so a member is neither called twice per block nor started a
    // second time.
    if (callback == nullptr || callbacks.contains (callback))
        return;

    callbacks.add (callback);

    if (currentDevice != nullptr)
        callback->audioDeviceAboutToStart (currentDevice);
}

void AudioDeviceCallbackChain::removeCallback (juce::AudioIODeviceCallback* callback)
{
    const juce::ScopedLock sl (lock);
    callbacks.removeFirstMatchingValue (callback);
}

void AudioDeviceCallbackChain::setMainCallback (juce::AudioIODeviceCallback* callback)
{
    const juce::ScopedLock sl (lock);
    mainCallback = callback;

    if (currentDevice != nullptr && callback != nullptr)
        callback->audioDeviceAboutToStart (currentDevice);
}

juce::AudioIODeviceCallback* AudioDeviceCallbackChain::getMainCallback() const
{
    const juce::ScopedLock sl (lock);
    return mainCallback;
}

int AudioDeviceCallbackChain::getNumCallbacks() const
{
    const juce::ScopedLock sl (lock);
    return callbacks.size();
}

juce::AudioIODeviceCallback* AudioDeviceCallbackChain::getCallback (int index) const
{
    const juce::ScopedLock sl (lock);
    // juce::Array returns a null pointer for an index out of range, so callers may get null.
    return callbacks[index];
}

bool AudioDeviceCallbackChain::contains (juce::AudioIODeviceCallback* callback) const
{
    const juce::ScopedLock sl (lock);
    return callbacks.contains (callback);
}

//==============================================================================
void AudioDeviceCallbackChain::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const juce::ScopedLock sl (lock);
    currentDevice = device;

    // The hook runs with the lock held, so blocks stay silent until it returns, and whatever it
    // sets is in place before the members start.
    if (device != nullptr && onDeviceAboutToStart)
        onDeviceAboutToStart (*device);

    // Sized here so that the first blocks find the scratch buffer ready.
    if (device != nullptr)
        sizeScratch (juce::jmax (2, device->getActiveInputChannels().countNumberOfSetBits(),
                                 device->getActiveOutputChannels().countNumberOfSetBits()),
                     juce::jmax (1, device->getCurrentBufferSizeSamples()));

    for (auto* c : callbacks)
        c->audioDeviceAboutToStart (device);
}

void AudioDeviceCallbackChain::audioDeviceStopped()
{
    const juce::ScopedLock sl (lock);

    for (auto* c : callbacks)
        c->audioDeviceStopped();

    // Cleared last; a callback added from now on waits for the next device start.
    currentDevice = nullptr;
}

void AudioDeviceCallbackChain::sizeScratch (int numChannels, int numSamples)
{
    // The last argument keeps the allocated memory when the new size fits in it, so a shorter
    // block does not allocate. Old samples are not cleared.
    if (scratchBuffer.getNumChannels() != numChannels || scratchBuffer.getNumSamples() != numSamples)
        scratchBuffer.setSize (numChannels, numSamples, false, false, true);
}

void AudioDeviceCallbackChain::audioDeviceIOCallbackWithContext (const float* const* inputChannelData,
                                                                 int numInputChannels,
                                                                 float* const* outputChannelData,
                                                                 int numOutputChannels,
                                                                 int numSamples,
                                                                 const juce::AudioIODeviceCallbackContext& context)
{
    auto clearOutputs = [&]
    {
        for (int ch = 0; ch < numOutputChannels; ++ch)
            if (outputChannelData[ch] != nullptr)
                juce::FloatVectorOperations::clear (outputChannelData[ch], numSamples);
    };

    const juce::ScopedTryLock tl (lock);

    // The lock test comes first, so the list is not read unless the lock is held.
    if (! tl.isLocked() || (callbacks.isEmpty() && mainCallback == nullptr))
    {
        clearOutputs();
        return;
    }

    // One input, two outputs and 512 samples give a 2 by 512 buffer.
    sizeScratch (juce::jmax (1, numInputChannels, numOutputChannels), numSamples);
    auto* const* scratch = scratchBuffer.getArrayOfWritePointers();

    if (mainCallback != nullptr)
    {
        mainCallback->audioDeviceIOCallbackWithContext (inputChannelData, numInputChannels,
                                                        outputChannelData, numOutputChannels,
                                                        numSamples, context);

        // The outputs serve as the members' input here, so the output channel count is passed for
        // both sides.
        for (auto* c : callbacks)
            c->audioDeviceIOCallbackWithContext (outputChannelData, numOutputChannels,
                                                 scratch, numOutputChannels, numSamples, context);
        return;
    }

    // Zeroed before the loop because members are added on top; in listen-only mode these zeros are
    // the final output.
    clearOutputs();

    for (auto* c : callbacks)
    {
        // Members share the same scratch, so each must fill all its output channels; samples left
        // by the previous member would otherwise be summed again.
        c->audioDeviceIOCallbackWithContext (inputChannelData, numInputChannels,
                                             scratch, numOutputChannels, numSamples, context);

        if (! listenOnly)
            for (int ch = 0; ch < numOutputChannels; ++ch)
                if (outputChannelData[ch] != nullptr)
                    juce::FloatVectorOperations::add (outputChannelData[ch], scratch[ch], numSamples);
    }
}
