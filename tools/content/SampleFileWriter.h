#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

namespace ZvContent
{

/** Writes the program's sample files: ".esf" sounds (16-bit, enciphered) and the ".wrak"
    description of a set.
*/
struct SampleFileWriter
{
    /** One "Sample" element of a set: its sound file (relative to the set's folder) and the
        attributes it carries besides "file".
    */
    struct Entry
    {
        juce::String file;
        juce::StringPairArray attributes;
    };

    /** The "Info" of a set. */
    struct SetInfo
    {
        juce::String name, category, description;
        bool isPercussion = false;
        float velocityDynamicRange = 15.0f;
    };

    /** Writes audio (one or two channels) as a 16-bit ".esf" file; metadata are WAV metadata
        values as JUCE's WAV writer takes them (sampler loops, unity note and pitch fraction).
        Samples are rounded to the nearest 16-bit step. */
    static juce::Result writeEsf (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate,
                                  const juce::StringPairArray& metadata = {});

    /** Writes the ".wrak" file of a set. */
    static juce::Result writeWrak (const juce::File& file, const SetInfo& info, const std::vector<Entry>& samples);

    /** Takes out DC and rumble below 20 Hz and fades the last 3 ms to zero. */
    static void removeDc (juce::AudioBuffer<float>& audio, double sampleRate);

    /** Scales the buffer so that its peak lies at peakDb dBFS. */
    static void normalise (juce::AudioBuffer<float>& audio, float peakDb);

    /** Writes text to a file only when its content differs (keeps time stamps stable). */
    static bool writeIfChanged (const juce::File& file, const juce::MemoryBlock& data);
};

} // namespace ZvContent
