#pragma once

#include <string>

namespace QuorAudio
{

/** What the metronome needs of one loaded sample to copy it into its voice slots: the
    sample's name (its label within the set), its first channel, rate, gain and choke.
    The data is borrowed: it must stay valid while the loading call runs. */
struct MetronomeSound
{
    std::string name;
    const float* samples = nullptr;   ///< first channel
    int numSamples = 0;
    int sampleRate = 44100;
    float gainDb = 0.0f;              ///< the sample's "gain"
    int choke = 0;                    ///< the sample's "choke"; positive = chokes
};

} // namespace QuorAudio
