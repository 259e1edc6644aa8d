#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstddef>
#include <cstdint>

/** What the reader fuzzers share: the readers take files, so each input is written to a
    scratch folder of this process first. */
namespace zvfuzz
{

/** A folder of this process's own below the temporary folder, made on first use and
    removed when the process ends. */
const juce::File& scratchFolder();

/** Writes the input to the named file in the scratch folder (replacing it) and returns it. */
juce::File writeInput (const char* name, const std::uint8_t* data, std::size_t size);

/** A format manager with JUCE's basic formats and ESF, as the program registers them. */
juce::AudioFormatManager& formats();

} // namespace zvfuzz
