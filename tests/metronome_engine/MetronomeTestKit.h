#pragma once

#include "audio/metronome/engine/Metronome.h"
#include "support/BlockSizes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zvtest
{

/** Sample data for the engine's loaders: owns the audio the MetronomeSound views point at. */
struct SoundBank
{
    std::vector<std::shared_ptr<std::vector<float>>> audio;   // shared: copies keep the views valid
    std::vector<QuorAudio::MetronomeSound> sounds;

    /** Adds a sound of `length` samples at `rate`, all at `level` (a flat block, so output
        levels read directly as gains). */
    SoundBank& add (const std::string& name, int length = 64, float level = 1.0f, int rate = 48000,
                    float gainDb = 0.0f, int choke = 0);
};

/** A click set with the four named roles, each a flat block of 64 samples. */
SoundBank fullClickSet (int rate = 48000);

/** A counting voice with "1".."20", "a1"..., "v1"..., "V1"... and a words set with all 13 words. */
SoundBank countingVoice (int rate = 48000);
SoundBank countInWords (int rate = 48000);

/** Loads set 0 (and 1, the poly set) with full click sets and turns the trigger log on. */
void loadDefaultSounds (QuorAudio::Metronome& m, int rate = 48000);

/** Starts a run as the controller does (from bar 0, beat 0, without Link). */
void startRun (QuorAudio::Metronome& m);

/** Renders frames through getNextAudioBlock in blocks from `blocks`, prepared for the
    largest block at `rate`. `beforeBlock` runs before each block with the frame it starts at. */
juce::AudioBuffer<float> render (QuorAudio::Metronome& m, int frames, BlockSizes blocks, double rate,
                                 const std::function<void (int frame)>& beforeBlock = {},
                                 bool prepare = true);

/** The kept sound starts of one role (all roles when role is omitted), as frames. */
std::vector<std::int64_t> startsOf (const QuorAudio::Metronome& m, QuorAudio::MetronomeSoundRole role);

/** The kept sound starts as (frame, role, index) triples, for comparing whole runs. */
struct TriggerKey
{
    std::int64_t frame;
    int role;
    int index;
    bool operator== (const TriggerKey&) const = default;
};
std::vector<TriggerKey> triggerKeys (const QuorAudio::Metronome& m);

} // namespace zvtest
