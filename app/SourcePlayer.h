#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <cstdint>

/** Plays an AudioSource on a device callback, as juce::AudioSourcePlayer does, without a
    lock on the audio thread.

    The source sees a buffer with a channel for each of the device's outputs holding copies
    of its inputs (and one for each input beyond the outputs), as with JUCE's player, and the
    output follows the gain with a ramp over each block. The buffer is the player's own,
    sized before the device starts for its channels and largest block, and copied to the
    outputs: a buffer wrapping the device's channels would allocate its channel list on the
    audio thread beyond 32 channels. A longer block than the device announced is played in
    pieces of the size made ready.

    JUCE's player enters a lock in every block so that setSource can wait for the block to
    end. Here the source is handed over by an atomic pointer and the audio thread only counts
    the blocks it begins and ends; setSource (message thread) waits for the block under way,
    if any, to end before it releases the old source. The audio thread never waits.
*/
class SourcePlayer final : public juce::AudioIODeviceCallback
{
public:
    SourcePlayer() = default;
    /** Releases the source; the device must no longer call the player. */
    ~SourcePlayer() override;

    /** Message thread: plays newSource from the next block (null: silence). The new source
        is prepared first when the device runs; the old one is released once the audio
        thread no longer uses it, so the caller may delete it when this returns (this waits
        for at most the block under way). */
    void setSource (juce::AudioSource* newSource);

    /** The source played. */
    juce::AudioSource* getCurrentSource() const noexcept  { return source.load (std::memory_order_acquire); }

    /** Any thread: the output gain, reached by a ramp over the next block. */
    void setGain (float newGain) noexcept  { gain.store (newGain, std::memory_order_relaxed); }
    float getGain() const noexcept         { return gain.load (std::memory_order_relaxed); }

    //==============================================================================
    /** Audio thread: one block of the source. */
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels,
                                           int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    /** Before the device calls back: prepares the source and sizes the source's buffer for
        the device's channels (nothing plays through a player that was never started). */
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    /** After the device has stopped calling back: releases the source. */
    void audioDeviceStopped() override;

private:
    void renderBlock (juce::AudioSource& current, const float* const* inputChannelData, int numInputChannels,
                      float* const* outputChannelData, int numOutputChannels, int numSamples) noexcept;
    void renderPiece (juce::AudioSource& current, const float* const* inputChannelData, int numInputChannels,
                      float* const* outputChannelData, int numOutputChannels, int start, int numSamples,
                      float startGain, float endGain) noexcept;

    std::atomic<juce::AudioSource*> source { nullptr };
    /** Odd while the audio thread is inside a block; counts every begin and end. */
    std::atomic<std::uint32_t> blockEdges { 0 };
    std::atomic<float> gain { 1.0f };
    float lastGain = 1.0f;                    // audio thread
    double sampleRate = 0.0;                  // written while the device does not call back
    int bufferSize = 0;
    juce::AudioBuffer<float> work;            // the source's channels; shrunk, never grown, per block
    int workChannels = 0, workSamples = 0;    // its room, made before the device starts

    JUCE_DECLARE_NON_COPYABLE (SourcePlayer)
};
