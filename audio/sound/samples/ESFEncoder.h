#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace QuorAudio
{

/** Makes ".esf" files: 16-bit RIFF (RF64 when large) WAVE files with the sample data
    enciphered by WavCrypt. The build-time tool zv_esfencode is a thin front end to it.
*/
struct ESFEncoder
{
    /** Encodes the audio file source (any format JUCE's basic formats read; mono or stereo)
        as an ".esf" file at destination, keeping its WAV metadata (sampler loops, instrument
        chunk, cue points, broadcast description). Samples deeper than 16 bits are rounded.
        The destination is written to a temporary file first and replaced only on success. */
    static juce::Result encodeFile (const juce::File& source, const juce::File& destination);

    /** Writes the reader's audio and metadata as a plain 16-bit WAV file into wav. */
    static juce::Result writePlainWav (juce::AudioFormatReader& reader, juce::MemoryBlock& wav);

    /** Enciphers (or deciphers: it is the same operation) the data chunk of a complete 16-bit
        RIFF or RF64 WAVE file in place. Fails, leaving the bytes as they were, when the
        header is unusable or the data chunk runs past the end. */
    static juce::Result encipherWav (juce::MemoryBlock& wav);
};

} // namespace QuorAudio
