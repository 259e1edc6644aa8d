#pragma once

#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/exercises/DroneSequencer.h"
#include "support/AllocationGuard.h"
#include "support/OfflineAudioRig.h"

#include <ostream>
#include <vector>

namespace zvtest
{

/** One call of the sequencer's callbacks. */
struct ToneEvent
{
    int block;
    bool start;
    int voice;
    float note = 0;
    float velocity = 0;
    bool operator== (const ToneEvent&) const = default;
};

inline std::ostream& operator<< (std::ostream& os, const ToneEvent& e)
{
    return os << "{block " << e.block << (e.start ? " start " : " stop ") << e.voice << " " << e.note << "}";
}

/** The audio side of the program in miniature: per block, the utility step (start request,
    then the drone sequencer with the metronome's state of the previous block) followed by the
    metronome's render, as the device callback chain runs them. The callbacks log every start
    and stop with the block it happened in; allocations, releases and waiting locks inside
    the sequencer are counted.
*/
class DroneSequencerRig final : public juce::AudioSource
{
public:
    DroneSequencerRig()
    {
        log.reserve (100000);

        // The metronome only counts time with a click set loaded.
        clickAudio.assign (64, 0.5f);
        std::vector<QuorAudio::MetronomeSound> sounds;
        for (const char* role : { "beat", "bar" })
        {
            QuorAudio::MetronomeSound sound;
            sound.name = role;
            sound.samples = clickAudio.data();
            sound.numSamples = (int) clickAudio.size();
            sound.sampleRate = 48000;
            sounds.push_back (sound);
        }
        metronome.loadClickSounds (0, sounds, 0.0f);

        callbacks.start = [this] (float note, float, float velocity)
        {
            const int voice = nextVoice++;
            log.push_back ({ block, true, voice, note, velocity });
            return voice;
        };
        callbacks.stop = [this] (int voice) { log.push_back ({ block, false, voice }); };
    }

    /** Starts a run as the controller does; the next block starts it. */
    void requestStart()
    {
        sequencer.setActive (true);
        metronome.requestStart();
    }

    void prepareToPlay (int samplesPerBlock, double rate) override { metronome.prepareToPlay (samplesPerBlock, rate); }
    void releaseResources() override { metronome.releaseResources(); }

    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override
    {
        // The utility step: the run state follows the start and stop requests first.
        metronome.followRunRequest();

        {
            AllocationGuard guard;
            sequencer.processBlock (metronome, metronome.running && sequencer.active, callbacks, info.numSamples);
            allocations += guard.allocations() + guard.frees();
            lockWaits += guard.lockWaits();
        }

        metronome.getNextAudioBlock (info);
        ++block;
    }

    /** Renders frames in blocks of the given sizes at 48 kHz. */
    void render (int frames, BlockSizes blocks = BlockSizes::regular (480))
    {
        RenderSpec spec;
        spec.blocks = blocks;
        OfflineAudioRig::render (*this, nullptr, frames, spec);
    }

    /** The voices started and not stopped. */
    std::vector<int> soundingVoices() const
    {
        std::vector<int> on;
        for (const auto& e : log)
        {
            if (e.start)
                on.push_back (e.voice);
            else
                on.erase (std::remove (on.begin(), on.end(), e.voice), on.end());
        }
        return on;
    }

    std::vector<ToneEvent> starts() const
    {
        std::vector<ToneEvent> out;
        for (const auto& e : log)
            if (e.start)
                out.push_back (e);
        return out;
    }

    QuorAudio::Metronome metronome;
    QuorAudio::DroneSequencer sequencer;
    QuorAudio::DroneTriggerCallbacks callbacks;
    std::vector<float> clickAudio;
    std::vector<ToneEvent> log;
    std::int64_t allocations = 0;   ///< heap allocations and releases inside the sequencer
    std::int64_t lockWaits = 0;     ///< locks inside the sequencer that could have waited
    int block = 0;
    int nextVoice = 0;
};

} // namespace zvtest
