#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdint>
#include <vector>

/** Small builders of WAV, ".esf" and sample-set files for the sample tests. */
namespace sampletest
{

/** Seeded 16-bit frames, interleaved. */
std::vector<std::int16_t> noiseFrames (int numFrames, int numChannels, std::uint32_t seed = 7);

/** A plain 16-bit PCM WAVE file of the interleaved samples, RIFF or (hand-built) RF64.
    extraChunks are appended after the data chunk as they are. */
juce::MemoryBlock plainWav (const std::vector<std::int16_t>& samples, int numChannels, int sampleRate,
                            bool rf64 = false, const juce::MemoryBlock& extraChunks = {});

/** The ".esf" form of a plain 16-bit WAV file. */
juce::MemoryBlock encipher (juce::MemoryBlock wav);

/** One chunk: id, 32-bit size, data, pad byte. */
juce::MemoryBlock chunk (const char* id, const juce::MemoryBlock& data);

/** A scratch folder for one test, emptied first. */
juce::File scratchFolder (const juce::String& name);

/** Writes bytes to a file (creating its folder). */
void writeFile (const juce::File& file, const juce::MemoryBlock& bytes);

/** Writes a mono ".esf" file of the given length; metadata goes into the WAV chunks. */
void writeEsf (const juce::File& file, int numFrames, int numChannels = 1, int sampleRate = 48000,
               const juce::StringPairArray& metadata = {});

/** A format manager with JUCE's basic formats and the ".esf" format. */
juce::AudioFormatManager& formats();

} // namespace sampletest
