/*
 * Builds each audio block in layers: silence, optional noise from a table filled in advance, then
 * the end chime. The metronome and drone sequencer follow in the same callback, and either may be
 * absent without losing those layers. At the end of an exercise the callback only requests the
 * metronome's stop.
 */
#include "app/ActionBridgeUtilityCallback.h"

#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/exercises/DroneSequencer.h"

ActionBridgeUtilityCallback::ActionBridgeUtilityCallback (AppState& state)
    : appState (state), noiseTable ((size_t) noiseTableSize)
{
    // nextFloat() runs from 0 to just under 1, so the table is centred on zero: at a gain of 0.2
    // the noise stays within -0.1 to 0.1.
    juce::Random random;   // seeded from the clock
    for (auto& v : noiseTable)
        v = random.nextFloat() - 0.5f;
}

ActionBridgeUtilityCallback::~ActionBridgeUtilityCallback() = default;

void ActionBridgeUtilityCallback::getNextAudioBlock (const juce::AudioSourceChannelInfo& info)
{
    // Must come first: the noise below is added to what the buffer holds.
    info.clearActiveBufferRegion();
    auto* buffer = info.buffer;

    if (noiseEnabled.load (std::memory_order_relaxed) != 0 && buffer != nullptr && buffer->getNumChannels() > 0)
    {
        const float gain = noiseGain.load (std::memory_order_relaxed);
        float* left = buffer->getWritePointer (0, info.startSample);
        float* right = buffer->getNumChannels() > 1 ? buffer->getWritePointer (1, info.startSample) : nullptr;

        for (int i = 0; i < info.numSamples; ++i)
        {
            const float x = gain * noiseTable[(size_t) noisePosition];
            left[i] += x;
            if (right != nullptr)
                right[i] += x;
            // The position outlives the block, so the next one continues the noise where this one
            // ended.
            noisePosition = (noisePosition + 1) & noiseMask;
        }
    }

    // Sits before the early returns, so the chime needs no metronome.
    if (buffer != nullptr && buffer->getNumChannels() > 0)
        endChime.addTo (buffer->getWritePointer (0, info.startSample),
                        buffer->getNumChannels() > 1 ? buffer->getWritePointer (1, info.startSample) : nullptr,
                        info.numSamples);

    auto* metronome = appState.metronome;

    if (metronome == nullptr)
        return;

    // The run's start (or stop) is taken over before the drone sequencer looks at it.
    if (startRequest.load (std::memory_order_acquire) != 0)
        startRequest.exchange (0, std::memory_order_acq_rel);

    metronome->followRunRequest();

    auto* drones = appState.droneSequencer;

    if (drones == nullptr)
        return;

    // Called even when stopped or inactive, with false as the second argument.
    drones->processBlock (*metronome, metronome->running && drones->active,
                          droneTones.getCallbacks(), info.numSamples);

    // One stop request at the end of an exercise; the flag stays up until the message
    // thread has handled it, so later blocks post nothing.
    if (metronome->running && appState.config.droneAutoTranspose && drones->finished
        && ! metronome->presetModeOn)
        droneTones.requestMetronomeStop();
}
