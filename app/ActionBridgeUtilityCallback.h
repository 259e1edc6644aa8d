#pragma once

#include "app/DroneToneHandOff.h"
#include "app/EndOfEventChime.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>
#include <vector>

class AppState;

/** The per-block chores that belong to no engine, played by the controller's utility source
    player before the mixing chain renders the metronome:

    - a very quiet noise while the Bluetooth silence mitigation is on (wireless outputs fall
      asleep during silence);
    - a pending metronome start request becomes a running metronome, so its first click
      sounds in this same block;
    - the drone sequencer steps in time with the metronome, its note starts and stops handed
      to the message thread;
    - when an exercise has played to its end, one request to stop the metronome;
    - the chime that ends a timed practice event.

    Takes no lock and allocates nothing on the audio thread.
*/
class ActionBridgeUtilityCallback final : public juce::AudioSource
{
public:
    static constexpr int noiseTableSize = 32768;

    explicit ActionBridgeUtilityCallback (AppState& state);
    ~ActionBridgeUtilityCallback() override;

    void prepareToPlay (int, double sampleRate) override  { endChime.prepare (sampleRate); }
    void releaseResources() override {}
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override;

    /** 1 while a metronome start is pending: set by the message thread with an atomic
        exchange, cleared by the audio thread once the metronome runs. */
    std::atomic<std::uint8_t> startRequest { 0 };

    /** The Bluetooth silence mitigation switch and its noise gain. */
    std::atomic<std::uint8_t> noiseEnabled { 0 };
    std::atomic<float> noiseGain { 0.0003f };

    /** Where the drone sequencer's notes and the end-of-exercise stop go. */
    DroneToneHandOff droneTones;

    /** Sounds when a timed practice event reaches its length. */
    EndOfEventChime endChime;

private:
    AppState& appState;
    std::vector<float> noiseTable;
    std::uint64_t noisePosition = 0;
    const std::uint64_t noiseMask = noiseTableSize - 1;

    JUCE_DECLARE_NON_COPYABLE (ActionBridgeUtilityCallback)
};
