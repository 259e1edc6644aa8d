#pragma once

#include "audio/sound/samples/Sample.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <string>

/** Where a sample's base note comes from when its "Sample" element gives none: the sound
    file's name or the sampler metadata inside it. */
namespace QuorAudio
{

/** Takes base note, loop and velocity window from a reader's WAV sampler metadata:
    "smpl" (MidiUnityNote + MidiPitchFraction / 2^32, the first loop as sustain region with
    an inclusive end) and then "inst" (MidiUnityNote - Detune cents, velocity window, and a
    0 dB gain window for a partial velocity layer). False, with nothing changed, when the
    reader has neither. */
bool applySamplerMetadata (const juce::AudioFormatReader& reader, Sample& sample);

/** Takes the base note from the sample's file name: the text after the last "_" of the name
    without folder and extension, when it has at least two characters and parses as a note
    name ("Piano_Gs3.esf" gives 56). False, with base_note unchanged, otherwise. */
bool noteFromSampleFileName (Sample& sample);

/** Reads a note name with octave, in any case: "C4" = 60, "CS4" or "C#4" = 61, "A4" = 69.
    Letters C, CS, D, DS, E, F, FS, G, GS, A, AS, B (or with "#"); no flats, no negative
    octaves. False, with note unchanged, for anything else. */
bool parseSampleNoteName (const std::string& token, float& note);

} // namespace QuorAudio
