#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace ZvContent
{

/** The metronome's built-in click sets, synthesised: modal woodblocks and claves, a
    cowbell, filtered noise, sine pings and beeps.

    Every set has the four roles the metronome loads ("bar", "accent", "beat", "subdiv"):
    the bar and accent sounds are higher and louder than the beat, the subdivision softer
    and shorter. Every sound starts within a fraction of a millisecond, peaks at or below
    -1 dBFS, has no DC and ends in silence.
*/
class ClickSounds
{
public:
    enum class Kind { tick, woodblock, claves, cowbell, noise, sinePing, beep, digital, rimshot };

    struct SetDescription
    {
        const char* name;
        const char* description;
        Kind kind;
    };

    /** The roles of a click set, in the order they are written. */
    static const juce::StringArray& getRoles();

    /** Every built-in click set ("Default Click" first). */
    static const std::vector<SetDescription>& getSets();

    /** One sound of a set for a role. */
    static juce::AudioBuffer<float> render (Kind kind, const juce::String& role, double sampleRate);

    /** Writes every set as a folder of ".esf" sounds with its ".wrak" file below folder. */
    static juce::Result writeAll (const juce::File& folder);

    static constexpr double sampleRate = 44100.0;
};

} // namespace ZvContent
