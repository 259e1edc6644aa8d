#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace ZvContent
{

/** The spoken count-in voices, made with the espeak-ng speech synthesiser: the counting
    voice "Female" (numbers 1 to 20 plain, accented, fast and fast accented: samples "1",
    "a1", "v1", "V1" ...) and "WordsFemale" (the thirteen count-in words).

    Each utterance is trimmed to its onset, so a count starts on its beat, and ends with a
    short fade; accented counts are louder and higher, fast counts are spoken quicker for
    tempos where a beat is too short for a normal count.
*/
class SpokenCounts
{
public:
    /** espeak is the path of the espeak-ng program. Writes the two sets below folder. */
    static juce::Result writeAll (const juce::File& folder, const juce::String& espeak);

    /** Cuts a spoken sample to start just before its first audible sound and end after its
        last, with a 2 ms fade-in and a 15 ms fade-out. */
    static juce::AudioBuffer<float> trimToOnset (const juce::AudioBuffer<float>& audio, double sampleRate);

    /** The voice espeak-ng speaks with. */
    static constexpr const char* voice = "en+f3";
};

} // namespace ZvContent
